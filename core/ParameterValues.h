#pragma once
#include <array>

#include "core/ParamIndex.h"
#include "platform/Relaxed.h"

// The eight current values, written by the host's threads and the editor,
// read by the engine while it runs.
using ParameterValues = std::array<quelvarn::Relaxed<float>, kNumParams>;

/*
 * Declares the factory values and names, both indexed by program number.
 */
#pragma once
#include <array>

#include "core/APluginProgram.h"

extern const std::array<std::array<float, kNumParams>, kNumPrograms> programValues;
extern const std::array<const char*, kNumPrograms> programNames;

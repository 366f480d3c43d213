#pragma once
#include <string>

#include "core/ParamIndex.h"

// The text that shows a parameter value, in the parameter's own unit: the
// host's display query and the editor's value labels both show this. The
// text may be longer than a host's 8-character buffer.
std::string parameterDisplayText(ParamIndex parameter, float value, char separator);

// As above, with the user's decimal separator as read when the library loaded.
std::string parameterDisplayText(ParamIndex parameter, float value);

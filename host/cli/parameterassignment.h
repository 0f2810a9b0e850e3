// "--set ID=VALUE": a normalised parameter value for the first processed block.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace ozu::cli
{

struct ParameterAssignment
{
	Steinberg::Vst::ParamID id;
	Steinberg::Vst::ParamValue value; // normalised, 0 to 1
};

// Throws std::invalid_argument with a message for text that is not "ID=VALUE" with an unsigned
// 32-bit ID and a value from 0 to 1.
ParameterAssignment parseParameterAssignment (const std::string& text);

} // namespace ozu::cli

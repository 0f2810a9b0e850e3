// Display texts of the parameters whose values the controller shows in the signal path's units.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace ozu
{

// For a parameter whose text rule is ours (Attack, Release, Gain and LPF Q; see vornparameters.h):
// writes the text ("%.2f" and " ms", " dB" or no suffix), at most 127 UTF-16 units and a
// terminating zero, and returns true. For any other ID returns false and leaves text untouched.
bool formatParamText (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
                      Steinberg::Vst::String128 text);

} // namespace ozu

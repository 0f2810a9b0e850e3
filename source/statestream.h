// The format of the processor's state stream: nine little-endian fields in parameter-ID order, 52
// bytes, no version. The processor writes and reads it; the controller reads it to show the same
// values.
#pragma once

#include "vornparameters.h"

#include "pluginterfaces/base/ftypes.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <array>

namespace Steinberg
{
class IBStream;
}

namespace ozu
{

struct ProcessorState
{
	Steinberg::int32 mergeAux{0};
	Steinberg::int32 bypass{0};
	double attack{0.0};
	double release{0.0};
	Steinberg::int32 sync{0};
	Steinberg::int32 view2{0};
	// A stream that ends before these fields gives their state fallbacks.
	double gain{stateFallback (kGainId)};
	Steinberg::int32 filterType{static_cast<Steinberg::int32> (stateFallback (kFilterTypeId))};
	double lpfQ{stateFallback (kLpfQId)};
};

struct ProcessorStateReading
{
	static constexpr int kRequiredFields = 6; // mergeAux to view2

	ProcessorState state;
	int requiredFieldsRead{0}; // the leading fields read whole, up to kRequiredFields

	// All required fields were there; the missing trailing ones hold their fallbacks.
	bool complete () const { return requiredFieldsRead == kRequiredFields; }
};

// One field as the value of its parameter.
struct ParameterField
{
	Steinberg::Vst::ParamID id;
	Steinberg::Vst::ParamValue value;
};

// The nine fields in stream order as parameter values: a switch as 0 or 1 (any field other than
// 0 is on), the filter kind k as k, the other values as they are.
std::array<ParameterField, 9> parameterFields (const ProcessorState& state);

// Reads at most 52 bytes; a field only partly present counts as missing, and reading stops at the
// first missing required field.
ProcessorStateReading readProcessorState (Steinberg::IBStream& stream);
void writeProcessorState (Steinberg::IBStream& stream, const ProcessorState& state);

} // namespace ozu

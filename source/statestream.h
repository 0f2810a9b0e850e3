// The format of the processor's state stream: nine little-endian fields in parameter-ID order, 52
// bytes, no version. The processor writes and reads it; the controller reads it to show the same
// values.
#pragma once

#include "pluginterfaces/base/ftypes.h"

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
	// A stream that ends before these fields gives these values.
	double gain{0.0};
	Steinberg::int32 filterType{0};
	double lpfQ{0.7979797979797981};
};

struct ProcessorStateReading
{
	static constexpr int kRequiredFields = 6; // mergeAux to view2

	ProcessorState state;
	int requiredFieldsRead{0}; // the leading fields read whole, up to kRequiredFields

	// All required fields were there; the missing trailing ones hold their fallbacks.
	bool complete () const { return requiredFieldsRead == kRequiredFields; }
};

// Reads at most 52 bytes; a field only partly present counts as missing, and reading stops at the
// first missing required field.
ProcessorStateReading readProcessorState (Steinberg::IBStream& stream);
void writeProcessorState (Steinberg::IBStream& stream, const ProcessorState& state);

} // namespace ozu

/*
 * Reads and writes the processor state as nine little-endian fields in one fixed order, and maps
 * them to parameter values. readRequiredFields stops at the first of the six leading fields that
 * fails and reports how many came whole. Only when all six are read does readProcessorState try
 * the three trailing ones, replacing each that fails with its ProcessorState default.
 * writeProcessorState uses the same order, so the reader, the writer and parameterFields must
 * change together.
 */
#include "statestream.h"

#include "base/source/fstreamer.h"

namespace ozu
{

using namespace Steinberg;

namespace
{

// The table's fields without a state fallback are the reader's required ones.
constexpr int requiredFieldsInTable ()
{
	int count = 0;
	for (const ParameterDefinition& p : kParameters)
		if (!p.stateFallback)
			++count;
	return count;
}
// The count is checked at compile time, so adding a table entry without a fallback breaks the
// build until the reader and kRequiredFields follow.
static_assert (requiredFieldsInTable () == ProcessorStateReading::kRequiredFields,
               "the required fields are those without a state fallback");

// Answers how many of the required fields were read whole, in order.
int readRequiredFields (IBStreamer& in, ProcessorState& s)
{
	// The answer is the number of fields read before the first failure: a stream that ends inside
	// attack answers 2.
	if (!in.readInt32 (s.mergeAux))
		return 0;
	if (!in.readInt32 (s.bypass))
		return 1;
	if (!in.readDouble (s.attack))
		return 2;
	if (!in.readDouble (s.release))
		return 3;
	if (!in.readInt32 (s.sync))
		return 4;
	if (!in.readInt32 (s.view2))
		return 5;
	return ProcessorStateReading::kRequiredFields;
}

} // namespace

ProcessorStateReading readProcessorState (IBStream& stream)
{
	IBStreamer in (&stream, kLittleEndian);
	ProcessorStateReading reading;
	ProcessorState& s = reading.state;
	reading.requiredFieldsRead = readRequiredFields (in, s);
	if (!reading.complete ())
		return reading;

	// A failed read may leave part of a value behind: fall back field by field.
	const ProcessorState fallback;
	if (!in.readDouble (s.gain))
		s.gain = fallback.gain;
	if (!in.readInt32 (s.filterType))
		s.filterType = fallback.filterType;
	if (!in.readDouble (s.lpfQ))
		s.lpfQ = fallback.lpfQ;
	return reading;
}

std::array<ParameterField, 9> parameterFields (const ProcessorState& s)
{
	auto switchValue = [] (int32 v) { return v != 0 ? 1.0 : 0.0; };
	return {{
	    {kMergeAuxId, switchValue (s.mergeAux)},
	    {kBypassId, switchValue (s.bypass)},
	    {kAttackId, s.attack},
	    {kReleaseId, s.release},
	    {kSyncId, switchValue (s.sync)},
	    {kView2Id, switchValue (s.view2)},
	    {kGainId, s.gain},
	    {kFilterTypeId, static_cast<Vst::ParamValue> (s.filterType)},
	    {kLpfQId, s.lpfQ},
	}};
}

void writeProcessorState (IBStream& stream, const ProcessorState& s)
{
	IBStreamer out (&stream, kLittleEndian);
	out.writeInt32 (s.mergeAux);
	out.writeInt32 (s.bypass);
	out.writeDouble (s.attack);
	out.writeDouble (s.release);
	out.writeInt32 (s.sync);
	out.writeInt32 (s.view2);
	out.writeDouble (s.gain);
	out.writeInt32 (s.filterType);
	out.writeDouble (s.lpfQ);
}

} // namespace ozu

// The processor's getState and setState: its parameter fields to and from the state stream.
#include "vornprocessor.h"

#include "statestream.h"
#include "vornids.h"

namespace ozu
{

using namespace Steinberg;

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

tresult PLUGIN_API VornProcessor::getState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	ProcessorState s;
	s.mergeAux = mergeAux.load (relaxed) ? 1 : 0;
	s.bypass = bypass.load (relaxed) ? 1 : 0;
	s.attack = attackNorm.load (relaxed);
	s.release = releaseNorm.load (relaxed);
	s.sync = sync.load (relaxed) ? 1 : 0;
	s.view2 = view2.load (relaxed) ? 1 : 0;
	s.gain = gainNorm.load (relaxed);
	s.filterType = normalizedToFilterKind (filterTypeNorm.load (relaxed));
	s.lpfQ = lpfQNorm.load (relaxed);
	writeProcessorState (*state, s);
	return kResultOk;
}

tresult PLUGIN_API VornProcessor::setState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	const ProcessorStateReading reading = readProcessorState (*state);
	if (!reading.complete ())
		return kResultFalse;
	for (const ParameterField& field : parameterFields (reading.state))
		applyParameter (field.id, field.value);
	// The audio thread owns the coefficients: it recomputes them before its next block.
	coefficientsStale.store (true, std::memory_order_release);
	return kResultOk;
}

} // namespace ozu

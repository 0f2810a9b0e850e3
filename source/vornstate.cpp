// The processor's state stream: nine little-endian fields, 52 bytes, no version.
#include "vornprocessor.h"

#include "vornids.h"

#include "base/source/fstreamer.h"

namespace ozu
{

using namespace Steinberg;

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// What a stream that ends before the last three fields gives.
constexpr double kMissingGain = 0.0;
constexpr int32 kMissingFilterType = 0;
constexpr double kMissingLpfQ = 0.7979797979797981;
} // namespace

tresult PLUGIN_API VornProcessor::getState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	// Five int32 fields and four doubles in this exact order make the 52 bytes. setState reads
	// them back in the same order, so the two methods must change together.
	IBStreamer streamer (state, kLittleEndian);
	streamer.writeInt32 (mergeAux.load (relaxed) ? 1 : 0);
	streamer.writeInt32 (bypass.load (relaxed) ? 1 : 0);
	streamer.writeDouble (attackNorm.load (relaxed));
	streamer.writeDouble (releaseNorm.load (relaxed));
	streamer.writeInt32 (sync.load (relaxed) ? 1 : 0);
	streamer.writeInt32 (view2.load (relaxed) ? 1 : 0);
	streamer.writeDouble (gainNorm.load (relaxed));
	// The filter type is written as the integer kind that normalizedToFilterKind returns, not as
	// the normalized double. setState stores that integer back into filterTypeNorm as a double.
	streamer.writeInt32 (normalizedToFilterKind (filterTypeNorm.load (relaxed)));
	streamer.writeDouble (lpfQNorm.load (relaxed));
	return kResultOk;
}

tresult PLUGIN_API VornProcessor::setState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	IBStreamer streamer (state, kLittleEndian);
	int32 mergeAuxValue = 0, bypassValue = 0, syncValue = 0, view2Value = 0;
	double attack = 0.0, release = 0.0;
	// The first six fields are required: if any of these reads fails, the call returns
	// kResultFalse before any field is stored.
	if (!streamer.readInt32 (mergeAuxValue) || !streamer.readInt32 (bypassValue) ||
	    !streamer.readDouble (attack) || !streamer.readDouble (release) ||
	    !streamer.readInt32 (syncValue) || !streamer.readInt32 (view2Value))
		return kResultFalse;
	double gain = kMissingGain;
	int32 filterType = kMissingFilterType;
	double lpfQ = kMissingLpfQ;
	// Each of the last three fields falls back on its own. For example, a stream that ends right
	// after gain keeps the gain it read and defaults the filter type and Q.
	if (!streamer.readDouble (gain))
		gain = kMissingGain;
	if (!streamer.readInt32 (filterType))
		filterType = kMissingFilterType;
	if (!streamer.readDouble (lpfQ))
		lpfQ = kMissingLpfQ;

	// Stores begin only after every read, so a failed read above leaves all fields as they were.
	// Each field is a whole atomic store, so an overlapping process sees either the old value or
	// the new one.
	mergeAux.store (mergeAuxValue != 0, relaxed);
	bypass.store (bypassValue != 0, relaxed);
	attackNorm.store (attack, relaxed);
	releaseNorm.store (release, relaxed);
	sync.store (syncValue != 0, relaxed);
	view2.store (view2Value != 0, relaxed);
	gainNorm.store (gain, relaxed);
	filterTypeNorm.store (static_cast<double> (filterType), relaxed);
	lpfQNorm.store (lpfQ, relaxed);
	// The audio thread owns the coefficients: it recomputes them before its next block.
	coefficientsStale.store (true, std::memory_order_release);
	return kResultOk;
}

} // namespace ozu

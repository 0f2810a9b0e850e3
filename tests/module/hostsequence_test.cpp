// The whole life of a Vorn instance as a DAW drives it, through the real module and our host:
// create, initialise, connect, transfer the state, set up, activate, process, and back down.
#include "host/classinfo.h"
#include "host/connection.h"
#include "host/createinstance.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/processdata.h"
#include "host/runloop.h"
#include "host/statetransfer.h"
#include "vornmodule.h"

#include "vornids.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// kFrames = 24000 at 48 kHz is half a second, and kAuxStart = 12000 is its midpoint. 24000 / 256
// gives 93 full blocks plus a last block of 192 frames.
constexpr double kSampleRate = 48000.0;
constexpr int32 kBlockSize = 256;
constexpr size_t kFrames = 24000; // half a second
constexpr size_t kAuxStart = kFrames / 2;

using Signal = std::vector<std::vector<double>>; // [channel][frame]

// The left channel is a 440 Hz sine and the right a 330 Hz cosine, both at half scale. The two
// channels differ, so a channel swap or a mixed-up channel would show.
Signal tone ()
{
	Signal s (2, std::vector<double> (kFrames));
	for (size_t n = 0; n < kFrames; ++n)
	{
		s[0][n] = 0.5 * std::sin (2.0 * M_PI * 440.0 * static_cast<double> (n) / kSampleRate);
		s[1][n] = 0.5 * std::cos (2.0 * M_PI * 330.0 * static_cast<double> (n) / kSampleRate);
	}
	return s;
}

// Silent for the first half, then a steady half-scale level.
Signal stepAtHalfTime ()
{
	Signal s (2, std::vector<double> (kFrames, 0.0));
	for (auto& channel : s)
		for (size_t n = kAuxStart; n < kFrames; ++n)
			channel[n] = 0.5;
	return s;
}

// Runs `main` (and `aux` on the aux bus, when given) through a new Vorn instance.
template <typename Sample> Signal runHostSequence (const Signal& main, const Signal* aux)
{
	// The output starts as all zeros, so an early return leaves silence, which fails the callers'
	// comparisons.
	Signal out (2, std::vector<double> (kFrames));
	auto module = moduletest::loadVorn ();
	if (!module)
		return out;
	auto runLoop = owned (new ozu::host::ManualRunLoop);
	auto context = owned (new ozu::host::HostContext (runLoop));

	const TUID processorCid = INLINE_UID_FROM_FUID (ozu::kProcessorUID);
	auto component = ozu::host::createInstance<IComponent> (module->factory (), processorCid);
	EXPECT_TRUE (component);
	if (!component)
		return out;
	FUnknownPtr<IAudioProcessor> processor (component);
	EXPECT_EQ (component->initialize (context), kResultOk);
	TUID controllerCid{};
	EXPECT_EQ (component->getControllerClassId (controllerCid), kResultOk);
	auto controller =
	    ozu::host::createInstance<IEditController> (module->factory (), controllerCid);
	EXPECT_TRUE (controller);
	if (!controller)
		return out;
	EXPECT_EQ (controller->initialize (context), kResultOk);
	auto connection = ozu::host::connectComponents (component, controller, *runLoop);
	EXPECT_TRUE (connection);
	// The state is handed to the controller whatever the controller answers, since a DAW carries
	// on in the same way.
	ozu::host::transferState (component, controller); // as DAWs do, whatever the controller answers

	// A double Sample selects 64-bit processing and float selects 32-bit, so one template covers
	// both sample sizes.
	const int32 sampleSize = std::is_same_v<Sample, double> ? kSample64 : kSample32;
	EXPECT_EQ (processor->canProcessSampleSize (sampleSize), kResultTrue);
	ProcessSetup setup{kRealtime, sampleSize, kBlockSize, kSampleRate};
	EXPECT_EQ (processor->setupProcessing (setup), kResultOk);
	if (aux)
	{
		EXPECT_EQ (component->activateBus (kAudio, kInput, 1, true), kResultOk);
	}
	EXPECT_EQ (component->setActive (true), kResultOk);
	processor->setProcessing (true);

	ozu::host::HostProcessData data (sampleSize, kBlockSize, {2, 2}, {2});
	for (size_t start = 0; start < kFrames; start += kBlockSize)
	{
		// Cuts the last block short: for start = 23808 the count is min (256, 192) = 192.
		const size_t count = std::min<size_t> (kBlockSize, kFrames - start);
		data.clear ();
		// The block length is set again on every pass, so the short last block reaches the
		// processor with its true sample count.
		data.setNumSamples (static_cast<int32> (count));
		for (int32 c = 0; c < 2; ++c)
		{
			for (size_t n = 0; n < count; ++n)
			{
				data.input<Sample> (0, c)[n] = static_cast<Sample> (main[c][start + n]);
				if (aux)
					data.input<Sample> (1, c)[n] = static_cast<Sample> ((*aux)[c][start + n]);
			}
		}
		EXPECT_EQ (processor->process (data.data ()), kResultOk);
		for (int32 c = 0; c < 2; ++c)
			for (size_t n = 0; n < count; ++n)
				out[c][start + n] = data.output<Sample> (0, c)[n];
		runLoop->advance (5); // the UI thread gets its turn, as in a DAW
	}

	// Shutdown runs in the reverse order of start-up: stop processing, deactivate, disconnect,
	// then terminate the controller and then the component.
	processor->setProcessing (false);
	EXPECT_EQ (component->setActive (false), kResultOk);
	connection->disconnect ();
	EXPECT_EQ (controller->terminate (), kResultOk);
	EXPECT_EQ (component->terminate (), kResultOk);
	return out;
}

double rms (const Signal& s, size_t from, size_t to)
{
	double sum = 0.0;
	for (const auto& channel : s)
		for (size_t n = from; n < to; ++n)
			sum += channel[n] * channel[n];
	// The result is the mean square over both channels. It needs from < to, or the divisor becomes
	// zero.
	return std::sqrt (sum / static_cast<double> (2 * (to - from)));
}

template <typename Sample> class HostSequence : public ::testing::Test
{
};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (HostSequence, SampleTypes);

TYPED_TEST (HostSequence, SideChainDucksTheMainSignal)
{
	const Signal main = tone ();
	const Signal aux = stepAtHalfTime ();
	const Signal out = runHostSequence<TypeParam> (main, &aux);

	// Before the side-chain starts the main signal passes unchanged, to the bit.
	for (int c = 0; c < 2; ++c)
		for (size_t n = 0; n < kAuxStart; ++n)
			ASSERT_EQ (out[c][n], static_cast<double> (static_cast<TypeParam> (main[c][n])))
			    << "channel " << c << ", frame " << n;

	// A half-scale side-chain pulls the level down by several dB once the envelope has risen.
	const size_t settled = kAuxStart + 4800;
	const double reductionDb =
	    20.0 * std::log10 (rms (out, settled, kFrames) / rms (main, settled, kFrames));
	EXPECT_LT (reductionDb, -3.0);
	EXPECT_GT (reductionDb, -20.0);
}

TYPED_TEST (HostSequence, WithoutTheAuxBusTheMainSignalPassesUnchanged)
{
	const Signal main = tone ();
	const Signal out = runHostSequence<TypeParam> (main, nullptr);
	for (int c = 0; c < 2; ++c)
		for (size_t n = 0; n < kFrames; ++n)
			ASSERT_EQ (out[c][n], static_cast<double> (static_cast<TypeParam> (main[c][n])))
			    << "channel " << c << ", frame " << n;
}

TEST (HostSequence, ThirtyTwoAndSixtyFourBitProcessingAgree)
{
	const Signal main = tone ();
	const Signal aux = stepAtHalfTime ();
	const Signal out32 = runHostSequence<float> (main, &aux);
	const Signal out64 = runHostSequence<double> (main, &aux);
	for (int c = 0; c < 2; ++c)
		for (size_t n = 0; n < kFrames; ++n)
			ASSERT_NEAR (out32[c][n], out64[c][n], 1e-6) << "channel " << c << ", frame " << n;
}

} // namespace

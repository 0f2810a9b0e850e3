// The fixture module driven as a DAW drives an effect: audio in both sample sizes, the timer on
// the UI thread, messages across the host's connection, the state transfer.
#include "support/messagelog.h"

#include "host/classinfo.h"
#include "host/connection.h"
#include "host/createinstance.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/parameterchanges.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/runloop.h"
#include "host/statetransfer.h"

#include "base/source/fstreamer.h"
#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <thread>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using ozu::test::kernelThreadId;
using ozu::test::MessageLog;

// The fixture's gain parameter; its normalised value is the factor applied to the main input.
constexpr ParamID kGainId = 0;

// Mirrors the fixture's state stream: one double followed by three int64 values, little-endian, 32
// bytes in all.
struct FixtureState
{
	double gain{0};
	int64 ticks{0};
	int64 lastTock{0};
	int64 tockThread{0};
};

// Reads the state back from position 0, because getState leaves the stream positioned at the end
// of what it wrote.
FixtureState stateOf (IComponent* component)
{
	auto stream = owned (new MemoryStream);
	EXPECT_EQ (component->getState (stream), kResultOk);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	IBStreamer in (stream, kLittleEndian);
	FixtureState s;
	in.readDouble (s.gain);
	in.readInt64 (s.ticks);
	in.readInt64 (s.lastTock);
	in.readInt64 (s.tockThread);
	return s;
}

class FixtureEffect : public ::testing::Test
{
protected:
	void SetUp () override
	{
		module = Module::load (FIXTURE_BUNDLE, error);
		ASSERT_TRUE (module) << error;
		classes = listClasses (module->factory ());
		// classes[0] is the processor class that every test instantiates.
		ASSERT_EQ (classes.size (), 2u);
	}

	IPtr<IComponent> makeProcessor ()
	{
		return createInstance<IComponent> (module->factory (), classes[0].cid);
	}

	std::string error;
	IPtr<ManualRunLoop> loop = owned (new ManualRunLoop);
	IPtr<HostContext> context = owned (new HostContext (loop));
	std::unique_ptr<Module> module;
	std::vector<ClassInfo> classes;
};

// Activates the side-chain bus, then processes 48 samples of a 64-sample setup through two stereo
// inputs (main and side chain) and one stereo output; each output sample should be the main input
// times the gain plus the side chain.
template <typename Sample> void expectGainAndSideChain (PluginInstance& effect, int32 sampleSize)
{
	ASSERT_EQ (effect.setupProcessing (sampleSize, 64, 48000.0), kResultOk);
	ASSERT_EQ (effect.component ()->activateBus (kAudio, kInput, 1, true), kResultTrue);
	ASSERT_EQ (effect.activate (), kResultOk);

	HostProcessData data (sampleSize, 64, {2, 2}, {2});
	data.setNumSamples (48);
	for (int32 c = 0; c < 2; ++c)
		for (int32 n = 0; n < 48; ++n)
		{
			// For example, n=0 and c=1 give a main sample of 1.25; the side chain is -0.125 n, so
			// 0 at n=0.
			data.input<Sample> (0, c)[n] = static_cast<Sample> (0.25 * (n + 1) + c);
			data.input<Sample> (1, c)[n] = static_cast<Sample> (-0.125 * n);
		}
	ParameterChanges changes;
	changes.add (kGainId, 0, 0.25);
	changes.add (kGainId, 40, 0.5); // the last point counts
	data.setInputParameterChanges (&changes);

	ASSERT_EQ (effect.processor ()->process (data.data ()), kResultOk);
	for (int32 c = 0; c < 2; ++c)
		for (int32 n = 0; n < 48; ++n)
			EXPECT_EQ (data.output<Sample> (0, c)[n],
			           static_cast<Sample> (static_cast<Sample> (0.25 * (n + 1) + c) * 0.5) +
			               static_cast<Sample> (-0.125 * n))
			    << "channel " << c << " sample " << n;
	// No output channel is flagged silent, because the side chain is non-zero from n=1 onward.
	EXPECT_EQ (data.outputSilence (0), 0u);
	// Beyond numSamples nothing was written.
	EXPECT_EQ (data.output<Sample> (0, 0)[50], Sample (0));
}

TEST_F (FixtureEffect, Processes32BitAudio)
{
	auto effect =
	    PluginInstance::create (module->factory (), classes[0].cid, context, *loop, error);
	ASSERT_TRUE (effect) << error;
	EXPECT_EQ (effect->processor ()->canProcessSampleSize (kSample32), kResultTrue);
	expectGainAndSideChain<float> (*effect, kSample32);
}

TEST_F (FixtureEffect, Processes64BitAudio)
{
	auto effect =
	    PluginInstance::create (module->factory (), classes[0].cid, context, *loop, error);
	ASSERT_TRUE (effect) << error;
	EXPECT_EQ (effect->processor ()->canProcessSampleSize (kSample64), kResultTrue);
	expectGainAndSideChain<double> (*effect, kSample64);
}

TEST_F (FixtureEffect, ProcessesInPlaceAndPassesSilenceOn)
{
	auto effect =
	    PluginInstance::create (module->factory (), classes[0].cid, context, *loop, error);
	ASSERT_TRUE (effect) << error;
	ASSERT_EQ (effect->setupProcessing (kSample32, 16, 44100.0), kResultOk);
	ASSERT_EQ (effect->activate (), kResultOk);

	// The side-chain bus stays inactive: the output is the main input times the gain.
	HostProcessData data (kSample32, 16, {2, 2}, {2});
	// Output bus 0 shares input bus 0's buffers, so the plug-in processes in place; the pointer
	// check confirms this.
	data.shareBuffers (0, 0);
	EXPECT_EQ (data.output<float> (0, 1), data.input<float> (0, 1));
	for (int32 n = 0; n < 16; ++n)
		data.input<float> (0, 0)[n] = 1.0f + n;
	// On the main bus only channel 1 is flagged silent; both side-chain channels are, but that bus
	// is inactive.
	data.setInputSilence (0, 0b10);
	data.setInputSilence (1, 0b11);
	ParameterChanges changes;
	changes.add (kGainId, 0, 0.5);
	data.setInputParameterChanges (&changes);
	ASSERT_EQ (effect->processor ()->process (data.data ()), kResultOk);
	for (int32 n = 0; n < 16; ++n)
		EXPECT_EQ (data.output<float> (0, 0)[n], 0.5f * (1.0f + n));
	// The main bus's silence flag for channel 1 is passed on to the output.
	EXPECT_EQ (data.outputSilence (0), 0b10u);
}

TEST_F (FixtureEffect, TimerTicksOnlyOnceARunLoopIsOffered)
{
	auto processor = makeProcessor ();
	ASSERT_TRUE (processor);
	IPtr<MessageLog> recorder = owned (new MessageLog);
	auto connection = connectComponents (processor, recorder, *loop);
	ASSERT_TRUE (connection);

	// Made, but the module has met no run loop yet: nothing ticks.
	loop->advance (100);
	// Timers are registered only once a run loop is offered, so none exist yet.
	EXPECT_EQ (loop->timerCount (), 0u);
	EXPECT_EQ (stateOf (processor).ticks, 0);

	// A host context without a run loop changes nothing.
	IPtr<HostContext> plain = owned (new HostContext);
	auto second = makeProcessor ();
	// The second processor is initialised with a context that has no run loop, which still
	// registers no timers.
	ASSERT_EQ (second->initialize (plain), kResultOk);
	loop->advance (100);
	EXPECT_EQ (stateOf (processor).ticks, 0);

	// The first context that answers IRunLoop starts every live timer.
	ASSERT_EQ (processor->initialize (context), kResultOk);
	// Two timers: initialising with the first context that has a run loop starts a timer for both
	// live processors, including the second one.
	EXPECT_EQ (loop->timerCount (), 2u);
	loop->advance (100);
	// Advancing by 100 gives 10 ticks, so each timer fires once per 10.
	EXPECT_EQ (stateOf (processor).ticks, 10);
	EXPECT_EQ (stateOf (second).ticks, 10);
	// Only the first processor is connected to the recorder, and each of its ticks sends one
	// message.
	EXPECT_EQ (recorder->size (), 10u);

	connection->disconnect ();
	second->terminate ();
	processor->terminate ();
	// A processor's last release takes its timer off the run loop.
	connection.reset ();
	second = nullptr;
	processor = nullptr;
	// The timers leave the loop only once the last references are gone, not at terminate.
	EXPECT_EQ (loop->timerCount (), 0u);
	loop->advance (100);
	EXPECT_EQ (recorder->size (), 10u);
}

TEST_F (FixtureEffect, TimerTicksOnTheUiThreadOnly)
{
	auto processor = makeProcessor ();
	IPtr<MessageLog> recorder = owned (new MessageLog);
	auto connection = connectComponents (processor, recorder, *loop);
	ASSERT_EQ (processor->initialize (context), kResultOk);

	// Another thread drives the loop: it is the UI thread, not the one that made the processor.
	int64 uiThread = 0;
	// Whichever thread advances the loop acts as the UI thread; ticks and deliveries follow that
	// thread.
	std::thread ui (
	    [&]
	    {
		    uiThread = kernelThreadId ();
		    loop->advance (50);
	    });
	ui.join ();
	auto received = recorder->messages ();
	ASSERT_EQ (received.size (), 5u);
	for (size_t i = 0; i < received.size (); ++i)
	{
		EXPECT_EQ (received[i].id, "Tick");
		EXPECT_EQ (received[i].integer ("Count"), static_cast<int64> (i + 1));
		// The plug-in writes the ticking thread into each message, and it must match the thread
		// that drove the loop.
		EXPECT_EQ (received[i].integer ("Thread"), uiThread);
		EXPECT_EQ (received[i].deliveryThread, uiThread);
	}
	EXPECT_NE (uiThread, kernelThreadId ());
	connection->disconnect ();
	processor->terminate ();
}

TEST_F (FixtureEffect, MessagesCrossTheConnectionBothWays)
{
	auto effect =
	    PluginInstance::create (module->factory (), classes[0].cid, context, *loop, error);
	ASSERT_TRUE (effect) << error;
	// An advance of 30 gives three ticks; the controller answers each one with a tock over the
	// connection.
	loop->advance (30);
	// Every tick reached the controller, whose tock came back on the UI thread.
	auto state = stateOf (effect->component ());
	EXPECT_EQ (state.ticks, 3);
	EXPECT_EQ (state.lastTock, 3);
	// The tocks came back on the test thread, because the test thread drove the loop.
	EXPECT_EQ (state.tockThread, kernelThreadId ());
}

TEST_F (FixtureEffect, StateReachesTheController)
{
	auto effect =
	    PluginInstance::create (module->factory (), classes[0].cid, context, *loop, error);
	ASSERT_TRUE (effect) << error;
	// The gain parameter starts at its normalised maximum of 1.0.
	EXPECT_EQ (effect->controller ()->getParamNormalized (kGainId), 1.0);

	auto stream = owned (new MemoryStream);
	IBStreamer out (stream, kLittleEndian);
	// Only the gain is written; the check at the end shows the component then writes its full
	// 32-byte state.
	out.writeDouble (0.375);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (effect->component ()->setState (stream), kResultOk);
	// transferState passes the component's state to the controller, which then shows the new gain.
	ASSERT_EQ (effect->transferState (), kResultOk);
	EXPECT_EQ (effect->controller ()->getParamNormalized (kGainId), 0.375);
	EXPECT_EQ (readState (effect->component ()).size (), 32u);
}

TEST_F (FixtureEffect, BalancingModuleExitTakesTheTimersOffTheRunLoop)
{
	auto processor = makeProcessor ();
	ASSERT_EQ (processor->initialize (context), kResultOk);
	// One timer, for the single initialised processor.
	ASSERT_EQ (loop->timerCount (), 1u);
	module->dropFactory ();

	// An inner entry/exit pair changes nothing; the exit that balances the first entry does.
	ASSERT_TRUE (module->moduleEntry () (module->handle ()));
	ASSERT_TRUE (module->moduleExit () ());
	EXPECT_EQ (loop->timerCount (), 1u);
	ASSERT_TRUE (module->moduleExit () ());
	EXPECT_EQ (loop->timerCount (), 0u);

	// Entered again, the module takes the next run loop it is offered, for every live timer.
	ASSERT_TRUE (module->moduleEntry () (module->handle ()));
	// After re-entry the factory comes from a new getPluginFactory call; owned adopts the
	// reference it returns.
	IPtr<IPluginFactory> factory = owned (module->getPluginFactory () ());
	auto later = createInstance<IComponent> (factory, classes[0].cid);
	ASSERT_EQ (later->initialize (context), kResultOk);
	// The earlier processor's timer is registered again alongside the new one's, giving two.
	EXPECT_EQ (loop->timerCount (), 2u);

	later->terminate ();
	processor->terminate ();
}

} // namespace
} // namespace host
} // namespace ozu

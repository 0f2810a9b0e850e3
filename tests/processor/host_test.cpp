// The processor driven by our host library: its context, manual run loop, connection,
// parameter changes and process data.
#include "support/messagelog.h"
#include "vornids.h"
#include "vornprocessor.h"

#include "host/connection.h"
#include "host/hostcontext.h"
#include "host/parameterchanges.h"
#include "host/processdata.h"
#include "host/runloop.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ozu
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Each test drives an initialized, active processor with input bus 1, the side-chain, switched on,
// and a connection to a MessageLog peer built on the manual run loop.
struct ThroughHost : ::testing::Test
{
	void SetUp () override
	{
		// Called in both SetUp and TearDown, so TimerRunLoop's state neither carries into a test
		// nor out of it.
		TimerRunLoop::reset ();
		ASSERT_EQ (kResultOk, processor->initialize (context));
		processor->activateBus (kAudio, kInput, 1, true);
		ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
		processor->setupProcessing (setup);
		processor->setActive (true);
		connection = host::connectComponents (processor->unknownCast (), peer, *loop);
		ASSERT_TRUE (connection);
	}
	void TearDown () override
	{
		// Dropped first, undoing SetUp's steps in reverse order.
		connection = nullptr;
		processor->setActive (false);
		processor->terminate ();
		processor = nullptr;
		TimerRunLoop::reset ();
	}
	void viewOpen (uint8_t state)
	{
		IPtr<IMessage> message;
		IMessage* raw = nullptr;
		// Builds the message through the host context, as a component would; owned adopts the
		// reference that createInstance hands back.
		context->createInstance (const_cast<char*> (IMessage::iid.toTUID ()),
		                         const_cast<char*> (IMessage::iid.toTUID ()),
		                         reinterpret_cast<void**> (&raw));
		message = owned (raw);
		message->setMessageID (kViewOpenMsgId);
		message->getAttributes ()->setBinary (kViewOpenStateAttrId, &state, 1);
		EXPECT_EQ (kResultOk, processor->notify (message));
	}
	// Reads the PlotHeader at the front of the index-th message's "Data"; at() throws if fewer
	// messages have arrived.
	int64_t samplesOf (size_t index)
	{
		PlotHeader h{};
		std::memcpy (&h, peer->messages ().at (index).binary ("Data").data (), sizeof h);
		return h.numSamples;
	}

	// Declared before `context`, which is built from it; members initialize in declaration order.
	IPtr<host::ManualRunLoop> loop = owned (new host::ManualRunLoop);
	IPtr<host::HostContext> context = owned (new host::HostContext (loop));
	IPtr<VornProcessor> processor = owned (new VornProcessor);
	IPtr<test::MessageLog> peer = owned (new test::MessageLog);
	std::unique_ptr<host::Connection> connection;
};

TEST_F (ThroughHost, PlotBlocksLeaveEveryTenMillisecondsInOrder)
{
	viewOpen (1);
	host::HostProcessData data (kSample32, 512, {2, 2}, {2});
	// Three blocks of 512, 64 and 128 samples, each with a side-chain value, so that each queues a
	// plot block.
	for (int32 samples : {512, 64, 128})
	{
		data.setNumSamples (samples);
		data.input<float> (1, 0)[0] = 0.5f;
		processor->process (data.data ());
	}
	// Nothing leaves before 10 ms; at 10 ms all three queued blocks go out in the order they were
	// processed.
	loop->advance (9);
	EXPECT_TRUE (peer->messages ().empty ());
	loop->advance (1);
	ASSERT_EQ (3u, peer->size ());
	EXPECT_EQ ("PlotEvent", peer->messages ()[0].id);
	// 24 header bytes plus 20 per channel and sample: 24 + 20 × 2 × 512 = 20504.
	EXPECT_EQ (20504u, peer->messages ()[0].binary ("Data").size ());
	EXPECT_EQ (512, samplesOf (0));
	EXPECT_EQ (64, samplesOf (1));
	EXPECT_EQ (128, samplesOf (2));
	PlotHeader h{};
	std::memcpy (&h, peer->messages ()[0].binary ("Data").data (), sizeof h);
	EXPECT_EQ (48000u, h.sampleRate);

	// With the view closed no plot block is queued, so 50 ms later the count is still 3.
	viewOpen (0);
	processor->process (data.data ());
	loop->advance (50);
	EXPECT_EQ (3u, peer->size ());
}

TEST_F (ThroughHost, LastPointOfEachQueueHoldsForTheBlock)
{
	host::ParameterChanges changes;
	// The bypass queue holds 1.0, 0.0 and 0.9 at offsets 0, 10 and 20; its last value holds for
	// all 64 samples.
	changes.add (kBypassId, 0, 1.0);
	changes.add (kBypassId, 10, 0.0);
	changes.add (kBypassId, 20, 0.9);
	host::HostProcessData data (kSample64, 64, {2, 2}, {2});
	data.setNumSamples (64);
	data.setInputParameterChanges (&changes);
	for (int32 c = 0; c < 2; ++c)
		for (int n = 0; n < 64; ++n)
		{
			data.input<double> (0, c)[n] = 0.5;
			// A full-scale side-chain would otherwise duck the output to 0, so an output equal to
			// the main input 0.5 shows that bypass is on.
			data.input<double> (1, c)[n] = 1.0;
		}
	processor->process (data.data ());
	for (int n = 0; n < 64; ++n)
		ASSERT_EQ (0.5, data.output<double> (0, 1)[n]) << n; // bypassed from the first sample
}

TEST_F (ThroughHost, SilentInputSilencesTheOutput)
{
	viewOpen (1);
	host::HostProcessData data (kSample32, 32, {2, 2}, {2});
	data.setNumSamples (32);
	for (int n = 0; n < 32; ++n)
	{
		data.input<float> (0, 0)[n] = 0.25f;
		// The output is pre-filled with 3.0, so the test can see that process writes zeros over
		// it.
		data.output<float> (0, 0)[n] = 3.0f;
	}
	// Marks channel 0 of input bus 0 as silent.
	data.setInputSilence (0, 1);
	processor->process (data.data ());
	EXPECT_EQ (1u, data.outputSilence (0));
	for (int n = 0; n < 32; ++n)
		ASSERT_EQ (0.0f, data.output<float> (0, 0)[n]);
	// Although the view is open, the silent block sends no plot block.
	loop->advance (10);
	EXPECT_TRUE (peer->messages ().empty ());
}

} // namespace
} // namespace ozu

// The plot queue, its 10 ms drain on the host's run loop, and the view-open notice.
#include "sidechainblock.h"
#include "support/messagelog.h"
#include "support/testhost.h"
#include "vornids.h"
#include "vornprocessor.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ozu
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace test;

// Every test starts with the side-chain bus active, so process takes the processing path. A peer
// connected to the processor records every message it is sent.
struct Messages : ::testing::Test
{
	void SetUp () override
	{
		// The run loop is offered before the processor exists, because construction is what
		// registers the drain timer.
		host.offerRunLoop ();
		processor = owned (new VornProcessor);
		ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
		processor->activateBus (kAudio, kInput, 1, true);
		processor->setActive (true);
		processor->connect (peer);
	}
	void TearDown () override
	{
		// Some tests destroy the processor themselves, so terminate runs only if it is still
		// there.
		if (processor)
			processor->terminate ();
		processor = nullptr;
		// The run loop is reached through a static, so it is reset after each test; timers cannot
		// reach the next one.
		TimerRunLoop::reset ();
	}

	// One processed stereo block; its size tells the blocks apart.
	void processBlock (int32 samples)
	{
		// The sample count ends up in the plot header's numSamples, which is how tests tell the
		// sent blocks apart.
		SideChainBlock<float> block (2, 2, 2, samples);
		block.aux (0)[0] = 0.5f;
		processor->process (block.data ());
	}
	// A null id leaves the message without an ID, and null data leaves the state attribute out
	// entirely.
	tresult sendViewOpen (const std::vector<uint8_t>* data, const char* id = kViewOpenMsgId)
	{
		auto message = owned (new HostMessage);
		if (id)
			message->setMessageID (id);
		if (data)
			message->getAttributes ()->setBinary (kViewOpenStateAttrId, data->data (),
			                                      static_cast<uint32> (data->size ()));
		return processor->notify (message);
	}
	// Probes the flag: a 4-sample block queues a plot message only while the view is open.
	bool viewOpen ()
	{
		const size_t before = processor->queuedMessageCountForTest ();
		processBlock (4);
		return processor->queuedMessageCountForTest () > before;
	}
	// The header is copied out of the "Data" bytes rather than read in place, so no alignment is
	// assumed.
	static int64_t samplesOf (const MessageLog::Received& m)
	{
		PlotHeader header{};
		std::memcpy (&header, m.binary ("Data").data (), sizeof (header));
		return header.numSamples;
	}

	TestHost host;
	IPtr<MessageLog> peer = owned (new MessageLog);
	IPtr<VornProcessor> processor;
};

// The rows run in order, and each row's before is the previous row's after. A zero first byte
// closes the view, and a message without data leaves the flag as it was.
TEST_F (Messages, ViewOpenFlag)
{
	using Bytes = std::vector<uint8_t>;
	const Bytes one{1}, zero{0}, two{2}, four{0, 1, 1, 1};
	const struct
	{
		const Bytes* data;
		bool before, after;
	} table[] = {{&one, false, true},  {&zero, true, false},    {&two, false, true},
	             {&four, true, false}, {nullptr, false, false}, {&one, false, true},
	             {nullptr, true, true}};
	for (const auto& row : table)
	{
		ASSERT_EQ (row.before, viewOpen ());
		EXPECT_EQ (kResultOk, sendViewOpen (row.data));
		EXPECT_EQ (row.after, viewOpen ()) << (row.data ? row.data->size () : 0);
	}
}

// A "ViewOpen" message whose attribute list answers getBinary as told.
class BareMessage : public IMessage, public IAttributeList
{
public:
	BareMessage (const void* data, uint32 size, tresult result, bool hasAttributes)
	    : data (data), size (size), result (result), hasAttributes (hasAttributes)
	{
	}
	const char* PLUGIN_API getMessageID () override { return "ViewOpen"; }
	void PLUGIN_API setMessageID (const char*) override {}
	IAttributeList* PLUGIN_API getAttributes () override { return hasAttributes ? this : nullptr; }
	tresult PLUGIN_API getBinary (AttrID, const void*& d, uint32& s) override
	{
		d = data;
		s = size;
		return result;
	}
	tresult PLUGIN_API setInt (AttrID, int64) override { return kResultFalse; }
	tresult PLUGIN_API getInt (AttrID, int64&) override { return kResultFalse; }
	tresult PLUGIN_API setFloat (AttrID, double) override { return kResultFalse; }
	tresult PLUGIN_API getFloat (AttrID, double&) override { return kResultFalse; }
	tresult PLUGIN_API setString (AttrID, const TChar*) override { return kResultFalse; }
	tresult PLUGIN_API getString (AttrID, TChar*, uint32) override { return kResultFalse; }
	tresult PLUGIN_API setBinary (AttrID, const void*, uint32) override { return kResultFalse; }
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	// Reference counting does nothing, so instances can live on the stack whatever the processor
	// adds or releases.
	uint32 PLUGIN_API addRef () override { return 1000; }
	uint32 PLUGIN_API release () override { return 1000; }

private:
	const void* data;
	uint32 size;
	tresult result;
	bool hasAttributes;
};

// An empty size, a null pointer, a failed getBinary and a missing attribute list each still return
// kResultOk, and each leaves the view open.
TEST_F (Messages, UnusableViewOpenStateKeepsTheFlag)
{
	const uint8_t on = 1;
	BareMessage open (&on, 1, kResultOk, true);
	EXPECT_EQ (kResultOk, processor->notify (&open));
	const uint8_t off = 0;
	BareMessage cases[] = {{&off, 0, kResultOk, true},
	                       {nullptr, 1, kResultOk, true},
	                       {&off, 1, kResultFalse, true},
	                       {&off, 1, kResultOk, false}};
	for (auto& message : cases)
	{
		EXPECT_EQ (kResultOk, processor->notify (&message));
		EXPECT_TRUE (viewOpen ());
	}
}

TEST_F (Messages, OtherMessagesGoToTheBase)
{
	const std::vector<uint8_t> one{1};
	// The ID is compared exactly: case, a suffix, a trailing space, an empty or a missing ID each
	// fall through to the base, which refuses them.
	for (const char* id : {"TextMessage", "viewopen", "ViewOpenState", "ViewOpen ", ""})
		EXPECT_EQ (kResultFalse, sendViewOpen (&one, id)) << id;
	EXPECT_EQ (kResultFalse, sendViewOpen (&one, nullptr));
	EXPECT_FALSE (viewOpen ());

	auto text = owned (new HostMessage);
	text->setMessageID ("TextMessage");
	text->getAttributes ()->setString ("Text", u"hello");
	// Messages the base knows still reach it. A null message is refused with kInvalidArgument.
	EXPECT_EQ (kResultOk, processor->notify (text)); // the base's receiveText
	EXPECT_EQ (kInvalidArgument, processor->notify (nullptr));
}

// The fixture's processor already holds one timer. A second processor adds a 10 ms timer at
// construction and removes it on destruction.
TEST_F (Messages, TimerRunsFromConstruction)
{
	auto fresh = owned (new VornProcessor);
	EXPECT_EQ (2u, host.timerCount ());
	EXPECT_EQ (10u, host.timerIntervals ().back ());
	fresh = nullptr;
	EXPECT_EQ (1u, host.timerCount ());
}

// process only queues. Nothing reaches the peer until a tick, which then sends every queued block
// in order: sizes 3, 5 and 7.
TEST_F (Messages, DrainSendsInPushOrderWithinOneTick)
{
	const std::vector<uint8_t> one{1};
	sendViewOpen (&one);
	processBlock (3);
	processBlock (5);
	processBlock (7);
	EXPECT_TRUE (peer->messages ().empty ());
	host.tick ();
	ASSERT_EQ (3u, peer->size ());
	for (size_t i = 0; i < 3; ++i)
	{
		EXPECT_EQ ("PlotEvent", peer->messages ()[i].id);
		EXPECT_EQ (static_cast<int64_t> (3 + 2 * i), samplesOf (peer->messages ()[i]));
	}
	host.tick ();
	EXPECT_EQ (3u, peer->size ());
	processBlock (9);
	host.tick ();
	ASSERT_EQ (4u, peer->size ());
	EXPECT_EQ (9, samplesOf (peer->messages ()[3]));
	EXPECT_EQ (0u, processor->queuedMessageCountForTest ());
}

// The drain holds no lock while it sends: a block pushed from inside the send (same thread, a
// non-recursive mutex) neither deadlocks nor waits for the next tick.
TEST_F (Messages, MessagePushedDuringATickIsSentByIt)
{
	const std::vector<uint8_t> one{1};
	sendViewOpen (&one);
	processBlock (3);
	// When the first message arrives, the handler processes one more block. The same tick must
	// send it as the second message.
	peer->onNotify = [this] ()
	{
		if (peer->size () == 1)
			processBlock (11);
	};
	host.tick ();
	ASSERT_EQ (2u, peer->size ());
	EXPECT_EQ (11, samplesOf (peer->messages ()[1]));
}

// Closing the view stops the 7-sample block from queuing, but the two blocks already queued are
// still sent.
TEST_F (Messages, QueuedMessagesStillSentAfterTheViewCloses)
{
	const std::vector<uint8_t> one{1}, zero{0};
	sendViewOpen (&one);
	processBlock (3);
	processBlock (5);
	sendViewOpen (&zero);
	processBlock (7);
	host.tick ();
	ASSERT_EQ (2u, peer->size ());
}

// Without a peer the block is still queued, holding one live message. The tick then releases it
// unsent.
TEST_F (Messages, WithoutPeerMessagesAreDroppedAndReleased)
{
	const std::vector<uint8_t> one{1};
	sendViewOpen (&one);
	processor->disconnect (peer);
	processBlock (3);
	EXPECT_EQ (1, host.liveMessages ());
	host.tick ();
	EXPECT_EQ (0, host.liveMessages ());
	EXPECT_EQ (0u, processor->queuedMessageCountForTest ());
}

// Destruction releases both unsent messages and the timer, so a later tick has nothing to deliver.
TEST_F (Messages, DestructionReleasesQueuedMessagesUnsent)
{
	const std::vector<uint8_t> one{1};
	sendViewOpen (&one);
	processBlock (3);
	processBlock (5);
	EXPECT_EQ (2, host.liveMessages ());
	processor->terminate ();
	processor = nullptr;
	EXPECT_EQ (0, host.liveMessages ());
	EXPECT_EQ (0u, host.timerCount ());
	host.tick ();
	EXPECT_TRUE (peer->messages ().empty ());
}

// Without a drain the queue stops at about one second of blocks: later blocks are dropped
// before a message is allocated for them, and a tick makes room again.
TEST_F (Messages, QueueHoldsAboutOneSecondOfBlocks)
{
	// The rows agree with rate divided by block size, rounded up, then held between 16 and 8192.
	// For example, 48000 / 512 = 93.75 gives 94, 44100 / 4410 = 10 gives 16, and 192000 / 16 =
	// 12000 gives 8192.
	const struct
	{
		double rate;
		int32 samples;
		size_t capacity;
	} table[] = {{44100.0, 441, 100},
	             {48000.0, 512, 94},
	             {44100.0, 4410, 16},
	             {192000.0, 16, 8192},
	             // A rate above 384 kHz counts as 384 kHz; a rate of almost nothing still leaves
	             // a few.
	             {1e12, 4096, 94},
	             {1e-300, 64, 16}};
	const std::vector<uint8_t> one{1};
	sendViewOpen (&one);
	for (const auto& row : table)
	{
		ProcessSetup setup{kRealtime, kSample32, row.samples, row.rate};
		processor->setupProcessing (setup);
		// The new rate takes effect only on activation.
		processor->setActive (true);
		const int allocatedBefore = host.messagesAllocated ();
		// Five extra blocks overflow the queue. Allocations equal to the capacity show that the
		// dropped blocks never allocated a message.
		for (size_t i = 0; i < row.capacity + 5; ++i)
			processBlock (row.samples);
		EXPECT_EQ (row.capacity, processor->queuedMessageCountForTest ()) << row.rate;
		EXPECT_EQ (row.capacity, size_t (host.messagesAllocated () - allocatedBefore)) << row.rate;

		// After the drain a single block is accepted again. The last tick and clear leave the
		// queue and the log empty for the next row.
		host.tick ();
		EXPECT_EQ (row.capacity, peer->size ()) << row.rate;
		peer->clear ();
		processBlock (row.samples);
		EXPECT_EQ (1u, processor->queuedMessageCountForTest ()) << row.rate;
		host.tick ();
		peer->clear ();
	}
}

// When the host refuses to allocate a message, the block is not queued.
TEST_F (Messages, NoHostMessagesNoQueue)
{
	const std::vector<uint8_t> one{1};
	sendViewOpen (&one);
	host.allocateMessages (false);
	processBlock (3);
	EXPECT_EQ (0u, processor->queuedMessageCountForTest ());
}

} // namespace
} // namespace ozu

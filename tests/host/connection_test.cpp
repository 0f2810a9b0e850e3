// The host's connection: every message reaches the peer on the UI thread.
#include "support/messagelog.h"

#include "host/connection.h"
#include "host/hostcontext.h"
#include "host/runloop.h"

#include "host/attributelist.h"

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

// The returned IPtr holds the only reference, so a message outlives the notify call only if the
// connection keeps a reference of its own.
IPtr<IMessage> makeMessage (const char* id, int64 count)
{
	// The cast makes owned produce an IPtr<IMessage>, the type the function returns.
	auto message = owned (static_cast<IMessage*> (new Message));
	message->setMessageID (id);
	message->getAttributes ()->setInt ("Count", count);
	return message;
}

class Connected : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// Connecting fills in each log's peer, which the tests use to send towards the other side.
		connection = connectComponents (a, b, *loop);
		ASSERT_TRUE (connection);
		ASSERT_NE (a->peer, nullptr);
		ASSERT_NE (b->peer, nullptr);
	}
	IPtr<ManualRunLoop> loop = owned (new ManualRunLoop);
	IPtr<MessageLog> a = owned (new MessageLog);
	IPtr<MessageLog> b = owned (new MessageLog);
	std::unique_ptr<Connection> connection;
};

TEST_F (Connected, DeliversAtOnceOnTheUiThread)
{
	// A notify made on the test thread is delivered before it returns, so each side has exactly
	// one message afterwards.
	EXPECT_EQ (a->peer->notify (makeMessage ("ToB", 1)), kResultOk);
	EXPECT_EQ (b->peer->notify (makeMessage ("ToA", 2)), kResultOk);
	ASSERT_EQ (b->size (), 1u);
	EXPECT_EQ (b->messages ()[0].id, "ToB");
	// The delivery thread is compared with the thread running the test.
	EXPECT_EQ (b->messages ()[0].deliveryThread, kernelThreadId ());
	ASSERT_EQ (a->size (), 1u);
	EXPECT_EQ (a->messages ()[0].integer ("Count"), 2);
}

TEST_F (Connected, PostsMessagesFromOtherThreadsToTheUiThread)
{
	std::thread audio (
	    [&]
	    {
		    for (int64 i = 1; i <= 3; ++i)
			    a->peer->notify (
			        makeMessage ("FromAudio", i)); // the sender drops its reference at once
	    });
	audio.join ();
	// Messages sent from another thread are queued until the loop runs, so nothing has arrived yet
	// after the join.
	EXPECT_EQ (b->size (), 0u);
	// A single runOnce delivers all three queued messages, in the order they were sent.
	loop->runOnce ();
	auto received = b->messages ();
	ASSERT_EQ (received.size (), 3u);
	for (int64 i = 0; i < 3; ++i)
	{
		EXPECT_EQ (received[i].integer ("Count"), i + 1);
		EXPECT_EQ (received[i].deliveryThread, kernelThreadId ());
	}
}

TEST_F (Connected, DropsMessagesAfterDisconnect)
{
	// The extra reference keeps the proxy usable after disconnect clears both peers.
	IConnectionPoint* proxy = a->peer;
	proxy->addRef ();
	std::thread audio ([&] { proxy->notify (makeMessage ("Late", 1)); });
	audio.join ();
	connection->disconnect ();
	EXPECT_EQ (a->peer, nullptr);
	EXPECT_EQ (b->peer, nullptr);
	// Dropping the queued message must not touch the disconnected side; b stays empty.
	loop->runOnce (); // the queued message finds no receiver
	// Once disconnected, the proxy refuses new messages with kResultFalse.
	EXPECT_EQ (proxy->notify (makeMessage ("After", 2)), kResultFalse);
	EXPECT_EQ (b->size (), 0u);
	proxy->release ();
}

TEST_F (Connected, ASenderThatDisconnectsCutsItsDirection)
{
	// What a component's terminate does with its peer.
	IConnectionPoint* proxy = a->peer;
	proxy->addRef ();
	// Disconnecting from the sender's side closes only the a-to-b direction; a second disconnect
	// finds nothing to close and answers false.
	EXPECT_EQ (proxy->disconnect (a), kResultOk);
	EXPECT_EQ (proxy->notify (makeMessage ("Gone", 1)), kResultFalse);
	EXPECT_EQ (proxy->disconnect (a), kResultFalse);
	proxy->release ();
	// The other direction still works.
	EXPECT_EQ (b->peer->notify (makeMessage ("Back", 1)), kResultOk);
	EXPECT_EQ (a->size (), 1u);
}

TEST (Connection, NeedsTwoConnectionPoints)
{
	auto loop = owned (new ManualRunLoop);
	auto recorder = owned (new MessageLog);
	auto context = owned (new HostContext);
	// A host context is not a connection point, and a null component cannot be connected, so no
	// connection is made in either case.
	EXPECT_FALSE (connectComponents (recorder, context, *loop));
	EXPECT_FALSE (connectComponents (nullptr, recorder, *loop));
}

} // namespace
} // namespace host
} // namespace ozu

/*
 * Builds one test host from three parts: a ManualRunLoop, a HostOwnedRunLoop around it, and a
 * CountingContext around the host library's HostContext. Every IMessage the context creates comes
 * back wrapped in a CountedMessage. The wrapper bumps the shared MessageCount when it is made and
 * lowers the live count when it goes. allocateMessages(false) makes creation fail instead. end
 * runs in order: it withdraws the host from TimerRunLoop, drops the context, then destroys the run
 * loop. A second call to end returns at once, because runLoop is already null.
 */
#include "support/testhost.h"

#include "host/hostcontext.h"

#include "base/source/timer.h"
#include "host/refcounted.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <atomic>

namespace ozu::test
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Shared by shared_ptr between the host and every counted message, so a message released after the
// host is gone still has a count to lower; the atomics let messages be made or released on any
// thread.
struct TestHost::MessageCount
{
	std::atomic<bool> allocate{true};
	std::atomic<int> allocated{0};
	std::atomic<int> live{0};
};

namespace
{

// One of the host library's messages that tells the count when it goes.
class CountedMessage : public ozu::host::RefCounted<IMessage>
{
public:
	CountedMessage (IPtr<IMessage> message, std::shared_ptr<TestHost::MessageCount> count)
	    : message (std::move (message)), count (std::move (count))
	{
		// allocated only grows, while live falls again in the destructor, so allocated minus live
		// is the number of messages already released.
		++this->count->allocated;
		++this->count->live;
	}

	FIDString PLUGIN_API getMessageID () override { return message->getMessageID (); }
	void PLUGIN_API setMessageID (FIDString id) override { message->setMessageID (id); }
	IAttributeList* PLUGIN_API getAttributes () override { return message->getAttributes (); }

private:
	~CountedMessage () override { --count->live; }

	IPtr<IMessage> message;
	std::shared_ptr<TestHost::MessageCount> count;
};

// The host library's context, whose messages are counted and may be refused.
class CountingContext : public ozu::host::RefCounted<IHostApplication>
{
public:
	CountingContext (Linux::IRunLoop* runLoop, std::shared_ptr<TestHost::MessageCount> count)
	    : context (owned (new host::HostContext (runLoop, "TestHost"))), count (std::move (count))
	{
	}

	tresult PLUGIN_API getName (String128 name) override { return context->getName (name); }
	tresult PLUGIN_API createInstance (TUID cid, TUID iid, void** obj) override
	{
		// Only a request whose class and interface IDs are both IMessage counts as a message; the
		// null checks come first so iidEqual never reads a null ID.
		const bool message = cid && iid && FUnknownPrivate::iidEqual (cid, IMessage::iid) &&
		                     FUnknownPrivate::iidEqual (iid, IMessage::iid);
		// A refusal sets *obj to null and answers kResultFalse without asking the inner context,
		// so nothing is allocated or counted.
		if (message && obj && !count->allocate)
		{
			*obj = nullptr;
			return kResultFalse;
		}
		const tresult result = context->createInstance (cid, iid, obj);
		// owned takes over the reference the inner context returned, so the caller releases the
		// wrapper and the wrapper releases the inner message.
		if (message && result == kResultOk && *obj)
			*obj = static_cast<IMessage*> (
			    new CountedMessage (owned (static_cast<IMessage*> (*obj)), count));
		return result;
	}
	// Also answers Linux::IRunLoop, as the host library's context does.
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		// IRunLoop goes to the inner context, which answers with the run loop it was built with;
		// any other interface is answered by this wrapper.
		if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
			return context->queryInterface (iid, obj);
		return RefCounted::queryInterface (iid, obj);
	}

private:
	~CountingContext () override = default;

	IPtr<host::HostContext> context;
	std::shared_ptr<TestHost::MessageCount> count;
};

} // namespace

// Member order matters: runLoop wraps loop, and the context is given runLoop's raw pointer, so
// both must exist before hostContext is built.
TestHost::TestHost ()
    : messages (std::make_shared<MessageCount> ()), loop (owned (new host::ManualRunLoop)),
      runLoop (std::make_unique<HostOwnedRunLoop> (loop)),
      hostContext (owned (new CountingContext (runLoop.get (), messages)))
{
}

TestHost::~TestHost ()
{
	end ();
}

FUnknown* TestHost::context () const
{
	return hostContext;
}

void TestHost::offerRunLoop ()
{
	// Clears any earlier TimerRunLoop state before offering this host's context.
	TimerRunLoop::reset ();
	TimerRunLoop::offer (hostContext, this);
}

void TestHost::tick ()
{
	// Each tick moves the clock 10 ms, so a 10 ms timer fires once and a 20 ms timer fires every
	// second tick.
	loop->advance (10);
}

std::vector<Linux::TimerInterval> TestHost::timerIntervals () const
{
	return runLoop->timerIntervals ();
}

void TestHost::allocateMessages (bool allocate)
{
	messages->allocate = allocate;
}

int TestHost::messagesAllocated () const
{
	return messages->allocated;
}

int TestHost::liveMessages () const
{
	return messages->live;
}

void TestHost::end ()
{
	if (!runLoop)
		return;
	// The timers let go of the run loop before it is destroyed; reset runs only when the current
	// loop is this host's, so another host's offer stays in place.
	TimerRunLoop::withdraw (this);
	if (TimerRunLoop::current () == runLoop.get ())
		TimerRunLoop::reset ();
	hostContext = nullptr;
	runLoop.reset ();
}

} // namespace ozu::test

// The run loop on its manual clock (every test here) and on real time (posted work, descriptors).
#include "host/refcounted.h"
#include "host/runloop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;

// A timer handler that runs a function; counts references like any plug-in object.
class TimerProbe : public ozu::host::RefCounted<Linux::ITimerHandler>
{
public:
	// The function runs on every tick and can reach the test's own variables through its captures.
	explicit TimerProbe (std::function<void ()> f) : onTick (std::move (f)) {}
	void PLUGIN_API onTimer () override { onTick (); }
	std::function<void ()> onTick;
};

class FdProbe : public ozu::host::RefCounted<Linux::IEventHandler>
{
public:
	explicit FdProbe (std::function<void (int)> f) : onReady (std::move (f)) {}
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor fd) override { onReady (fd); }
	std::function<void (int)> onReady;
};

// Owns both ends of a pipe. put writes one byte so the read end becomes readable, and take
// consumes that byte so it stops being readable.
class Pipe
{
public:
	Pipe () { EXPECT_EQ (pipe (fds), 0); }
	~Pipe ()
	{
		close (fds[0]);
		close (fds[1]);
	}
	void put () { EXPECT_EQ (write (fds[1], "x", 1), 1); }
	void take ()
	{
		char c;
		EXPECT_EQ (read (fds[0], &c, 1), 1);
	}
	int readEnd () const { return fds[0]; }

private:
	int fds[2];
};

// Each test gets a fresh manual run loop. logger makes timers that append "name@time", using the
// loop's manual clock at the moment of the tick.
class ManualLoop : public ::testing::Test
{
protected:
	IPtr<ManualRunLoop> loop = owned (new ManualRunLoop);
	std::vector<std::string> log;

	IPtr<TimerProbe> logger (const std::string& name)
	{
		return owned (new TimerProbe (
		    [this, name] { log.push_back (name + "@" + std::to_string (loop->now ())); }));
	}
};

// a ticks every 10 and b every 25. At 50 both are due, and a, registered first, fires before b.
TEST_F (ManualLoop, FiresTimersInOrderEachAtItsOwnTime)
{
	auto a = logger ("a");
	auto b = logger ("b");
	ASSERT_EQ (loop->registerTimer (a, 10), kResultTrue);
	ASSERT_EQ (loop->registerTimer (b, 25), kResultTrue);
	loop->advance (50);
	EXPECT_EQ (log,
	           (std::vector<std::string>{"a@10", "a@20", "b@25", "a@30", "a@40", "a@50", "b@50"}));
	EXPECT_EQ (loop->now (), 50u);
}

// runOnce does not move the manual clock, so a registered timer never fires without advance or
// runUntil.
TEST_F (ManualLoop, NothingMovesWhileTheLoopIsNotDriven)
{
	auto a = logger ("a");
	loop->registerTimer (a, 10);
	loop->runOnce ();
	EXPECT_TRUE (log.empty ());
	EXPECT_EQ (loop->now (), 0u);
}

// A null handler and a zero interval are both invalid. Unregistering a timer that was never
// registered answers kResultFalse, and nothing is stored.
TEST_F (ManualLoop, RefusesBadRegistrations)
{
	auto a = logger ("a");
	EXPECT_EQ (loop->registerTimer (nullptr, 10), kInvalidArgument);
	EXPECT_EQ (loop->registerTimer (a, 0), kInvalidArgument);
	EXPECT_EQ (loop->unregisterTimer (a), kResultFalse);
	EXPECT_EQ (loop->registerEventHandler (nullptr, 0), kInvalidArgument);
	EXPECT_EQ (loop->timerCount (), 0u);
}

// Registering again restarts the count from the current time: re-registered at 5 with interval 20,
// the first tick is at 25 and the next would be at 45, past the end at 35. The timer is still
// counted only once.
TEST_F (ManualLoop, RegisteringAgainRestartsWithTheNewInterval)
{
	auto a = logger ("a");
	loop->registerTimer (a, 10);
	loop->advance (5);
	loop->registerTimer (a, 20);
	loop->advance (30);
	EXPECT_EQ (log, (std::vector<std::string>{"a@25"}));
	EXPECT_EQ (loop->timerCount (), 1u);
}

// At 10, self fires first; it unregisters itself and other, which is due at the same moment, and
// registers late with interval 5. late then ticks at 15 and 20, and it is the only timer left.
TEST_F (ManualLoop, TimersMayRegisterAndUnregisterFromTheirCallbacks)
{
	IPtr<TimerProbe> other = logger ("other");
	IPtr<TimerProbe> late = logger ("late");
	int selfTicks = 0;
	IPtr<TimerProbe> self;
	self = owned (new TimerProbe (
	    [&]
	    {
		    ++selfTicks;
		    loop->unregisterTimer (self);  // its own last tick
		    loop->unregisterTimer (other); // due at the same time, registered later: never fires
		    loop->registerTimer (late, 5);
	    }));
	loop->registerTimer (self, 10);
	loop->registerTimer (other, 10);
	loop->advance (20);
	EXPECT_EQ (selfTicks, 1);
	EXPECT_EQ (log, (std::vector<std::string>{"late@15", "late@20"}));
	EXPECT_EQ (loop->timerCount (), 1u);
}

// The interval is 1 and the clock advances by 5, yet only one tick runs, because the callback
// unregisters the timer. The test's own reference is also released inside the callback, so the
// call must not end with a destroyed handler.
TEST_F (ManualLoop, KeepsAHandlerAliveWhileCallingIt)
{
	IPtr<TimerProbe> probe;
	bool ran = false;
	probe = owned (new TimerProbe (
	    [&]
	    {
		    loop->unregisterTimer (probe);
		    probe = nullptr; // the loop's own reference keeps it alive until the call returns
		    ran = true;
	    }));
	loop->registerTimer (probe, 1);
	loop->advance (5);
	EXPECT_TRUE (ran);
	EXPECT_EQ (loop->timerCount (), 0u);
}

// A task posted from another thread only waits in the queue; ranOn is still the default ID after
// the join. It runs when runOnce is called, on the thread that calls it.
TEST_F (ManualLoop, RunsPostedTasksOnTheThreadThatDrivesIt)
{
	std::thread::id ranOn;
	std::thread poster ([&] { loop->post ([&] { ranOn = std::this_thread::get_id (); }); });
	poster.join ();
	EXPECT_EQ (ranOn, std::thread::id ());
	loop->runOnce ();
	EXPECT_EQ (ranOn, std::this_thread::get_id ());
	EXPECT_TRUE (loop->isUiThread ());
}

// The thread that built the loop counts as the UI thread until another thread drives it. After
// that, the driving thread is the UI thread, both inside its tasks and afterwards.
TEST_F (ManualLoop, TheDrivingThreadBecomesTheUiThread)
{
	EXPECT_TRUE (loop->isUiThread ()); // the maker, until another thread drives it
	std::thread::id driver;
	bool uiInside = false;
	std::thread other (
	    [&]
	    {
		    driver = std::this_thread::get_id ();
		    loop->post ([&] { uiInside = loop->isUiThread (); });
		    loop->runOnce ();
	    });
	other.join ();
	EXPECT_TRUE (uiInside);
	EXPECT_EQ (loop->uiThread (), driver);
	EXPECT_FALSE (loop->isUiThread ());
}

// runUntil moves the manual clock: a fires at 10, 20 and 30, and the loop stops at 30. With a
// condition that never holds and a timeout of 25, the clock reaches 55 and a fires at 40 and 50,
// giving five entries.
TEST_F (ManualLoop, RunUntilStopsAtTheConditionOrTheTimeout)
{
	auto a = logger ("a");
	loop->registerTimer (a, 10);
	EXPECT_TRUE (loop->runUntil ([&] { return log.size () == 3; }, 1000));
	EXPECT_EQ (loop->now (), 30u);
	EXPECT_FALSE (loop->runUntil ([] { return false; }, 25));
	EXPECT_EQ (loop->now (), 55u);
	EXPECT_EQ (log.size (), 5u);
}

// A task posted while a pass is running waits for the next runOnce, so a single pass runs only the
// tasks that were queued before it started.
TEST_F (ManualLoop, TaskPostedByATaskWaitsForTheNextPass)
{
	int order = 0;
	int first = 0;
	int second = 0;
	loop->post (
	    [&]
	    {
		    first = ++order;
		    loop->post ([&] { second = ++order; });
	    });
	loop->runOnce ();
	EXPECT_EQ (first, 1);
	EXPECT_EQ (second, 0);
	loop->runOnce ();
	EXPECT_EQ (second, 2);
}

// The handler must read the byte, or the descriptor would stay readable. After it is unregistered,
// a new byte causes no call.
TEST_F (ManualLoop, CallsDescriptorHandlersWhenReadable)
{
	Pipe pipe;
	std::vector<int> calls;
	auto handler = owned (new FdProbe (
	    [&] (int fd)
	    {
		    calls.push_back (fd);
		    char c;
		    EXPECT_EQ (read (fd, &c, 1), 1);
	    }));
	ASSERT_EQ (loop->registerEventHandler (handler, pipe.readEnd ()), kResultTrue);
	loop->runOnce ();
	EXPECT_TRUE (calls.empty ());
	pipe.put ();
	loop->runOnce ();
	EXPECT_EQ (calls, std::vector<int>{pipe.readEnd ()});
	EXPECT_EQ (loop->unregisterEventHandler (handler), kResultTrue);
	pipe.put ();
	loop->runOnce ();
	EXPECT_EQ (calls.size (), 1u);
	EXPECT_EQ (loop->eventHandlerCount (), 0u);
}

// Both descriptors are readable in the same pass. The first handler, called first in registration
// order, unregisters the second, and the second must not be called.
TEST_F (ManualLoop, AHandlerUnregisteredByAnotherInTheSamePassIsNotCalled)
{
	Pipe first;
	Pipe second;
	int secondCalls = 0;
	IPtr<FdProbe> secondHandler = owned (new FdProbe ([&] (int) { ++secondCalls; }));
	auto firstHandler = owned (new FdProbe (
	    [&] (int)
	    {
		    first.take ();
		    loop->unregisterEventHandler (secondHandler);
	    }));
	loop->registerEventHandler (firstHandler, first.readEnd ());
	loop->registerEventHandler (secondHandler, second.readEnd ());
	first.put ();
	second.put ();
	loop->runOnce ();
	EXPECT_EQ (secondCalls, 0);
	EXPECT_EQ (loop->eventHandlerCount (), 1u);
}

// runReady waits up to the given milliseconds for a readable descriptor or a posted task and
// answers false when neither arrives. It never moves the manual clock, so the timer fires only on
// advance.
TEST_F (ManualLoop, RunReadyWaitsForDescriptorsAndTasksButLeavesTheClock)
{
	Pipe pipe;
	int reads = 0;
	auto handler = owned (new FdProbe (
	    [&] (int)
	    {
		    pipe.take ();
		    ++reads;
	    }));
	int ticks = 0;
	auto timer = owned (new TimerProbe ([&] { ++ticks; }));
	loop->registerEventHandler (handler, pipe.readEnd ());
	loop->registerTimer (timer, 10);

	EXPECT_FALSE (loop->runReady (1)) << "nothing to do";
	std::thread writer (
	    [&]
	    {
		    std::this_thread::sleep_for (std::chrono::milliseconds (10));
		    pipe.put ();
	    });
	// The writer sleeps first, so runReady actually blocks before the byte arrives.
	EXPECT_TRUE (loop->runReady (60 * 1000));
	writer.join ();
	EXPECT_EQ (reads, 1);
	loop->post ([] {});
	EXPECT_TRUE (loop->runReady (60 * 1000));
	EXPECT_EQ (loop->now (), 0u);
	EXPECT_EQ (ticks, 0);

	loop->advance (10);
	EXPECT_EQ (ticks, 1);
	loop->unregisterEventHandler (handler);
}

// With the real-time loop, a post from another thread must wake a loop that is already waiting.
// The 60-second timeout is only a limit on failure.
TEST (RealTimeLoop, WakesForWorkPostedFromAnotherThread)
{
	auto loop = owned (new RealTimeRunLoop);
	bool done = false;
	std::thread poster ([&] { loop->post ([&] { done = true; }); });
	EXPECT_TRUE (loop->runUntil ([&] { return done; }, 60 * 1000));
	poster.join ();
}

TEST (RealTimeLoop, WakesForAReadableDescriptor)
{
	auto loop = owned (new RealTimeRunLoop);
	Pipe pipe;
	bool ready = false;
	auto handler = owned (new FdProbe (
	    [&] (int)
	    {
		    pipe.take ();
		    ready = true;
	    }));
	loop->registerEventHandler (handler, pipe.readEnd ());
	std::thread writer ([&] { pipe.put (); });
	EXPECT_TRUE (loop->runUntil ([&] { return ready; }, 60 * 1000));
	writer.join ();
	loop->unregisterEventHandler (handler);
}

// The interval is 1 ms, and runUntil keeps the loop running on real time until the third tick.
TEST (RealTimeLoop, FiresTimers)
{
	auto loop = owned (new RealTimeRunLoop);
	int ticks = 0;
	auto probe = owned (new TimerProbe ([&] { ++ticks; }));
	loop->registerTimer (probe, 1);
	EXPECT_TRUE (loop->runUntil ([&] { return ticks >= 3; }, 60 * 1000));
	loop->unregisterTimer (probe);
}

} // namespace
} // namespace host
} // namespace ozu

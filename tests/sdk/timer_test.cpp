// Timer on Linux: rides the run loop the module is offered, fires only on that loop's thread, and
// never calls back once its last reference is gone.
#include "base/source/timer.h"

#include "host/hostcontext.h"
#include "host/plugframe.h"
#include "host/runloop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Steinberg
{
namespace
{

using ozu::host::HostContext;
using ozu::host::ManualRunLoop;

// Records every tick and the thread it ran on. `then` runs after the recording, so a test can act
// from inside the callback, such as releasing or blocking.
class CountingCallback : public ITimerCallback
{
public:
	void onTimer (Timer* t) override
	{
		++ticks;
		threads.push_back (std::this_thread::get_id ());
		if (then)
			then (t);
	}
	int ticks{0};
	std::vector<std::thread::id> threads;
	std::function<void (Timer*)> then;
};

class TimerTest : public ::testing::Test
{
protected:
	// Resetting on both sides keeps the module-wide run loop state of one test out of the next.
	void SetUp () override { TimerRunLoop::reset (); }
	void TearDown () override { TimerRunLoop::reset (); }

	// Offers the fixture's context, with the fixture as the holder; withdraw (this) later takes
	// back this holder's offer.
	bool offerLoop () { return TimerRunLoop::offer (context, this); }

	// A run loop the test drives itself: advance fires due timers, and timerCount shows how many
	// are registered.
	IPtr<ManualRunLoop> loop = owned (new ManualRunLoop);
	IPtr<HostContext> context = owned (new HostContext (loop));
	CountingCallback callback;
};

TEST_F (TimerTest, MadeBeforeAnyRunLoopItStartsWhenOneIsOffered)
{
	// With no run loop yet, the timer has nowhere to register, so advancing fires nothing. Once
	// the loop is offered it registers, and 50 ms at 10 ms gives 5 ticks.
	auto timer = owned (Timer::create (&callback, 10));
	ASSERT_TRUE (timer);
	loop->advance (50);
	EXPECT_EQ (callback.ticks, 0);
	EXPECT_EQ (loop->timerCount (), 0u);

	ASSERT_TRUE (offerLoop ());
	EXPECT_EQ (loop->timerCount (), 1u);
	loop->advance (50);
	EXPECT_EQ (callback.ticks, 5);
}

TEST_F (TimerTest, MadeAfterTheRunLoopItStartsAtOnce)
{
	ASSERT_TRUE (offerLoop ());
	auto timer = owned (Timer::create (&callback, 10));
	loop->advance (30);
	// 30 ms at a 10 ms interval gives 3.
	EXPECT_EQ (callback.ticks, 3);
}

TEST_F (TimerTest, OnlyTheFirstRunLoopOfferedIsTaken)
{
	// A null context and a context without a run loop are both refused and leave no current loop.
	EXPECT_FALSE (TimerRunLoop::offer (nullptr, this));
	auto plain = owned (new HostContext);
	EXPECT_FALSE (TimerRunLoop::offer (plain, this));
	EXPECT_EQ (TimerRunLoop::current (), nullptr);

	ASSERT_TRUE (offerLoop ());
	auto otherLoop = owned (new ManualRunLoop);
	auto otherContext = owned (new HostContext (otherLoop));
	// A second holder's loop is refused while one is current; &otherLoop is only a distinct holder
	// address.
	EXPECT_FALSE (TimerRunLoop::offer (otherContext, &otherLoop));
	EXPECT_EQ (TimerRunLoop::current (), static_cast<Linux::IRunLoop*> (loop.get ()));

	auto timer = owned (Timer::create (&callback, 10));
	EXPECT_EQ (loop->timerCount (), 1u);
	EXPECT_EQ (otherLoop->timerCount (), 0u);
}

TEST_F (TimerTest, TakesTheRunLoopFromAnEditorsFrame)
{
	auto timer = owned (Timer::create (&callback, 10));
	auto frame = owned (new ozu::host::PlugFrame (loop));
	// The frame supplies the run loop and is also the holder.
	ASSERT_TRUE (TimerRunLoop::offer (frame, frame.get ()));
	loop->advance (20);
	EXPECT_EQ (callback.ticks, 2);
}

TEST_F (TimerTest, FiresOnlyOnTheThreadThatDrivesTheRunLoop)
{
	ASSERT_TRUE (offerLoop ());
	auto timer = owned (Timer::create (&callback, 10)); // made on this thread
	std::thread::id ui;
	// The run loop is driven from this thread alone, so every recorded tick must carry its ID: 40
	// ms gives 4 ticks.
	std::thread driver (
	    [&]
	    {
		    ui = std::this_thread::get_id ();
		    loop->advance (40);
	    });
	driver.join ();
	ASSERT_EQ (callback.ticks, 4);
	for (auto id : callback.threads)
		EXPECT_EQ (id, ui);
	// Without this check, the thread comparison above could pass with everything on the test's own
	// thread.
	EXPECT_NE (ui, std::this_thread::get_id ());
}

TEST_F (TimerTest, NoCallbackAfterTheLastRelease)
{
	ASSERT_TRUE (offerLoop ());
	IPtr<Timer> timer = owned (Timer::create (&callback, 10));
	loop->advance (20);
	ASSERT_EQ (callback.ticks, 2);
	// Drops the only reference, which must unregister the timer at once.
	timer = nullptr;
	EXPECT_EQ (loop->timerCount (), 0u);
	loop->advance (100);
	EXPECT_EQ (callback.ticks, 2);
}

TEST_F (TimerTest, ReleasedInsideItsOwnCallbackItStops)
{
	ASSERT_TRUE (offerLoop ());
	// No one adopts the creation reference, so the callback's release is the last one and happens
	// on the first tick: one tick in 100 ms.
	ASSERT_NE (Timer::create (&callback, 10), nullptr); // the callback holds the only reference
	callback.then = [] (Timer* t) { t->release (); };
	loop->advance (100);
	EXPECT_EQ (callback.ticks, 1);
	EXPECT_EQ (loop->timerCount (), 0u);
}

TEST_F (TimerTest, ReleaseFromAnotherThreadWaitsForARunningCallback)
{
	ASSERT_TRUE (offerLoop ());
	Timer* timer = Timer::create (&callback, 10);
	std::atomic<bool> inCallback{false};
	std::atomic<bool> releasing{false};
	callback.then = [&] (Timer*)
	{
		inCallback = true;
		while (!releasing)
			std::this_thread::yield ();
		// Still busy when the other thread calls release: long enough for a loaded machine to
		// schedule that thread, which otherwise could still be on its way when a second tick came.
		std::this_thread::sleep_for (std::chrono::milliseconds (50));
		inCallback = false;
	};
	std::thread ui ([&] { loop->advance (100); });
	// Waits until the driver thread is inside the callback, so the release below meets a running
	// callback.
	while (!inCallback)
		std::this_thread::yield ();
	releasing = true;
	// Must not return while the callback runs: inCallback, read right after, is false. The tick
	// count stays at the single tick.
	timer->release ();
	const bool stillRunning = inCallback;
	const int ticksAtRelease = callback.ticks;
	ui.join ();
	EXPECT_FALSE (stillRunning);
	EXPECT_EQ (callback.ticks, ticksAtRelease);
	EXPECT_EQ (callback.ticks, 1);
}

TEST_F (TimerTest, StopStopsTicking)
{
	ASSERT_TRUE (offerLoop ());
	auto timer = owned (Timer::create (&callback, 10));
	loop->advance (10);
	// Stopped after the one tick at 10 ms; the next 50 ms add nothing and the timer is
	// unregistered.
	timer->stop ();
	loop->advance (50);
	EXPECT_EQ (callback.ticks, 1);
	EXPECT_EQ (loop->timerCount (), 0u);
}

TEST_F (TimerTest, ResetForgetsTheRunLoopAndLiveTimersMoveToTheNextOne)
{
	ASSERT_TRUE (offerLoop ());
	auto timer = owned (Timer::create (&callback, 10));
	// Forgets the loop and unregisters the live timer, but the timer stays alive and registers on
	// the next loop offered: 20 ms gives 2 ticks.
	TimerRunLoop::reset ();
	EXPECT_EQ (TimerRunLoop::current (), nullptr);
	EXPECT_EQ (loop->timerCount (), 0u);
	loop->advance (50);
	EXPECT_EQ (callback.ticks, 0);

	auto nextLoop = owned (new ManualRunLoop);
	auto nextContext = owned (new HostContext (nextLoop));
	ASSERT_TRUE (TimerRunLoop::offer (nextContext, this));
	nextLoop->advance (20);
	EXPECT_EQ (callback.ticks, 2);
}

TEST_F (TimerTest, WithdrawnRunLoopIsLeftForTheNextOfferStillHeld)
{
	ASSERT_TRUE (offerLoop ());
	auto otherLoop = owned (new ManualRunLoop);
	auto otherContext = owned (new HostContext (otherLoop));
	// Refused as current but kept as the other holder's waiting offer.
	EXPECT_FALSE (TimerRunLoop::offer (otherContext, &otherLoop));
	auto timer = owned (Timer::create (&callback, 10));

	// The fixture's loop goes; the waiting offer becomes current and the timer moves to it.
	TimerRunLoop::withdraw (this);
	EXPECT_EQ (TimerRunLoop::current (), static_cast<Linux::IRunLoop*> (otherLoop.get ()));
	EXPECT_EQ (loop->timerCount (), 0u);
	loop->advance (50);
	EXPECT_EQ (callback.ticks, 0);
	otherLoop->advance (20);
	EXPECT_EQ (callback.ticks, 2);

	// With none left the timer waits, and the module keeps no reference to either loop.
	TimerRunLoop::withdraw (&otherLoop);
	EXPECT_EQ (TimerRunLoop::current (), nullptr);
	EXPECT_EQ (otherLoop->timerCount (), 0u);
	for (auto* l : {loop.get (), otherLoop.get ()})
	{
		// addRef then release reports the count: 2 means only the test's IPtr and the context hold
		// the loop.
		l->addRef ();
		EXPECT_EQ (l->release (), 2u); // the test's and its context's
	}
	// The timer, still alive, registers on the new offer: 10 ms gives the third tick.
	ASSERT_TRUE (offerLoop ());
	loop->advance (10);
	EXPECT_EQ (callback.ticks, 3);
}

TEST_F (TimerTest, ARunLoopOfferedTwiceIsHeldUntilBothWithdraw)
{
	ASSERT_TRUE (offerLoop ());
	auto frame = owned (new ozu::host::PlugFrame (loop));
	// The same loop from a second holder is accepted.
	EXPECT_TRUE (TimerRunLoop::offer (frame, frame.get ()));
	auto timer = owned (Timer::create (&callback, 10));
	// One withdrawal leaves the loop held by the frame, so ticks continue.
	TimerRunLoop::withdraw (this);
	loop->advance (20);
	EXPECT_EQ (callback.ticks, 2);
	TimerRunLoop::withdraw (frame.get ());
	EXPECT_EQ (loop->timerCount (), 0u);
}

TEST_F (TimerTest, AHoldersNewOfferReplacesItsOldOne)
{
	ASSERT_TRUE (offerLoop ());
	auto timer = owned (Timer::create (&callback, 10));
	auto nextLoop = owned (new ManualRunLoop);
	auto nextContext = owned (new HostContext (nextLoop));
	// The same holder offering another loop replaces its old one, and the timer moves across.
	EXPECT_TRUE (TimerRunLoop::offer (nextContext, this));
	EXPECT_EQ (loop->timerCount (), 0u);
	EXPECT_EQ (nextLoop->timerCount (), 1u);
	// An offer without a run loop leaves the holder with none.
	auto plain = owned (new HostContext);
	// This holder's earlier offer is dropped as well, so no loop remains and the timer
	// unregisters.
	EXPECT_FALSE (TimerRunLoop::offer (plain, this));
	EXPECT_EQ (TimerRunLoop::current (), nullptr);
	EXPECT_EQ (nextLoop->timerCount (), 0u);
}

TEST_F (TimerTest, DisabledDispatchingHoldsCallbacksBack)
{
	ASSERT_TRUE (offerLoop ());
	auto timer = owned (Timer::create (&callback, 10));
	{
		// Ticks due while the guard lives are dropped, not held over: after it, 10 ms gives only
		// 1.
		DisableDispatchingTimers disabled;
		loop->advance (30);
	}
	EXPECT_EQ (callback.ticks, 0);
	loop->advance (10);
	EXPECT_EQ (callback.ticks, 1);
}

TEST_F (TimerTest, NeedsACallback)
{
	// Without a callback, no timer is made.
	EXPECT_EQ (Timer::create (nullptr, 10), nullptr);
}

TEST (SystemTime, TicksNeverRunBackwards)
{
	uint64 first = SystemTime::getTicks64 ();
	uint64 second = SystemTime::getTicks64 ();
	EXPECT_LE (first, second);
	EXPECT_EQ (SystemTime::getTicksDuration (10, 25), 15u);
	// Unsigned wrap: from 4 below the maximum, 5 steps reach 0 and 5 more reach 5, giving 10.
	EXPECT_EQ (SystemTime::getTicksDuration (~uint64 (0) - 4, 5), 10u);
}

} // namespace
} // namespace Steinberg

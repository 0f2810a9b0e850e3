// The host's UI run loop: timers, file-descriptor handlers and posted tasks, all dispatched on the
// thread that drives the loop. Plug-ins reach it as Linux::IRunLoop.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ozu
{
namespace host
{

class RunLoop : public RefCounted<Steinberg::Linux::IRunLoop>
{
public:
	using Task = std::function<void ()>;
	using Milliseconds = uint64_t;

	//--- Linux::IRunLoop: callable from any thread; safe from inside a callback
	Steinberg::tresult PLUGIN_API registerEventHandler (
	    Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override;
	Steinberg::tresult PLUGIN_API
	unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
	Steinberg::tresult PLUGIN_API
	registerTimer (Steinberg::Linux::ITimerHandler* handler,
	               Steinberg::Linux::TimerInterval milliseconds) override;
	Steinberg::tresult PLUGIN_API
	unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

	// Queues `task` for the UI thread; callable from any thread.
	void post (Task task);

	// Driving the loop. The calling thread becomes the UI thread.
	// runOnce: posted tasks, ready descriptors and due timers, without waiting.
	void runOnce ();
	// Dispatches everything that falls due in the next `duration` milliseconds of the loop's clock.
	void runFor (Milliseconds duration);
	// Dispatches until `condition` holds (checked after every callback) or `timeout` has passed.
	// Answers whether the condition holds.
	bool runUntil (const std::function<bool ()>& condition, Milliseconds timeout);
	// Waits up to `realTimeMs` of real time for a ready descriptor or a posted task, but not for
	// timers (a manual clock stays where it is), then dispatches as runOnce does. Answers whether
	// any callback ran.
	bool runReady (int realTimeMs);

	// The thread that drives the loop (the one that made it, until another drives it).
	std::thread::id uiThread () const;
	bool isUiThread () const;

	// The loop's clock, in milliseconds.
	virtual Milliseconds now () const = 0;

	size_t timerCount () const;
	size_t eventHandlerCount () const;

protected:
	RunLoop ();
	virtual ~RunLoop ();

	// Waits until the clock reaches `deadline` or a descriptor or a posted task needs attention.
	virtual void waitUntil (Milliseconds deadline) = 0;
	// Waits at most `timeoutMs` (negative: no limit) for a ready descriptor or a wake-up.
	void pollDescriptors (int timeoutMs);
	bool hasPostedTasks () const;

private:
	struct TimerEntry
	{
		Steinberg::IPtr<Steinberg::Linux::ITimerHandler> handler;
		Milliseconds interval;
		Milliseconds due;
		uint64_t serial; // registration order breaks ties between timers due at the same time
	};
	struct HandlerEntry
	{
		Steinberg::IPtr<Steinberg::Linux::IEventHandler> handler;
		int fd;
	};

	bool dispatchStep (const std::function<bool ()>& condition);
	bool runPostedTasks (const std::function<bool ()>& condition);
	bool fireDueTimers (const std::function<bool ()>& condition);
	bool takeDueTimer (TimerEntry& fired);
	bool dispatchReadyDescriptors (const std::vector<HandlerEntry>& ready,
	                               const std::function<bool ()>& condition);
	bool stillRegistered (const HandlerEntry& entry) const;
	Milliseconds nextDue (Milliseconds limit) const;
	void becomeUiThread ();
	void wake ();
	void drainWakeups ();

	mutable std::mutex mutex;
	std::vector<TimerEntry> timers;
	std::vector<HandlerEntry> handlers;
	std::vector<Task> tasks;
	std::vector<HandlerEntry>
	    readyHandlers; // filled by pollDescriptors, dispatched by the next step
	uint64_t nextSerial{0};
	uint64_t callbacksRun{0}; // touched on the UI thread only
	std::thread::id ui;
	int wakeFd{-1};
};

// Runs on the machine's monotonic clock and sleeps in poll(2); for tools.
class RealTimeRunLoop final : public RunLoop
{
public:
	Milliseconds now () const override;

protected:
	void waitUntil (Milliseconds deadline) override;
};

// Runs on a clock that only moves when told to, so that tests do not depend on the machine's speed.
// Waiting jumps the clock to the next due timer; descriptors are polled without blocking.
class ManualRunLoop final : public RunLoop
{
public:
	Milliseconds now () const override;
	// Fires every timer that falls due in the next `duration` ms, in order, each at its own time.
	void advance (Milliseconds duration) { runFor (duration); }

protected:
	void waitUntil (Milliseconds deadline) override;

private:
	std::atomic<Milliseconds> clock{0};
};

// Answers a query for Linux::IRunLoop with `loop` (adding a reference), as a host's context and
// plug-in frame hand out the UI loop; false for any other interface or without a loop.
bool handOutRunLoop (Steinberg::Linux::IRunLoop* loop, const Steinberg::TUID iid, void** obj);

} // namespace host
} // namespace ozu

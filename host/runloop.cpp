/*
 * Dispatches posted tasks, ready file descriptors and due timers on whichever thread last drove
 * the loop, leaving the clock and the way of waiting to the subclasses. Registration and posting
 * take the mutex, change the shared vectors and write the eventfd, so a thread blocked in poll
 * returns and looks again. Each driving call makes its thread the UI thread and repeats
 * dispatchStep: first the tasks queued so far, then handlers that a zero-timeout poll found ready,
 * then due timers by due time and registration order. Between steps, waitUntil sleeps until
 * nextDue, or moves the clock to it.
 */
#include "host/runloop.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ozu
{
namespace host
{

using namespace Steinberg;

RunLoop::RunLoop () : ui (std::this_thread::get_id ())
{
	// Non-blocking, so wake and drainWakeups never stall on the counter. If eventfd fails, wakeFd
	// stays -1: wake does nothing and poll ignores the negative entry.
	wakeFd = eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
}

RunLoop::~RunLoop ()
{
	if (wakeFd >= 0)
		close (wakeFd);
}

//------------------------------------------------------------------------
// Registration

tresult PLUGIN_API RunLoop::registerEventHandler (Linux::IEventHandler* handler,
                                                  Linux::FileDescriptor fd)
{
	if (!handler || fd < 0)
		return kInvalidArgument;
	std::lock_guard<std::mutex> lock (mutex);
	handlers.push_back ({handler, fd});
	// Wakes a loop blocked in poll so its next poll includes the new descriptor.
	wake ();
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
	std::lock_guard<std::mutex> lock (mutex);
	// Removes every entry of this handler, whatever descriptors it was registered with.
	auto end = std::remove_if (handlers.begin (), handlers.end (),
	                           [&] (const HandlerEntry& e) { return e.handler == handler; });
	if (end == handlers.end ())
		return kResultFalse;
	handlers.erase (end, handlers.end ());
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::registerTimer (Linux::ITimerHandler* handler,
                                           Linux::TimerInterval milliseconds)
{
	// A zero interval would fire forever without the clock moving.
	if (!handler || milliseconds == 0)
		return kInvalidArgument;
	// Taken from the loop's own clock: on a manual clock at 500, an interval of 100 first fires at
	// 600.
	const Milliseconds due = now () + milliseconds;
	std::lock_guard<std::mutex> lock (mutex);
	auto it = std::find_if (timers.begin (), timers.end (),
	                        [&] (const TimerEntry& e) { return e.handler == handler; });
	if (it != timers.end ())
		timers.erase (it); // registering again restarts the timer with the new interval
	// The serial grows with each registration, so re-registering also moves the timer behind
	// others due at the same time.
	timers.push_back ({handler, milliseconds, due, nextSerial++});
	// A blocked waiter recomputes nextDue, which may now be earlier.
	wake ();
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
	std::lock_guard<std::mutex> lock (mutex);
	auto it = std::find_if (timers.begin (), timers.end (),
	                        [&] (const TimerEntry& e) { return e.handler == handler; });
	if (it == timers.end ())
		return kResultFalse;
	timers.erase (it);
	return kResultTrue;
}

void RunLoop::post (Task task)
{
	std::lock_guard<std::mutex> lock (mutex);
	tasks.push_back (std::move (task));
	wake ();
}

size_t RunLoop::timerCount () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return timers.size ();
}

size_t RunLoop::eventHandlerCount () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return handlers.size ();
}

std::thread::id RunLoop::uiThread () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return ui;
}

bool RunLoop::isUiThread () const
{
	return uiThread () == std::this_thread::get_id ();
}

void RunLoop::becomeUiThread ()
{
	std::lock_guard<std::mutex> lock (mutex);
	ui = std::this_thread::get_id ();
}

//------------------------------------------------------------------------
// Driving

void RunLoop::runOnce ()
{
	becomeUiThread ();
	dispatchStep (nullptr);
}

void RunLoop::runFor (Milliseconds duration)
{
	becomeUiThread ();
	// For the manual clock at 0 with a 100 ms timer, runFor(250) fires at 100 and 200, jumps to
	// 250 and returns.
	const Milliseconds deadline = now () + duration;
	while (true)
	{
		dispatchStep (nullptr);
		if (now () >= deadline)
			return;
		// On a manual loop this moves the clock; on a real one it sleeps in poll until then or
		// until a descriptor or wake-up arrives.
		waitUntil (nextDue (deadline));
	}
}

bool RunLoop::runUntil (const std::function<bool ()>& condition, Milliseconds timeout)
{
	becomeUiThread ();
	const Milliseconds deadline = now () + timeout;
	// A condition that already holds returns before any callback runs.
	if (condition ())
		return true;
	while (true)
	{
		if (dispatchStep (condition))
			return true;
		// At the deadline the condition is checked once more rather than answering false outright.
		if (now () >= deadline)
			return condition ();
		waitUntil (nextDue (deadline));
	}
}

bool RunLoop::runReady (int realTimeMs)
{
	becomeUiThread ();
	// With tasks queued, blocking would only delay them.
	if (!hasPostedTasks ())
		pollDescriptors (realTimeMs);
	const uint64_t before = callbacksRun;
	dispatchStep (nullptr);
	// Counted per callback, so tasks, handlers and timers all make this true.
	return callbacksRun != before;
}

// One pass over everything that is ready now. Answers true as soon as `condition` holds.
bool RunLoop::dispatchStep (const std::function<bool ()>& condition)
{
	if (runPostedTasks (condition))
		return true;
	// Zero timeout: it only refreshes readyHandlers and never blocks.
	pollDescriptors (0);
	std::vector<HandlerEntry> ready;
	{
		std::lock_guard<std::mutex> lock (mutex);
		// Taking the list under the lock lets callbacks poll or register without touching what
		// this pass iterates.
		ready.swap (readyHandlers);
	}
	if (dispatchReadyDescriptors (ready, condition))
		return true;
	return fireDueTimers (condition);
}

bool RunLoop::runPostedTasks (const std::function<bool ()>& condition)
{
	// Only the tasks queued so far: a task that posts another leaves it for the next step.
	std::vector<Task> batch;
	{
		std::lock_guard<std::mutex> lock (mutex);
		batch.swap (tasks);
	}
	for (size_t i = 0; i < batch.size (); ++i)
	{
		++callbacksRun;
		batch[i]();
		if (condition && condition ())
		{
			// Put the rest back in front of anything posted meanwhile.
			std::lock_guard<std::mutex> lock (mutex);
			// With a batch of five and the condition true after the second task, tasks three to
			// five go back ahead of newly posted ones.
			tasks.insert (tasks.begin (), std::make_move_iterator (batch.begin () + i + 1),
			              std::make_move_iterator (batch.end ()));
			return true;
		}
	}
	return false;
}

bool RunLoop::dispatchReadyDescriptors (const std::vector<HandlerEntry>& ready,
                                        const std::function<bool ()>& condition)
{
	for (const auto& entry : ready)
	{
		// A handler unregistered by an earlier callback of this pass is not called.
		if (!stillRegistered (entry))
			continue;
		++callbacksRun;
		// The IPtr in `ready` keeps the handler alive through the call, even if it unregisters
		// itself.
		entry.handler->onFDIsSet (entry.fd);
		if (condition && condition ())
			return true;
	}
	return false;
}

bool RunLoop::stillRegistered (const HandlerEntry& entry) const
{
	std::lock_guard<std::mutex> lock (mutex);
	return std::any_of (handlers.begin (), handlers.end (),
	                    [&] (const HandlerEntry& e)
	                    { return e.handler == entry.handler && e.fd == entry.fd; });
}

bool RunLoop::fireDueTimers (const std::function<bool ()>& condition)
{
	TimerEntry fired;
	while (takeDueTimer (fired))
	{
		++callbacksRun;
		fired.handler->onTimer ();
		// Drops the copied reference before the next timer is taken, so an unregistered handler is
		// not kept alive longer.
		fired.handler = nullptr;
		if (condition && condition ())
			return true;
	}
	return false;
}

// Picks the earliest due timer (registration order among equals) and schedules its next tick.
bool RunLoop::takeDueTimer (TimerEntry& fired)
{
	const Milliseconds current = now ();
	std::lock_guard<std::mutex> lock (mutex);
	auto earliest = timers.end ();
	for (auto it = timers.begin (); it != timers.end (); ++it)
	{
		if (it->due > current)
			continue;
		if (earliest == timers.end () || it->due < earliest->due ||
		    (it->due == earliest->due && it->serial < earliest->serial))
			earliest = it;
	}
	if (earliest == timers.end ())
		return false;
	fired = *earliest;
	// Example: interval 10, due 100, clock 135: due becomes 110, which has passed, so it is set to
	// 145.
	earliest->due += earliest->interval;
	// A real clock that fell behind skips the missed ticks instead of firing them in a burst.
	if (earliest->due <= current)
		earliest->due = current + earliest->interval;
	return true;
}

RunLoop::Milliseconds RunLoop::nextDue (Milliseconds limit) const
{
	std::lock_guard<std::mutex> lock (mutex);
	// Queued tasks mean the wait should end at once.
	if (!tasks.empty ())
		return now ();
	Milliseconds next = limit;
	for (const auto& t : timers)
		next = std::min (next, t.due);
	return next;
}

void RunLoop::pollDescriptors (int timeoutMs)
{
	std::vector<HandlerEntry> watched;
	{
		std::lock_guard<std::mutex> lock (mutex);
		// A snapshot, so poll runs without the mutex and callbacks may register or unregister
		// meanwhile.
		watched = handlers;
	}
	{
		std::lock_guard<std::mutex> lock (mutex);
		readyHandlers.clear (); // level-triggered: each poll gives the whole picture again
	}
	// Posted tasks are found without the wake-up descriptor; it only ends a wait.
	if (watched.empty () && timeoutMs == 0)
		return;
	std::vector<pollfd> fds;
	fds.reserve (watched.size () + 1);
	// The wake-up descriptor sits at index 0, so fds[i] matches watched[i - 1].
	fds.push_back ({wakeFd, POLLIN, 0});
	for (const auto& entry : watched)
		fds.push_back ({entry.fd, POLLIN, 0});

	int count = poll (fds.data (), fds.size (), timeoutMs);
	// On timeout or a poll error, readyHandlers stays empty for this step.
	if (count <= 0)
		return;
	if (fds[0].revents & POLLIN)
		drainWakeups ();

	std::lock_guard<std::mutex> lock (mutex);
	for (size_t i = 1; i < fds.size (); ++i)
	{
		const auto& entry = watched[i - 1];
		if (fds[i].revents & POLLNVAL)
		{
			// A descriptor closed behind our back would wake poll forever: stop watching it.
			for (auto& h : handlers)
				if (h.handler == entry.handler && h.fd == entry.fd)
					h.fd = -1;
			continue;
		}
		// Hang-up and error count as ready, so the handler can see the end of its stream.
		if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
			readyHandlers.push_back (entry);
	}
}

bool RunLoop::hasPostedTasks () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return !tasks.empty ();
}

void RunLoop::wake ()
{
	if (wakeFd < 0)
		return;
	uint64_t one = 1;
	// Adds one to the eventfd counter; several wake-ups before a poll need only one read.
	[[maybe_unused]] auto written = write (wakeFd, &one, sizeof (one));
}

void RunLoop::drainWakeups ()
{
	uint64_t value = 0;
	// A single read returns the whole counter and resets it to zero.
	[[maybe_unused]] auto got = read (wakeFd, &value, sizeof (value));
}

//------------------------------------------------------------------------
// Clocks

RunLoop::Milliseconds RealTimeRunLoop::now () const
{
	using namespace std::chrono;
	return static_cast<Milliseconds> (
	    duration_cast<milliseconds> (steady_clock::now ().time_since_epoch ()).count ());
}

void RealTimeRunLoop::waitUntil (Milliseconds deadline)
{
	const Milliseconds current = now ();
	// Example: deadline 200, clock 150 gives 50 ms; a passed deadline gives 0; long waits are
	// capped at 60 s.
	const int timeout =
	    deadline > current
	        ? static_cast<int> (std::min<Milliseconds> (deadline - current, 1000 * 60))
	        : 0;
	pollDescriptors (timeout);
}

RunLoop::Milliseconds ManualRunLoop::now () const
{
	return clock.load ();
}

void ManualRunLoop::waitUntil (Milliseconds deadline)
{
	// Tasks posted meanwhile run at the current time; only then does the clock move.
	if (hasPostedTasks ())
		return;
	// The clock only moves forward, so a deadline already passed leaves it alone.
	if (deadline > clock.load ())
		clock.store (deadline);
}

bool handOutRunLoop (Steinberg::Linux::IRunLoop* loop, const Steinberg::TUID iid, void** obj)
{
	if (!loop || !Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Linux::IRunLoop::iid))
		return false;
	// The reference belongs to the caller, as queryInterface requires.
	loop->addRef ();
	*obj = loop;
	return true;
}

} // namespace host
} // namespace ozu

#include "base/source/timer.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/main/moduleinit.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <time.h>
#include <vector>

namespace Steinberg
{

namespace SystemTime
{

uint64 getTicks64 ()
{
	timespec ts{};
	clock_gettime (CLOCK_MONOTONIC, &ts);
	return static_cast<uint64> (ts.tv_sec) * 1000u + static_cast<uint64> (ts.tv_nsec) / 1000000u;
}

static const uint64 loadTicks = getTicks64 ();

int32 getTicks ()
{
	return static_cast<int32> (getTicks64 () - loadTicks);
}

} // namespace SystemTime

namespace
{

std::atomic<bool> dispatchingDisabled{false};

class RunLoopTimer;

// What the run loop holds and calls. It outlives its timer if the run loop keeps a reference.
class TimerHandler : public Linux::ITimerHandler
{
public:
	explicit TimerHandler (RunLoopTimer* t) : timer (t) { FUNKNOWN_CTOR }

	void PLUGIN_API onTimer () SMTG_OVERRIDE;

	// After this returns no callback is running and none will start.
	void detach ()
	{
		std::lock_guard<std::recursive_mutex> lock (mutex);
		timer = nullptr;
	}

	DECLARE_FUNKNOWN_METHODS

private:
	virtual ~TimerHandler () = default;
	std::recursive_mutex mutex;
	RunLoopTimer* timer;
};

IMPLEMENT_QUERYINTERFACE (TimerHandler, Linux::ITimerHandler, Linux::ITimerHandler::iid)

// Not IMPLEMENT_REFCOUNT: its release reads the count again after the decrement, racing with the
// run loop's thread releasing the same handler.
uint32 PLUGIN_API TimerHandler::addRef ()
{
	return FUnknownPrivate::atomicAdd (__funknownRefCount, 1);
}

uint32 PLUGIN_API TimerHandler::release ()
{
	const int32 left = FUnknownPrivate::atomicAdd (__funknownRefCount, -1);
	if (left == 0)
		delete this;
	return static_cast<uint32> (left);
}

struct Registry
{
	struct Offer
	{
		const void* holder;
		IPtr<Linux::IRunLoop> runLoop;
	};

	// The run loop that timers ride: the earliest offer still held.
	Linux::IRunLoop* current () const
	{
		return offers.empty () ? nullptr : offers.front ().runLoop;
	}
	// Both called with the mutex held.
	void dropOffer (const void* holder);
	// Puts every timer on the current run loop.
	void moveTimers ();

	std::mutex mutex;
	std::vector<Offer> offers;
	std::vector<RunLoopTimer*> timers;
};

Registry& registry ()
{
	// Made by the first timer or offer, so it outlives every static that holds a timer; it goes
	// with the module when the host unloads it (a heap registry would leak at dlclose).
	static Registry r;
	return r;
}

class RunLoopTimer : public Timer
{
public:
	RunLoopTimer (ITimerCallback* cb, uint32 interval) : callback (cb), interval (interval)
	{
		handler = owned (new TimerHandler (this));
		auto& r = registry ();
		std::lock_guard<std::mutex> lock (r.mutex);
		r.timers.push_back (this);
		moveTo (r.current ());
	}

	~RunLoopTimer () override { stop (); }

	void stop () override
	{
		IPtr<Linux::IRunLoop> loop;
		{
			auto& r = registry ();
			std::lock_guard<std::mutex> lock (r.mutex);
			auto it = std::find (r.timers.begin (), r.timers.end (), this);
			if (it == r.timers.end ())
				return;
			r.timers.erase (it);
			loop = attachedLoop;
			attachedLoop = nullptr;
		}
		if (loop)
			loop->unregisterTimer (handler);
		handler->detach ();
	}

	void fire ()
	{
		if (!dispatchingDisabled.load ())
			callback->onTimer (this);
	}

	// Leaves the run loop it rides for `loop` (null: none). Called with the registry locked.
	void moveTo (Linux::IRunLoop* loop)
	{
		if (attachedLoop.get () == loop)
			return;
		if (attachedLoop)
			attachedLoop->unregisterTimer (handler);
		attachedLoop = loop;
		if (loop)
			loop->registerTimer (handler, interval);
	}

private:
	ITimerCallback* callback;
	uint32 interval;
	IPtr<TimerHandler> handler;
	IPtr<Linux::IRunLoop> attachedLoop;
};

void PLUGIN_API TimerHandler::onTimer ()
{
	// The callback may release the timer, and with it our last reference if the run loop keeps
	// none of its own: stay alive until the lock is given back.
	IPtr<TimerHandler> self (this);
	std::lock_guard<std::recursive_mutex> lock (mutex);
	if (timer)
		timer->fire ();
}

void Registry::dropOffer (const void* holder)
{
	offers.erase (std::remove_if (offers.begin (), offers.end (),
	                              [&] (const Offer& o) { return o.holder == holder; }),
	              offers.end ());
}

void Registry::moveTimers ()
{
	for (auto* t : timers)
		t->moveTo (current ());
}

// The run loops go with the module.
ModuleTerminator dropRunLoops ([] () { TimerRunLoop::reset (); });

} // namespace

Timer* Timer::create (ITimerCallback* callback, uint32 intervalMilliseconds)
{
	if (!callback || intervalMilliseconds == 0)
		return nullptr;
	return new RunLoopTimer (callback, intervalMilliseconds);
}

DisableDispatchingTimers::DisableDispatchingTimers ()
    : oldState (dispatchingDisabled.exchange (true))
{
}

DisableDispatchingTimers::~DisableDispatchingTimers ()
{
	dispatchingDisabled.store (oldState);
}

namespace TimerRunLoop
{

bool offer (FUnknown* context, const void* holder)
{
	FUnknownPtr<Linux::IRunLoop> loop (context);
	auto& r = registry ();
	std::lock_guard<std::mutex> lock (r.mutex);
	r.dropOffer (holder);
	if (loop)
		r.offers.push_back ({holder, loop});
	r.moveTimers ();
	return loop && r.current () == loop.get ();
}

void withdraw (const void* holder)
{
	auto& r = registry ();
	std::lock_guard<std::mutex> lock (r.mutex);
	r.dropOffer (holder);
	r.moveTimers ();
}

Linux::IRunLoop* current ()
{
	auto& r = registry ();
	std::lock_guard<std::mutex> lock (r.mutex);
	return r.current ();
}

void reset ()
{
	auto& r = registry ();
	std::lock_guard<std::mutex> lock (r.mutex);
	r.offers.clear ();
	r.moveTimers ();
}

} // namespace TimerRunLoop
} // namespace Steinberg

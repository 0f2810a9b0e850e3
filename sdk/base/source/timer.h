// Periodic timers for plug-in code, and the clock they run on.
#pragma once

#include "base/source/fobject.h"

namespace Steinberg {
namespace Linux { class IRunLoop; }

class Timer;

namespace SystemTime {
uint64 getTicks64 (); // milliseconds of a monotonic clock
// Unsigned arithmetic wraps, so the plain difference is right across a wrap-around too.
inline uint64 getTicksDuration (uint64 old, uint64 now) { return now - old; }
int32 getTicks (); // milliseconds since the module was loaded, 32 bits
} // namespace SystemTime

class ITimerCallback
{
public:
	virtual ~ITimerCallback () {}
	virtual void onTimer (Timer* timer) = 0;
};

template <typename Call>
ITimerCallback* newTimerCallback (const Call& call)
{
	struct Callback : ITimerCallback
	{
		explicit Callback (const Call& c) : call (c) {}
		void onTimer (Timer* timer) override { call (timer); }
		Call call;
	};
	return new Callback (call);
}

// A timer calls its callback every interval until it is stopped or its last reference goes.
//
// Linux has no message loop of the module's own, so our timers ride the host's UI run loop
// (Linux::IRunLoop): every callback comes on the thread that drives that loop. A timer made
// before the module knows a run loop starts ticking when TimerRunLoop is offered one.
class Timer : public FObject
{
public:
	static Timer* create (ITimerCallback* callback, uint32 intervalMilliseconds);
	virtual void stop () = 0;
};

class DisableDispatchingTimers
{
public:
	DisableDispatchingTimers ();
	~DisableDispatchingTimers ();

private:
	bool oldState;
};

// The module-wide run loop that timers attach to. The first run loop offered wins: a host
// context given to initialize that answers IRunLoop, or an editor's IPlugFrame.
namespace TimerRunLoop {
// Looks for Linux::IRunLoop behind `context`; takes it if no run loop is known yet.
bool offer (FUnknown* context);
// The run loop in use, or null.
Linux::IRunLoop* current ();
// Detaches every timer and forgets the run loop (module exit).
void reset ();
} // namespace TimerRunLoop

} // namespace Steinberg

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
// while the module holds no run loop starts ticking when TimerRunLoop is offered one.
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

// The run loops that the module's timers ride. A component's initialize and an editor's frame
// offer the run loop behind what the host handed them (a host context or an IPlugFrame that
// answers Linux::IRunLoop); the module holds a reference to it until whoever offered it withdraws
// it (the component's terminate, the editor's frame removed), as the host may destroy it then.
// Timers ride the earliest offer still held; when it is withdrawn they move to the next one, or
// stop until another run loop is offered. A withdrawn run loop is never called again.
namespace TimerRunLoop {
// Holds the Linux::IRunLoop behind `context` for `holder` (any address that identifies the
// offer), in place of what `holder` held before. Answers whether timers now ride it.
bool offer (FUnknown* context, const void* holder);
// Lets go of the run loop that `holder` offered, if any.
void withdraw (const void* holder);
// The run loop that timers ride, or null.
Linux::IRunLoop* current ();
// Detaches every timer and lets go of every run loop (module exit).
void reset ();
} // namespace TimerRunLoop

} // namespace Steinberg

// The host's Linux::IRunLoop as the run loop an X11 frame asks for.
#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/platform/linux/x11platform.h"

#include <map>

namespace VSTGUI
{

// remember and forget come from NonAtomicReferenceCounted, so the count must only be changed from
// one thread; a FrameConfig holds it through SharedPointer.
class LinuxRunLoop : public X11::IRunLoop, public NonAtomicReferenceCounted
{
public:
	explicit LinuxRunLoop (Steinberg::Linux::IRunLoop* hostRunLoop);
	~LinuxRunLoop () noexcept override;

	bool registerEventHandler (int fd, X11::IEventHandler* handler) override;
	bool unregisterEventHandler (X11::IEventHandler* handler) override;
	bool registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler) override;
	bool unregisterTimer (X11::ITimerHandler* handler) override;

	Steinberg::Linux::IRunLoop* getHostRunLoop () const { return hostRunLoop; }

private:
	class EventHandler;
	class TimerHandler;

	// Keeps the host's run loop referenced as long as this object lives, and is used for every
	// register and unregister call.
	Steinberg::IPtr<Steinberg::Linux::IRunLoop> hostRunLoop;
	// One wrapper per X11 handler; the key is how unregister finds the wrapper, and it also turns
	// away a second registration.
	std::map<X11::IEventHandler*, Steinberg::IPtr<EventHandler>> eventHandlers;
	std::map<X11::ITimerHandler*, Steinberg::IPtr<TimerHandler>> timerHandlers;
};

} // namespace VSTGUI

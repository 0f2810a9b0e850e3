/*
 * Adapts the host's Linux::IRunLoop to the X11::IRunLoop that a frame asks for. Each X11 handler
 * that registers gets a small reference-counted wrapper that the host calls, stored in a map keyed
 * by the X11 handler. Unregistering detaches the wrapper before telling the host and dropping our
 * reference, so a call that arrives through a wrapper the host still holds reaches nobody. A
 * handler can be registered once per kind, and the destructor unregisters whatever is still
 * registered.
 */
#include "vstgui/plugin-bindings/linuxrunloop.h"

#include "base/source/fobject.h"

namespace VSTGUI
{

using namespace Steinberg;

//------------------------------------------------------------------------
// What the host's run loop holds and calls. The host may keep it after it is unregistered,
// so it forgets its target first.
class LinuxRunLoop::EventHandler : public FObject, public Linux::IEventHandler
{
public:
	explicit EventHandler (X11::IEventHandler* h) : handler (h) {}
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
	{
		if (handler)
			handler->onEvent ();
	}
	void detach () { handler = nullptr; }

	DEFINE_INTERFACES
	DEF_INTERFACE (Linux::IEventHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	X11::IEventHandler* handler;
};

class LinuxRunLoop::TimerHandler : public FObject, public Linux::ITimerHandler
{
public:
	explicit TimerHandler (X11::ITimerHandler* h) : handler (h) {}
	void PLUGIN_API onTimer () override
	{
		if (handler)
			handler->onTimer ();
	}
	void detach () { handler = nullptr; }

	DEFINE_INTERFACES
	DEF_INTERFACE (Linux::ITimerHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	X11::ITimerHandler* handler;
};

//------------------------------------------------------------------------
LinuxRunLoop::LinuxRunLoop (Linux::IRunLoop* loop) : hostRunLoop (loop) {}

LinuxRunLoop::~LinuxRunLoop () noexcept
{
	// Unregistering erases the entry, so each pass takes the current first element; a plain loop
	// over the map would be left holding an erased iterator.
	while (!eventHandlers.empty ())
		unregisterEventHandler (eventHandlers.begin ()->first);
	while (!timerHandlers.empty ())
		unregisterTimer (timerHandlers.begin ()->first);
}

bool LinuxRunLoop::registerEventHandler (int fd, X11::IEventHandler* handler)
{
	// Fails when there is no host loop, when the handler is null, or when the same handler is
	// already registered; the earlier registration then stays as it was.
	if (!hostRunLoop || !handler || eventHandlers.count (handler))
		return false;
	// Steinberg::owned adopts the wrapper's initial reference, so the map's IPtr is its only
	// reference on our side.
	auto wrapper = Steinberg::owned (new EventHandler (handler));
	// When the host refuses, the wrapper's last reference goes with this scope and nothing is
	// stored.
	if (hostRunLoop->registerEventHandler (wrapper, fd) != kResultTrue)
		return false;
	eventHandlers.emplace (handler, wrapper);
	return true;
}

bool LinuxRunLoop::unregisterEventHandler (X11::IEventHandler* handler)
{
	auto it = eventHandlers.find (handler);
	if (it == eventHandlers.end ())
		return false;
	// Detaching first means a late onFDIsSet or onTimer on a wrapper the host keeps does nothing,
	// even after the X11 handler is gone.
	it->second->detach ();
	// The host's answer is not checked; the entry is erased either way.
	hostRunLoop->unregisterEventHandler (it->second);
	eventHandlers.erase (it);
	return true;
}

bool LinuxRunLoop::registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler)
{
	if (!hostRunLoop || !handler || timerHandlers.count (handler))
		return false;
	auto wrapper = Steinberg::owned (new TimerHandler (handler));
	if (hostRunLoop->registerTimer (wrapper, intervalMs) != kResultTrue)
		return false;
	timerHandlers.emplace (handler, wrapper);
	return true;
}

bool LinuxRunLoop::unregisterTimer (X11::ITimerHandler* handler)
{
	auto it = timerHandlers.find (handler);
	if (it == timerHandlers.end ())
		return false;
	it->second->detach ();
	hostRunLoop->unregisterTimer (it->second);
	timerHandlers.erase (it);
	return true;
}

} // namespace VSTGUI

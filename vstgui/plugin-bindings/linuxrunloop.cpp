#include "vstgui/plugin-bindings/linuxrunloop.h"

#include <atomic>

namespace VSTGUI
{

using namespace Steinberg;

//------------------------------------------------------------------------
// What the host's run loop holds and calls. The host may keep it after it is unregistered,
// so it forgets its target first.
class LinuxRunLoop::EventHandler : public Linux::IEventHandler
{
public:
	explicit EventHandler (X11::IEventHandler* h) : handler (h) {}
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
	{
		if (handler)
			handler->onEvent ();
	}
	void detach () { handler = nullptr; }

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		QUERY_INTERFACE (iid, obj, FUnknown::iid, Linux::IEventHandler)
		QUERY_INTERFACE (iid, obj, Linux::IEventHandler::iid, Linux::IEventHandler)
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return ++refCount; }
	uint32 PLUGIN_API release () override
	{
		uint32 left = --refCount;
		if (left == 0)
			delete this;
		return left;
	}

private:
	virtual ~EventHandler () = default;
	X11::IEventHandler* handler;
	std::atomic<uint32> refCount{1};
};

class LinuxRunLoop::TimerHandler : public Linux::ITimerHandler
{
public:
	explicit TimerHandler (X11::ITimerHandler* h) : handler (h) {}
	void PLUGIN_API onTimer () override
	{
		if (handler)
			handler->onTimer ();
	}
	void detach () { handler = nullptr; }

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		QUERY_INTERFACE (iid, obj, FUnknown::iid, Linux::ITimerHandler)
		QUERY_INTERFACE (iid, obj, Linux::ITimerHandler::iid, Linux::ITimerHandler)
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return ++refCount; }
	uint32 PLUGIN_API release () override
	{
		uint32 left = --refCount;
		if (left == 0)
			delete this;
		return left;
	}

private:
	virtual ~TimerHandler () = default;
	X11::ITimerHandler* handler;
	std::atomic<uint32> refCount{1};
};

//------------------------------------------------------------------------
LinuxRunLoop::LinuxRunLoop (Linux::IRunLoop* loop) : hostRunLoop (loop) {}

LinuxRunLoop::~LinuxRunLoop () noexcept
{
	while (!eventHandlers.empty ())
		unregisterEventHandler (eventHandlers.begin ()->first);
	while (!timerHandlers.empty ())
		unregisterTimer (timerHandlers.begin ()->first);
}

bool LinuxRunLoop::registerEventHandler (int fd, X11::IEventHandler* handler)
{
	if (!hostRunLoop || !handler || eventHandlers.count (handler))
		return false;
	auto wrapper = Steinberg::owned (new EventHandler (handler));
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
	it->second->detach ();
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

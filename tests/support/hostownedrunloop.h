// A host's run loop that lives as long as the host decides, whatever references it handed out
// (a DAW's run loop is part of the DAW). Deleting it while a plug-in still calls into it is a
// use after free that a sanitizer build reports. It keeps the interval of every timer registered.
#pragma once

#include "host/runloop.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <mutex>
#include <vector>

namespace ozu::test
{

class HostOwnedRunLoop : public Steinberg::Linux::IRunLoop
{
public:
	explicit HostOwnedRunLoop (Steinberg::IPtr<host::RunLoop> driver) : loop (std::move (driver)) {}
	virtual ~HostOwnedRunLoop () = default;

	// What the host drives; plug-ins see only this object.
	host::RunLoop& driver () const { return *loop; }

	// The interval of every timer registered, in order.
	std::vector<Steinberg::Linux::TimerInterval> timerIntervals () const
	{
		std::lock_guard<std::mutex> lock (mutex);
		return intervals;
	}

	Steinberg::tresult PLUGIN_API registerEventHandler (
	    Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override
	{
		return loop->registerEventHandler (handler, fd);
	}
	Steinberg::tresult PLUGIN_API
	unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override
	{
		return loop->unregisterEventHandler (handler);
	}
	Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
	                                             Steinberg::Linux::TimerInterval ms) override
	{
		{
			std::lock_guard<std::mutex> lock (mutex);
			intervals.push_back (ms);
		}
		return loop->registerTimer (handler, ms);
	}
	Steinberg::tresult PLUGIN_API
	unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override
	{
		return loop->unregisterTimer (handler);
	}

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
	{
		if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid) ||
		    Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::Linux::IRunLoop::iid))
		{
			*obj = static_cast<Steinberg::Linux::IRunLoop*> (this);
			return Steinberg::kResultOk;
		}
		*obj = nullptr;
		return Steinberg::kNoInterface;
	}
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	Steinberg::IPtr<host::RunLoop> loop;
	mutable std::mutex mutex;
	std::vector<Steinberg::Linux::TimerInterval> intervals;
};

} // namespace ozu::test

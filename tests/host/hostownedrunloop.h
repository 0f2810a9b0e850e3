// A host's run loop that lives as long as the host decides, whatever references it handed out
// (a DAW's run loop is part of the DAW). Deleting it while a plug-in still calls into it is a
// use after free that a sanitizer build reports.
#pragma once

#include "host/runloop.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

namespace ozu::host::test
{

class HostOwnedRunLoop : public Steinberg::Linux::IRunLoop
{
public:
	explicit HostOwnedRunLoop (Steinberg::IPtr<RunLoop> driver) : loop (std::move (driver)) {}
	virtual ~HostOwnedRunLoop () = default;

	// What the host drives; plug-ins see only this object.
	RunLoop& driver () const { return *loop; }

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
	Steinberg::IPtr<RunLoop> loop;
};

} // namespace ozu::host::test

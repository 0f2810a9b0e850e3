// The host window's side of an editor: takes resize requests (recorded, then applied to the view
// with onSize) and offers the host's run loop, as Linux hosts must.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace ozu
{
namespace host
{

class PlugFrame : public RefCounted<Steinberg::IPlugFrame>
{
public:
	// Without a run loop the frame does not answer Linux::IRunLoop.
	explicit PlugFrame (Steinberg::Linux::IRunLoop* runLoop = nullptr);

	//--- IPlugFrame
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) override;

	//--- FUnknown: also answers Linux::IRunLoop with the run loop
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;

	// Every size asked for, in order.
	std::vector<Steinberg::ViewRect> resizeRequests () const;
	// Refuse further requests (kResultFalse, view left alone), as a host with a fixed window would.
	void setAcceptResize (bool accept) { acceptResize = accept; }

protected:
	virtual ~PlugFrame () = default;
	// Resizes the host's window to a size the view asked for, before the view is told; false
	// refuses the request. This frame has no window of its own.
	virtual bool resizeWindow (const Steinberg::ViewRect& /*size*/) { return true; }

private:
	Steinberg::IPtr<Steinberg::Linux::IRunLoop> loop;
	mutable std::mutex mutex;
	std::vector<Steinberg::ViewRect> requests;
	std::atomic<bool> acceptResize{true};
};

} // namespace host
} // namespace ozu

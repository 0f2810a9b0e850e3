#include "host/plugframe.h"
#include "host/runloop.h"

namespace ozu
{
namespace host
{

using namespace Steinberg;

PlugFrame::PlugFrame (Linux::IRunLoop* runLoop) : loop (runLoop) {}

tresult PLUGIN_API PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	{
		std::lock_guard<std::mutex> lock (mutex);
		requests.push_back (*newSize);
	}
	if (!acceptResize || !resizeWindow (*newSize))
		return kResultFalse;
	// A host resizes its window, then tells the view its new size.
	ViewRect applied = *newSize;
	return view->onSize (&applied) == kResultOk ? kResultTrue : kResultFalse;
}

std::vector<ViewRect> PlugFrame::resizeRequests () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return requests;
}

tresult PLUGIN_API PlugFrame::queryInterface (const TUID iid, void** obj)
{
	// The run loop is its own object; DAWs hand it out the same way.
	if (handOutRunLoop (loop, iid, obj))
		return kResultOk;
	return RefCounted::queryInterface (iid, obj);
}

} // namespace host
} // namespace ozu

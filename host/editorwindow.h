// A top-level X11 window holding a plug-in's editor, as a Linux DAW shows it: the view is embedded
// with "X11EmbedWindowID", its IPlugFrame answers the host's run loop, and its resize requests
// resize the window.
#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <xcb/xcb.h>

#include <memory>
#include <string>
#include <vector>

namespace ozu
{
namespace host
{

class RunLoop;

class EditorWindow
{
public:
	// Connects to `displayName` (null: $DISPLAY), opens a window of the view's size, hands the
	// view a frame that offers `loop`, maps the window and attaches the view to it. Null on
	// failure, with the reason in `error`.
	static std::unique_ptr<EditorWindow> open (Steinberg::IPlugView* view, RunLoop& loop,
	                                           std::string& error,
	                                           const char* displayName = nullptr);
	~EditorWindow (); // close ()
	EditorWindow (const EditorWindow&) = delete;
	EditorWindow& operator= (const EditorWindow&) = delete;

	// Detaches the view (removed, then setFrame (null)) and destroys the window. Idempotent.
	void close ();
	// Detaches the view but keeps the window, as a host does before it closes the window.
	void detachView ();

	// Lets the editor catch up: runs the loop until the X server has handled everything both
	// sides sent and the editor has drawn, or `timeoutMs` of the loop's clock have passed.
	void settle (uint64_t timeoutMs = 500);
	// The same without moving the loop's clock, for a loop on a clock of its own (ManualRunLoop):
	// rounds of syncing with the server and running what is ready, until a few rounds in a row
	// find nothing to do or `realTimeoutMs` of real time have passed.
	void catchUp (uint64_t realTimeoutMs = 2000);

	// Asks the view for a new size as a user dragging the window edge would: checkSizeConstraint,
	// then the window is resized and onSize called. Answers the size applied.
	Steinberg::ViewRect resizeByUser (int32_t width, int32_t height);

	// The window's pixels as a PNG file.
	bool saveScreenshot (const std::string& path, std::string& error) const;

	xcb_connection_t* connection () const { return conn; }
	xcb_window_t window () const { return win; }
	Steinberg::IPlugFrame* plugFrame () const;
	Steinberg::ViewRect size () const { return current; }
	// Sizes the view asked for through IPlugFrame::resizeView, in order.
	std::vector<Steinberg::ViewRect> resizeRequests () const;

	// Child windows the X server reports inside the editor window.
	std::vector<xcb_window_t> childWindows () const;

	// True when an X display can be opened.
	static bool displayAvailable (const char* displayName = nullptr);

private:
	class Frame;
	EditorWindow () = default;
	void applySize (const Steinberg::ViewRect& rect);

	xcb_connection_t* conn{nullptr};
	xcb_window_t win{0};
	RunLoop* loop{nullptr};
	Steinberg::IPtr<Steinberg::IPlugView> view;
	Steinberg::IPtr<Frame> frame;
	Steinberg::ViewRect current{};
	bool attached{false};
};

} // namespace host
} // namespace ozu

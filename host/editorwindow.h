// A top-level X11 window holding a plug-in's editor, as a Linux DAW shows it: the view is embedded
// with "X11EmbedWindowID", its IPlugFrame answers the host's run loop, and its resize requests
// resize the window. The window the view makes inside it is embedded in one of the ways Linux
// hosts do it.
#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <xcb/xcb.h>

#include <functional>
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
	// How the host takes in the window the view makes inside the host's window.
	enum class Embedding
	{
		// As the VST 3 SDK's editorhost: the child must carry _XEMBED_INFO without XEMBED_MAPPED
		// (else the window is refused); the host sends XEMBED_EMBEDDED_NOTIFY, maps and sizes the
		// child, then sends XEMBED_WINDOW_ACTIVATE and XEMBED_FOCUS_IN.
		kXEmbed,
		// The host sets XEMBED_MAPPED in the child's _XEMBED_INFO and waits for the child to map
		// itself.
		kXEmbedInfo,
		// No XEmbed: the host reparents the child into its window and maps it.
		kReparent,
		// The host leaves the child alone: the view has to show it.
		kNone,
	};
	static constexpr Embedding kEmbeddings[] = {Embedding::kXEmbed, Embedding::kXEmbedInfo,
	                                            Embedding::kReparent, Embedding::kNone};
	// "xembed", "xembed_info", "reparent", "none".
	static const char* nameOf (Embedding how);

	// Connects to `displayName` (null: $DISPLAY), opens and maps a window of the view's size,
	// hands the view a frame that offers `loop`, attaches the view to it and embeds the view's
	// window `how`. Null on failure, with the reason in `error`; a view already attached is then
	// removed again.
	static std::unique_ptr<EditorWindow> open (Steinberg::IPlugView* view, RunLoop& loop,
	                                           std::string& error,
	                                           Embedding how = Embedding::kXEmbed,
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
	// The view's window that was embedded.
	xcb_window_t embeddedWindow () const { return child; }
	// Sends an XEmbed message to the view's window, as an embedder does.
	void sendXEmbed (uint32_t message, uint32_t detail = 0, uint32_t data1 = 0, uint32_t data2 = 0);

	// True when an X display can be opened.
	static bool displayAvailable (const char* displayName = nullptr);

private:
	class Frame;
	EditorWindow () = default;
	void applySize (const Steinberg::ViewRect& rect);
	bool embed (Embedding how, std::string& error);
	bool embedByXEmbed (std::string& error);
	bool embedByInfoChange (std::string& error);
	void reparentAndMap ();
	// Reads this connection's events, running the loop between reads, until `match` takes one
	// or `realTimeoutMs` have passed.
	bool waitForEvent (const std::function<bool (const xcb_generic_event_t&)>& match,
	                   uint64_t realTimeoutMs);

	xcb_connection_t* conn{nullptr};
	xcb_window_t win{0};
	xcb_window_t child{0};
	xcb_atom_t xembedAtom{XCB_ATOM_NONE};
	xcb_atom_t xembedInfoAtom{XCB_ATOM_NONE};
	RunLoop* loop{nullptr};
	Steinberg::IPtr<Steinberg::IPlugView> view;
	Steinberg::IPtr<Frame> frame;
	Steinberg::ViewRect current{};
	bool attached{false};
};

} // namespace host
} // namespace ozu

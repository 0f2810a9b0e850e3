/*
 * Opens an X11 top-level window through xcb, hands a plug-in view an IPlugFrame tied to that
 * window, attaches the view by the window's id and then takes in the window the view creates
 * inside it. open connects, creates and maps the window, sets the frame, attaches the view and
 * calls embed. embed waits for the view's CreateNotify, then runs the chosen embedding way.
 * waitForEvent, settle and catchUp alternate between syncing with the server and turning the host
 * run loop, because the editor talks to the server on its own connection. Frame routes resize
 * requests to applySize until close detaches it, and close undoes the view, the frame and the
 * window in that order.
 */
#include "host/editorwindow.h"

#include "host/plugframe.h"
#include "host/runloop.h"
#include "host/windowcapture.h"

#include <xcb/composite.h>
#include <xcb/xcb_aux.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace ozu
{
namespace host
{

using namespace Steinberg;

//------------------------------------------------------------------------
// The window's side of the view: resize requests resize the window.
class EditorWindow::Frame : public PlugFrame
{
public:
	// Keeps a raw pointer back to the window; close calls detach before the window is destroyed,
	// which clears that pointer.
	Frame (EditorWindow& w, Linux::IRunLoop* runLoop) : PlugFrame (runLoop), window (&w) {}

	// A view that keeps the frame after the window has gone can no longer resize it.
	void detach () { window = nullptr; }

private:
	~Frame () override = default;
	// Answers false once detached; otherwise the window takes the request's width and height, and
	// applySize drops the origin.
	bool resizeWindow (const ViewRect& size) override
	{
		if (!window)
			return false;
		window->applySize (size);
		return true;
	}

	EditorWindow* window;
};

//------------------------------------------------------------------------
namespace
{

// An X server resets when its last client leaves and refuses connections meanwhile: try again
// for a moment before giving up.
xcb_connection_t* connectToDisplay (const char* displayName, int* screenIndex)
{
	// Up to 21 tries with 50 ms between them, so about one second in all: attempt 20 is the last,
	// and it returns null if it fails too.
	for (int attempt = 0;; ++attempt)
	{
		xcb_connection_t* c = xcb_connect (displayName, screenIndex);
		if (c && !xcb_connection_has_error (c))
			return c;
		// A connection in an error state still has to be disconnected to free it.
		if (c)
			xcb_disconnect (c);
		if (attempt == 20)
			return nullptr;
		std::this_thread::sleep_for (std::chrono::milliseconds (50));
	}
}

// XEmbed, as the embedder speaks it.
constexpr uint32_t kXEmbedProtocolVersion = 0;
// XEMBED_MAPPED is a bit in the second value of _XEMBED_INFO; the message codes below go in the
// second word of an _XEMBED client message.
constexpr uint32_t kXEmbedMapped = 1u << 0;
constexpr uint32_t kXEmbedEmbeddedNotify = 0;
constexpr uint32_t kXEmbedWindowActivate = 1;
constexpr uint32_t kXEmbedFocusIn = 4;
constexpr uint32_t kXEmbedFocusCurrent = 0;
// How long the host waits for the view's window to appear or to map itself.
constexpr uint64_t kEmbedTimeoutMs = 2000;

xcb_atom_t internAtom (xcb_connection_t* c, const char* name)
{
	// only_if_exists is 0, so the server creates the atom if it does not know it yet; a failed
	// request gives XCB_ATOM_NONE.
	auto* reply = xcb_intern_atom_reply (
	    c, xcb_intern_atom (c, 0, static_cast<uint16_t> (std::strlen (name)), name), nullptr);
	if (!reply)
		return XCB_ATOM_NONE;
	const xcb_atom_t atom = reply->atom;
	free (reply);
	return atom;
}

struct XEmbedInfo
{
	uint32_t version;
	uint32_t flags;
};

// The window's _XEMBED_INFO, read as editorhost reads it: two 32-bit values of that type.
std::optional<XEmbedInfo> readXEmbedInfo (xcb_connection_t* c, xcb_window_t window,
                                          xcb_atom_t infoAtom)
{
	// Asks for at most 2 32-bit units of type infoAtom. A missing reply, another type or format,
	// or fewer than 8 bytes all give nullopt.
	auto* reply = xcb_get_property_reply (
	    c, xcb_get_property (c, 0, window, infoAtom, infoAtom, 0, 2), nullptr);
	if (!reply)
		return std::nullopt;
	std::optional<XEmbedInfo> info;
	if (reply->type == infoAtom && reply->format == 32 &&
	    xcb_get_property_value_length (reply) >= 8)
	{
		const auto* values = static_cast<const uint32_t*> (xcb_get_property_value (reply));
		info = XEmbedInfo{values[0], values[1]};
	}
	free (reply);
	return info;
}

void redirectOffscreen (xcb_connection_t* c, xcb_window_t window)
{
	auto* version = xcb_composite_query_version_reply (
	    c,
	    xcb_composite_query_version (c, XCB_COMPOSITE_MAJOR_VERSION, XCB_COMPOSITE_MINOR_VERSION),
	    nullptr);
	if (!version)
		return; // no Composite: the window is captured from the screen
	free (version);
	// With automatic redirection the server keeps the window's contents in an off-screen buffer
	// and still draws it to the screen.
	xcb_composite_redirect_window (c, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
}

} // namespace

const char* EditorWindow::nameOf (Embedding how)
{
	switch (how)
	{
	case Embedding::kXEmbed:
		return "xembed";
	case Embedding::kXEmbedInfo:
		return "xembed_info";
	case Embedding::kReparent:
		return "reparent";
	case Embedding::kNone:
		return "none";
	}
	return "";
}

bool EditorWindow::displayAvailable (const char* displayName)
{
	// xcb_connect falls back on $DISPLAY for a null name; when that is unset too, nothing is tried
	// and the second of retries is spared.
	if (!displayName && !std::getenv ("DISPLAY"))
		return false;
	xcb_connection_t* c = connectToDisplay (displayName, nullptr);
	if (c)
		xcb_disconnect (c);
	return c != nullptr;
}

std::unique_ptr<EditorWindow> EditorWindow::open (IPlugView* view, RunLoop& loop,
                                                  std::string& error, Embedding how,
                                                  const char* displayName)
{
	if (!view)
	{
		error = "no view to show";
		return nullptr;
	}
	// Only X11EmbedWindowID is offered; the window id is passed to the view as the parent pointer
	// in attached.
	if (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
	{
		error = "the view does not support X11EmbedWindowID";
		return nullptr;
	}
	// From here on, every early return destroys w, whose destructor runs close: it disconnects
	// and, once the view is attached, removes the view.
	std::unique_ptr<EditorWindow> w (new EditorWindow);
	int screenIndex = 0;
	w->conn = connectToDisplay (displayName, &screenIndex);
	if (!w->conn)
	{
		error = "cannot open the X display";
		return nullptr;
	}
	xcb_screen_t* screen = xcb_aux_get_screen (w->conn, screenIndex);
	if (!screen)
	{
		error = "the X display has no screen";
		return nullptr;
	}

	ViewRect size{0, 0, 0, 0};
	// A failed getSize or an empty size falls back on 100 by 100. The origin is dropped, so {10,
	// 20, 410, 320} becomes {0, 0, 400, 300}.
	if (view->getSize (&size) != kResultTrue || size.getWidth () <= 0 || size.getHeight () <= 0)
		size = {0, 0, 100, 100};
	w->current = {0, 0, size.getWidth (), size.getHeight ()};

	w->xembedAtom = internAtom (w->conn, "_XEMBED");
	w->xembedInfoAtom = internAtom (w->conn, "_XEMBED_INFO");

	w->win = xcb_generate_id (w->conn);
	const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK;
	// Substructure events tell of the view's window: its creation and its mapping.
	const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY |
	                                                    XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
	xcb_create_window (w->conn, XCB_COPY_FROM_PARENT, w->win, screen->root, 0, 0,
	                   static_cast<uint16_t> (w->current.getWidth ()),
	                   static_cast<uint16_t> (w->current.getHeight ()), 0,
	                   XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, mask, values);
	// The window's pixels, its children's included, are kept off screen: other windows placed
	// over it (tests running side by side, say) do not spoil its screenshot.
	redirectOffscreen (w->conn, w->win);
	const char title[] = "ozu VST 3 host";
	xcb_change_property (w->conn, XCB_PROP_MODE_REPLACE, w->win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
	                     8, sizeof (title) - 1, title);
	// The sync makes sure the window exists and is mapped on the server before the view, which
	// uses its own connection, gets its id.
	xcb_map_window (w->conn, w->win);
	xcb_aux_sync (w->conn);

	w->loop = &loop;
	w->view = view;
	// The frame is set before attached, so the view already has it while it attaches.
	w->frame = owned (new Frame (*w, &loop));
	view->setFrame (w->frame);
	if (view->attached (reinterpret_cast<void*> (static_cast<uintptr_t> (w->win)),
	                    kPlatformTypeX11EmbedWindowID) != kResultOk)
	{
		error = "the view refused to attach to the window";
		// Clearing view keeps the destructor's close from calling removed on a view that never
		// attached; the window is still destroyed.
		view->setFrame (nullptr);
		w->view = nullptr;
		return nullptr;
	}
	w->attached = true;
	// A failed embed leaves attached true, so the destructor calls removed and setFrame (null)
	// before it destroys the window.
	if (!w->embed (how, error))
		return nullptr;
	return w;
}

bool EditorWindow::embed (Embedding how, std::string& error)
{
	// The view's window, as editorhost finds it: from its CreateNotify.
	const bool created = waitForEvent (
	    [&] (const xcb_generic_event_t& event)
	    {
		    // The high bit of response_type marks events sent with SendEvent; masking it off lets
		    // those events match as well.
		    if ((event.response_type & 0x7f) != XCB_CREATE_NOTIFY)
			    return false;
		    const auto& e = reinterpret_cast<const xcb_create_notify_event_t&> (event);
		    // Only a window created directly in the host's window counts, and the first one found
		    // becomes child.
		    if (e.parent != win)
			    return false;
		    child = e.window;
		    return true;
	    },
	    kEmbedTimeoutMs);
	if (!created)
	{
		error = "the view made no window in the host's window";
		return false;
	}
	switch (how)
	{
	case Embedding::kXEmbed:
		return embedByXEmbed (error);
	case Embedding::kXEmbedInfo:
		return embedByInfoChange (error);
	case Embedding::kReparent:
		reparentAndMap ();
		return true;
	case Embedding::kNone:
		return true;
	}
	// Reached only for a value outside the enumeration.
	return false;
}

bool EditorWindow::embedByXEmbed (std::string& error)
{
	const auto info = readXEmbedInfo (conn, child, xembedInfoAtom);
	if (!info)
	{
		error = "the view's window has no _XEMBED_INFO";
		return false;
	}
	// In this way the host does the mapping itself, so a child that already asks to be mapped is
	// refused.
	if (info->flags & kXEmbedMapped)
	{
		error = "the view's window is already flagged XEMBED_MAPPED";
		return false;
	}
	// data1 carries the embedder's window and data2 the lower of the two protocol versions, which
	// with kXEmbedProtocolVersion at 0 is always 0.
	sendXEmbed (kXEmbedEmbeddedNotify, 0, win, std::min (info->version, kXEmbedProtocolVersion));
	xcb_map_window (conn, child);
	const uint32_t size[] = {static_cast<uint32_t> (current.getWidth ()),
	                         static_cast<uint32_t> (current.getHeight ())};
	// The child takes the host window's current size, for example 400 by 300 after the fallback
	// above.
	xcb_configure_window (conn, child, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
	sendXEmbed (kXEmbedWindowActivate);
	sendXEmbed (kXEmbedFocusIn, kXEmbedFocusCurrent);
	// Sync so the server has handled the messages, the map and the resize before open returns.
	xcb_aux_sync (conn);
	return true;
}

bool EditorWindow::embedByInfoChange (std::string& error)
{
	const auto info = readXEmbedInfo (conn, child, xembedInfoAtom);
	// Keeps the child's version and flags and adds XEMBED_MAPPED, so flags 0 become 1. With no
	// readable info it writes version 0 and flags 1.
	const uint32_t values[] = {info ? info->version : kXEmbedProtocolVersion,
	                           (info ? info->flags : 0) | kXEmbedMapped};
	xcb_change_property (conn, XCB_PROP_MODE_REPLACE, child, xembedInfoAtom, xembedInfoAtom, 32, 2,
	                     values);
	xcb_flush (conn);
	const bool mapped = waitForEvent (
	    [&] (const xcb_generic_event_t& event)
	    {
		    // The child's MapNotify reaches this connection through the substructure mask set on
		    // the host window.
		    return (event.response_type & 0x7f) == XCB_MAP_NOTIFY &&
		           reinterpret_cast<const xcb_map_notify_event_t&> (event).window == child;
	    },
	    kEmbedTimeoutMs);
	if (!mapped)
		error = "the view's window did not map itself when its _XEMBED_INFO changed";
	return mapped;
}

void EditorWindow::reparentAndMap ()
{
	// The child is already in win, as its CreateNotify showed; reparenting places it at 0, 0
	// before it is mapped.
	xcb_reparent_window (conn, child, win, 0, 0);
	xcb_map_window (conn, child);
	xcb_aux_sync (conn);
}

bool EditorWindow::waitForEvent (const std::function<bool (const xcb_generic_event_t&)>& match,
                                 uint64_t realTimeoutMs)
{
	using Clock = std::chrono::steady_clock;
	// The deadline is in real time, not the run loop's clock. It is checked only after the queue
	// is drained, so events already queued are still seen after it has passed.
	const auto deadline = Clock::now () + std::chrono::milliseconds (realTimeoutMs);
	while (true)
	{
		// Syncing first makes the server handle this connection's requests and send the events
		// they cause before the queue is read.
		xcb_aux_sync (conn);
		while (xcb_generic_event_t* event = xcb_poll_for_event (conn))
		{
			const bool found = match (*event);
			// Events that do not match are freed and lost; no other code gets to see them.
			free (event);
			if (found)
				return true;
		}
		// A broken connection can never bring the event, so it ends the wait at once.
		if (xcb_connection_has_error (conn) || Clock::now () >= deadline)
			return false;
		// Gives the run loop a turn between reads, with 10 as its argument, so the work the view
		// has put into the loop can go on.
		loop->runReady (10);
	}
}

void EditorWindow::sendXEmbed (uint32_t message, uint32_t detail, uint32_t data1, uint32_t data2)
{
	// Zeroed so that fields not set below, such as the sequence number, go out as zero.
	xcb_client_message_event_t event{};
	event.response_type = XCB_CLIENT_MESSAGE;
	event.format = 32;
	event.window = child;
	event.type = xembedAtom;
	event.data.data32[0] = XCB_CURRENT_TIME;
	event.data.data32[1] = message;
	event.data.data32[2] = detail;
	event.data.data32[3] = data1;
	event.data.data32[4] = data2;
	// With propagate 0 and an empty event mask, the server delivers the message to the client that
	// created child.
	xcb_send_event (conn, 0, child, XCB_EVENT_MASK_NO_EVENT,
	                reinterpret_cast<const char*> (&event));
}

EditorWindow::~EditorWindow ()
{
	close ();
}

void EditorWindow::detachView ()
{
	if (!view)
		return;
	// removed is called only for a view that attached; setFrame (null) follows in either case.
	if (attached)
		view->removed ();
	view->setFrame (nullptr);
	attached = false;
	view = nullptr;
}

void EditorWindow::close ()
{
	// The view goes first. Then the frame is cut off, so a view still holding it cannot reach this
	// window. Then the window and the connection go.
	detachView ();
	if (frame)
	{
		frame->detach ();
		frame = nullptr;
	}
	if (conn)
	{
		// Destroying win also destroys its subwindows, so child is reset together with it.
		if (win)
			xcb_destroy_window (conn, win);
		xcb_disconnect (conn);
		conn = nullptr;
		win = 0;
		child = 0;
	}
}

IPlugFrame* EditorWindow::plugFrame () const
{
	return frame.get ();
}

std::vector<ViewRect> EditorWindow::resizeRequests () const
{
	// Empty once the window is closed.
	return frame ? frame->resizeRequests () : std::vector<ViewRect>{};
}

void EditorWindow::applySize (const ViewRect& rect)
{
	// current is updated even without a connection, so size () answers the last request; only the
	// width and height are kept.
	current = {0, 0, rect.getWidth (), rect.getHeight ()};
	if (!conn)
		return;
	const uint32_t values[] = {static_cast<uint32_t> (current.getWidth ()),
	                           static_cast<uint32_t> (current.getHeight ())};
	xcb_configure_window (conn, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	xcb_flush (conn);
}

ViewRect EditorWindow::resizeByUser (int32_t width, int32_t height)
{
	ViewRect rect{0, 0, width, height};
	// A missing view, or one that cannot resize, keeps its size, and current is returned
	// unchanged.
	if (!view || view->canResize () != kResultTrue)
		return current;
	// checkSizeConstraint may change rect in place. Its answer is not looked at, and the adjusted
	// rect is what the window and onSize receive.
	view->checkSizeConstraint (&rect);
	// The window is resized before onSize, as it is when a user's drag has already changed it.
	applySize (rect);
	view->onSize (&rect);
	return current;
}

void EditorWindow::settle (uint64_t timeoutMs)
{
	// The editor talks to the server on its own connection; a few rounds of syncing ours and
	// running the loop let its events arrive and its drawing reach the server.
	constexpr int rounds = 4;
	// With the default of 500 each round gets 125 ms of loop time. Integer division drops any
	// remainder: 10 gives 2 per round.
	for (int i = 0; i < rounds; ++i)
	{
		if (conn)
			xcb_aux_sync (conn);
		loop->runFor (timeoutMs / rounds);
	}
	// A final sync catches whatever the last turn of the loop sent.
	if (conn)
		xcb_aux_sync (conn);
}

void EditorWindow::catchUp (uint64_t realTimeoutMs)
{
	// A round that finds nothing may only mean the server has not answered yet: wait for a few.
	constexpr int quietRounds = 3;
	constexpr int roundWaitMs = 10;
	using Clock = std::chrono::steady_clock;
	const auto deadline = Clock::now () + std::chrono::milliseconds (realTimeoutMs);
	for (int quiet = 0; quiet < quietRounds && Clock::now () < deadline;)
	{
		if (conn)
			xcb_aux_sync (conn);
		// Any round in which runReady reports work resets the count, so it takes three quiet
		// rounds in a row to stop; the deadline caps the wait either way.
		quiet = loop->runReady (roundWaitMs) ? 0 : quiet + 1;
	}
	if (conn)
		xcb_aux_sync (conn);
}

std::vector<xcb_window_t> EditorWindow::childWindows () const
{
	std::vector<xcb_window_t> children;
	if (!conn)
		return children;
	// A failed query yields an empty list, just as a closed window does.
	auto* reply = xcb_query_tree_reply (conn, xcb_query_tree (conn, win), nullptr);
	if (!reply)
		return children;
	auto* list = xcb_query_tree_children (reply);
	// The children array lives inside the reply, so it is copied before the reply is freed.
	children.assign (list, list + xcb_query_tree_children_length (reply));
	free (reply);
	return children;
}

bool EditorWindow::saveScreenshot (const std::string& path, std::string& error) const
{
	if (!conn)
	{
		error = "the window is closed";
		return false;
	}
	return captureWindowToPNG (conn, win, path, error);
}

} // namespace host
} // namespace ozu

#include "host/editorwindow.h"

#include "host/plugframe.h"
#include "host/runloop.h"
#include "host/windowcapture.h"

#include <xcb/composite.h>
#include <xcb/xcb_aux.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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
	Frame (EditorWindow& w, Linux::IRunLoop* runLoop) : PlugFrame (runLoop), window (&w) {}

	// A view that keeps the frame after the window has gone can no longer resize it.
	void detach () { window = nullptr; }

private:
	~Frame () override = default;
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
	for (int attempt = 0;; ++attempt)
	{
		xcb_connection_t* c = xcb_connect (displayName, screenIndex);
		if (c && !xcb_connection_has_error (c))
			return c;
		if (c)
			xcb_disconnect (c);
		if (attempt == 20)
			return nullptr;
		std::this_thread::sleep_for (std::chrono::milliseconds (50));
	}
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
	xcb_composite_redirect_window (c, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
}

} // namespace

bool EditorWindow::displayAvailable (const char* displayName)
{
	if (!displayName && !std::getenv ("DISPLAY"))
		return false;
	xcb_connection_t* c = connectToDisplay (displayName, nullptr);
	if (c)
		xcb_disconnect (c);
	return c != nullptr;
}

std::unique_ptr<EditorWindow> EditorWindow::open (IPlugView* view, RunLoop& loop,
                                                  std::string& error, const char* displayName)
{
	if (!view)
	{
		error = "no view to show";
		return nullptr;
	}
	if (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
	{
		error = "the view does not support X11EmbedWindowID";
		return nullptr;
	}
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
	if (view->getSize (&size) != kResultTrue || size.getWidth () <= 0 || size.getHeight () <= 0)
		size = {0, 0, 100, 100};
	w->current = {0, 0, size.getWidth (), size.getHeight ()};

	w->win = xcb_generate_id (w->conn);
	const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK;
	const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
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
	xcb_map_window (w->conn, w->win);
	xcb_aux_sync (w->conn);

	w->loop = &loop;
	w->view = view;
	w->frame = owned (new Frame (*w, &loop));
	view->setFrame (w->frame);
	if (view->attached (reinterpret_cast<void*> (static_cast<uintptr_t> (w->win)),
	                    kPlatformTypeX11EmbedWindowID) != kResultOk)
	{
		error = "the view refused to attach to the window";
		view->setFrame (nullptr);
		w->view = nullptr;
		return nullptr;
	}
	w->attached = true;
	return w;
}

EditorWindow::~EditorWindow ()
{
	close ();
}

void EditorWindow::detachView ()
{
	if (!view)
		return;
	if (attached)
		view->removed ();
	view->setFrame (nullptr);
	attached = false;
	view = nullptr;
}

void EditorWindow::close ()
{
	detachView ();
	if (frame)
	{
		frame->detach ();
		frame = nullptr;
	}
	if (conn)
	{
		if (win)
			xcb_destroy_window (conn, win);
		xcb_disconnect (conn);
		conn = nullptr;
		win = 0;
	}
}

IPlugFrame* EditorWindow::plugFrame () const
{
	return frame.get ();
}

std::vector<ViewRect> EditorWindow::resizeRequests () const
{
	return frame ? frame->resizeRequests () : std::vector<ViewRect>{};
}

void EditorWindow::applySize (const ViewRect& rect)
{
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
	if (!view || view->canResize () != kResultTrue)
		return current;
	view->checkSizeConstraint (&rect);
	applySize (rect);
	view->onSize (&rect);
	return current;
}

void EditorWindow::settle (uint64_t timeoutMs)
{
	// The editor talks to the server on its own connection; a few rounds of syncing ours and
	// running the loop let its events arrive and its drawing reach the server.
	constexpr int rounds = 4;
	for (int i = 0; i < rounds; ++i)
	{
		if (conn)
			xcb_aux_sync (conn);
		loop->runFor (timeoutMs / rounds);
	}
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
	auto* reply = xcb_query_tree_reply (conn, xcb_query_tree (conn, win), nullptr);
	if (!reply)
		return children;
	auto* list = xcb_query_tree_children (reply);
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

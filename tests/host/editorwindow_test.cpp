// How the host's editor window takes in the window a view makes: as the VST 3 SDK's editorhost
// does (refusing a window that does not speak XEmbed), by rewriting _XEMBED_INFO, or by
// reparenting and mapping it. The view here is a bare X11 window of the test's own.
#include "support/x11test.h"

#include "host/editorwindow.h"
#include "host/refcounted.h"

#include <xcb/xcb_aux.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using Embedding = host::EditorWindow::Embedding;

// A view whose window carries the given _XEMBED_INFO (none: no such property), never maps
// itself and records the XEmbed messages it receives.
class BareWindowView : public host::RefCounted<IPlugView>
{
public:
	// Opens its own xcb connection, separate from the host's, and interns the two atoms the view
	// needs for the property and for incoming messages.
	explicit BareWindowView (std::optional<std::vector<uint32_t>> infoValues,
	                         bool makesWindow = true)
	    : info (std::move (infoValues)), makesWindow (makesWindow)
	{
		connection = xcb_connect (nullptr, nullptr);
		xembed = atomNamed (connection, "_XEMBED");
		xembedInfo = atomNamed (connection, "_XEMBED_INFO");
	}

	tresult PLUGIN_API isPlatformTypeSupported (FIDString) override { return kResultTrue; }
	// Creates a 50x40 child of the host-supplied window ID and never maps it; with no window
	// requested, attached just reports success.
	tresult PLUGIN_API attached (void* parent, FIDString) override
	{
		if (!makesWindow)
			return kResultOk;
		xcb_screen_t* screen = xcb_setup_roots_iterator (xcb_get_setup (connection)).data;
		window = xcb_generate_id (connection);
		xcb_create_window (connection, XCB_COPY_FROM_PARENT, window,
		                   static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (parent)), 0, 0,
		                   50, 40, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
		                   nullptr);
		// The property is written as 32-bit values, so info holds the XEmbed version followed by
		// the flags.
		if (info)
			xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, xembedInfo, xembedInfo,
			                     32, static_cast<uint32_t> (info->size ()), info->data ());
		// The sync makes the window and its property exist on the server before the host inspects
		// them.
		xcb_aux_sync (connection);
		return kResultOk;
	}
	// Each call is counted; the tests expect exactly one call after a refused open or after close.
	tresult PLUGIN_API removed () override
	{
		++removals;
		if (window)
			xcb_destroy_window (connection, window);
		xcb_aux_sync (connection);
		window = 0;
		return kResultOk;
	}
	tresult PLUGIN_API onWheel (float) override { return kResultFalse; }
	tresult PLUGIN_API onKeyDown (char16, int16, int16) override { return kResultFalse; }
	tresult PLUGIN_API onKeyUp (char16, int16, int16) override { return kResultFalse; }
	// Reports 300x200, unlike the 50x40 window, so a test can tell whether the host resized the
	// window to the view's size.
	tresult PLUGIN_API getSize (ViewRect* size) override
	{
		*size = {0, 0, 300, 200};
		return kResultTrue;
	}
	tresult PLUGIN_API onSize (ViewRect*) override { return kResultOk; }
	tresult PLUGIN_API onFocus (TBool) override { return kResultOk; }
	tresult PLUGIN_API setFrame (IPlugFrame*) override { return kResultOk; }
	tresult PLUGIN_API canResize () override { return kResultFalse; }
	tresult PLUGIN_API checkSizeConstraint (ViewRect*) override { return kResultOk; }

	struct Message
	{
		uint32_t message, detail, data1;
		bool operator== (const Message& o) const
		{
			return message == o.message && detail == o.detail && data1 == o.data1;
		}
	};
	// The XEmbed messages that reached the window so far.
	std::vector<Message> xembedMessages ()
	{
		// Syncs first so that messages the host already sent have arrived, then drains every
		// pending event.
		xcb_aux_sync (connection);
		while (xcb_generic_event_t* event = xcb_poll_for_event (connection))
		{
			const auto& e = *reinterpret_cast<xcb_client_message_event_t*> (event);
			// Masking with 0x7f clears the bit X sets on events sent through SendEvent, which is
			// how XEmbed messages arrive.
			if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && e.type == xembed)
				received.push_back ({e.data.data32[1], e.data.data32[2], e.data.data32[3]});
			// Events returned by xcb_poll_for_event are heap-allocated, and the caller frees them.
			free (event);
		}
		// Messages accumulate across calls, so each call returns everything received so far.
		return received;
	}
	xcb_get_geometry_reply_t geometry () const
	{
		// Zero-initialised, so a failed query reports a width and height of 0.
		xcb_get_geometry_reply_t result{};
		if (auto* reply =
		        xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr))
		{
			result = *reply;
			free (reply);
		}
		return result;
	}
	bool viewable () const
	{
		auto* attributes = xcb_get_window_attributes_reply (
		    connection, xcb_get_window_attributes (connection, window), nullptr);
		// Only VIEWABLE counts: a window mapped under an unmapped parent is not viewable.
		const bool result = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
		free (attributes);
		return result;
	}

	xcb_window_t window{0};
	int removals{0};

private:
	// The destructor is private, so the view is freed only through its reference count.
	~BareWindowView () override
	{
		if (connection)
			xcb_disconnect (connection);
	}

	std::optional<std::vector<uint32_t>> info;
	bool makesWindow;
	xcb_connection_t* connection;
	xcb_atom_t xembed, xembedInfo;
	std::vector<Message> received;
};

using HostEditorWindowTest = X11Test;

constexpr uint32_t kMapped = 1; // XEMBED_MAPPED

TEST_F (HostEditorWindowTest, RefusesAWindowItCannotEmbedAndRemovesTheView)
{
	struct Case
	{
		const char* name;
		Embedding how;
		std::optional<std::vector<uint32_t>> info;
		bool makesWindow;
		const char* error;
	};
	// Every case must fail, give exactly the listed error text and remove the view once.
	for (const Case& c :
	     {Case{"no _XEMBED_INFO", Embedding::kXEmbed, std::nullopt, true,
	           "the view's window has no _XEMBED_INFO"},
	      Case{"too short", Embedding::kXEmbed, std::vector<uint32_t>{0}, true,
	           "the view's window has no _XEMBED_INFO"},
	      Case{"flagged mapped", Embedding::kXEmbed, std::vector<uint32_t>{0, kMapped}, true,
	           "the view's window is already flagged XEMBED_MAPPED"},
	      Case{"never maps itself", Embedding::kXEmbedInfo, std::vector<uint32_t>{0, 0}, true,
	           "the view's window did not map itself when its _XEMBED_INFO changed"},
	      Case{"no window", Embedding::kReparent, std::nullopt, false,
	           "the view made no window in the host's window"}})
	{
		SCOPED_TRACE (c.name);
		auto view = Steinberg::owned (new BareWindowView (c.info, c.makesWindow));
		std::string error;
		// A refused open returns nullptr and explains why in error.
		EXPECT_EQ (host::EditorWindow::open (view, *loop, error, c.how), nullptr);
		EXPECT_EQ (error, c.error);
		EXPECT_EQ (view->removals, 1);
	}
}

TEST_F (HostEditorWindowTest, EmbedsAsEditorhostDoes)
{
	// Version 1 with flags 0, so the window is not yet flagged as mapped, which the XEmbed mode
	// requires.
	auto view = Steinberg::owned (new BareWindowView (std::vector<uint32_t>{1, 0}));
	std::string error;
	auto window = host::EditorWindow::open (view, *loop, error, Embedding::kXEmbed);
	ASSERT_TRUE (window) << error;
	EXPECT_EQ (window->embeddedWindow (), view->window);
	// EMBEDDED_NOTIFY naming the embedder, WINDOW_ACTIVATE, FOCUS_IN (XEMBED_FOCUS_CURRENT).
	using Message = BareWindowView::Message;
	// The first message carries the host's own window in data1, so the view learns its embedder.
	EXPECT_EQ (view->xembedMessages (),
	           (std::vector<Message>{{0, 0, window->window ()}, {1, 0, 0}, {4, 0, 0}}));
	EXPECT_TRUE (view->viewable ());
	// The host resized the window to the view's 300x200, not the 50x40 it was created with.
	EXPECT_EQ (view->geometry ().width, 300); // sized to the view by the host
	EXPECT_EQ (view->geometry ().height, 200);
}

TEST_F (HostEditorWindowTest, ReparentsAndMapsWithoutXEmbed)
{
	auto view = Steinberg::owned (new BareWindowView (std::nullopt));
	std::string error;
	auto window = host::EditorWindow::open (view, *loop, error, Embedding::kReparent);
	ASSERT_TRUE (window) << error;
	EXPECT_TRUE (view->viewable ());
	EXPECT_TRUE (view->xembedMessages ().empty ());
	EXPECT_EQ (view->geometry ().width, 50); // left at the size the view gave it
	// close must call removed on the view exactly once.
	window->close ();
	EXPECT_EQ (view->removals, 1);
}

} // namespace
} // namespace ozu::test

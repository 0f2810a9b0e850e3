// Editors in a real X11 window: a display (or a skip), the host's run loop and editor window, and
// X events sent to an editor's window as the server would deliver them.
#pragma once

#include "host/editorwindow.h"
#include "host/runloop.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace ozu::test
{

class X11Test : public ::testing::Test
{
protected:
	// Fixtures set themselves up in setUpWithDisplay, which runs only when there is a display.
	void SetUp () final
	{
		if (!host::EditorWindow::displayAvailable ())
		{
			// scripts/test provides a display and asks for it: there a skip would hide a fault.
			if (std::getenv ("VORN_REQUIRE_DISPLAY"))
				FAIL () << "no X display although VORN_REQUIRE_DISPLAY is set";
			GTEST_SKIP () << "no X display: set DISPLAY or run under xvfb-run (scripts/test does)";
		}
		// One connection held for the whole test keeps the server from resetting between the
		// windows a test opens and closes.
		keepServer = xcb_connect (nullptr, nullptr);
		setUpWithDisplay ();
	}
	virtual void setUpWithDisplay () {}
	void TearDown () override
	{
		if (keepServer)
			xcb_disconnect (keepServer);
	}

	// Runs the host's loop until `condition` holds; false after two seconds.
	template <typename Condition> bool runUntil (Condition condition)
	{
		return loop->runUntil (condition, 2000);
	}

	Steinberg::IPtr<host::RealTimeRunLoop> loop = Steinberg::owned (new host::RealTimeRunLoop);
	xcb_connection_t* keepServer{nullptr};
};

// The single child window the editor made inside the host's window.
inline xcb_window_t editorChild (const host::EditorWindow& window)
{
	auto children = window.childWindows ();
	return children.size () == 1 ? children.front () : 0;
}

// Input as the X server would deliver it to the editor's window. Sent events reach exactly the
// clients that selected them on that window: the editor's own connection.
void sendButton (const host::EditorWindow& window, bool press, uint8_t button, int16_t x, int16_t y,
                 uint16_t state = 0);
void sendMotion (const host::EditorWindow& window, int16_t x, int16_t y, uint16_t state);
// A left click: press and release at one place.
void click (const host::EditorWindow& window, int16_t x, int16_t y);

// The atom of `name` on the connection's server, made if need be (XCB_ATOM_NONE on failure).
xcb_atom_t atomNamed (xcb_connection_t* connection, const char* name);

} // namespace ozu::test

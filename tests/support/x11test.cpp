/*
 * Builds X button and motion events and sends them through the editor window's own connection to
 * its single child window. Every event carries a shared timestamp that only rises. The file also
 * looks up atoms by name.
 */
#include "support/x11test.h"

#include <cstdlib>
#include <cstring>

namespace ozu::test
{

namespace
{
// Shared event clock: each button event moves it 500 ms on and each motion 10 ms, so events stay
// in order across calls.
uint32_t eventTime = 1000;

void send (const host::EditorWindow& window, const void* event, uint32_t mask)
{
	// Without exactly one child there is no editor to target, and the assertion returns from the
	// helper before anything is sent.
	xcb_window_t target = editorChild (window);
	ASSERT_NE (target, 0u);
	char buffer[32];
	// xcb_send_event sends a fixed 32-byte event, so the event struct is copied into a buffer of
	// exactly that size.
	std::memcpy (buffer, event, sizeof (buffer));
	xcb_send_event (window.connection (), 0, target, mask, buffer);
	xcb_flush (window.connection ());
}
} // namespace

void sendButton (const host::EditorWindow& window, bool press, uint8_t button, int16_t x, int16_t y,
                 uint16_t state)
{
	xcb_button_press_event_t e{};
	e.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
	e.detail = button;
	e.time = eventTime += 500; // far apart: no double clicks
	e.root = 0;
	e.event = editorChild (window);
	e.event_x = x;
	e.event_y = y;
	e.state = state;
	e.same_screen = 1;
	send (window, &e, press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE);
}

void sendMotion (const host::EditorWindow& window, int16_t x, int16_t y, uint16_t state)
{
	xcb_motion_notify_event_t e{};
	e.response_type = XCB_MOTION_NOTIFY;
	e.time = eventTime += 10;
	e.event = editorChild (window);
	e.event_x = x;
	e.event_y = y;
	e.state = state;
	e.same_screen = 1;
	send (window, &e, XCB_EVENT_MASK_POINTER_MOTION);
}

void click (const host::EditorWindow& window, int16_t x, int16_t y)
{
	sendButton (window, true, 1, x, y);
	// The release carries button 1's mask in its state, since the button is still down as it is
	// released.
	sendButton (window, false, 1, x, y, XCB_BUTTON_MASK_1);
}

xcb_atom_t atomNamed (xcb_connection_t* connection, const char* name)
{
	auto* reply = xcb_intern_atom_reply (
	    connection,
	    xcb_intern_atom (connection, 0, static_cast<uint16_t> (std::strlen (name)), name), nullptr);
	// A failed request gives a null reply, which free accepts, and the caller then gets
	// XCB_ATOM_NONE.
	const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t> (XCB_ATOM_NONE);
	free (reply);
	return atom;
}

} // namespace ozu::test

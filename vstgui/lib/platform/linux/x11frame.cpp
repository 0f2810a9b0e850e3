#include "x11frame.h"

#include "../../cframe.h"
#include "../../coffscreencontext.h"
#include "../cairo/cairobitmap.h"

#include <cairo-xcb.h>
#include <xcb/xcb_aux.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace VSTGUI
{
namespace X11
{

namespace
{

constexpr uint32_t kDoubleClickTime = 250; // ms between two presses of one button

// XEmbed: the version we announce (with no flags: the host decides when the window shows) and
// the messages we act on.
constexpr uint32_t kXEmbedVersion = 1;
enum XEmbedMessage : uint32_t
{
	kXEmbedEmbeddedNotify = 0,
	kXEmbedWindowActivate = 1,
	kXEmbedWindowDeactivate = 2,
	kXEmbedFocusIn = 4,
	kXEmbedFocusOut = 5,
};

constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                XCB_EVENT_MASK_STRUCTURE_NOTIFY;

template <typename T> using Reply = std::unique_ptr<T, decltype (&free)>;

xcb_atom_t internAtom (xcb_connection_t* connection, const char* name)
{
	Reply<xcb_intern_atom_reply_t> reply (
	    xcb_intern_atom_reply (
	        connection,
	        xcb_intern_atom (connection, 0, static_cast<uint16_t> (strlen (name)), name), nullptr),
	    &free);
	return reply ? reply->atom : static_cast<xcb_atom_t> (XCB_ATOM_NONE);
}

xcb_visualtype_t* findVisual (xcb_screen_t* screen, xcb_visualid_t id)
{
	for (auto depths = xcb_screen_allowed_depths_iterator (screen); depths.rem;
	     xcb_depth_next (&depths))
	{
		for (auto v = xcb_depth_visuals_iterator (depths.data); v.rem; xcb_visualtype_next (&v))
			if (v.data->visual_id == id)
				return v.data;
	}
	return nullptr;
}

uint16_t toPixels (CCoord units, double scale)
{
	double v = std::ceil (units * scale);
	return static_cast<uint16_t> (v < 1. ? 1. : (v > 32767. ? 32767. : v));
}

} // namespace

IPlatformFrame* createFrame (IPlatformFrameCallback* frame, const CRect& size, void* parent,
                             PlatformType parentType, IPlatformFrameConfig* config)
{
	if (parentType != PlatformType::kX11EmbedWindowID)
		return nullptr;
	auto* x11Config = dynamic_cast<FrameConfig*> (config);
	if (!x11Config || !x11Config->runLoop)
		return nullptr;
	return Frame::create (frame, size, static_cast<uint32_t> (reinterpret_cast<uintptr_t> (parent)),
	                      x11Config->runLoop);
}

Frame* Frame::create (IPlatformFrameCallback* callback, const CRect& size, uint32_t parent,
                      const SharedPointer<IRunLoop>& runLoop)
{
	auto* f = new Frame (callback, size, runLoop);
	if (!f->open (parent))
	{
		f->close ();
		f->forget ();
		return nullptr;
	}
	return f;
}

Frame::Frame (IPlatformFrameCallback* cb, const CRect& r, const SharedPointer<IRunLoop>& loop)
    : callback (cb), frame (dynamic_cast<CFrame*> (cb)), runLoop (loop), size (r)
{
	if (frame)
		scaleFactor = frame->getScaleFactor ();
}

Frame::~Frame () noexcept
{
	close ();
}

bool Frame::internAtoms ()
{
	xembedAtom = internAtom (connection, "_XEMBED");
	xembedInfoAtom = internAtom (connection, "_XEMBED_INFO");
	return xembedAtom != XCB_ATOM_NONE && xembedInfoAtom != XCB_ATOM_NONE;
}

bool Frame::open (uint32_t parent)
{
	int screenIndex = 0;
	connection = xcb_connect (nullptr, &screenIndex);
	if (!connection || xcb_connection_has_error (connection))
		return false;
	xcb_screen_t* screen = xcb_aux_get_screen (connection, screenIndex);
	Reply<xcb_get_window_attributes_reply_t> attributes (
	    xcb_get_window_attributes_reply (connection, xcb_get_window_attributes (connection, parent),
	                                     nullptr),
	    &free);
	Reply<xcb_get_geometry_reply_t> geometry (
	    xcb_get_geometry_reply (connection, xcb_get_geometry (connection, parent), nullptr), &free);
	if (!screen || !attributes || !geometry)
		return false;
	visual = findVisual (screen, attributes->visual);
	if (!visual || !internAtoms ())
		return false;

	// A host reads _XEMBED_INFO as soon as it hears of the window: no other client's request is
	// served between the window's creation and its XEmbed info. Property changes are watched only
	// from then on, so what we see are the host's.
	xcb_grab_server (connection);
	window = xcb_generate_id (connection);
	const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, kEventMask};
	auto cookie = xcb_create_window_checked (
	    connection, geometry->depth, window, parent, 0, 0, toPixels (size.getWidth (), scaleFactor),
	    toPixels (size.getHeight (), scaleFactor), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
	    attributes->visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
	const uint32_t info[] = {kXEmbedVersion, 0};
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, xembedInfoAtom, xembedInfoAtom,
	                     32, 2, info);
	const uint32_t watched[] = {kEventMask | XCB_EVENT_MASK_PROPERTY_CHANGE};
	xcb_change_window_attributes (connection, window, XCB_CW_EVENT_MASK, watched);
	xcb_ungrab_server (connection);
	if (auto* error = xcb_request_check (connection, cookie))
	{
		free (error);
		window = 0;
		return false;
	}
	surface = cairo_xcb_surface_create (connection, window, visual,
	                                    toPixels (size.getWidth (), scaleFactor),
	                                    toPixels (size.getHeight (), scaleFactor));
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
		return false;
	xcb_aux_sync (connection);

	registered = runLoop->registerEventHandler (xcb_get_file_descriptor (connection), this);
	if (!registered)
		return false;
	// The host shows the window; a host that neither embeds nor maps it leaves that to us.
	selfMapTimer = runLoop->registerTimer (kSelfMapDelayMs, this);
	if (!selfMapTimer)
		mapWindow ();
	if (frame)
		frame->registerScaleFactorChangedListener (this);
	// Anything that arrived while we waited for replies is already queued.
	onEvent ();
	return true;
}

void Frame::close ()
{
	if (frame)
	{
		frame->unregisterScaleFactorChangedListener (this);
		frame = nullptr;
	}
	stopSelfMapTimer ();
	if (registered)
	{
		runLoop->unregisterEventHandler (this);
		registered = false;
	}
	backBuffer = nullptr;
	if (surface)
	{
		// cairo keeps a device per connection pointer; a later connection at the same address
		// must not find this one's state.
		cairo_device_t* device = cairo_device_reference (cairo_surface_get_device (surface));
		cairo_surface_finish (surface);
		cairo_surface_destroy (surface);
		surface = nullptr;
		if (device)
		{
			cairo_device_finish (device);
			cairo_device_destroy (device);
		}
	}
	if (connection)
	{
		if (window)
			xcb_destroy_window (connection, window);
		// The window is gone on the server before the host hears that we are.
		xcb_aux_sync (connection);
		xcb_disconnect (connection);
		connection = nullptr;
		window = 0;
	}
}

bool Frame::getSize (CRect& outSize) const
{
	outSize = size;
	return true;
}

bool Frame::setSize (const CRect& newSize)
{
	size = newSize;
	resizeWindow ();
	return true;
}

void Frame::onScaleFactorChanged (CFrame*, double newScaleFactor)
{
	if (!(newScaleFactor > 0.) || newScaleFactor == scaleFactor)
		return;
	scaleFactor = newScaleFactor;
	resizeWindow ();
}

void Frame::resizeWindow ()
{
	if (!connection)
		return;
	backBuffer = nullptr;
	const uint32_t values[] = {toPixels (size.getWidth (), scaleFactor),
	                           toPixels (size.getHeight (), scaleFactor)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
	                      values);
	cairo_xcb_surface_set_size (surface, static_cast<int> (values[0]),
	                            static_cast<int> (values[1]));
	xcb_clear_area (connection, 1, window, 0, 0, static_cast<uint16_t> (values[0]),
	                static_cast<uint16_t> (values[1]));
	xcb_flush (connection);
}

bool Frame::invalidRect (const CRect& rect)
{
	if (!connection)
		return false;
	// The server answers with Expose events, which arrive through the run loop and repaint.
	CRect r (rect);
	r.bound (CRect (0, 0, size.getWidth (), size.getHeight ()));
	if (r.isEmpty ())
		return true;
	const double x0 = std::floor (r.left * scaleFactor);
	const double y0 = std::floor (r.top * scaleFactor);
	const double x1 = std::ceil (r.right * scaleFactor);
	const double y1 = std::ceil (r.bottom * scaleFactor);
	xcb_clear_area (connection, 1, window, static_cast<int16_t> (x0), static_cast<int16_t> (y0),
	                static_cast<uint16_t> (x1 - x0), static_cast<uint16_t> (y1 - y0));
	xcb_flush (connection);
	return true;
}

void Frame::mapWindow ()
{
	if (!connection)
		return;
	xcb_map_window (connection, window);
	xcb_flush (connection);
}

void Frame::stopSelfMapTimer ()
{
	if (!selfMapTimer)
		return;
	runLoop->unregisterTimer (this);
	selfMapTimer = false;
}

void Frame::onTimer ()
{
	// The timer goes once the window is mapped: not from inside its own callback, which not
	// every host's run loop allows.
	if (!selfMapped)
	{
		selfMapped = true;
		mapWindow ();
	}
}

void Frame::onEvent ()
{
	// Keep a reference: an event may lead the host to close the frame while we handle it.
	SharedPointer<Frame> self (this);
	while (connection)
	{
		xcb_generic_event_t* event = xcb_poll_for_event (connection);
		if (!event)
			break;
		handleEvent (*event);
		free (event);
	}
	// A broken connection stays readable for ever: stop watching it.
	if (connection && registered && xcb_connection_has_error (connection))
	{
		runLoop->unregisterEventHandler (this);
		registered = false;
	}
}

void Frame::handleEvent (const xcb_generic_event_t& event)
{
	switch (event.response_type & 0x7f)
	{
	case XCB_EXPOSE:
	{
		const auto& e = reinterpret_cast<const xcb_expose_event_t&> (event);
		CRect r (e.x, e.y, e.x + e.width, e.y + e.height);
		if (hasPendingExpose)
			pendingExpose.unite (r);
		else
			pendingExpose = r;
		hasPendingExpose = true;
		if (e.count == 0)
		{
			hasPendingExpose = false;
			paint (pendingExpose);
		}
		break;
	}
	case XCB_BUTTON_PRESS:
		handleButton (reinterpret_cast<const xcb_button_press_event_t&> (event), true);
		break;
	case XCB_BUTTON_RELEASE:
		handleButton (reinterpret_cast<const xcb_button_press_event_t&> (event), false);
		break;
	case XCB_MOTION_NOTIFY:
		handleMotion (reinterpret_cast<const xcb_motion_notify_event_t&> (event));
		break;
	case XCB_MAP_NOTIFY:
		stopSelfMapTimer ();
		break;
	case XCB_CLIENT_MESSAGE:
	{
		const auto& e = reinterpret_cast<const xcb_client_message_event_t&> (event);
		if (e.type == xembedAtom && e.format == 32)
			handleXEmbedMessage (e);
		break;
	}
	case XCB_PROPERTY_NOTIFY:
		handlePropertyChange (reinterpret_cast<const xcb_property_notify_event_t&> (event));
		break;
	default:
		break;
	}
}

void Frame::handleXEmbedMessage (const xcb_client_message_event_t& event)
{
	switch (event.data.data32[1])
	{
	case kXEmbedEmbeddedNotify:
		embedder = event.data.data32[3];
		mapWindow ();
		break;
	case kXEmbedWindowActivate:
	case kXEmbedWindowDeactivate:
		callback->platformOnWindowActivate (event.data.data32[1] == kXEmbedWindowActivate);
		break;
	case kXEmbedFocusIn:
	case kXEmbedFocusOut:
		callback->platformOnActivate (event.data.data32[1] == kXEmbedFocusIn);
		break;
	default:
		break;
	}
}

void Frame::handlePropertyChange (const xcb_property_notify_event_t& event)
{
	// Hosts that do not send XEmbed messages may rewrite _XEMBED_INFO to show the window.
	if (event.atom == xembedInfoAtom && event.state == XCB_PROPERTY_NEW_VALUE)
		mapWindow ();
}

CPoint Frame::toViewUnits (int16_t x, int16_t y) const
{
	return CPoint (x / scaleFactor, y / scaleFactor);
}

int32_t Frame::buttonStateOf (uint16_t state) const
{
	int32_t buttons = 0;
	if (state & XCB_MOD_MASK_SHIFT)
		buttons |= kShift;
	if (state & XCB_MOD_MASK_CONTROL)
		buttons |= kControl;
	if (state & XCB_MOD_MASK_1)
		buttons |= kAlt;
	if (state & XCB_BUTTON_MASK_1)
		buttons |= kLButton;
	if (state & XCB_BUTTON_MASK_2)
		buttons |= kMButton;
	if (state & XCB_BUTTON_MASK_3)
		buttons |= kRButton;
	return buttons;
}

void Frame::handleButton (const xcb_button_press_event_t& event, bool press)
{
	CPoint where = toViewUnits (event.event_x, event.event_y);
	// The state of a button event is the one before it: keep only the modifiers.
	int32_t modifiers = buttonStateOf (event.state) & (kShift | kControl | kAlt);
	switch (event.detail)
	{
	case 4: // wheel up / down, left / right
	case 5:
	case 6:
	case 7:
	{
		if (!press)
			return;
		const auto axis = event.detail < 6 ? kMouseWheelAxisY : kMouseWheelAxisX;
		const float distance = (event.detail == 4 || event.detail == 6) ? 1.f : -1.f;
		callback->platformOnMouseWheel (where, axis, distance, CButtonState (modifiers));
		return;
	}
	default:
		break;
	}
	int32_t button = event.detail == 1   ? kLButton
	                 : event.detail == 2 ? kMButton
	                 : event.detail == 3 ? kRButton
	                                     : 0;
	if (button == 0)
		return;
	if (press)
	{
		if (event.detail == lastPressButton && event.time - lastPressTime <= kDoubleClickTime)
			modifiers |= kDoubleClick;
		lastPressButton = event.detail;
		lastPressTime = event.time;
		callback->platformOnMouseDown (where, CButtonState (button | modifiers));
	}
	else
	{
		callback->platformOnMouseUp (where, CButtonState (button | modifiers));
	}
}

void Frame::handleMotion (const xcb_motion_notify_event_t& event)
{
	CPoint where = toViewUnits (event.event_x, event.event_y);
	callback->platformOnMouseMoved (where, CButtonState (buttonStateOf (event.state)));
}

void Frame::paint (const CRect& pixelRect)
{
	if (!surface)
		return;
	if (!backBuffer)
	{
		backBuffer =
		    COffscreenContext::create (CPoint (size.getWidth (), size.getHeight ()), scaleFactor);
		if (!backBuffer)
			return;
	}
	// Redraw the views under the exposed pixels, in view units.
	CRect dirty (
	    std::floor (pixelRect.left / scaleFactor), std::floor (pixelRect.top / scaleFactor),
	    std::ceil (pixelRect.right / scaleFactor), std::ceil (pixelRect.bottom / scaleFactor));
	dirty.bound (CRect (0, 0, size.getWidth (), size.getHeight ()));
	backBuffer->beginDraw ();
	backBuffer->saveGlobalState ();
	backBuffer->setClipRect (dirty);
	backBuffer->clearRect (dirty);
	callback->platformDrawRect (backBuffer, dirty);
	backBuffer->restoreGlobalState ();
	backBuffer->endDraw ();

	auto* bitmap = backBuffer->getBitmap ();
	auto* image =
	    bitmap ? dynamic_cast<Cairo::Bitmap*> (bitmap->getPlatformBitmap ().get ()) : nullptr;
	if (!image)
		return;
	cairo_surface_flush (image->getSurface ());
	cairo_t* cr = cairo_create (surface);
	cairo_rectangle (cr, pixelRect.left, pixelRect.top, pixelRect.getWidth (),
	                 pixelRect.getHeight ());
	cairo_clip (cr);
	// Transparent parts of the editor show black, as the window has no background of its own.
	cairo_set_source_rgb (cr, 0., 0., 0.);
	cairo_paint (cr);
	// Only the exposed part of the back buffer: cairo would send the whole of a source image to the
	// server, however little of it the clip lets through.
	CRect exposed (pixelRect);
	exposed.bound (CRect (0, 0, cairo_image_surface_get_width (image->getSurface ()),
	                      cairo_image_surface_get_height (image->getSurface ())));
	if (!exposed.isEmpty ())
	{
		cairo_surface_t* part =
		    cairo_surface_create_for_rectangle (image->getSurface (), exposed.left, exposed.top,
		                                        exposed.getWidth (), exposed.getHeight ());
		cairo_set_source_surface (cr, part, exposed.left, exposed.top);
		cairo_paint (cr);
		cairo_surface_destroy (part);
	}
	cairo_destroy (cr);
	cairo_surface_flush (surface);
	// One round trip: when this handler returns, the pixels are on the server.
	xcb_aux_sync (connection);
}

} // namespace X11
} // namespace VSTGUI

// A frame's window on X11: a child window of the host's window, drawn with cairo, fed by the
// X connection's events through the host's run loop. The window is an XEmbed client: hosts that
// speak XEmbed map it, and so do hosts that only reparent and map; it maps itself on
// XEMBED_EMBEDDED_NOTIFY, when the host changes its _XEMBED_INFO, or after a short wait when no
// host has done anything with it.
#pragma once

#include "../../iscalefactorchangedlistener.h"
#include "../iplatformframe.h"
#include "x11platform.h"

#include <cairo.h>
#include <xcb/xcb.h>

namespace VSTGUI
{

class CFrame;
class COffscreenContext;

namespace X11
{

class Frame : public IPlatformFrame,
              public IEventHandler,
              public ITimerHandler,
              public IScaleFactorChangedListener
{
public:
	// Null when the display cannot be opened or the parent window does not exist.
	static Frame* create (IPlatformFrameCallback* callback, const CRect& size, uint32_t parent,
	                      const SharedPointer<IRunLoop>& runLoop);
	~Frame () noexcept override;

	// IPlatformFrame
	bool getSize (CRect& size) const override;
	bool setSize (const CRect& newSize) override;
	bool invalidRect (const CRect& rect) override;
	void close () override;

	// IEventHandler: the X connection has data.
	void onEvent () override;
	// ITimerHandler: the wait for the host to show the window is over.
	void onTimer () override;

	// IScaleFactorChangedListener: the window keeps its size in view units.
	void onScaleFactorChanged (CFrame* frame, double newScaleFactor) override;

	xcb_window_t getWindow () const { return window; }
	// The window that embedded ours through XEmbed, or 0.
	xcb_window_t getEmbedder () const { return embedder; }

	// How long a window that no host has shown waits before it maps itself.
	static constexpr uint64_t kSelfMapDelayMs = 100;

private:
	Frame (IPlatformFrameCallback* callback, const CRect& size,
	       const SharedPointer<IRunLoop>& loop);
	bool open (uint32_t parent);
	bool internAtoms ();
	void handleEvent (const xcb_generic_event_t& event);
	void handleXEmbedMessage (const xcb_client_message_event_t& event);
	void handlePropertyChange (const xcb_property_notify_event_t& event);
	void mapWindow ();
	void stopSelfMapTimer ();
	void handleButton (const xcb_button_press_event_t& event, bool press);
	void handleMotion (const xcb_motion_notify_event_t& event);
	void paint (const CRect& pixelRect);
	void resizeWindow ();
	CPoint toViewUnits (int16_t x, int16_t y) const;
	int32_t buttonStateOf (uint16_t state) const;

	IPlatformFrameCallback* callback;
	CFrame* frame; // the callback as a CFrame, for its scale factor
	SharedPointer<IRunLoop> runLoop;
	CRect size;
	double scaleFactor{1.};

	xcb_connection_t* connection{nullptr};
	xcb_window_t window{0};
	xcb_visualtype_t* visual{nullptr};
	xcb_atom_t xembedAtom{XCB_ATOM_NONE};
	xcb_atom_t xembedInfoAtom{XCB_ATOM_NONE};
	xcb_window_t embedder{0};
	cairo_surface_t* surface{nullptr};
	SharedPointer<COffscreenContext> backBuffer;

	CRect pendingExpose;
	bool hasPendingExpose{false};
	uint32_t lastPressTime{0};
	uint8_t lastPressButton{0};
	bool registered{false};
	bool selfMapTimer{false};
	bool selfMapped{false};
};

} // namespace X11
} // namespace VSTGUI

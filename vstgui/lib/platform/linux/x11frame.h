// A frame's window on X11: a child window of the host's window, drawn with cairo, fed by the
// X connection's events through the host's run loop.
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

class Frame : public IPlatformFrame, public IEventHandler, public IScaleFactorChangedListener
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

	// IScaleFactorChangedListener: the window keeps its size in view units.
	void onScaleFactorChanged (CFrame* frame, double newScaleFactor) override;

	xcb_window_t getWindow () const { return window; }

private:
	Frame (IPlatformFrameCallback* callback, const CRect& size,
	       const SharedPointer<IRunLoop>& loop);
	bool open (uint32_t parent);
	void handleEvent (const xcb_generic_event_t& event);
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
	cairo_surface_t* surface{nullptr};
	SharedPointer<COffscreenContext> backBuffer;

	CRect pendingExpose;
	bool hasPendingExpose{false};
	uint32_t lastPressTime{0};
	uint8_t lastPressButton{0};
	bool registered{false};
};

} // namespace X11
} // namespace VSTGUI

// The window side of a frame, supplied by the windowing layer.
#pragma once

#include "../cbuttonstate.h"
#include "../crect.h"
#include "../vstguifwd.h"

namespace VSTGUI
{

class IPlatformFrameCallback
{
public:
	virtual ~IPlatformFrameCallback () noexcept = default;
	virtual void platformDrawRect (CDrawContext* context, const CRect& rect) = 0;
	virtual CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons) = 0;
	virtual CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons) = 0;
	virtual CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons) = 0;
	virtual bool platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis,
	                                   const float& distance, const CButtonState& buttons) = 0;
	virtual void platformScaleFactorChanged (double newScaleFactor) = 0;
	// The frame gained (true) or lost the keyboard focus.
	virtual void platformOnActivate (bool state) = 0;
	// The window holding the frame became the active window (true) or stopped being it.
	virtual void platformOnWindowActivate (bool state) = 0;
};

class IPlatformFrameConfig
{
public:
	virtual ~IPlatformFrameConfig () noexcept = default;
};

class IPlatformFrame : public AtomicReferenceCounted
{
public:
	virtual bool getSize (CRect& size) const = 0;
	virtual bool setSize (const CRect& newSize) = 0;
	virtual bool invalidRect (const CRect& rect) = 0;
	virtual void close () = 0;
};

// Creates the platform frame for CFrame::open; null means the frame runs without a window.
using PlatformFrameFactory = IPlatformFrame* (*)(IPlatformFrameCallback* frame, const CRect& size,
                                                 void* parent, PlatformType parentType,
                                                 IPlatformFrameConfig* config);
void setPlatformFrameFactory (PlatformFrameFactory factory);
PlatformFrameFactory getPlatformFrameFactory ();

} // namespace VSTGUI

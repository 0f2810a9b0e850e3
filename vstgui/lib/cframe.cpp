/*
 * Implements the root container that links a view tree to a platform window and to an editor. open
 * asks a globally registered factory for the platform frame, marks the frame attached and attaches
 * each child; close and the destructor remove every view and release that platform frame. The
 * platform calls back through the IPlatformFrameCallback methods, which hand drawing and mouse
 * input to the container's own handlers. Zoom and platform scale multiply into one factor sent to
 * registered listeners, and idle runs onIdle for registered views before redrawing dirty ones.
 */
#include "cframe.h"

#include "cdrawcontext.h"
#include <algorithm>

namespace VSTGUI
{

// Shared by all frames, since it is a static member.
int32_t CFrame::kDefaultKnobMode = 0; // circular

namespace
{
// Stays null until setPlatformFrameFactory is called; open then creates no platform frame.
PlatformFrameFactory gPlatformFrameFactory = nullptr;
}

void setPlatformFrameFactory (PlatformFrameFactory factory)
{
	gPlatformFrameFactory = factory;
}
PlatformFrameFactory getPlatformFrameFactory ()
{
	return gPlatformFrameFactory;
}

CFrame::CFrame (const CRect& size, VSTGUIEditorInterface* pEditor)
    : CViewContainer (size), editor (pEditor)
{
	// The frame is its own parent frame, so views walking up the tree stop at it.
	setParentFrame (this);
}

CFrame::~CFrame () noexcept
{
	removeAll (true);
	if (platformFrame)
	{
		platformFrame->close ();
		platformFrame->forget ();
	}
}

bool CFrame::open (void* pSystemWindow, PlatformType systemWindowType, IPlatformFrameConfig* config)
{
	// A second open while already attached fails without changes.
	if (isAttached ())
		return false;
	// A missing window or factory skips the platform frame and still attaches; a factory that
	// returns null fails before anything is attached.
	if (pSystemWindow && gPlatformFrameFactory)
	{
		platformFrame =
		    gPlatformFrameFactory (this, getViewSize (), pSystemWindow, systemWindowType, config);
		if (!platformFrame)
			return false;
	}
	setViewFlag (kIsAttached, true);
	setParentFrame (this);
	for (auto& child : getChildren ())
		child->attached (this);
	invalid ();
	return true;
}

void CFrame::close ()
{
	removeAll (true);
	if (platformFrame)
	{
		platformFrame->close ();
		platformFrame->forget ();
		platformFrame = nullptr;
	}
	setViewFlag (kIsAttached, false);
	forget ();
}

bool CFrame::removed (CView* parent)
{
	bool result = CViewContainer::removed (parent);
	// The base removal may change the parent frame; setting it back keeps the frame its own
	// parent.
	setParentFrame (this);
	return result;
}

void CFrame::idle ()
{
	// Iterates a copy so onIdle may add or remove idle views; the find check skips views removed
	// earlier in the pass, and views added wait for the next idle.
	auto views = idleViews;
	for (auto& view : views)
	{
		if (std::find (idleViews.begin (), idleViews.end (), view) != idleViews.end ())
			view->onIdle ();
	}
	// When dirty views are redrawn at once on the main thread, there is nothing left to invalidate
	// here.
	if (CView::kDirtyCallAlwaysOnMainThread)
		return;
	invalidateDirtyViews ();
}

bool CFrame::setZoom (double zoomFactor)
{
	// !(zoomFactor > 0.) rejects zero, negatives and NaN; an unchanged zoom returns true without
	// telling listeners.
	if (!(zoomFactor > 0.))
		return false;
	if (zoomFactor == zoom)
		return true;
	zoom = zoomFactor;
	notifyScaleFactorChanged ();
	invalid ();
	return true;
}

void CFrame::platformScaleFactorChanged (double newScaleFactor)
{
	// Same rules as setZoom, but a rejected or unchanged value returns silently.
	if (!(newScaleFactor > 0.) || newScaleFactor == platformScaleFactor)
		return;
	platformScaleFactor = newScaleFactor;
	notifyScaleFactorChanged ();
	invalid ();
}

void CFrame::notifyScaleFactorChanged ()
{
	// Computed once for all listeners: a platform scale of 2 and a zoom of 1.5 give 3.
	double factor = getScaleFactor ();
	// Listeners may unregister themselves or others while being told.
	auto listeners = scaleFactorListeners;
	for (auto& listener : listeners)
	{
		// Skips a listener that an earlier listener unregistered during this same notification.
		if (std::find (scaleFactorListeners.begin (), scaleFactorListeners.end (), listener) !=
		    scaleFactorListeners.end ())
			listener->onScaleFactorChanged (this, factor);
	}
}

void CFrame::registerScaleFactorChangedListener (IScaleFactorChangedListener* listener)
{
	// Null and duplicate listeners are ignored, so each registered listener is told once per
	// change.
	if (!listener || std::find (scaleFactorListeners.begin (), scaleFactorListeners.end (),
	                            listener) != scaleFactorListeners.end ())
		return;
	scaleFactorListeners.push_back (listener);
}

void CFrame::unregisterScaleFactorChangedListener (IScaleFactorChangedListener* listener)
{
	// Removes every copy of the listener; an unknown listener changes nothing.
	scaleFactorListeners.erase (
	    std::remove (scaleFactorListeners.begin (), scaleFactorListeners.end (), listener),
	    scaleFactorListeners.end ());
}

bool CFrame::setSize (CCoord width, CCoord height)
{
	// An unchanged size returns false with nothing done, the same result as a refusal by the
	// editor.
	if (width == getWidth () && height == getHeight ())
		return false;
	CRect newSize (getViewSize ());
	newSize.setWidth (width);
	newSize.setHeight (height);
	// The editor can veto: when beforeSizeChange returns false, neither the platform frame nor the
	// view size changes.
	if (editor && !editor->beforeSizeChange (newSize, getViewSize ()))
		return false;
	// The platform window is resized before the view size, so the views follow the window.
	if (platformFrame)
		platformFrame->setSize (newSize);
	CViewContainer::setViewSize (newSize, true);
	return true;
}

// Prefers the platform frame's answer; without one the view size is reported and the call
// succeeds.
bool CFrame::getSize (CRect& outSize) const
{
	if (platformFrame)
		return platformFrame->getSize (outSize);
	outSize = getViewSize ();
	return true;
}

// Unlike setSize, this asks no editor and resizes no platform frame; it only resizes the
// container.
void CFrame::setViewSize (const CRect& rect, bool doInvalid)
{
	CViewContainer::setViewSize (rect, doInvalid);
}

void CFrame::beginEdit (int32_t index)
{
	if (editor)
		editor->beginEdit (index);
}

void CFrame::endEdit (int32_t index)
{
	if (editor)
		editor->endEdit (index);
}

void CFrame::invalidRect (const CRect& rect)
{
	// Without a platform frame invalidation is dropped, so a frame opened without a window gets no
	// redraw requests.
	if (!platformFrame)
		return;
	// The rectangle is trimmed with bound against the frame's view size, and an empty result is
	// not sent.
	CRect r (rect);
	r.bound (getViewSize ());
	if (!r.isEmpty ())
		platformFrame->invalidRect (r);
}

void CFrame::addIdleView (CView* view)
{
	// A view already in the list is not added again, so it gets one onIdle per idle pass.
	if (std::find (idleViews.begin (), idleViews.end (), view) == idleViews.end ())
		idleViews.push_back (view);
}

void CFrame::removeIdleView (CView* view)
{
	idleViews.erase (std::remove (idleViews.begin (), idleViews.end (), view), idleViews.end ());
}

void CFrame::platformDrawRect (CDrawContext* context, const CRect& rect)
{
	if (!context)
		return;
	// Saving and restoring around drawRect keeps state changed by views from leaking into the next
	// draw on the same context.
	context->saveGlobalState ();
	drawRect (context, rect);
	context->restoreGlobalState ();
}

// The platform mouse and wheel callbacks pass their arguments straight to the container's
// handlers.
CMouseEventResult CFrame::platformOnMouseDown (CPoint& where, const CButtonState& buttons)
{
	return onMouseDown (where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved (CPoint& where, const CButtonState& buttons)
{
	return onMouseMoved (where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp (CPoint& where, const CButtonState& buttons)
{
	return onMouseUp (where, buttons);
}

bool CFrame::platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis,
                                   const float& distance, const CButtonState& buttons)
{
	return onWheel (where, axis, distance, buttons);
}

} // namespace VSTGUI

/*
 * Keeps an ordered list of child views and passes view operations down the tree. Each child's
 * rectangle is in this container's local coordinates. Incoming points and rectangles are therefore
 * shifted by the container's top-left on the way down, and outgoing invalid rectangles are shifted
 * back on the way up. attached and removed cascade to the children. Drawing clips, paints the
 * background and then each child in list order. A mouse-down captures one child in mouseDownView,
 * and that child receives the moves and the mouse-up until capture ends.
 */
#include "cviewcontainer.h"

#include "cbitmap.h"
#include "cdrawcontext.h"
#include <algorithm>

namespace VSTGUI
{

CViewContainer::CViewContainer (const CRect& size) : CView (size) {}

// The copy is built detached, so addView only stores each child copy; copies that are not views
// are skipped.
CViewContainer::CViewContainer (const CViewContainer& v)
    : CView (v), backgroundColor (v.backgroundColor),
      backgroundColorDrawStyle (v.backgroundColorDrawStyle), backgroundOffset (v.backgroundOffset),
      transform (v.transform), autosizingEnabled (v.autosizingEnabled)
{
	for (auto& child : v.children)
	{
		if (auto copy = dynamic_cast<CView*> (child->newCopy ()))
			addView (copy);
	}
}

CViewContainer::~CViewContainer () noexcept
{
	removeAll (true);
}

bool CViewContainer::addView (CView* pView, CView* pBefore)
{
	// Only direct children count as duplicates; a view already inside a nested container is not
	// caught here.
	if (!pView || isChild (pView))
		return false;
	auto pos = std::find (children.begin (), children.end (), pBefore);
	children.insert (pos, pView);
	if (isAttached ())
	{
		pView->attached (this);
		pView->invalid ();
	}
	return true;
}

bool CViewContainer::addView (CView* pView, const CRect& mouseableArea, bool mouseEnabled)
{
	if (!addView (pView))
		return false;
	pView->setMouseEnabled (mouseEnabled);
	pView->setMouseableArea (mouseableArea);
	return true;
}

bool CViewContainer::removeView (CView* pView, bool withForget)
{
	auto it = std::find (children.begin (), children.end (), pView);
	if (it == children.end ())
		return false;
	// Drops capture so later mouse events cannot reach the removed child.
	if (mouseDownView == pView)
		mouseDownView = nullptr;
	// Invalidated before unlinking, because invalid needs the child's parent link to reach the
	// frame.
	pView->invalid ();
	children.erase (it);
	if (pView->isAttached ())
		pView->removed (this);
	if (withForget)
		pView->forget ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	// Children are unlinked from the back, topmost first, and are not invalidated.
	mouseDownView = nullptr;
	while (!children.empty ())
	{
		CView* view = children.back ();
		children.pop_back ();
		if (view->isAttached ())
			view->removed (this);
		if (withForget)
			view->forget ();
	}
	return true;
}

bool CViewContainer::changeViewZOrder (CView* view, uint32_t newIndex)
{
	auto it = std::find (children.begin (), children.end (), view);
	// newIndex is checked against the size before erasing, so it stays valid afterwards. For
	// example, with [A,B,C], moving A to 2 erases it to give [B,C], then inserts at 2 to give
	// [B,C,A].
	if (it == children.end () || newIndex >= children.size ())
		return false;
	children.erase (it);
	children.insert (children.begin () + newIndex, view);
	invalid ();
	return true;
}

CView* CViewContainer::getView (uint32_t index) const
{
	return index < children.size () ? children[index] : nullptr;
}

bool CViewContainer::isChild (CView* pView) const
{
	return isChild (pView, false);
}

bool CViewContainer::isChild (CView* pView, bool deep) const
{
	for (auto& child : children)
	{
		if (child == pView)
			return true;
		if (deep)
		{
			if (auto container = child->asViewContainer ())
			{
				if (container->isChild (pView, true))
					return true;
			}
		}
	}
	return false;
}

CView* CViewContainer::getViewAt (const CPoint& where, bool deep) const
{
	CPoint local (where);
	local.offsetInverse (getViewSize ().getTopLeft ());
	// Walks topmost first and ignores mouseableArea and the mouse-enabled flag; a nested container
	// with no visible child under the point is returned itself.
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* child = *it;
		if (!child->isVisible () || !child->getViewSize ().pointInside (local))
			continue;
		if (deep)
		{
			if (auto container = child->asViewContainer ())
			{
				if (auto inner = container->getViewAt (local, true))
					return inner;
			}
		}
		return child;
	}
	return nullptr;
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	if (color == backgroundColor)
		return;
	backgroundColor = color;
	setDirty ();
}

void CViewContainer::setBackgroundColorDrawStyle (CDrawStyle style)
{
	if (style == backgroundColorDrawStyle)
		return;
	backgroundColorDrawStyle = style;
	setDirty ();
}

void CViewContainer::draw (CDrawContext* pContext)
{
	drawRect (pContext, getViewSize ());
}

void CViewContainer::drawRect (CDrawContext* pContext, const CRect& updateRect)
{
	// updateRect arrives in the parent's coordinates; local is the same area in this container's
	// coordinates.
	CRect local (updateRect);
	local.offsetInverse (getViewSize ().getTopLeft ());

	CDrawContext::Transform translation (
	    *pContext,
	    CGraphicsTransform ().translate (getViewSize ().left, getViewSize ().top) * transform);

	CRect oldClip;
	pContext->getClipRect (oldClip);
	// The clip is narrowed to the update area, the existing clip and the container's own bounds,
	// so neither the background nor the children paint outside it.
	CRect clip (local);
	clip.bound (oldClip);
	clip.bound (CRect (0, 0, getWidth (), getHeight ()));
	pContext->setClipRect (clip);

	drawBackgroundRect (pContext, clip);
	for (auto& child : children)
		drawChild (pContext, child, clip);

	pContext->setClipRect (oldClip);
	CView::setDirty (false);
}

void CViewContainer::drawChild (CDrawContext* pContext, CView* child, const CRect& updateRect)
{
	// Skips hidden or untouched children before any state is saved.
	if (!child->isVisible () || !child->checkUpdate (updateRect))
		return;
	CRect childClip (child->getViewSize ());
	childClip.bound (updateRect);
	if (childClip.isEmpty ())
		return;
	pContext->saveGlobalState ();
	// Alpha compounds down the tree: a context alpha of 0.5 and a child alpha of 0.5 draw the
	// child at 0.25. The state is restored afterwards so siblings are unaffected.
	pContext->setGlobalAlpha (pContext->getGlobalAlpha () * child->getAlphaValue ());
	pContext->setClipRect (childClip);
	child->drawRect (pContext, childClip);
	pContext->restoreGlobalState ();
}

void CViewContainer::drawBackgroundRect (CDrawContext* pContext, const CRect& /*updateRect*/)
{
	CRect r (0, 0, getWidth (), getHeight ());
	// A background bitmap takes precedence over the color. updateRect is unused; the whole local
	// bounds are painted, limited by the clip set in drawRect.
	if (auto bitmap = getDrawBackground ())
	{
		bitmap->draw (pContext, r, backgroundOffset);
		return;
	}
	if (getTransparency () || backgroundColor.alpha == 0)
		return;
	pContext->setDrawMode (kAliasing);
	pContext->setLineStyle (kLineSolid);
	pContext->setLineWidth (1);
	pContext->setFillColor (backgroundColor);
	pContext->setFrameColor (backgroundColor);
	pContext->drawRect (r, backgroundColorDrawStyle);
}

void CViewContainer::setViewSize (const CRect& rect, bool doInvalid)
{
	if (rect == getViewSize ())
		return;
	CRect oldSize (getViewSize ());
	CView::setViewSize (rect, doInvalid);
	setMouseableArea (rect);
	if (!autosizingEnabled)
		return;
	CCoord widthDelta = rect.getWidth () - oldSize.getWidth ();
	CCoord heightDelta = rect.getHeight () - oldSize.getHeight ();
	if (widthDelta == 0 && heightDelta == 0)
		return;
	for (auto& child : children)
	{
		int32_t flags = child->getAutosizeFlags ();
		CRect size (child->getViewSize ());
		CRect mouseSize (child->getMouseableArea ());
		// Example: the width grows from 100 to 150, so widthDelta is 50. A child with only
		// kAutosizeRight keeps its width and moves right by 50. With kAutosizeLeft as well, its
		// right edge moves by 50 and it stretches. Without kAutosizeRight it stays in place.
		if (flags & kAutosizeRight)
		{
			size.right += widthDelta;
			mouseSize.right += widthDelta;
			if (!(flags & kAutosizeLeft))
			{
				size.left += widthDelta;
				mouseSize.left += widthDelta;
			}
		}
		if (flags & kAutosizeBottom)
		{
			size.bottom += heightDelta;
			mouseSize.bottom += heightDelta;
			if (!(flags & kAutosizeTop))
			{
				size.top += heightDelta;
				mouseSize.top += heightDelta;
			}
		}
		// The mouse area is set after setViewSize because a child container's setViewSize resets
		// its own mouse area to the new frame.
		if (size != child->getViewSize ())
		{
			child->setViewSize (size, doInvalid);
			child->setMouseableArea (mouseSize);
		}
	}
}

void CViewContainer::invalidRect (const CRect& rect)
{
	if (!isAttached () || !getParentView ())
		return;
	// rect is in local coordinates; it is shifted by the origin into the parent's and clipped to
	// this frame. For example, local (0,0,500,500) in a container at (10,10,110,60) becomes
	// (10,10,110,60).
	CRect r (rect);
	r.offset (getViewSize ().left, getViewSize ().top);
	r.bound (getViewSize ());
	if (!r.isEmpty ())
		getParentView ()->invalidRect (r);
}

void CViewContainer::setDirty (bool val)
{
	if (kDirtyCallAlwaysOnMainThread)
	{
		// In immediate mode the container's whole frame is invalidated in its parent and no dirty
		// mark is kept.
		if (val && isAttached () && getParentView ())
			getParentView ()->invalidRect (getViewSize ());
		CView::setDirty (false);
		return;
	}
	CView::setDirty (val);
}

bool CViewContainer::isDirty () const
{
	if (CView::isDirty ())
		return true;
	for (auto& child : children)
	{
		if (child->isVisible () && child->isDirty ())
			return true;
	}
	return false;
}

bool CViewContainer::invalidateDirtyViews ()
{
	// Returns true in every case; a hidden container skips its whole subtree.
	if (!isVisible ())
		return true;
	if (CView::isDirty ())
	{
		invalid ();
		// The whole container is redrawn: its children need no marks of their own.
		for (auto& child : children)
		{
			if (auto container = child->asViewContainer ())
				container->invalidateDirtyViews ();
			else if (child->isDirty ())
				child->setDirty (false);
		}
		return true;
	}
	// Otherwise only dirty, visible leaves are invalidated, each over its own frame, and nested
	// containers repeat the check.
	for (auto& child : children)
	{
		if (auto container = child->asViewContainer ())
			container->invalidateDirtyViews ();
		else if (child->isDirty () && child->isVisible ())
			child->invalid ();
	}
	return true;
}

bool CViewContainer::attached (CView* parent)
{
	if (!CView::attached (parent))
		return false;
	for (auto& child : children)
		child->attached (this);
	return true;
}

bool CViewContainer::removed (CView* parent)
{
	if (!isAttached ())
		return false;
	mouseDownView = nullptr;
	for (auto& child : children)
		child->removed (this);
	return CView::removed (parent);
}

void CViewContainer::setMouseDownView (CView* view)
{
	mouseDownView = view;
}

CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	CPoint local (where);
	local.offsetInverse (getViewSize ().getTopLeft ());
	// Iterates a copy because a handler may add or remove children; isChild then skips views
	// removed in the meantime.
	auto copy = children;
	for (auto it = copy.rbegin (); it != copy.rend (); ++it)
	{
		CView* child = *it;
		if (!isChild (child) || !child->isVisible () || !child->getMouseEnabled () ||
		    !child->hitTest (local, buttons))
			continue;
		// Each child gets a fresh copy of the local point, since a handler may change it.
		CPoint childPoint (local);
		// The child may remove itself while handling the event.
		SharedPointer<CView> keep (child);
		auto result = child->onMouseDown (childPoint, buttons);
		if (result == kMouseEventNotImplemented || result == kMouseEventNotHandled)
			continue;
		// Only kMouseEventHandled captures, and only if the child still belongs to the container;
		// other results return without capture.
		if (result == kMouseEventHandled && isChild (child))
			mouseDownView = child;
		return result;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	CView* view = mouseDownView;
	// Capture ends before the call, and remember/forget keep the view alive even if it is removed
	// while handling the event.
	mouseDownView = nullptr;
	CPoint local (where);
	local.offsetInverse (getViewSize ().getTopLeft ());
	view->remember ();
	auto result = view->onMouseUp (local, buttons);
	view->forget ();
	return result == kMouseEventNotImplemented ? kMouseEventHandled : result;
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	CPoint local (where);
	local.offsetInverse (getViewSize ().getTopLeft ());
	if (!mouseDownView)
	{
		// Hovering without a pressed button: the topmost view under the mouse hears of it.
		if (buttons.getButtonState ())
			return kMouseEventNotHandled;
		// Only the topmost hit child hears the move, and its result is returned whatever it is.
		auto copy = children;
		for (auto it = copy.rbegin (); it != copy.rend (); ++it)
		{
			CView* child = *it;
			if (!child->isVisible () || !child->getMouseEnabled () ||
			    !child->hitTest (local, buttons))
				continue;
			CPoint childPoint (local);
			SharedPointer<CView> keep (child);
			return child->onMouseMoved (childPoint, buttons);
		}
		return kMouseEventNotHandled;
	}
	auto result = mouseDownView->onMouseMoved (local, buttons);
	// This result ends capture, so the next mouse-up finds no captured view and is not handled.
	if (result == kMouseMoveEventHandledButDontNeedMoreEvents)
		mouseDownView = nullptr;
	return result;
}

CMouseEventResult CViewContainer::onMouseCancel ()
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	CView* view = mouseDownView;
	mouseDownView = nullptr;
	return view->onMouseCancel ();
}

bool CViewContainer::onWheel (const CPoint& where, const CMouseWheelAxis& axis,
                              const float& distance, const CButtonState& buttons)
{
	CPoint local (where);
	local.offsetInverse (getViewSize ().getTopLeft ());
	auto copy = children;
	// Topmost first: the first child whose onWheel returns true ends the search, and false tries
	// the next child below.
	for (auto it = copy.rbegin (); it != copy.rend (); ++it)
	{
		CView* child = *it;
		if (!isChild (child) || !child->isVisible () || !child->getMouseEnabled () ||
		    !child->hitTest (local, buttons))
			continue;
		if (child->onWheel (local, axis, distance, buttons))
			return true;
	}
	return false;
}

CPoint& CViewContainer::localToFrame (CPoint& point) const
{
	return CView::localToFrame (point);
}

CPoint& CViewContainer::frameToLocal (CPoint& point) const
{
	return CView::frameToLocal (point);
}

} // namespace VSTGUI

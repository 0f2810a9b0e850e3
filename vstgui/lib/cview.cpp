/*
 * Implements the base view's state: its rectangle and mouse area in parent coordinates, a flag
 * word, two counted background bitmaps and a map of byte attributes. Redraw requests travel from
 * setDirty or invalid through invalidRect up the parent chain, but only while the view is attached
 * and visible. The static kDirtyCallAlwaysOnMainThread chooses between invalidating at once and
 * only marking the dirty flag. attached and removed set and clear the parent and frame links. They
 * also register the view with the frame for idle when it wants idle, so setWantsIdle must agree
 * with them.
 */
#include "cview.h"

#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "cviewcontainer.h"
#include <cstring>

namespace VSTGUI
{

bool CView::kDirtyCallAlwaysOnMainThread = false;

CView::CView (const CRect& size) : size (size), mouseableArea (size) {}

// A copy starts detached and clean, and takes its own references on the backgrounds through the
// setters.
CView::CView (const CView& v)
    : CBaseObject (v), size (v.size), mouseableArea (v.mouseableArea),
      viewFlags (v.viewFlags & ~(kIsAttached | kDirty)), autosizeFlags (v.autosizeFlags),
      alphaValue (v.alphaValue), attributes (v.attributes)
{
	setBackground (v.background);
	setDisabledBackground (v.disabledBackground);
}

CView::~CView () noexcept
{
	if (background)
		background->forget ();
	if (disabledBackground)
		disabledBackground->forget ();
}

void CView::draw (CDrawContext* pContext)
{
	if (auto bitmap = getDrawBackground ())
		bitmap->draw (pContext, size);
	setDirty (false);
}

void CView::drawRect (CDrawContext* pContext, const CRect& /*updateRect*/)
{
	draw (pContext);
}

void CView::setDirty (bool val)
{
	// Immediate mode invalidates the frame at once and never keeps the dirty flag. Otherwise only
	// the flag is set, and a later invalidateDirtyViews pass turns it into a redraw.
	if (kDirtyCallAlwaysOnMainThread)
	{
		if (val && isAttached ())
			invalidRect (size);
		setViewFlag (kDirty, false);
		return;
	}
	setViewFlag (kDirty, val);
}

void CView::invalidRect (const CRect& rect)
{
	// rect must be in the parent's coordinates; hidden or detached views request nothing.
	if (isAttached () && hasViewFlag (kVisible) && parentView)
		parentView->invalidRect (rect);
}

void CView::invalid ()
{
	setDirty (false);
	invalidRect (size);
}

void CView::setViewSize (const CRect& rect, bool doInvalid)
{
	if (rect == size)
		return;
	if (doInvalid)
		invalidRect (size);
	size = rect;
	if (doInvalid)
		setDirty ();
}

CRect CView::getVisibleViewSize () const
{
	CRect result (size);
	if (auto parent = parentView ? parentView->asViewContainer () : nullptr)
		result.bound (CRect (0, 0, parent->getWidth (), parent->getHeight ()));
	return result;
}

bool CView::hitTest (const CPoint& where, const CButtonState&)
{
	return mouseableArea.pointInside (where);
}

CPoint& CView::localToFrame (CPoint& point) const
{
	// A child's coordinates are its parent's local coordinates.
	if (parentView)
		return parentView->localToFrame (point.offset (parentView->getViewSize ().getTopLeft ()));
	return point;
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	if (parentView)
		return parentView->frameToLocal (
		    point.offsetInverse (parentView->getViewSize ().getTopLeft ()));
	return point;
}

bool CView::attached (CView* parent)
{
	// Returns false when already attached, so a second call cannot register idle twice.
	if (isAttached ())
		return false;
	parentView = parent;
	parentFrame = parent ? parent->getFrame () : nullptr;
	setViewFlag (kIsAttached, true);
	if (wantsIdle () && parentFrame)
		parentFrame->addIdleView (this);
	return true;
}

bool CView::removed (CView* /*parent*/)
{
	if (!isAttached ())
		return false;
	if (parentFrame)
		parentFrame->removeIdleView (this);
	parentView = nullptr;
	parentFrame = nullptr;
	setViewFlag (kIsAttached, false);
	return true;
}

VSTGUIEditorInterface* CView::getEditor () const
{
	return parentFrame ? parentFrame->getEditor () : nullptr;
}

void CView::setVisible (bool state)
{
	if (hasViewFlag (kVisible) == state)
		return;
	// Hiding invalidates while the view is still visible, and showing invalidates after the flag
	// is set, because invalidRect does nothing for a hidden view.
	if (!state)
		invalid ();
	setViewFlag (kVisible, state);
	if (state)
		invalid ();
}

void CView::setMouseEnabled (bool bEnable)
{
	setViewFlag (kMouseEnabled, bEnable);
}

void CView::setTransparency (bool val)
{
	if (hasViewFlag (kTransparent) == val)
		return;
	setViewFlag (kTransparent, val);
	setDirty ();
}

void CView::setAlphaValue (float alpha)
{
	if (alpha == alphaValue)
		return;
	alphaValue = alpha;
	setDirty ();
}

void CView::setBackground (CBitmap* bitmap)
{
	if (bitmap == background)
		return;
	// Takes the new reference before releasing the old one; the view keeps one reference per
	// bitmap until it is replaced or the view is destroyed.
	if (bitmap)
		bitmap->remember ();
	if (background)
		background->forget ();
	background = bitmap;
	setDirty ();
}

void CView::setDisabledBackground (CBitmap* bitmap)
{
	if (bitmap == disabledBackground)
		return;
	if (bitmap)
		bitmap->remember ();
	if (disabledBackground)
		disabledBackground->forget ();
	disabledBackground = bitmap;
	setDirty ();
}

CBitmap* CView::getDrawBackground () const
{
	// The disabled bitmap is used only while mouse input is disabled and such a bitmap is set.
	if (!getMouseEnabled () && disabledBackground)
		return disabledBackground;
	return background;
}

void CView::setTooltipText (UTF8StringPtr text)
{
	// Stores the terminator too, so "Gain" takes 5 bytes; null or empty text removes the
	// attribute.
	if (text && *text)
		setAttribute (kCViewTooltipAttribute, static_cast<uint32_t> (std::strlen (text) + 1), text);
	else
		removeAttribute (kCViewTooltipAttribute);
}

bool CView::setAttribute (const CViewAttributeID id, uint32_t inSize, const void* inData)
{
	// Zero size with null data is allowed and stores an empty entry; any existing data for id is
	// replaced.
	if (inSize && !inData)
		return false;
	auto bytes = static_cast<const uint8_t*> (inData);
	attributes[id] = std::vector<uint8_t> (bytes, bytes + inSize);
	return true;
}

bool CView::getAttributeSize (const CViewAttributeID id, uint32_t& outSize) const
{
	auto it = attributes.find (id);
	if (it == attributes.end ())
		return false;
	outSize = static_cast<uint32_t> (it->second.size ());
	return true;
}

bool CView::getAttribute (const CViewAttributeID id, uint32_t inSize, void* outData,
                          uint32_t& outSize) const
{
	auto it = attributes.find (id);
	// Fails without writing when inSize is below the stored size: 5 stored bytes and an inSize of
	// 4 return false and leave outSize unchanged.
	if (it == attributes.end () || inSize < it->second.size ())
		return false;
	outSize = static_cast<uint32_t> (it->second.size ());
	if (outSize)
		std::memcpy (outData, it->second.data (), outSize);
	return true;
}

bool CView::removeAttribute (const CViewAttributeID id)
{
	return attributes.erase (id) > 0;
}

CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&)
{
	return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseCancel ()
{
	return kMouseEventNotImplemented;
}

bool CView::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	return false;
}

void CView::setWantsIdle (bool state)
{
	if (wantsIdle () == state)
		return;
	setViewFlag (kWantsIdle, state);
	// A detached view only changes the flag; attached() registers it later.
	if (isAttached () && parentFrame)
	{
		if (state)
			parentFrame->addIdleView (this);
		else
			parentFrame->removeIdleView (this);
	}
}

CMessageResult CView::notify (CBaseObject*, IdStringPtr)
{
	return kMessageUnknown;
}

} // namespace VSTGUI

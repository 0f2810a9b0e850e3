/*
 * Implements a two-state check box that draws either a two-frame bitmap or a vector box with a
 * tick or cross mark and an optional title. Each setter stores its value and marks the view dirty,
 * so the next draw picks it up. A click is tracked from onMouseDown through onMouseMoved to
 * onMouseUp or onMouseCancel. While the pointer stays inside, the hilight flag makes draw show the
 * state the box would take on release. The value is only toggled on a release inside the view,
 * inside one beginEdit/endEdit bracket. The font is reference counted: constructors take a
 * reference, and setFont and the destructor release one.
 */
#include "cbuttons.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "roundrect.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CCheckBox::CCheckBox (const CRect& size, IControlListener* listener, int32_t tag,
                      UTF8StringPtr title, CBitmap* bitmap, int32_t style)
    : CControl (size, listener, tag, bitmap), title (title), style (style), font (kSystemFont)
{
	// The initial font gets its own reference here; the destructor or a later setFont drops it.
	font->remember ();
	setWantsFocus (true);
}

CCheckBox::CCheckBox (const CCheckBox& c)
    : CControl (c), title (c.title), style (c.style), fontColor (c.fontColor),
      boxFrameColor (c.boxFrameColor), boxFillColor (c.boxFillColor),
      checkMarkColor (c.checkMarkColor), frameWidth (c.frameWidth),
      roundRectRadius (c.roundRectRadius), font (c.font)
{
	// The copy points at the same font object, so it needs its own reference to balance its
	// destructor's forget.
	font->remember ();
}

CCheckBox::~CCheckBox () noexcept
{
	font->forget ();
}

void CCheckBox::setTitle (const UTF8String& newTitle)
{
	title = newTitle;
	setDirty ();
}

void CCheckBox::setFont (CFontRef newFont)
{
	// A null font is ignored, and so is the current font, which avoids a pointless redraw.
	if (!newFont || newFont == font)
		return;
	newFont->remember ();
	font->forget ();
	font = newFont;
	setDirty ();
}

void CCheckBox::setFontColor (const CColor& color)
{
	fontColor = color;
	setDirty ();
}

void CCheckBox::setBoxFrameColor (const CColor& color)
{
	boxFrameColor = color;
	setDirty ();
}

void CCheckBox::setBoxFillColor (const CColor& color)
{
	boxFillColor = color;
	setDirty ();
}

void CCheckBox::setCheckMarkColor (const CColor& color)
{
	checkMarkColor = color;
	setDirty ();
}

void CCheckBox::setStyle (int32_t newStyle)
{
	style = newStyle;
	setDirty ();
}

void CCheckBox::setFrameWidth (CCoord width)
{
	frameWidth = width;
	setDirty ();
}

void CCheckBox::setRoundRectRadius (CCoord radius)
{
	roundRectRadius = radius;
	setDirty ();
}

CRect CCheckBox::getBoxRect () const
{
	// A square about the height of the font, at the left, centred vertically.
	CCoord side = std::floor (std::min (getHeight (), font->getSize () + 2.));
	CRect box (0, 0, side, side);
	// Example: view height 20, font size 12 gives side floor(min(20, 14)) = 14 and a top offset of
	// floor((20 - 14) / 2) = 3.
	box.offset (getViewSize ().left, getViewSize ().top + std::floor ((getHeight () - side) / 2.));
	return box;
}

void CCheckBox::draw (CDrawContext* pContext)
{
	// During tracking with the pointer inside, the shown state is inverted, which previews the
	// toggle before the button is released.
	bool checked = hilight ? !isChecked () : isChecked ();
	if (auto bitmap = getDrawBackground ())
	{
		// Two frames stacked vertically: unchecked above, checked below.
		CCoord frameHeight = bitmap->getHeight () / 2.;
		CRect r (getViewSize ().getTopLeft (), CPoint (bitmap->getWidth (), frameHeight));
		// Example: a 20x40 bitmap gives 20-high frames, and the checked state reads from source
		// offset (0, 20).
		bitmap->draw (pContext, r, CPoint (0, checked ? frameHeight : 0));
	}
	else
	{
		CRect box = getBoxRect ();
		// Rounded corners are anti-aliased, while a square box is drawn aliased.
		pContext->setDrawMode (roundRectRadius > 0 ? kAntiAliasing : kAliasing);
		pContext->setLineStyle (kLineSolid);
		pContext->setLineWidth (frameWidth);
		pContext->setFillColor (boxFillColor);
		pContext->setFrameColor (boxFrameColor);
		drawRoundRect (pContext, box, roundRectRadius, kDrawFilledAndStroked);
		if (checked)
		{
			pContext->setDrawMode (kAntiAliasing | kNonIntegralMode);
			pContext->setFrameColor (checkMarkColor);
			// The mark's stroke is a sixth of the box width but at least 1.5. For example, a
			// 14-wide box gives about 2.33.
			pContext->setLineWidth (std::max (1.5, box.getWidth () / 6.));
			CRect mark (box);
			// The mark is inset a quarter of the box on each side, so it fills the middle half; a
			// 14-wide box gives a 7-wide mark.
			mark.inset (box.getWidth () / 4., box.getHeight () / 4.);
			if (style & kDrawCrossBox)
			{
				pContext->drawLine (mark.getTopLeft (), mark.getBottomRight ());
				pContext->drawLine (mark.getBottomLeft (), mark.getTopRight ());
			}
			else
			{
				pContext->setLineStyle (
				    CLineStyle (CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));
				// The tick runs from the left edge 55% down, to the bottom 40% across, then up to
				// the top-right corner of the mark rect.
				pContext->drawPolygon ({CPoint (mark.left, mark.top + mark.getHeight () * 0.55),
				                        CPoint (mark.left + mark.getWidth () * 0.4, mark.bottom),
				                        CPoint (mark.right, mark.top)},
				                       kDrawStroked);
			}
		}
		if (!title.empty ())
		{
			CRect textRect (getViewSize ());
			// The title starts 4 units right of the box and uses the rest of the view's width and
			// height.
			textRect.left = box.right + 4.;
			pContext->setFont (font);
			pContext->setFontColor (fontColor);
			pContext->drawString (title.data (), textRect, kLeftText, true);
		}
	}
	// CControl::setDirty(false) also copies the value into oldValue, so isDirty reports clean
	// afterwards.
	setDirty (false);
}

CMouseEventResult CCheckBox::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	beginEdit ();
	// The value at press time decides the toggled value at release, so one click flips the state
	// exactly once.
	previousValue = getValue ();
	tracking = true;
	// Running the move handler right away sets the hilight for the press point itself.
	return onMouseMoved (where, buttons);
}

CMouseEventResult CCheckBox::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!tracking || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	bool inside = getViewSize ().pointInside (where);
	// A redraw is only requested when the pointer crosses the view's edge.
	if (inside != hilight)
	{
		hilight = inside;
		invalid ();
	}
	return kMouseEventHandled;
}

CMouseEventResult CCheckBox::onMouseUp (CPoint& where, const CButtonState&)
{
	if (!tracking)
		return kMouseEventNotHandled;
	tracking = false;
	hilight = false;
	if (getViewSize ().pointInside (where))
	{
		// The toggle is judged against the midpoint of the range. With min 0 and max 1, a previous
		// value of 1 becomes 0, and a previous value of 0.3 becomes 1.
		setValue (previousValue > getMin () + getRange () / 2.f ? getMin () : getMax ());
		valueChanged ();
	}
	// The view is redrawn even after a release outside, so the hilight preview is cleared.
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CCheckBox::onMouseCancel ()
{
	// Nothing needs restoring, because the value is only changed in onMouseUp.
	if (!tracking)
		return kMouseEventNotHandled;
	tracking = false;
	hilight = false;
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

} // namespace VSTGUI

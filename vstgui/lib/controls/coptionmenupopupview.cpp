/*
 * Draws and runs the popup list that a COptionMenu shows over its frame. The constructor sizes one
 * row per menu entry from the menu's font and places the list below the menu, or with kPopupStyle
 * so that the current entry's row lies over the menu, then shifts it to stay inside the frame.
 * Mouse moves track the hovered row for highlighting. A mouse down chooses the row under a left
 * click and then asks the menu to close the popup. Removal from the parent tells the menu the
 * popup is gone. All rectangles are in frame coordinates.
 */
#include "coptionmenupopupview.h"

#include "../cdrawcontext.h"
#include "coptionmenu.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
const CColor kListBackColor (40, 40, 40, 255);
const CColor kListFrameColor (127, 127, 127, 255);
const CColor kHoverColor (70, 90, 160, 255);
const CColor kDisabledTextColor (127, 127, 127, 255);
constexpr CCoord kRowPadding = 8.;
} // namespace

COptionMenuPopupView::COptionMenuPopupView (COptionMenu* menu, const CRect& frameSize,
                                            const CRect& menuRect)
    : CView (frameSize), menu (menu)
{
	auto font = menu->getFont ();
	// The row height is the font size plus padding, rounded up: a 12-point font gives ceil(12 + 8)
	// = 20.
	rowHeight = std::ceil (font->getSize () + kRowPadding);
	CCoord height = rowHeight * menu->getNbEntries ();
	CCoord top = menuRect.bottom;
	if (menu->getStyle () & COptionMenu::kPopupStyle)
		top = menuRect.top - rowHeight * menu->getCurrentIndex (true);
	listRect = CRect (menuRect.left, top, menuRect.right, top + height);
	// Keep the list inside the frame where it fits.
	if (listRect.bottom > frameSize.bottom)
		listRect.offset (0, frameSize.bottom - listRect.bottom);
	// This is checked after the bottom shift, so a list taller than the frame keeps its top edge
	// inside and overflows at the bottom.
	if (listRect.top < frameSize.top)
		listRect.offset (0, frameSize.top - listRect.top);
}

CRect COptionMenuPopupView::getRowRect (int32_t index) const
{
	return CRect (listRect.left, listRect.top + rowHeight * index, listRect.right,
	              listRect.top + rowHeight * (index + 1));
}

int32_t COptionMenuPopupView::rowAt (const CPoint& where) const
{
	if (!listRect.pointInside (where))
		return -1;
	// Truncation maps an offset of 45 with 20-point rows to row 2; the count check keeps the
	// result a valid entry index.
	auto row = static_cast<int32_t> ((where.y - listRect.top) / rowHeight);
	return row < menu->getNbEntries () ? row : -1;
}

void COptionMenuPopupView::draw (CDrawContext* pContext)
{
	pContext->setDrawMode (kAliasing);
	pContext->setLineWidth (1);
	pContext->setFillColor (kListBackColor);
	pContext->setFrameColor (kListFrameColor);
	pContext->drawRect (listRect, kDrawFilledAndStroked);
	bool checkStyle = (menu->getStyle () & COptionMenu::kCheckStyle) != 0;
	int32_t current = menu->getCurrentIndex (true);
	pContext->setFont (menu->getFont ());
	for (int32_t i = 0; i < menu->getNbEntries (); ++i)
	{
		auto entry = menu->getEntry (i);
		CRect row = getRowRect (i);
		if (entry->isSeparator ())
		{
			pContext->setFrameColor (kListFrameColor);
			pContext->drawLine (CPoint (row.left + 4, row.getCenter ().y),
			                    CPoint (row.right - 4, row.getCenter ().y));
			continue;
		}
		// Separators have already been skipped, so the highlight only falls on enabled rows that
		// are not titles.
		if (i == hoverRow && entry->isEnabled () && !entry->isTitle ())
		{
			pContext->setFillColor (kHoverColor);
			CRect hover (row);
			hover.inset (1, 0);
			pContext->drawRect (hover, kDrawFilled);
		}
		CRect textRect (row);
		// The text starts past the inset plus 0.6 of a row, which leaves room for the check mark
		// centred at 0.3 of a row.
		textRect.left += menu->getTextInset ().x + rowHeight * 0.6;
		pContext->setFontColor (entry->isEnabled () ? menu->getFontColor () : kDisabledTextColor);
		pContext->drawString (entry->getTitle ().data (), textRect, kLeftText, true);
		// A mark is drawn for the current entry in check style, and for any entry flagged as
		// checked.
		if ((checkStyle && i == current) || entry->isChecked ())
		{
			CCoord cx = row.left + menu->getTextInset ().x / 2. + rowHeight * 0.3;
			CCoord cy = row.getCenter ().y;
			CCoord s = rowHeight * 0.18;
			// The mark is stroked antialiased; aliasing and width 1 are restored afterwards
			// because the remaining rows are drawn with those settings.
			pContext->setDrawMode (kAntiAliasing | kNonIntegralMode);
			pContext->setLineWidth (1.5);
			pContext->setFrameColor (menu->getFontColor ());
			pContext->drawPolygon (
			    {CPoint (cx - s, cy), CPoint (cx - s / 3., cy + s), CPoint (cx + s, cy - s)},
			    kDrawStroked);
			pContext->setDrawMode (kAliasing);
			pContext->setLineWidth (1);
		}
	}
	setDirty (false);
}

CMouseEventResult COptionMenuPopupView::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	int32_t row = rowAt (where);
	// Keep the menu alive through the choice and the closing.
	SharedPointer<COptionMenu> keep (menu);
	// A click outside the rows, or with another button, still closes the popup without choosing
	// anything.
	if (row >= 0 && buttons.isLeftButton ())
		menu->choose (row);
	menu->closePopup ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COptionMenuPopupView::removed (CView* parent)
{
	if (!CView::removed (parent))
		return false;
	// The menu is told on every removal, whether it came through closePopup or through any other
	// path.
	menu->popupDetached (this);
	return true;
}

CMouseEventResult COptionMenuPopupView::onMouseMoved (CPoint& where, const CButtonState&)
{
	int32_t row = rowAt (where);
	if (row != hoverRow)
	{
		hoverRow = row;
		invalid ();
	}
	return kMouseEventHandled;
}

CMouseEventResult COptionMenuPopupView::onMouseUp (CPoint&, const CButtonState&)
{
	return kMouseEventHandled;
}

} // namespace VSTGUI

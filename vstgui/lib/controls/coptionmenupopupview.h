// The list a COptionMenu pops up over its frame; a click chooses an entry or closes it.
#pragma once

#include "../cview.h"

namespace VSTGUI
{

class COptionMenu;

class COptionMenuPopupView : public CView
{
public:
	// frameSize: the whole frame; menuRect: the menu in frame coordinates.
	COptionMenuPopupView (COptionMenu* menu, const CRect& frameSize, const CRect& menuRect);

	// The list's box and the rectangle of one row, in frame coordinates.
	const CRect& getListRect () const { return listRect; }
	CRect getRowRect (int32_t index) const;

	void draw (CDrawContext* pContext) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool removed (CView* parent) override;

	CLASS_METHODS_NOCOPY (COptionMenuPopupView, CView)

private:
	int32_t rowAt (const CPoint& where) const;

	COptionMenu* menu;
	CRect listRect;
	CCoord rowHeight;
	int32_t hoverRow{-1};
};

} // namespace VSTGUI

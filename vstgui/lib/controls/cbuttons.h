// Button controls: the check box.
#pragma once

#include "../ccolor.h"
#include "../cfont.h"
#include "../cstring.h"
#include "ccontrol.h"

namespace VSTGUI
{

// A control whose checked state is derived from its value. It toggles between min and max when a
// click is released inside its view.
class CCheckBox : public CControl
{
public:
	enum Styles
	{
		kAutoSizeToFit = 1 << 0,
		// Style bit that draws the check mark as an X instead of a tick.
		kDrawCrossBox = 1 << 1
	};

	CCheckBox (const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
	           UTF8StringPtr title = nullptr, CBitmap* bitmap = nullptr, int32_t style = 0);
	CCheckBox (const CCheckBox& checkbox);

	virtual void setTitle (const UTF8String& newTitle);
	const UTF8String& getTitle () const { return title; }
	virtual void setFont (CFontRef newFont);
	CFontRef getFont () const { return font; }
	virtual void setFontColor (const CColor& color);
	CColor getFontColor () const { return fontColor; }
	virtual void setBoxFrameColor (const CColor& color);
	CColor getBoxFrameColor () const { return boxFrameColor; }
	virtual void setBoxFillColor (const CColor& color);
	CColor getBoxFillColor () const { return boxFillColor; }
	virtual void setCheckMarkColor (const CColor& color);
	CColor getCheckMarkColor () const { return checkMarkColor; }
	virtual void setStyle (int32_t newStyle);
	int32_t getStyle () const { return style; }
	virtual void setFrameWidth (CCoord width);
	CCoord getFrameWidth () const { return frameWidth; }
	virtual void setRoundRectRadius (CCoord radius);
	CCoord getRoundRectRadius () const { return roundRectRadius; }

	// The checked state is a midpoint test. With min 0 and max 1, a value of 0.5 is unchecked and
	// 0.51 is checked.
	bool isChecked () const { return getValue () > getMin () + getRange () / 2.f; }
	// The box, in the parent's coordinates.
	CRect getBoxRect () const;

	void draw (CDrawContext* pContext) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;

	CLASS_METHODS (CCheckBox, CControl)

protected:
	~CCheckBox () noexcept override;

private:
	UTF8String title;
	// Bits from Styles; draw reads kDrawCrossBox.
	int32_t style;
	CColor fontColor{kWhiteCColor};
	CColor boxFrameColor{kBlackCColor};
	CColor boxFillColor{kWhiteCColor};
	CColor checkMarkColor{kRedCColor};
	CCoord frameWidth{1.};
	CCoord roundRectRadius{0.};
	// Each check box holds one reference to this font.
	CFontRef font;
	// The value captured at mouse down; onMouseUp uses it to pick min or max.
	float previousValue{0.f};
	// True between a left press and the matching up or cancel. The move, up and cancel handlers
	// ignore events while it is false.
	bool tracking{false};
	// True while a tracked pointer is inside the view; draw then inverts the shown state.
	bool hilight{false};
};

} // namespace VSTGUI

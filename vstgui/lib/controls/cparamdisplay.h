// Shows a control's value as text over a background and frame.
#pragma once

#include "../ccolor.h"
#include "../cdrawdefs.h"
#include "../cfont.h"
#include "ccontrol.h"
#include <functional>
#include <string>

namespace VSTGUI
{

// A control whose value is shown as text; CTextLabel and COptionMenu build on its background,
// frame and text drawing.
class CParamDisplay : public CControl
{
public:
	using ValueToStringFunction =
	    std::function<bool (float value, char utf8String[256], CParamDisplay* display)>;
	using ValueToStringFunction2 =
	    std::function<bool (float value, std::string& result, CParamDisplay* display)>;

	// The style bits combine in one word; COptionMenu's own styles start at bit 11, so they can
	// share that word.
	enum Style
	{
		kShadowText = 1 << 0,
		k3DIn = 1 << 1,
		k3DOut = 1 << 2,
		// kNoDrawStyle skips the drawn background and frame, but a bitmap background is still
		// drawn.
		kNoTextStyle = 1 << 3,
		kNoDrawStyle = 1 << 4,
		kRoundRectStyle = 1 << 5,
		kNoFrame = 1 << 6,
	};

	// Style 0 gives a drawn back and frame, centred text and no shadow.
	CParamDisplay (const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
	CParamDisplay (const CParamDisplay& paramDisplay);

	virtual void setFont (CFontRef fontID);
	CFontRef getFont () const { return fontID; }
	virtual void setFontColor (const CColor& color);
	CColor getFontColor () const { return fontColor; }
	virtual void setBackColor (const CColor& color);
	CColor getBackColor () const { return backColor; }
	virtual void setFrameColor (const CColor& color);
	CColor getFrameColor () const { return frameColor; }
	virtual void setShadowColor (const CColor& color);
	CColor getShadowColor () const { return shadowColor; }
	// Unlike the setters defined in the .cpp, these inline setters do not call setDirty, so a
	// change only shows at the next redraw.
	virtual void setShadowTextOffset (const CPoint& offset) { shadowTextOffset = offset; }
	CPoint getShadowTextOffset () const { return shadowTextOffset; }
	virtual void setAntialias (bool state) { antialias = state; }
	bool getAntialias () const { return antialias; }
	virtual void setHoriAlign (CHoriTxtAlign hAlign);
	CHoriTxtAlign getHoriAlign () const { return horiTxtAlign; }
	virtual void setTextInset (const CPoint& p) { textInset = p; }
	CPoint getTextInset () const { return textInset; }
	// At angle 0 no transform is applied at all.
	virtual void setTextRotation (double angle) { textRotation = angle; }
	double getTextRotation () const { return textRotation; }
	virtual void setRoundRectRadius (const CCoord& radius) { roundRectRadius = radius; }
	CCoord getRoundRectRadius () const { return roundRectRadius; }
	virtual void setFrameWidth (const CCoord& width) { frameWidth = width; }
	CCoord getFrameWidth () const { return frameWidth; }
	virtual void setBackOffset (const CPoint& offset) { backOffset = offset; }
	const CPoint& getBackOffset () const { return backOffset; }
	virtual void setStyle (int32_t val);
	int32_t getStyle () const { return style; }
	// The number of decimals used when no value-to-string function supplies text.
	virtual void setPrecision (uint8_t val) { valuePrecision = val; }
	uint8_t getPrecision () const { return valuePrecision; }

	// Both setters replace the same stored function, so the one called last wins; a null function
	// clears it.
	virtual void setValueToStringFunction (const ValueToStringFunction& valueToStringFunc);
	virtual void setValueToStringFunction2 (const ValueToStringFunction2& valueToStringFunc);

	void draw (CDrawContext* pContext) override;

	CLASS_METHODS (CParamDisplay, CControl)

protected:
	~CParamDisplay () noexcept override;
	// The text for a value: the value-to-string function's, or the value with its precision.
	std::string valueToText (float value);
	virtual void drawBack (CDrawContext* pContext, CBitmap* newBack = nullptr);
	virtual void drawPlatformText (CDrawContext* pContext, UTF8StringPtr string);
	void drawText (CDrawContext* pContext, UTF8StringPtr string, const CRect& rect);

	// The single stored converter, filled by either setter.
	ValueToStringFunction2 valueToStringFunction;
	CHoriTxtAlign horiTxtAlign{kCenterText};
	int32_t style;
	uint8_t valuePrecision{2};
	// Reference counted through remember and forget.
	CFontRef fontID;
	CColor fontColor{kWhiteCColor};
	CColor backColor{kBlackCColor};
	CColor frameColor{kBlackCColor};
	CColor shadowColor{kRedCColor};
	CPoint textInset{0, 0};
	CPoint shadowTextOffset{1., 1.};
	CPoint backOffset{0, 0};
	// Only used when kRoundRectStyle is set.
	CCoord roundRectRadius{6.};
	// The frame is stroked only when the width is above 0.
	CCoord frameWidth{1.};
	double textRotation{0.};
	bool antialias{true};
};

} // namespace VSTGUI

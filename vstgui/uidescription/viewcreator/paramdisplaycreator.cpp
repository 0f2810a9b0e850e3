// Creator "CParamDisplay": font, colours, frame, text placement and styles.
#include "../../lib/controls/cparamdisplay.h"
#include "../iuidescription.h"
#include "../uiattributes.h"
#include "attributevalues.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"

namespace VSTGUI
{

namespace
{
// Describes CParamDisplay to the factory under the name "CParamDisplay" with "CControl" as its
// base; apply reads every attribute named in the constructor's table.
class ParamDisplayCreator : public TableViewCreator
{
public:
	ParamDisplayCreator ()
	    : TableViewCreator ("CParamDisplay", "CControl",
	                        {{"font", kFontType},
	                         {"font-color", kColorType},
	                         {"back-color", kColorType},
	                         {"frame-color", kColorType},
	                         {"shadow-color", kColorType},
	                         {"round-rect-radius", kFloatType},
	                         {"frame-width", kFloatType},
	                         {"text-alignment", kListType},
	                         {"text-inset", kPointType},
	                         {"text-shadow-offset", kPointType},
	                         {"value-precision", kIntegerType},
	                         {"background-offset", kPointType},
	                         {"font-antialias", kBooleanType},
	                         {"style-3D-in", kBooleanType},
	                         {"style-3D-out", kBooleanType},
	                         {"style-no-frame", kBooleanType},
	                         {"style-no-text", kBooleanType},
	                         {"style-no-draw", kBooleanType},
	                         {"style-shadow-text", kBooleanType},
	                         {"style-round-rect", kBooleanType},
	                         {"text-rotation", kFloatType}})
	{
	}

	// The attributes and description are not read here; the display starts as a fixed 100 by 20
	// rectangle at the origin.
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CParamDisplay (CRect (0, 0, 100, 20));
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		using namespace AttributeValues;
		// A view that is not a CParamDisplay is rejected with false before any setter runs.
		auto display = dynamic_cast<CParamDisplay*> (view);
		if (!display)
			return false;
		// Each setter below runs only when its getter returns true, so an absent or unparsable
		// attribute leaves the display's current value as it is.
		CFontRef font;
		if (getFont (attributes, "font", description, font))
			display->setFont (font);
		// One colour variable serves all four colour attributes; each setter is guarded by its own
		// getColor call.
		CColor color;
		if (getColor (attributes, "font-color", description, color))
			display->setFontColor (color);
		if (getColor (attributes, "back-color", description, color))
			display->setBackColor (color);
		if (getColor (attributes, "frame-color", description, color))
			display->setFrameColor (color);
		if (getColor (attributes, "shadow-color", description, color))
			display->setShadowColor (color);
		double d;
		if (getDouble (attributes, "round-rect-radius", d))
			display->setRoundRectRadius (d);
		if (getDouble (attributes, "frame-width", d))
			display->setFrameWidth (d);
		if (getDouble (attributes, "text-rotation", d))
			display->setTextRotation (d);
		// Only the exact, case-sensitive words "left", "center" and "right" change the alignment;
		// any other value is ignored and the current alignment stays.
		if (auto align = attributes.getAttributeValue ("text-alignment"))
		{
			if (*align == "left")
				display->setHoriAlign (kLeftText);
			else if (*align == "center")
				display->setHoriAlign (kCenterText);
			else if (*align == "right")
				display->setHoriAlign (kRightText);
		}
		CPoint p;
		if (getPoint (attributes, "text-inset", p))
			display->setTextInset (p);
		if (getPoint (attributes, "text-shadow-offset", p))
			display->setShadowTextOffset (p);
		if (getPoint (attributes, "background-offset", p))
			display->setBackOffset (p);
		int32_t precision;
		// Precision is applied only within 0 to 16, so the cast to uint8_t cannot wrap; for
		// example 20 or -1 are skipped and the old precision remains.
		if (getInteger (attributes, "value-precision", precision) && precision >= 0 &&
		    precision <= 16)
			display->setPrecision (static_cast<uint8_t> (precision));
		bool b;
		if (getBool (attributes, "font-antialias", b))
			display->setAntialias (b);
		// The style starts from the display's current bits, so flags whose attributes are absent
		// keep their present state; each applyStyleFlag call works on this local copy.
		int32_t style = display->getStyle ();
		applyStyleFlag (attributes, "style-3D-in", CParamDisplay::k3DIn, style);
		applyStyleFlag (attributes, "style-3D-out", CParamDisplay::k3DOut, style);
		applyStyleFlag (attributes, "style-no-frame", CParamDisplay::kNoFrame, style);
		applyStyleFlag (attributes, "style-no-text", CParamDisplay::kNoTextStyle, style);
		applyStyleFlag (attributes, "style-no-draw", CParamDisplay::kNoDrawStyle, style);
		applyStyleFlag (attributes, "style-shadow-text", CParamDisplay::kShadowText, style);
		applyStyleFlag (attributes, "style-round-rect", CParamDisplay::kRoundRectStyle, style);
		// setStyle is called only when at least one bit differs from the current style.
		if (style != display->getStyle ())
			display->setStyle (style);
		return true;
	}
};
} // namespace

// Hands out one function-local static creator, built on the first call and returned as the same
// object on every later call.
const IViewCreator& viewCreatorCParamDisplay ()
{
	static ParamDisplayCreator creator;
	return creator;
}

} // namespace VSTGUI

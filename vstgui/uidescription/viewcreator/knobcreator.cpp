// Creator "CKnob": angles, corona and handle.
#include "../../lib/controls/cknob.h"
#include "../uiattributes.h"
#include "attributevalues.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"
#include <cmath>

namespace VSTGUI
{

namespace
{
// Converts degrees to radians as a float, e.g. 180 gives about 3.14159 and 90 about 1.5708.
float degToRad (double deg)
{
	return static_cast<float> (deg * M_PI / 180.);
}

// Registers "CKnob" with "CControl" as its base, so tag and range come from the control creator in
// the chain.
class KnobCreator : public TableViewCreator
{
public:
	KnobCreator ()
	    : TableViewCreator ("CKnob", "CControl",
	                        {{"angle-start", kFloatType},
	                         {"angle-range", kFloatType},
	                         {"value-inset", kFloatType},
	                         {"zoom-factor", kFloatType},
	                         {"circle-drawing", kBooleanType},
	                         {"corona-drawing", kBooleanType},
	                         {"corona-outline", kBooleanType},
	                         {"corona-from-center", kBooleanType},
	                         {"corona-inverted", kBooleanType},
	                         {"corona-dash-dot", kBooleanType},
	                         {"corona-line-cap-butt", kBooleanType},
	                         {"skip-handle-drawing", kBooleanType},
	                         {"corona-inset", kFloatType},
	                         {"corona-color", kColorType},
	                         {"handle-shadow-color", kColorType},
	                         {"handle-color", kColorType},
	                         {"handle-line-width", kFloatType},
	                         {"corona-outline-width-add", kFloatType},
	                         {"corona-dash-dot-lengths", kStringType},
	                         {"handle-bitmap", kBitmapType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A 70x70 knob with no listener, tag -1 and no bitmaps.
		auto knob = new CKnob (CRect (0, 0, 70, 70), nullptr, -1, nullptr, nullptr);
		// The default draw style uses corona drawing, outline, dash-dot and butt caps and skips
		// the handle; apply only changes the bits whose attributes are present.
		knob->setDrawStyle (CKnob::kCoronaDrawing | CKnob::kCoronaOutline |
		                    CKnob::kCoronaLineDashDot | CKnob::kCoronaLineCapButt |
		                    CKnob::kSkipHandleDrawing);
		knob->setCoronaColor (kRedCColor);
		// The new knob starts at value 1.
		knob->setValue (1.f);
		return knob;
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		using namespace AttributeValues;
		// A view that is not a CKnob makes apply report false.
		auto knob = dynamic_cast<CKnob*> (view);
		if (!knob)
			return false;
		double d;
		// Angles are written in degrees and stored in radians: a start of 135 and a range of 270
		// become about 2.356 and 4.712.
		if (getDouble (attributes, "angle-start", d))
			knob->setStartAngle (degToRad (d));
		if (getDouble (attributes, "angle-range", d))
			knob->setRangeAngle (degToRad (d));
		if (getDouble (attributes, "value-inset", d))
			knob->setInsetValue (d);
		if (getDouble (attributes, "zoom-factor", d))
			knob->setZoomFactor (static_cast<float> (d));
		if (getDouble (attributes, "corona-inset", d))
			knob->setCoronaInset (d);
		if (getDouble (attributes, "handle-line-width", d))
			knob->setHandleLineWidth (d);
		if (getDouble (attributes, "corona-outline-width-add", d))
			knob->setCoronaOutlineWidthAdd (d);
		CColor color;
		if (getColor (attributes, "corona-color", description, color))
			knob->setCoronaColor (color);
		if (getColor (attributes, "handle-shadow-color", description, color))
			knob->setColorShadowHandle (color);
		if (getColor (attributes, "handle-color", description, color))
			knob->setColorHandle (color);
		// Left unset on purpose: it is only used after getBitmap returned true, which always
		// assigns it, so an empty name sets a null handle bitmap.
		CBitmap* bitmap;
		if (getBitmap (attributes, "handle-bitmap", description, bitmap))
			knob->setHandleBitmap (bitmap);
		// The value is split like other string lists, and parts that are not numbers are dropped,
		// so "4,x,2" gives {4, 2} and an empty value gives an empty list.
		if (auto lengths = attributes.getAttributeValue ("corona-dash-dot-lengths"))
		{
			UIAttributes::StringArray parts;
			UIAttributes::stringToStringArray (*lengths, parts);
			CLineStyle::CoordVector values;
			for (const auto& part : parts)
			{
				double v;
				if (UIAttributes::stringToDouble (part, v))
					values.push_back (v);
			}
			knob->setCoronaDashDotLengths (values);
		}
		// The flags start from the knob's current style, so for a fresh knob corona drawing stays
		// on unless "corona-drawing" is false.
		int32_t style = knob->getDrawStyle ();
		applyStyleFlag (attributes, "circle-drawing", CKnob::kHandleCircleDrawing, style);
		applyStyleFlag (attributes, "corona-drawing", CKnob::kCoronaDrawing, style);
		applyStyleFlag (attributes, "corona-outline", CKnob::kCoronaOutline, style);
		applyStyleFlag (attributes, "corona-from-center", CKnob::kCoronaFromCenter, style);
		applyStyleFlag (attributes, "corona-inverted", CKnob::kCoronaInverted, style);
		applyStyleFlag (attributes, "corona-dash-dot", CKnob::kCoronaLineDashDot, style);
		applyStyleFlag (attributes, "corona-line-cap-butt", CKnob::kCoronaLineCapButt, style);
		applyStyleFlag (attributes, "skip-handle-drawing", CKnob::kSkipHandleDrawing, style);
		knob->setDrawStyle (style);
		return true;
	}
};
} // namespace

const IViewCreator& viewCreatorCKnob ()
{
	static KnobCreator creator;
	return creator;
}

} // namespace VSTGUI

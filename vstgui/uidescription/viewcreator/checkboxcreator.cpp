// Creator "CCheckBox": title, font, box colours and styles.
#include "../../lib/controls/cbuttons.h"
#include "../uiattributes.h"
#include "attributevalues.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"

namespace VSTGUI
{

namespace
{
// Registers "CCheckBox" with "CControl" as its base, so the control attributes are also applied
// along the chain.
class CheckBoxCreator : public TableViewCreator
{
public:
	CheckBoxCreator ()
	    : TableViewCreator ("CCheckBox", "CControl",
	                        {{"title", kStringType},
	                         {"font", kFontType},
	                         {"font-color", kColorType},
	                         {"boxframe-color", kColorType},
	                         {"boxfill-color", kColorType},
	                         {"checkmark-color", kColorType},
	                         {"frame-width", kFloatType},
	                         {"round-rect-radius", kFloatType},
	                         {"autosize-to-fit", kBooleanType},
	                         {"draw-crossbox", kBooleanType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A 100x20 box with no listener, tag -1 and title "Title"; the attributes are applied to
		// it afterwards.
		return new CCheckBox (CRect (0, 0, 100, 20), nullptr, -1, "Title");
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		using namespace AttributeValues;
		// A view that is not a CCheckBox makes apply report false.
		auto box = dynamic_cast<CCheckBox*> (view);
		if (!box)
			return false;
		// A present title is used as is, so an empty value sets an empty title.
		if (auto title = attributes.getAttributeValue ("title"))
			box->setTitle (*title);
		CFontRef font;
		if (getFont (attributes, "font", description, font))
			box->setFont (font);
		// One colour variable serves all four colours; each setter runs only when its own getColor
		// succeeded.
		CColor color;
		if (getColor (attributes, "font-color", description, color))
			box->setFontColor (color);
		if (getColor (attributes, "boxframe-color", description, color))
			box->setBoxFrameColor (color);
		if (getColor (attributes, "boxfill-color", description, color))
			box->setBoxFillColor (color);
		if (getColor (attributes, "checkmark-color", description, color))
			box->setCheckMarkColor (color);
		double d;
		if (getDouble (attributes, "frame-width", d))
			box->setFrameWidth (d);
		if (getDouble (attributes, "round-rect-radius", d))
			box->setRoundRectRadius (d);
		// The style is read from the box, each present boolean attribute sets or clears its bit,
		// and the result is written back once; absent attributes keep their current bits.
		int32_t style = box->getStyle ();
		applyStyleFlag (attributes, "autosize-to-fit", CCheckBox::kAutoSizeToFit, style);
		applyStyleFlag (attributes, "draw-crossbox", CCheckBox::kDrawCrossBox, style);
		box->setStyle (style);
		return true;
	}
};
} // namespace

const IViewCreator& viewCreatorCCheckBox ()
{
	static CheckBoxCreator creator;
	return creator;
}

} // namespace VSTGUI

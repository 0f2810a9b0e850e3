// Creator "CView": the attributes every view has.
#include "../../lib/cbitmap.h"
#include "../../lib/cview.h"
#include "../uiattributes.h"
#include "attributevalues.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"
#include <sstream>

namespace VSTGUI
{

namespace
{
// Splits the value on whitespace and ORs in the flag for each known word; unknown words are
// skipped and repeated words add nothing new. For example "left right" gives kAutosizeLeft |
// kAutosizeRight, and an empty string gives kAutosizeNone.
int32_t parseAutosize (const std::string& value)
{
	int32_t flags = kAutosizeNone;
	std::istringstream words (value);
	std::string word;
	while (words >> word)
	{
		if (word == "left")
			flags |= kAutosizeLeft;
		else if (word == "top")
			flags |= kAutosizeTop;
		else if (word == "right")
			flags |= kAutosizeRight;
		else if (word == "bottom")
			flags |= kAutosizeBottom;
		else if (word == "row")
			flags |= kAutosizeRow;
		else if (word == "column")
			flags |= kAutosizeColumn;
	}
	return flags;
}

// Describes the root view type "CView" with no base, covering geometry, input, bitmaps and naming
// attributes shared by every view.
class ViewCreator : public TableViewCreator
{
public:
	ViewCreator ()
	    : TableViewCreator ("CView", nullptr,
	                        {{"origin", kPointType},
	                         {"size", kPointType},
	                         {"opacity", kFloatType},
	                         {"transparent", kBooleanType},
	                         {"mouse-enabled", kBooleanType},
	                         {"wants-focus", kBooleanType},
	                         {"bitmap", kBitmapType},
	                         {"disabled-bitmap", kBitmapType},
	                         {"autosize", kStringType},
	                         {"tooltip", kStringType},
	                         {"custom-view-name", kStringType},
	                         {"sub-controller", kStringType},
	                         {"uidesc-label", kStringType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// The plain view starts with an empty rectangle until "origin" and "size" are applied.
		return new CView (CRect (0, 0, 0, 0));
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		using namespace AttributeValues;
		// Working on a copy of the current rectangle lets "origin" and "size" each be given alone;
		// the origin is moved first, so the size is set at the new position.
		CRect r (view->getViewSize ());
		CPoint p;
		if (getPoint (attributes, "origin", p))
			r.moveTo (p);
		if (getPoint (attributes, "size", p))
			r.setSize (p);
		// Geometry is written only when it changed, and the mouseable area is set to the same
		// rectangle so input follows the new bounds.
		if (r != view->getViewSize ())
		{
			view->setViewSize (r);
			view->setMouseableArea (r);
		}
		double d;
		// Opacity is narrowed to float with no range check here.
		if (getDouble (attributes, "opacity", d))
			view->setAlphaValue (static_cast<float> (d));
		bool b;
		if (getBool (attributes, "transparent", b))
			view->setTransparency (b);
		if (getBool (attributes, "mouse-enabled", b))
			view->setMouseEnabled (b);
		if (getBool (attributes, "wants-focus", b))
			view->setWantsFocus (b);
		CBitmap* bitmap;
		if (getBitmap (attributes, "bitmap", description, bitmap))
			view->setBackground (bitmap);
		if (getBitmap (attributes, "disabled-bitmap", description, bitmap))
			view->setDisabledBackground (bitmap);
		if (auto value = attributes.getAttributeValue ("autosize"))
			view->setAutosizeFlags (parseAutosize (*value));
		if (auto value = attributes.getAttributeValue ("tooltip"))
			view->setTooltipText (value->c_str ());
		if (auto value = attributes.getAttributeValue ("custom-view-name"))
			view->setAttribute (kCViewCustomViewNameAttribute,
			                    static_cast<uint32_t> (value->size () + 1), value->c_str ());
		return true;
	}
};
} // namespace

// Returns the same function-local static creator on every call.
const IViewCreator& viewCreatorCView ()
{
	static ViewCreator creator;
	return creator;
}

} // namespace VSTGUI

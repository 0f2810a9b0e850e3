// Creator "CViewContainer": background colour and its draw style.
#include "../../lib/cviewcontainer.h"
#include "../uiattributes.h"
#include "attributevalues.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"

namespace VSTGUI
{

namespace
{
// Describes CViewContainer under the name "CViewContainer" with "CView" as its base, adding the
// background colour and how it is drawn.
class ViewContainerCreator : public TableViewCreator
{
public:
	ViewContainerCreator ()
	    : TableViewCreator (
	          "CViewContainer", "CView",
	          {{"background-color", kColorType}, {"background-color-draw-style", kListType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A fixed 100 by 100 default rectangle at the origin; attributes are not read here.
		return new CViewContainer (CRect (0, 0, 100, 100));
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		// asViewContainer is used in place of a cast, so any view that reports itself as a
		// container is accepted; all other views make apply return false.
		auto container = view->asViewContainer ();
		if (!container)
			return false;
		CColor color;
		if (AttributeValues::getColor (attributes, "background-color", description, color))
			container->setBackgroundColor (color);
		if (auto style = attributes.getAttributeValue ("background-color-draw-style"))
		{
			// Recognised values are "stroked", "filled" and "filled and stroked" with its spaces;
			// anything else leaves the draw style unchanged.
			if (*style == "stroked")
				container->setBackgroundColorDrawStyle (kDrawStroked);
			else if (*style == "filled")
				container->setBackgroundColorDrawStyle (kDrawFilled);
			else if (*style == "filled and stroked")
				container->setBackgroundColorDrawStyle (kDrawFilledAndStroked);
		}
		return true;
	}
};
} // namespace

// Returns the same function-local static creator on every call.
const IViewCreator& viewCreatorCViewContainer ()
{
	static ViewContainerCreator creator;
	return creator;
}

} // namespace VSTGUI

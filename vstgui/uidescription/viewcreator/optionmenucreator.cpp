// Creator "COptionMenu": popup and check styles.
#include "../../lib/controls/coptionmenu.h"
#include "../uiattributes.h"
#include "attributevalues.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"

namespace VSTGUI
{

namespace
{
// Registers "COptionMenu" with "CParamDisplay" as its base, so the display and control attributes
// are also applied along the chain.
class OptionMenuCreator : public TableViewCreator
{
public:
	OptionMenuCreator ()
	    : TableViewCreator (
	          "COptionMenu", "CParamDisplay",
	          {{"menu-popup-style", kBooleanType}, {"menu-check-style", kBooleanType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A 100x20 menu with no listener and tag -1.
		return new COptionMenu (CRect (0, 0, 100, 20), nullptr, -1);
	}

	// The description is not needed here: both attributes are plain booleans.
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		// A view that is not a COptionMenu makes apply report false.
		auto menu = dynamic_cast<COptionMenu*> (view);
		if (!menu)
			return false;
		int32_t style = menu->getStyle ();
		AttributeValues::applyStyleFlag (attributes, "menu-popup-style", COptionMenu::kPopupStyle,
		                                 style);
		AttributeValues::applyStyleFlag (attributes, "menu-check-style", COptionMenu::kCheckStyle,
		                                 style);
		// setStyle is only called when a flag actually changed, so a menu with no style attributes
		// is left as it is.
		if (style != menu->getStyle ())
			menu->setStyle (style);
		return true;
	}
};
} // namespace

const IViewCreator& viewCreatorCOptionMenu ()
{
	static OptionMenuCreator creator;
	return creator;
}

} // namespace VSTGUI

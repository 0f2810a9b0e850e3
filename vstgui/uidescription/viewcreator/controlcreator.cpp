// Creator "CControl": tag, range, default and wheel step of every control.
#include "../../lib/controls/ccontrol.h"
#include "../iuidescription.h"
#include "../uiattributes.h"
#include "attributevalues.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"
#include <cstdlib>

namespace VSTGUI
{

namespace
{
// What the description makes for a plain "CControl": a control that shows its bitmap.
class DummyControl : public CControl
{
public:
	// A 40x40 control with no listener or tag until apply sets them.
	DummyControl () : CControl (CRect (0, 0, 40, 40)) {}
	// Skips any control-specific drawing and uses the plain view drawing.
	void draw (CDrawContext* pContext) override { CView::draw (pContext); }
	CLASS_METHODS (DummyControl, CControl)
};

// Resolves a tag value in order: an empty value clears the listener and sets tag -1; a name the
// description knows gives its tag and listener; an integer string such as "12" becomes tag 12;
// anything else sets -1 and keeps the listener.
void applyControlTag (CControl* control, const std::string& value, const IUIDescription* desc)
{
	if (value.empty ())
	{
		control->setListener (nullptr);
		control->setTag (-1);
		return;
	}
	// Without a description, the name lookup is skipped and only numbers can set a tag.
	int32_t tag = desc ? desc->getTagForName (value.c_str ()) : -1;
	if (tag != -1)
	{
		control->setListener (desc->getControlListener (value.c_str ()));
		control->setTag (tag);
		return;
	}
	int32_t number;
	if (UIAttributes::stringToInteger (value, number))
	{
		// A numeric tag gets a listener only from a description.
		if (desc)
			control->setListener (desc->getControlListener (value.c_str ()));
		control->setTag (number);
		return;
	}
	control->setTag (-1);
}

class ControlCreator : public TableViewCreator
{
public:
	ControlCreator ()
	    : TableViewCreator ("CControl", "CView",
	                        {{"control-tag", kTagType},
	                         {"default-value", kFloatType},
	                         {"min-value", kFloatType},
	                         {"max-value", kFloatType},
	                         {"wheel-inc-value", kFloatType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new DummyControl ();
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		auto control = dynamic_cast<CControl*> (view);
		if (!control)
			return false;
		double d;
		if (attributes.getDoubleAttribute ("min-value", d))
			control->setMin (static_cast<float> (d));
		if (attributes.getDoubleAttribute ("max-value", d))
			control->setMax (static_cast<float> (d));
		if (attributes.getDoubleAttribute ("wheel-inc-value", d))
			control->setWheelInc (static_cast<float> (d));
		// The default value also becomes the control's current value.
		if (attributes.getDoubleAttribute ("default-value", d))
		{
			control->setDefaultValue (static_cast<float> (d));
			control->setValue (static_cast<float> (d));
		}
		// A present tag attribute is applied even when empty, which detaches the listener.
		if (auto tag = attributes.getAttributeValue ("control-tag"))
			applyControlTag (control, *tag, description);
		return true;
	}
};
} // namespace

const IViewCreator& viewCreatorCControl ()
{
	static ControlCreator creator;
	return creator;
}

} // namespace VSTGUI

// Creator "UIViewSwitchContainer": template names, switch control and animation.
#include "../iuidescription.h"
#include "../uiattributes.h"
#include "../uiviewswitchcontainer.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"

namespace VSTGUI
{

namespace
{
class ViewSwitchContainerCreator : public TableViewCreator
{
public:
	ViewSwitchContainerCreator ()
	    : TableViewCreator ("UIViewSwitchContainer", "CViewContainer",
	                        {{"template-names", kStringType},
	                         {"template-switch-control", kTagType},
	                         {"animation-style", kListType},
	                         {"animation-timing-function", kListType},
	                         {"animation-time", kIntegerType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription* description) const override
	{
		// Each new container gets its own UIDescriptionViewSwitchController, tied to the
		// container, the description and the description's controller, or to a null controller
		// when there is no description.
		auto container = new UIViewSwitchContainer (CRect (0, 0, 100, 100));
		container->setController (new UIDescriptionViewSwitchController (
		    container, description, description ? description->getController () : nullptr));
		return container;
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		auto container = dynamic_cast<UIViewSwitchContainer*> (view);
		if (!container)
			return false;
		// Template names and the switch control are set only when the container's controller is
		// still a UIDescriptionViewSwitchController; with any other controller those two
		// attributes are ignored.
		auto controller =
		    dynamic_cast<UIDescriptionViewSwitchController*> (container->getController ());
		if (controller)
		{
			if (auto names = attributes.getAttributeValue ("template-names"))
				controller->setTemplateNames (names->c_str ());
			if (auto control = attributes.getAttributeValue ("template-switch-control"))
				controller->setSwitchControlTag (
				    description ? description->getTagForName (control->c_str ()) : -1);
		}
		if (auto style = attributes.getAttributeValue ("animation-style"))
		{
			// Only "fade", "move" and "push" are recognised; other values keep the current
			// animation style.
			if (*style == "fade")
				container->setAnimationStyle (UIViewSwitchContainer::kFadeInOut);
			else if (*style == "move")
				container->setAnimationStyle (UIViewSwitchContainer::kMoveInOut);
			else if (*style == "push")
				container->setAnimationStyle (UIViewSwitchContainer::kPushInOut);
		}
		if (auto timing = attributes.getAttributeValue ("animation-timing-function"))
		{
			// The timing names must match exactly, such as "easy-in-out"; an unknown name keeps
			// the current timing function.
			if (*timing == "linear")
				container->setTimingFunction (UIViewSwitchContainer::kLinear);
			else if (*timing == "easy-in")
				container->setTimingFunction (UIViewSwitchContainer::kEasyIn);
			else if (*timing == "easy-out")
				container->setTimingFunction (UIViewSwitchContainer::kEasyOut);
			else if (*timing == "easy-in-out")
				container->setTimingFunction (UIViewSwitchContainer::kEasyInOut);
			else if (*timing == "easy")
				container->setTimingFunction (UIViewSwitchContainer::kEasy);
		}
		int32_t time;
		// A negative time is skipped, so only values of zero or more reach the unsigned cast.
		if (attributes.getIntegerAttribute ("animation-time", time) && time >= 0)
			container->setAnimationTime (static_cast<uint32_t> (time));
		return true;
	}
};
} // namespace

// Returns the same function-local static creator on every call.
const IViewCreator& viewCreatorUIViewSwitchContainer ()
{
	static ViewSwitchContainerCreator creator;
	return creator;
}

} // namespace VSTGUI

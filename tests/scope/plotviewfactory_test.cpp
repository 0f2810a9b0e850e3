// The creator registers "Kelt Plot View" while the module loads.
#include "plotview.h"

#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewfactory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ozu
{
namespace
{

using VSTGUI::CRect;
using VSTGUI::UIAttributes;
using VSTGUI::UIViewFactory;

// Nothing but static initialisation has run when this test asks.
TEST (PlotViewFactory, ResolvesByNameBeforeAnyDescriptionIsLoaded)
{
	// The static lookup runs before any UIViewFactory exists or any description is read, so the
	// creator must already be registered once static initialisation ends.
	const VSTGUI::IViewCreator* creator = UIViewFactory::getViewCreator ("Kelt Plot View");
	ASSERT_NE (creator, nullptr);
	EXPECT_STREQ (creator->getViewName (), "Kelt Plot View");
	EXPECT_STREQ (creator->getBaseViewName (), "CView");
	EXPECT_STREQ (creator->getDisplayName (), "Kelt Plot View");
	// The creator reports success with an empty list, so it adds no attributes of its own.
	VSTGUI::IViewCreator::StringList names;
	EXPECT_TRUE (creator->getAttributeNames (names));
	EXPECT_TRUE (names.empty ());
}

TEST (PlotViewFactory, CreatesAPlotViewAtItsOwnRectangleWhateverTheAttributes)
{
	const VSTGUI::IViewCreator* creator = UIViewFactory::getViewCreator ("Kelt Plot View");
	ASSERT_NE (creator, nullptr);
	// create ignores origin and size: the view still comes back at 45,45, 400 wide and 150 high.
	UIAttributes attributes;
	attributes.setAttribute ("origin", "20, 30");
	attributes.setAttribute ("size", "460, 150");
	// The false argument adopts the creator's reference instead of adding one, so a count of 1
	// below means nothing else holds the view.
	VSTGUI::SharedPointer<VSTGUI::CView> view (creator->create (attributes, nullptr), false);
	ASSERT_NE (dynamic_cast<PlotView*> (view.get ()), nullptr);
	EXPECT_EQ (view->getViewSize (), CRect (45, 45, 445, 195));
	EXPECT_EQ (view->getNbReference (), 1);
}

TEST (PlotViewFactory, ViewFactoryAppliesTheCViewAttributesAfterCreation)
{
	UIAttributes attributes;
	attributes.setAttribute ("class", "Kelt Plot View");
	attributes.setAttribute ("origin", "20, 30");
	attributes.setAttribute ("size", "460, 150");
	// Through createView, the class attribute selects the creator and the CView attributes then
	// move the view: origin 20,30 plus size 460,150 gives right 480 and bottom 180.
	VSTGUI::SharedPointer<UIViewFactory> factory (new UIViewFactory, false);
	VSTGUI::SharedPointer<VSTGUI::CView> view (factory->createView (attributes, nullptr), false);
	ASSERT_NE (dynamic_cast<PlotView*> (view.get ()), nullptr);
	EXPECT_EQ (view->getViewSize (), CRect (20, 30, 480, 180));
	EXPECT_STREQ (UIViewFactory::getViewName (view), "Kelt Plot View");
}

TEST (PlotViewFactory, ViewFactoryWithoutAttributesKeepsTheCreatorsRectangle)
{
	// With only the class given, nothing overrides the creator's rectangle.
	UIAttributes attributes;
	attributes.setAttribute ("class", "Kelt Plot View");
	VSTGUI::SharedPointer<UIViewFactory> factory (new UIViewFactory, false);
	VSTGUI::SharedPointer<VSTGUI::CView> view (factory->createView (attributes, nullptr), false);
	ASSERT_NE (view, nullptr);
	EXPECT_EQ (view->getViewSize (), CRect (45, 45, 445, 195));
}

} // namespace
} // namespace ozu

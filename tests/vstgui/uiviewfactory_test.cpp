/*
 * Checks UIViewFactory's creator registry and how it builds views. A creator that registers itself
 * in a static object's constructor is found by name, and the factory builds views from the "class"
 * attribute. After the creator runs, the base class CView's attributes are applied on top. The
 * tests also cover ViewCreatorAdapter's default answers, unregistering, and UIAttributes' strict
 * parsing of points, rects, numbers and string lists.
 */
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/iviewcreator.h"
#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewfactory.h"
#include <gtest/gtest.h>

namespace VSTGUI
{
namespace
{

struct MarkerView : CView
{
	using CView::CView;
};

struct MarkerCreator : ViewCreatorAdapter
{
	// Registering in the constructor makes the creator available as soon as the global object
	// below is constructed.
	MarkerCreator () { UIViewFactory::registerViewCreator (*this); }
	IdStringPtr getViewName () const override { return "Test Marker View"; }
	IdStringPtr getBaseViewName () const override { return "CView"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A fixed rect; any origin or size attributes applied afterwards replace it.
		return new MarkerView (CRect (45, 45, 445, 195));
	}
};

// Registered during static initialisation, like a plug-in's own creator.
MarkerCreator gMarkerCreator;

TEST (UIViewFactory, findsACreatorRegisteredAtStaticInitialisation)
{
	EXPECT_EQ (UIViewFactory::getViewCreator ("Test Marker View"), &gMarkerCreator);
	UIAttributes attributes;
	attributes.setAttribute ("class", "Test Marker View");
	UIViewFactory factory;
	// No description is needed when the attributes name no resources.
	auto view = factory.createView (attributes, nullptr);
	ASSERT_TRUE (dynamic_cast<MarkerView*> (view));
	EXPECT_EQ (view->getViewSize (), CRect (45, 45, 445, 195));
	// The factory can also map a view back to the name of the creator that made it.
	EXPECT_STREQ (UIViewFactory::getViewName (view), "Test Marker View");
	view->forget ();
}

TEST (UIViewFactory, appliesTheBaseClassAttributesAfterTheCreatorsOwn)
{
	UIAttributes attributes;
	attributes.setAttribute ("class", "Test Marker View");
	attributes.setAttribute ("origin", "10, 230");
	attributes.setAttribute ("size", "460, 150");
	attributes.setAttribute ("autosize", "left right top bottom ");
	attributes.setAttribute ("mouse-enabled", "false");
	UIViewFactory factory;
	auto view = factory.createView (attributes, nullptr);
	ASSERT_TRUE (view);
	// The base attributes override the creator's rect: origin 10, 230 plus size 460, 150 gives
	// 470, 380.
	EXPECT_EQ (view->getViewSize (), CRect (10, 230, 470, 380));
	// The trailing space in the autosize list must not stop all four flags from being set.
	EXPECT_EQ (view->getAutosizeFlags (), kAutosizeAll);
	EXPECT_FALSE (view->getMouseEnabled ());
	view->forget ();
}

TEST (UIViewFactory, adapterDefaults)
{
	IViewCreator::StringList names;
	EXPECT_TRUE (gMarkerCreator.getAttributeNames (names));
	EXPECT_TRUE (names.empty ());
	EXPECT_EQ (gMarkerCreator.getAttributeType ("origin"), IViewCreator::kUnknownType);
	EXPECT_STREQ (gMarkerCreator.getDisplayName (), "Test Marker View");
	double lo, hi;
	EXPECT_FALSE (gMarkerCreator.getAttributeValueRange ("x", lo, hi));
	// The adapter's apply reports success even with no view or description to act on.
	EXPECT_TRUE (gMarkerCreator.apply (nullptr, UIAttributes (), nullptr));
}

TEST (UIViewFactory, unknownClassGivesNoView)
{
	UIAttributes attributes;
	attributes.setAttribute ("class", "No Such View");
	UIViewFactory factory;
	EXPECT_EQ (factory.createView (attributes, nullptr), nullptr);
}

TEST (UIViewFactory, classDefaultsToAViewContainer)
{
	UIViewFactory factory;
	// With no "class" attribute at all, the factory builds a CViewContainer.
	auto view = factory.createView (UIAttributes (), nullptr);
	EXPECT_TRUE (dynamic_cast<CViewContainer*> (view));
	view->forget ();
}

TEST (UIViewFactory, unregisteredCreatorIsNoLongerFound)
{
	struct Temporary : ViewCreatorAdapter
	{
		IdStringPtr getViewName () const override { return "Temporary View"; }
		IdStringPtr getBaseViewName () const override { return "CView"; }
		CView* create (const UIAttributes&, const IUIDescription*) const override
		{
			return new CView (CRect ());
		}
	} temporary;
	UIViewFactory::registerViewCreator (temporary);
	EXPECT_EQ (UIViewFactory::getViewCreator ("Temporary View"), &temporary);
	// The local creator is unregistered before it is destroyed at the end of scope, so the
	// registry is left without it.
	UIViewFactory::unregisterViewCreator (temporary);
	EXPECT_EQ (UIViewFactory::getViewCreator ("Temporary View"), nullptr);
}

TEST (UIAttributes, parsesPointsRectsAndNumbersStrictly)
{
	UIAttributes a;
	a.setAttribute ("p", "480, 390");
	a.setAttribute ("r", "0, 0, 750, 586.667");
	a.setAttribute ("bad", "1, x");
	a.setAttribute ("d", "0.564388");
	// Trailing characters after a number make the integer read fail rather than yield 12.
	a.setAttribute ("i", "12abc");
	CPoint p;
	CRect r;
	double d;
	int32_t i;
	EXPECT_TRUE (a.getPointAttribute ("p", p));
	EXPECT_EQ (p, CPoint (480, 390));
	EXPECT_TRUE (a.getRectAttribute ("r", r));
	EXPECT_EQ (r.bottom, 586.667);
	EXPECT_FALSE (a.getPointAttribute ("bad", p));
	EXPECT_TRUE (a.getDoubleAttribute ("d", d));
	EXPECT_EQ (d, 0.564388);
	EXPECT_FALSE (a.getIntegerAttribute ("i", i));
	EXPECT_FALSE (a.getDoubleAttribute ("missing", d));
	UIAttributes::StringArray names;
	// A comma-separated string splits into its parts, in order.
	EXPECT_TRUE (UIAttributes::stringToStringArray ("mergeOff,mergeOn", names));
	EXPECT_EQ (names, (UIAttributes::StringArray{"mergeOff", "mergeOn"}));
}

} // namespace
} // namespace VSTGUI

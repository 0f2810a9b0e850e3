/*
 * Checks how UIDescription turns JSON text into view trees. It covers nested templates, duplicate
 * child keys, control tags given by name or number, built-in and declared colours and fonts,
 * custom attribute sets, and a template that embeds itself. Unknown classes, attributes and
 * missing resources add warnings instead of failing. RecordingController records the order in
 * which views reach verifyView. The parameterised suite feeds malformed texts that must fail with
 * a non-empty parse error and yield no views.
 */
#include "descriptions.h"
#include "recordinglistener.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/icontroller.h"
#include <gtest/gtest.h>

namespace VSTGUI
{
namespace
{

using VSTGUI::Test::parseDescription;
using VSTGUI::Test::withTemplates;

// A controller that keeps every view passed to verifyView, in order, and returns each one
// unchanged so creation goes on.
struct RecordingController : IController
{
	void valueChanged (CControl*) override {}
	CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*) override
	{
		verified.push_back (view);
		return view;
	}
	std::vector<CView*> verified;
};

// JSON objects here may repeat a key; all three children must be kept and must stay in document
// order.
TEST (UIDescription, keepsDuplicateChildKeysInTheirOrder)
{
	auto description = parseDescription (withTemplates (R"("t": {
		"attributes": {"class": "CViewContainer", "size": "90, 110"},
		"children": {
			"CTextLabel": {"attributes": {"class": "CTextLabel", "title": "first"}},
			"CKnob": {"attributes": {"class": "CKnob"}},
			"CTextLabel": {"attributes": {"class": "CTextLabel", "title": "second"}}
		}})"));
	auto view = description->createView ("t", nullptr);
	auto container = view ? view->asViewContainer () : nullptr;
	ASSERT_TRUE (container);
	ASSERT_EQ (container->getNbViews (), 3u);
	auto first = dynamic_cast<CTextLabel*> (container->getView (0));
	auto last = dynamic_cast<CTextLabel*> (container->getView (2));
	ASSERT_TRUE (first && last);
	EXPECT_EQ (first->getText (), "first");
	EXPECT_TRUE (dynamic_cast<CKnob*> (container->getView (1)));
	EXPECT_EQ (last->getText (), "second");
	// Views from createView are handed to the caller, so each test releases its root with forget.
	view->forget ();
}

TEST (UIDescription, templateBuildsViewsWithOriginsSizesTagsAndDefaults)
{
	auto description = parseDescription (withTemplates (R"("view": {
		"attributes": {"class": "CViewContainer", "size": "480, 390", "minSize": "480, 390",
			"maxSize": "9999, 9999", "background-color": "~ BlackCColor"},
		"children": {
			"CViewContainer": {
				"attributes": {"class": "CViewContainer", "origin": "36, 41", "size": "90, 110"},
				"children": {
					"CKnob": {"attributes": {"class": "CKnob", "origin": "10, 20",
						"size": "70, 70", "control-tag": "Gain", "default-value": "0.25"}}
				}
			},
			"CTextLabel": {"attributes": {"class": "CTextLabel", "origin": "300, 0",
				"size": "180, 30", "title": "simple"}}
		}})"));
	RecordingController controller;
	// Passing a controller makes it the listener of the created controls and the receiver of
	// verifyView calls.
	auto view = description->createView ("view", &controller);
	ASSERT_TRUE (view);
	EXPECT_EQ (view->getViewSize (), CRect (0, 0, 480, 390));
	auto root = view->asViewContainer ();
	ASSERT_EQ (root->getNbViews (), 2u);
	auto inner = root->getView (0)->asViewContainer ();
	ASSERT_TRUE (inner);
	// Rects are origin plus size: 36 + 90 = 126 and 41 + 110 = 151.
	EXPECT_EQ (inner->getViewSize (), CRect (36, 41, 126, 151));
	auto knob = dynamic_cast<CKnob*> (inner->getView (0));
	ASSERT_TRUE (knob);
	// Child coordinates are relative to their container, so origin 10, 20 with size 70 gives 80,
	// 90.
	EXPECT_EQ (knob->getViewSize (), CRect (10, 20, 80, 90));
	// 106 is the number the description maps "Gain" to, as the lookupControlTagName check in the
	// next test confirms.
	EXPECT_EQ (knob->getTag (), 106);
	EXPECT_EQ (knob->getListener (), &controller);
	EXPECT_EQ (knob->getDefaultValue (), 0.25f);
	// The default value also becomes the control's starting value.
	EXPECT_EQ (knob->getValue (), 0.25f);
	auto label = dynamic_cast<CTextLabel*> (root->getView (1));
	ASSERT_TRUE (label);
	// A control with no control-tag attribute gets tag -1.
	EXPECT_EQ (label->getTag (), -1);
	EXPECT_EQ (label->getViewSize (), CRect (300, 0, 480, 30));
	// Children are verified before their container.
	ASSERT_EQ (controller.verified.size (), 4u);
	// Four views are verified: the root, the inner container, the knob and the label. The root
	// comes last.
	EXPECT_EQ (controller.verified.back (), view);
	EXPECT_TRUE (description->getWarnings ().empty ());

	// The template's own attributes stay available after creation, and minSize parses as a point.
	auto attributes = description->getViewAttributes ("view");
	ASSERT_TRUE (attributes);
	CPoint minSize;
	EXPECT_TRUE (attributes->getPointAttribute ("minSize", minSize));
	EXPECT_EQ (minSize, CPoint (480, 390));
	view->forget ();
}

TEST (UIDescription, resolvesControlTagsByNameOrNumber)
{
	auto description = parseDescription (withTemplates (R"("t": {
		"attributes": {"class": "CViewContainer"},
		"children": {
			"CKnob": {"attributes": {"class": "CKnob", "control-tag": "FilterType"}},
			"CKnob": {"attributes": {"class": "CKnob", "control-tag": "1234"}},
			"CKnob": {"attributes": {"class": "CKnob", "control-tag": "Nothing"}},
			"CKnob": {"attributes": {"class": "CKnob", "control-tag": ""}}
		}})"));
	auto view = description->createView ("t", nullptr);
	auto root = view->asViewContainer ();
	ASSERT_EQ (root->getNbViews (), 4u);
	auto tagOf = [&] (uint32_t i)
	{ return dynamic_cast<CControl*> (root->getView (i))->getTag (); };
	// "FilterType" is resolved through the description's tag names, while "1234" is taken as a
	// plain number.
	EXPECT_EQ (tagOf (0), 107);
	EXPECT_EQ (tagOf (1), 1234);
	// Both an unknown name and an empty string fall back to -1.
	EXPECT_EQ (tagOf (2), -1);
	EXPECT_EQ (tagOf (3), -1);
	EXPECT_EQ (description->getTagForName ("MergeAux"), 100);
	EXPECT_STREQ (description->lookupControlTagName (106), "Gain");
	view->forget ();
}

TEST (UIDescription, unknownClassBecomesAContainerAndUnknownAttributesAreSkipped)
{
	auto description = parseDescription (withTemplates (R"("t": {
		"attributes": {"class": "CViewContainer", "size": "100, 100"},
		"children": {
			"Mystery": {"attributes": {"class": "No Such Class", "origin": "5, 6", "size": "7, 8"},
				"children": {"CKnob": {"attributes": {"class": "CKnob"}}}},
			"CKnob": {"attributes": {"class": "CKnob", "sparkle": "true", "origin": "1, 2"}}
		}})"));
	auto view = description->createView ("t", nullptr);
	auto root = view->asViewContainer ();
	ASSERT_EQ (root->getNbViews (), 2u);
	auto mystery = root->getView (0)->asViewContainer ();
	ASSERT_TRUE (mystery);
	// The unknown class still becomes a container placed from its attributes: 5 + 7 = 12 and 6 + 8
	// = 14. Its child is kept.
	EXPECT_EQ (mystery->getViewSize (), CRect (5, 6, 12, 14));
	EXPECT_EQ (mystery->getNbViews (), 1u);
	EXPECT_EQ (root->getView (1)->getViewSize ().getTopLeft (), CPoint (1, 2));
	const auto& warnings = description->getWarnings ();
	// Warnings follow document order: the unknown class comes first, then the unknown "sparkle"
	// attribute on the later knob.
	ASSERT_EQ (warnings.size (), 2u);
	EXPECT_NE (warnings[0].find ("No Such Class"), std::string::npos);
	EXPECT_NE (warnings[1].find ("sparkle"), std::string::npos);
	view->forget ();
}

TEST (UIDescription, unknownTemplateOrResourceGivesNothing)
{
	auto description = parseDescription (withTemplates (R"("t": {"attributes": {}})"));
	EXPECT_EQ (description->createView ("missing", nullptr), nullptr);
	EXPECT_EQ (description->getBitmap ("missing"), nullptr);
	EXPECT_EQ (description->getFont ("missing"), nullptr);
	CColor color;
	EXPECT_FALSE (description->getColor ("missing", color));
	// Each of the four failed lookups adds exactly one warning.
	EXPECT_EQ (description->getWarnings ().size (), 4u);
}

TEST (UIDescription, knowsTheBuiltInColoursAndFonts)
{
	auto description = parseDescription (R"({"vstgui-ui-description": {
		"colors": {"half red": "#ff000080"},
		"fonts": {"big": {"font-name": "DejaVu Sans", "size": "20", "bold": "true"}}}})");
	// One expected colour per name. Names starting with "~ " are built in, "half red" is declared
	// above, and "#102030" is a literal hex colour.
	struct Case
	{
		const char* name;
		CColor color;
	};
	for (const auto& c :
	     {Case{"~ BlackCColor", CColor (0, 0, 0, 255)},
	      Case{"~ WhiteCColor", CColor (255, 255, 255, 255)},
	      Case{"~ TransparentCColor", CColor (255, 255, 255, 0)},
	      Case{"~ RedCColor", CColor (255, 0, 0, 255)},
	      Case{"~ GreyCColor", CColor (127, 127, 127, 255)},
	      Case{"half red", CColor (255, 0, 0, 128)}, Case{"#102030", CColor (16, 32, 48, 255)}})
	{
		CColor color;
		EXPECT_TRUE (description->getColor (c.name, color)) << c.name;
		EXPECT_EQ (color, c.color) << c.name;
	}
	EXPECT_EQ (description->getFont ("~ NormalFont"), kNormalFont);
	EXPECT_EQ (description->getFont ("~ NormalFontVeryBig"), kNormalFontVeryBig);
	EXPECT_EQ (description->getFont ("~ SystemFont"), kSystemFont);
	auto big = description->getFont ("big");
	ASSERT_TRUE (big);
	EXPECT_EQ (big->getSize (), 20.);
	// "bold": "true" is expected to produce exactly the bold style.
	EXPECT_EQ (big->getStyle (), kBoldFace);
	EXPECT_TRUE (description->getWarnings ().empty ());
}

TEST (UIDescription, readsCustomAttributeSets)
{
	auto description = parseDescription (R"({"vstgui-ui-description": {
		"custom": {"FocusDrawing": {}, "VST3Editor": {"Path": "x.uidesc"}}}})");
	// An empty custom set still exists, with no attributes, unlike a name that is not declared at
	// all.
	auto focus = description->getCustomAttributes ("FocusDrawing");
	ASSERT_TRUE (focus);
	EXPECT_EQ (focus->size (), 0u);
	auto editor = description->getCustomAttributes ("VST3Editor");
	ASSERT_TRUE (editor && editor->getAttributeValue ("Path"));
	EXPECT_EQ (*editor->getAttributeValue ("Path"), "x.uidesc");
	EXPECT_EQ (description->getCustomAttributes ("Nope"), nullptr);
}

TEST (UIDescription, childNamingATemplateInstantiatesIt)
{
	auto description = parseDescription (withTemplates (R"(
		"part": {"attributes": {"class": "CViewContainer", "size": "20, 20"},
			"children": {"CKnob": {"attributes": {"class": "CKnob"}}}},
		"whole": {"attributes": {"class": "CViewContainer", "size": "100, 100"},
			"children": {"x": {"attributes": {"template": "part", "origin": "30, 40"}}}})"));
	auto view = description->createView ("whole", nullptr);
	auto root = view->asViewContainer ();
	ASSERT_EQ (root->getNbViews (), 1u);
	auto part = root->getView (0)->asViewContainer ();
	ASSERT_TRUE (part);
	EXPECT_EQ (part->getViewSize (), CRect (30, 40, 50, 60));
	EXPECT_EQ (part->getNbViews (), 1u);
	view->forget ();
}

TEST (UIDescription, templateThatContainsItselfStops)
{
	auto description = parseDescription (withTemplates (R"(
		"loop": {"attributes": {"class": "CViewContainer"},
			"children": {"x": {"attributes": {"template": "loop"}}}})"));
	// A template that embeds itself still yields a view; the recursion is cut off and reported as
	// a warning.
	auto view = description->createView ("loop", nullptr);
	ASSERT_TRUE (view);
	EXPECT_FALSE (description->getWarnings ().empty ());
	view->forget ();
}

// A named bad input; the name also becomes the generated test name.
struct MalformedCase
{
	const char* name;
	std::string text;
};

class UIDescriptionMalformed : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P (UIDescriptionMalformed, failsToParseWithAMessage)
{
	bool parsed = true;
	// The flag starts true so the test shows that parsing cleared it.
	auto description = VSTGUI::Test::parseDescription (GetParam ().text, &parsed);
	EXPECT_FALSE (parsed);
	EXPECT_FALSE (description->getParseError ().empty ());
	// A description whose parse failed creates no views, even for a plausible template name.
	EXPECT_EQ (description->createView ("view", nullptr), nullptr);
}

// 100000 nested arrays under the root key, used to check that very deep nesting is rejected as
// malformed.
std::string deeplyNested ()
{
	return R"({"vstgui-ui-description": )" + std::string (100000, '[') + std::string (100000, ']') +
	       "}";
}

// Each case runs failsToParseWithAMessage. The lambda turns the case's name into the test suffix.
INSTANTIATE_TEST_SUITE_P (
    Texts, UIDescriptionMalformed,
    ::testing::Values (
        MalformedCase{"empty", ""}, MalformedCase{"notJson", "vstgui"},
        MalformedCase{"unterminated", R"({"vstgui-ui-description": {)"},
        MalformedCase{"array", "[]"}, MalformedCase{"noRoot", R"({"other": {}})"},
        MalformedCase{"rootNotObject", R"({"vstgui-ui-description": "x"})"},
        MalformedCase{"numberValue", R"({"vstgui-ui-description": {"version": 1}})"},
        MalformedCase{
            "boolValue",
            R"({"vstgui-ui-description": {"templates": {"t": {"attributes": {"transparent": true}}}}})"},
        MalformedCase{"nullValue", R"({"vstgui-ui-description": {"version": null}})"},
        MalformedCase{"trailingText", R"({"vstgui-ui-description": {}} x)"},
        MalformedCase{"twoDocuments", R"({"vstgui-ui-description": {}} {})"},
        MalformedCase{"embeddedNul", std::string ("{\"vstgui-ui-description\": {}}\0x", 30)},
        MalformedCase{"deeplyNested", deeplyNested ()}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (UIDescription, missingFileIsAnError)
{
	// A resource given by absolute path that does not exist must fail parse with a "cannot open"
	// message.
	auto description = makeOwned<UIDescription> (CResourceDescription ("/nonexistent/x.uidesc"));
	EXPECT_FALSE (description->parse ());
	EXPECT_NE (description->getParseError ().find ("cannot open"), std::string::npos);
}

} // namespace
} // namespace VSTGUI

/*
 * Checks UIViewSwitchContainer built from a description. A check box tagged MergeAux selects which
 * entry of template-names is shown, and the template replaces the container's own declared
 * children. A non-zero animation-time runs a fade during which old and new views coexist until the
 * frame's idle runs after the time has passed. SwitchFixture parses the text and puts the view
 * into an open CFrame. It keeps the switch and the check box, and its destructor closes the frame.
 */
#include "descriptions.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/uidescription/uiviewswitchcontainer.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace VSTGUI
{
namespace
{

// A check box tagged MergeAux and a switch between two one-label templates that it drives.
std::string switchDescription (const char* animationTime, const char* templateNames = "off,on")
{
	// The template list and animation time are spliced into the attribute values, so each test can
	// vary them.
	return VSTGUI::Test::withTemplates (std::string (R"(
		"off": {"attributes": {"class": "CViewContainer", "size": "50, 20"},
			"children": {"CTextLabel": {"attributes": {"class": "CTextLabel", "title": "off"}}}},
		"on": {"attributes": {"class": "CViewContainer", "size": "50, 20", "autosize": "left right top bottom"},
			"children": {"CTextLabel": {"attributes": {"class": "CTextLabel", "title": "on"}}}},
		"view": {"attributes": {"class": "CViewContainer", "size": "200, 100"},
			"children": {
				"UIViewSwitchContainer": {"attributes": {"class": "UIViewSwitchContainer",
					"origin": "0, 40", "size": "120, 40", "template-names": ")") +
	                                    templateNames + R"(",
					"template-switch-control": "MergeAux", "animation-style": "fade",
					"animation-timing-function": "linear", "animation-time": ")" +
	                                    animationTime + R"("},
					"children": {"CKnob": {"attributes": {"class": "CKnob"}}}},
				"CCheckBox": {"attributes": {"class": "CCheckBox", "size": "90, 20",
					"control-tag": "MergeAux", "default-value": "0"}}
			}})");
}

struct SwitchFixture : ::testing::Test
{
	void build (const std::string& text)
	{
		description = VSTGUI::Test::parseDescription (text);
		frame = new CFrame (CRect (0, 0, 200, 100), nullptr);
		auto view = description->createView ("view", nullptr);
		ASSERT_TRUE (view);
		// The view is added before the frame opens, so the switch is attached when it first reads
		// the check box's value.
		frame->addView (view);
		frame->open (nullptr);
		auto root = view->asViewContainer ();
		// The switch is the first child and the check box the second, in the order they are
		// declared.
		viewSwitch = dynamic_cast<UIViewSwitchContainer*> (root->getView (0));
		checkBox = dynamic_cast<CCheckBox*> (root->getView (1));
		ASSERT_TRUE (viewSwitch && checkBox);
		EXPECT_TRUE (description->getWarnings ().empty ());
	}
	~SwitchFixture () override
	{
		if (frame)
			frame->close ();
	}
	std::string shownTitle (uint32_t index = 0) const
	{
		auto shown = viewSwitch->getView (index);
		auto container = shown ? shown->asViewContainer () : nullptr;
		auto label = container ? dynamic_cast<CTextLabel*> (container->getView (0)) : nullptr;
		// An empty string stands for no label at that position.
		return label ? label->getText ().getString () : "";
	}
	void switchTo (float value)
	{
		// setValue alone notifies nobody; valueChanged passes the new value to the listeners,
		// which makes the switch react.
		checkBox->setValue (value);
		checkBox->valueChanged ();
	}

	SharedPointer<UIDescription> description;
	CFrame* frame{nullptr};
	UIViewSwitchContainer* viewSwitch{nullptr};
	CCheckBox* checkBox{nullptr};
};

TEST_F (SwitchFixture, showsTheTemplateAtTheControlsValueInsteadOfItsOwnChildren)
{
	build (switchDescription ("0"));
	// Only the selected template is shown; the CKnob declared as a child of the switch is not.
	ASSERT_EQ (viewSwitch->getNbViews (), 1u);
	EXPECT_EQ (shownTitle (), "off");
	// An animation time of "0" makes every switch an immediate swap.
	EXPECT_EQ (viewSwitch->getAnimationTime (), 0u);
	switchTo (1.f);
	ASSERT_EQ (viewSwitch->getNbViews (), 1u);
	EXPECT_EQ (shownTitle (), "on");
	// Value 1 selects index 1 in the template list.
	EXPECT_EQ (viewSwitch->getCurrentViewIndex (), 1);
	// The template with autosize on all sides takes the container's size.
	EXPECT_EQ (viewSwitch->getView (0)->getViewSize (), CRect (0, 0, 120, 40));
	switchTo (0.f);
	EXPECT_EQ (shownTitle (), "off");
}

TEST_F (SwitchFixture, positionInTheListDecidesNotTheName)
{
	build (switchDescription ("0", "on,off"));
	// With the list reversed, value 0 shows "on", because the index into the list picks the
	// template, not its name.
	EXPECT_EQ (shownTitle (), "on");
	switchTo (1.f);
	EXPECT_EQ (shownTitle (), "off");
}

TEST_F (SwitchFixture, fadesFromTheOldViewToTheNewOne)
{
	build (switchDescription ("120"));
	EXPECT_EQ (viewSwitch->getAnimationTime (), 120u);
	EXPECT_EQ (viewSwitch->getTimingFunction (), UIViewSwitchContainer::kLinear);
	EXPECT_EQ (viewSwitch->getAnimationStyle (), UIViewSwitchContainer::kFadeInOut);
	switchTo (1.f);
	ASSERT_TRUE (viewSwitch->isAnimating ());
	ASSERT_EQ (viewSwitch->getNbViews (), 2u);
	EXPECT_EQ (shownTitle (0), "off");
	EXPECT_EQ (shownTitle (1), "on");
	// The incoming view starts fully transparent while the outgoing view stays as it is.
	EXPECT_EQ (viewSwitch->getView (1)->getAlphaValue (), 0.f);
	// 130 ms is longer than the 120 ms fade; the frame's idle then lets the finished animation
	// remove the old view.
	std::this_thread::sleep_for (std::chrono::milliseconds (130));
	frame->idle ();
	EXPECT_FALSE (viewSwitch->isAnimating ());
	ASSERT_EQ (viewSwitch->getNbViews (), 1u);
	EXPECT_EQ (shownTitle (), "on");
	EXPECT_EQ (viewSwitch->getView (0)->getAlphaValue (), 1.f);
}

TEST_F (SwitchFixture, switchingAgainDuringAFadeFinishesTheFirst)
{
	build (switchDescription ("120"));
	switchTo (1.f);
	// A second switch during a fade ends the first fade at once, leaving "on" fully opaque, and
	// starts a new fade towards "off".
	switchTo (0.f);
	ASSERT_EQ (viewSwitch->getNbViews (), 2u);
	EXPECT_EQ (shownTitle (0), "on");
	EXPECT_EQ (viewSwitch->getView (0)->getAlphaValue (), 1.f);
	EXPECT_EQ (shownTitle (1), "off");
}

TEST_F (SwitchFixture, closingTheFrameDuringAFadeIsSafe)
{
	build (switchDescription ("120"));
	// The fade is still running when the fixture's destructor closes the frame.
	switchTo (1.f);
	EXPECT_TRUE (viewSwitch->isAnimating ());
}

} // namespace
} // namespace VSTGUI

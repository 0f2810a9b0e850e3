/*
 * Tests the value handling, edit bracketing, mouse and wheel handling and offscreen drawing of
 * check boxes, knobs, option menus and text labels, and the loading and drawing of bitmaps.
 * Interaction tests put one control into the FrameWith fixture and send mouse and wheel events
 * through the frame. The shared RecordingListener then shows which "begin", "value …" and "end"
 * notifications came back, and in what order. Rendering tests put the control alone in a container
 * and check chosen pixels of the offscreen bitmap. The test that switches CFrame::kDefaultKnobMode
 * sets it back before its checks, because that setting is static and every later knob would pick
 * it up.
 */
#include "pixels.h"
#include "recordinglistener.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/coptionmenupopupview.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/offscreenrender.h"
#include <cmath>
#include <gtest/gtest.h>

namespace VSTGUI
{
namespace
{

using Test::pixelAt;
using Test::RecordingListener;

// A frame opened without a window, holding one control at a known place.
struct FrameWith : ::testing::Test
{
	FrameWith ()
	{
		// The frame is 200 by 200 with a black background, so rendered pixels outside the controls
		// have a known colour.
		frame = new CFrame (CRect (0, 0, 200, 200), nullptr);
		frame->setBackgroundColor (kBlackCColor);
		// Opening with a null parent gives a frame with no platform window, which is enough to
		// route the mouse and wheel events below.
		frame->open (nullptr);
	}
	// Closing here is what ends each frame test, so TEST_F bodies never forget the controls they
	// add.
	~FrameWith () override { frame->close (); }
	// Wires the control to the fixture's listener before adding it, so every notification from the
	// first event on is recorded. Returns the same pointer so a test can keep it.
	template <class T> T* add (T* control)
	{
		control->setListener (&listener);
		frame->addView (control);
		return control;
	}
	CFrame* frame;
	RecordingListener listener;
};

int countPixels (CBitmap* bitmap, const CRect& area, const CColor& color)
{
	int n = 0;
	// The area's bottom and right edges are exclusive. The casts to uint32_t need the area to lie
	// at non-negative coordinates.
	for (auto y = static_cast<uint32_t> (area.top); y < area.bottom; ++y)
		for (auto x = static_cast<uint32_t> (area.left); x < area.right; ++x)
			n += pixelAt (bitmap, x, y) == color;
	return n;
}

// Text is antialiased: count the pixels that are nearly the text colour white.
int countBright (CBitmap* bitmap, const CRect& area)
{
	int n = 0;
	for (auto y = static_cast<uint32_t> (area.top); y < area.bottom; ++y)
		for (auto x = static_cast<uint32_t> (area.left); x < area.right; ++x)
		{
			auto c = pixelAt (bitmap, x, y);
			// Each channel above 200 counts as bright, so the check ignores the dim antialiased
			// edges of glyphs.
			n += c.red > 200 && c.green > 200 && c.blue > 200;
		}
	return n;
}

TEST (CControl, valueIsClampedAndNormalisedOverTheRange)
{
	auto label = new CTextLabel (CRect (0, 0, 10, 10));
	// With a range of -1 to 3, the value 5 is clamped to 3, and normalised 0.25 maps to -1 + 0.25
	// × 4 = 0.
	label->setMin (-1.f);
	label->setMax (3.f);
	label->setValue (5.f);
	EXPECT_EQ (label->getValue (), 3.f);
	label->setValueNormalized (0.25f);
	EXPECT_EQ (label->getValue (), 0.f);
	EXPECT_EQ (label->getValueNormalized (), 0.25f);
	// The test expects 0 after NaN, which is also the value the label held just before.
	label->setValue (std::nanf (""));
	EXPECT_EQ (label->getValue (), 0.f);
	label->forget ();
}

TEST (CControl, editsNestAndTellTheListenerOnce)
{
	RecordingListener listener;
	auto knob = new CKnob (CRect (0, 0, 10, 10), &listener, 7, nullptr, nullptr);
	// Two nested begins and two ends must produce one "begin" and one "end". The third endEdit
	// finds no open edit and sends nothing.
	knob->beginEdit ();
	knob->beginEdit ();
	EXPECT_TRUE (knob->isEditing ());
	knob->endEdit ();
	knob->endEdit ();
	knob->endEdit (); // unbalanced: ignored
	EXPECT_FALSE (knob->isEditing ());
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "end"}));
	knob->forget ();
}

TEST (CControl, subListenersHearValueChangesAfterTheListener)
{
	RecordingListener listener, sub;
	auto box = new CCheckBox (CRect (0, 0, 10, 10), &listener, 1);
	box->registerControlListener (&sub);
	// The main listener hears both valueChanged calls. The sub-listener hears only the first,
	// because it is unregistered before the second.
	box->setValue (1.f);
	box->valueChanged ();
	box->unregisterControlListener (&sub);
	box->valueChanged ();
	EXPECT_EQ (listener.valueCount (), 2u);
	EXPECT_EQ (sub.valueCount (), 1u);
	box->forget ();
}

TEST_F (FrameWith, clickOnACheckBoxTogglesItInsideAnEdit)
{
	auto box = add (new CCheckBox (CRect (20, 20, 110, 40), nullptr, 100, "Merge AUX"));
	// (30, 30) lies inside the box rectangle from (20, 20) to (110, 40).
	CPoint where (30, 30);
	EXPECT_EQ (frame->onMouseDown (where, kLButton), kMouseEventHandled);
	EXPECT_EQ (frame->onMouseUp (where, kLButton), kMouseEventHandled);
	EXPECT_EQ (box->getValue (), 1.f);
	// The value changes only on release, and the change is wrapped in one begin/end pair.
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "value 1.000000", "end"}));
	frame->onMouseDown (where, kLButton);
	frame->onMouseUp (where, kLButton);
	EXPECT_EQ (box->getValue (), 0.f);
}

TEST_F (FrameWith, releasingOutsideTheCheckBoxChangesNothing)
{
	auto box = add (new CCheckBox (CRect (20, 20, 110, 40), nullptr, 100, "Merge AUX"));
	CPoint down (30, 30), up (150, 150);
	frame->onMouseDown (down, kLButton);
	// Moving to (150, 150) before release leaves the box. The edit is still opened and closed, but
	// no value is sent.
	frame->onMouseMoved (up, kLButton);
	frame->onMouseUp (up, kLButton);
	EXPECT_EQ (box->getValue (), 0.f);
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F (FrameWith, draggingAKnobFollowsTheAngleOfTheMouse)
{
	auto knob = add (new CKnob (CRect (0, 0, 70, 70), nullptr, 106, nullptr, nullptr));
	knob->setValue (0.f);
	// The knob's centre is (35, 35). The angles below are screen angles with y pointing down, and
	// the knob runs 270° clockwise from 135°.
	CPoint down (35, 60);
	EXPECT_EQ (frame->onMouseDown (down, kLButton), kMouseEventHandled);
	CPoint top (35, 5); // straight up: half way through 135° … 405°
	frame->onMouseMoved (top, kLButton);
	EXPECT_NEAR (knob->getValue (), 0.5f, 1e-4f);
	// (65, 35) is 0°, or 360°. That is 225° past the start, so the value is 225 / 270 ≈ 0.833.
	CPoint right (65, 35); // 360°: 225 of 270 degrees
	frame->onMouseMoved (right, kLButton);
	EXPECT_NEAR (knob->getValue (), 225.f / 270.f, 1e-4f);
	frame->onMouseUp (right, kLButton);
	ASSERT_TRUE (listener.bracketed ());
	// One value notification is expected for each of the two moves.
	EXPECT_EQ (listener.valueCount (), 2u);
}

TEST_F (FrameWith, knobInTheGapTakesTheNearerEnd)
{
	auto knob = add (new CKnob (CRect (0, 0, 70, 70), nullptr, 106, nullptr, nullptr));
	knob->setValue (0.5f);
	CPoint down (35, 35);
	frame->onMouseDown (down, kLButton);
	// Both points lie in the dead zone at the bottom, between 45° and 135°. (30, 69) is about 98°,
	// nearer the start at 135°, so the value is 0. (40, 69) is about 82°, nearer the end at 405°
	// (45°), so the value is 1.
	CPoint nearStart (30, 69), nearEnd (40, 69);
	frame->onMouseMoved (nearStart, kLButton);
	EXPECT_EQ (knob->getValue (), 0.f);
	frame->onMouseMoved (nearEnd, kLButton);
	EXPECT_EQ (knob->getValue (), 1.f);
	frame->onMouseUp (nearEnd, kLButton);
}

TEST_F (FrameWith, linearKnobModeUsesVerticalDistance)
{
	CFrame::kDefaultKnobMode = kLinearMode;
	auto knob = add (new CKnob (CRect (0, 0, 70, 70), nullptr, 106, nullptr, nullptr));
	knob->setValue (0.f);
	// In linear mode, dragging 50 pixels up from the press point gives 0.25 from 0, so a full
	// sweep takes 200 pixels of travel here.
	CPoint down (35, 35), up (35, -15);
	frame->onMouseDown (down, kLButton);
	frame->onMouseMoved (up, kLButton);
	frame->onMouseUp (up, kLButton);
	// The mode is restored before the expectation, so a failing check cannot leave linear mode set
	// for later knob tests.
	CFrame::kDefaultKnobMode = kCircularMode;
	EXPECT_NEAR (knob->getValue (), 0.25f, 1e-6f);
}

TEST_F (FrameWith, wheelStepsTheKnobByItsIncrementInsideAnEdit)
{
	auto knob = add (new CKnob (CRect (0, 0, 70, 70), nullptr, 106, nullptr, nullptr));
	knob->setValue (0.5f);
	// One wheel step adds 0.1 (0.5 → 0.6). A delta of -2 then subtracts 0.2 (0.6 → 0.4).
	EXPECT_TRUE (frame->onWheel (CPoint (35, 35), kMouseWheelAxisY, 1.f, 0));
	EXPECT_NEAR (knob->getValue (), 0.6f, 1e-6f);
	EXPECT_TRUE (frame->onWheel (CPoint (35, 35), kMouseWheelAxisY, -2.f, 0));
	EXPECT_NEAR (knob->getValue (), 0.4f, 1e-6f);
	// Only the first and last events are checked, together with the count of value events, so the
	// edit may bracket each step or the whole sequence.
	EXPECT_EQ (listener.events.front (), "begin");
	EXPECT_EQ (listener.events.back (), "end");
	EXPECT_EQ (listener.valueCount (), 2u);
}

TEST_F (FrameWith, controlClickResetsTheKnobToItsDefault)
{
	auto knob = add (new CKnob (CRect (0, 0, 70, 70), nullptr, 106, nullptr, nullptr));
	knob->setDefaultValue (0.25f);
	knob->setValue (0.75f);
	CPoint where (35, 35);
	// A control-click alone, with no move or release, must jump to the default value and still
	// send a complete begin/end bracket.
	frame->onMouseDown (where, kLButton | kControl);
	EXPECT_EQ (knob->getValue (), 0.25f);
	EXPECT_TRUE (listener.bracketed ());
}

// The menu sits from (20, 10) to (110, 35) with two entries and the check style; it is the only
// view in the frame.
struct MenuFixture : FrameWith
{
	MenuFixture ()
	{
		menu = add (new COptionMenu (CRect (20, 10, 110, 35), nullptr, 107));
		menu->setStyle (COptionMenu::kCheckStyle);
		menu->addEntry ("Naive filter");
		menu->addEntry ("10Hz LPF");
	}
	// Returns null while no list is open, so tests assert on it before using rows.
	COptionMenuPopupView* popup () const
	{
		return dynamic_cast<COptionMenuPopupView*> (menu->getPopupView ());
	}
	COptionMenu* menu;
};

TEST_F (MenuFixture, rangeFollowsTheEntries)
{
	EXPECT_EQ (menu->getMin (), 0.f);
	// The range follows the entries: two entries give 0 to 1, the index of the last entry.
	EXPECT_EQ (menu->getMax (), 1.f);
	menu->setValue (1.f);
	EXPECT_EQ (menu->getCurrentIndex (), 1);
	menu->setValue (5.f); // no such entry: ignored
	EXPECT_EQ (menu->getCurrentIndex (), 1);
	EXPECT_STREQ (menu->getCurrent ()->getTitle ().data (), "10Hz LPF");
}

TEST_F (MenuFixture, clickOpensTheListAndChoosingAnEntrySetsTheValue)
{
	CPoint where (30, 20);
	// Opening the list is not an edit, so the listener must still be empty afterwards.
	frame->onMouseDown (where, kLButton);
	ASSERT_TRUE (popup ());
	EXPECT_TRUE (listener.events.empty ());
	CPoint second = popup ()->getRowRect (1).getCenter ();
	frame->onMouseDown (second, kLButton);
	EXPECT_EQ (menu->getPopupView (), nullptr);
	// The open list is a view added to the frame. After a choice it is removed again, and only the
	// menu remains.
	EXPECT_EQ (frame->getNbViews (), 1u);
	EXPECT_EQ (menu->getValue (), 1.f);
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "value 1.000000", "end"}));
}

TEST_F (MenuFixture, clickOutsideTheListClosesItUnchanged)
{
	CPoint where (30, 20), outside (190, 190);
	frame->onMouseDown (where, kLButton);
	ASSERT_TRUE (popup ());
	// A click outside the list must close it without a value change or any notification.
	frame->onMouseDown (outside, kLButton);
	EXPECT_EQ (menu->getPopupView (), nullptr);
	EXPECT_EQ (menu->getValue (), 0.f);
	EXPECT_TRUE (listener.events.empty ());
}

// Nothing is checked after opening. The test passes if the fixture destructor can close the frame
// while the list is still open.
TEST_F (MenuFixture, closingTheFrameWithTheListOpenIsSafe)
{
	CPoint where (30, 20);
	frame->onMouseDown (where, kLButton);
	ASSERT_TRUE (popup ());
}

TEST_F (MenuFixture, listIsDrawnByTheKitBelowTheMenu)
{
	CPoint where (30, 20);
	frame->onMouseDown (where, kLButton);
	ASSERT_TRUE (popup ());
	auto bitmap = renderViewOffscreen (frame, 1.);
	CRect list = popup ()->getListRect ();
	// The list starts at 35, the bottom edge of the menu, so it opens directly below it.
	EXPECT_EQ (list.top, 35.);
	EXPECT_EQ (pixelAt (bitmap, 20, 45), CColor (127, 127, 127, 255)); // list frame
	EXPECT_EQ (pixelAt (bitmap, 105, 45), CColor (40, 40, 40, 255));   // list ground
	// At least a few bright pixels in the first row show that the entry title is drawn.
	EXPECT_GT (countBright (bitmap, popup ()->getRowRect (0)), 10);
	VSTGUI::Test::saveRendering (bitmap, "optionmenu_popup.png");
}

TEST_F (MenuFixture, hoveringOverTheListHighlightsTheRowUnderTheMouse)
{
	CPoint where (30, 20);
	frame->onMouseDown (where, kLButton);
	ASSERT_TRUE (popup ());
	CPoint second = popup ()->getRowRect (1).getCenter ();
	// The move has no buttons pressed: a plain hover must be enough to highlight the row.
	frame->onMouseMoved (second, 0);
	auto bitmap = renderViewOffscreen (frame, 1.);
	CRect row = popup ()->getRowRect (1);
	EXPECT_EQ (pixelAt (bitmap, uint32_t (row.right - 3), uint32_t (row.top + 2)),
	           CColor (70, 90, 160, 255));
	VSTGUI::Test::saveRendering (bitmap, "optionmenu_hover.png");
}

TEST_F (MenuFixture, wheelChoosesTheNextEntry)
{
	// A negative wheel delta moves to the next entry, 0 → 1, inside an edit bracket.
	EXPECT_TRUE (frame->onWheel (CPoint (30, 20), kMouseWheelAxisY, -1.f, 0));
	EXPECT_EQ (menu->getValue (), 1.f);
	EXPECT_TRUE (listener.bracketed ());
}

// Rendering: each control alone on black.

struct KnobRenderCase
{
	float value;
	CPoint lit;   // on the corona, inside the value's arc
	CPoint unlit; // on the corona, past the value
};

class KnobRendering : public ::testing::TestWithParam<KnobRenderCase>
{
};

// Builds a knob with the same corona inset, handle line width and draw style that the full
// description test expects on its Gain knob. Tag -1 means no listener is needed.
CKnob* makeDescriptionKnob ()
{
	auto knob = new CKnob (CRect (0, 0, 70, 70), nullptr, -1, nullptr, nullptr);
	knob->setDrawStyle (CKnob::kCoronaDrawing | CKnob::kCoronaOutline);
	knob->setCoronaColor (kWhiteCColor);
	// An inset of 8 on a 70-pixel knob gives the corona radius 35 - 8 = 27 used by the cases
	// below.
	knob->setCoronaInset (8);
	knob->setColorHandle (kWhiteCColor);
	knob->setColorShadowHandle (kGreyCColor);
	knob->setHandleLineWidth (3);
	knob->setCoronaOutlineWidthAdd (1);
	knob->setInsetValue (3);
	return knob;
}

TEST_P (KnobRendering, coronaIsWhiteUpToTheValueAndGreyBeyond)
{
	auto root = new CViewContainer (CRect (0, 0, 70, 70));
	auto knob = makeDescriptionKnob ();
	knob->setValue (GetParam ().value);
	root->addView (knob);
	auto bitmap = renderViewOffscreen (root, 1.);
	// The file name comes from the value: 0.25 becomes "knob_25.png".
	VSTGUI::Test::saveRendering (bitmap,
	                             "knob_" + std::to_string (int (GetParam ().value * 100)) + ".png");
	auto lit = pixelAt (bitmap, uint32_t (GetParam ().lit.x), uint32_t (GetParam ().lit.y));
	auto unlit = pixelAt (bitmap, uint32_t (GetParam ().unlit.x), uint32_t (GetParam ().unlit.y));
	// Exact white and grey are expected. That works only because the chosen points lie well inside
	// the arc stroke, away from antialiased edges.
	EXPECT_EQ (lit, kWhiteCColor);
	EXPECT_EQ (unlit, kGreyCColor);
	root->forget ();
}

// The corona circle: centre (35, 35), radius 27. Angle a: (35 + 27 cos a, 35 + 27 sin a).
INSTANTIATE_TEST_SUITE_P (
    Values, KnobRendering,
    ::testing::Values (KnobRenderCase{0.25f, {8, 35} /*180°*/, {35, 8} /*270°*/},
                       KnobRenderCase{0.5f, {15, 15} /*225°*/, {62, 35} /*360°*/},
                       KnobRenderCase{0.9f, {62, 35}, {54, 54} /*405°*/}),
    [] (const auto& info) { return "value" + std::to_string (int (info.param.value * 100)); });

// At 0.5 the handle points straight up. (35, 20) lies on it, while (35, 50), below the centre,
// must stay black background.
TEST (KnobRendering, handlePointsAtTheValue)
{
	auto root = new CViewContainer (CRect (0, 0, 70, 70));
	auto knob = makeDescriptionKnob ();
	knob->setValue (0.5f); // straight up
	root->addView (knob);
	auto bitmap = renderViewOffscreen (root, 1.);
	EXPECT_EQ (pixelAt (bitmap, 35, 20), kWhiteCColor);
	EXPECT_EQ (pixelAt (bitmap, 35, 50), kBlackCColor);
	root->forget ();
}

TEST (CheckBoxRendering, boxIsFilledAndCheckedBoxShowsTheMark)
{
	for (float value : {0.f, 1.f})
	{
		auto root = new CViewContainer (CRect (0, 0, 90, 20));
		root->setBackgroundColor (kGreyCColor);
		auto box = new CCheckBox (CRect (0, 0, 90, 20), nullptr, -1, "Merge AUX");
		box->setValue (value);
		root->addView (box);
		// Drawn at scale 2, so every logical coordinate of the box is doubled before it is read
		// from the bitmap.
		auto bitmap = renderViewOffscreen (root, 2.);
		VSTGUI::Test::saveRendering (bitmap, value > 0 ? "checkbox_on.png" : "checkbox_off.png");
		CRect boxRect = box->getBoxRect ();
		EXPECT_EQ (
		    pixelAt (bitmap, uint32_t (boxRect.left * 2 + 3), uint32_t (boxRect.top * 2 + 3)),
		    kWhiteCColor);
		// x = 0 belongs to the box frame, so the box starts at the left edge of the view.
		EXPECT_EQ (pixelAt (bitmap, 0, uint32_t (boxRect.top * 2) + 4), kBlackCColor); // box frame
		CRect inside (boxRect.left * 2, boxRect.top * 2, boxRect.right * 2, boxRect.bottom * 2);
		int red = countPixels (bitmap, inside, kRedCColor);
		if (value > 0)
			EXPECT_GT (red, 10);
		else
			EXPECT_EQ (red, 0);
		// The title area starts 8 pixels right of the box at scale 2 and runs to 180, the full
		// scaled width.
		CRect title (boxRect.right * 2 + 8, 0, 180, 40);
		EXPECT_GT (countBright (bitmap, title), 20);
		root->forget ();
	}
}

TEST (TextLabelRendering, drawsItsTitleCentredInItsFontColour)
{
	auto root = new CViewContainer (CRect (0, 0, 70, 30));
	auto label = new CTextLabel (CRect (0, 0, 70, 30), "Gain");
	label->setBackColor (kTransparentCColor);
	label->setFrameColor (kTransparentCColor);
	label->setFontColor (kWhiteCColor);
	root->addView (label);
	auto bitmap = renderViewOffscreen (root, 1.);
	VSTGUI::Test::saveRendering (bitmap, "label.png");
	// The word must appear in the middle, with nothing bright within 15 pixels of either side,
	// which checks that it is centred.
	EXPECT_GT (countBright (bitmap, CRect (20, 5, 50, 25)), 15);
	EXPECT_EQ (countBright (bitmap, CRect (0, 0, 15, 30)), 0);
	EXPECT_EQ (countBright (bitmap, CRect (55, 0, 70, 30)), 0);
	root->forget ();
}

TEST (TextLabel, valueToStringFunctionSetsTheTextOnValueChange)
{
	auto label = new CTextLabel (CRect (0, 0, 70, 30), "0.00 dB");
	label->setValueToStringFunction2 (
	    [] (float value, std::string& text, CParamDisplay*)
	    {
		    // 0.5 × 12 = 6, so the expected text is "6 dB".
		    text = std::to_string (int (value * 12)) + " dB";
		    return true;
	    });
	label->setValue (0.5f);
	label->valueChanged ();
	EXPECT_EQ (label->getText (), "6 dB");
	label->forget ();
}

TEST (BitmapRendering, containerDrawsItsBackgroundBitmap)
{
	// A 4 by 4 source, red in its top half and blue in its bottom half, is saved and loaded back,
	// so the loading path is tested as well.
	auto source = COffscreenContext::create (CPoint (4, 4));
	source->setFillColor (kRedCColor);
	source->drawRect (CRect (0, 0, 4, 2), kDrawFilled);
	source->setFillColor (kBlueCColor);
	source->drawRect (CRect (0, 2, 4, 4), kDrawFilled);
	std::string path = VSTGUI::Test::outputPath ("bitmap_source.png");
	ASSERT_TRUE (saveBitmapToPNG (source->getBitmap (), path));

	auto bitmap = makeOwned<CBitmap> (CResourceDescription (path.c_str ()));
	ASSERT_TRUE (bitmap->isLoaded ());
	EXPECT_EQ (bitmap->getSize (), CPoint (4, 4));
	auto root = new CViewContainer (CRect (0, 0, 6, 6));
	root->setBackgroundColor (kBlackCColor);
	// The inner container sits at (1, 1). Its bitmap therefore covers pixels 1 to 4, and the
	// one-pixel border at 0 and 5 shows the black root.
	auto inner = new CViewContainer (CRect (1, 1, 5, 5));
	inner->setBackground (bitmap);
	root->addView (inner);
	auto rendered = renderViewOffscreen (root, 1.);
	EXPECT_EQ (pixelAt (rendered, 0, 0), kBlackCColor);
	EXPECT_EQ (pixelAt (rendered, 1, 1), kRedCColor);
	EXPECT_EQ (pixelAt (rendered, 4, 4), kBlueCColor);
	EXPECT_EQ (pixelAt (rendered, 5, 5), kBlackCColor);
	root->forget ();
}

TEST (Bitmap, missingOrBrokenFileIsNotLoaded)
{
	auto missing = makeOwned<CBitmap> (CResourceDescription ("/nonexistent/none.png"));
	EXPECT_FALSE (missing->isLoaded ());
	EXPECT_EQ (missing->getWidth (), 0.);
	const char junk[] = "not a png";
	// sizeof includes the terminating zero, so ten bytes of data are passed.
	EXPECT_FALSE (createBitmapFromPNGData (junk, sizeof (junk)));
	auto root = new CViewContainer (CRect (0, 0, 4, 4));
	root->setBackground (missing);
	// Rendering must still return a bitmap when the background never loaded.
	EXPECT_TRUE (renderViewOffscreen (root, 1.));
	root->forget ();
}

} // namespace
} // namespace VSTGUI

// VST3Editor as a Linux host uses it: built from a small description for a test controller,
// shown in a real X11 window, driven by X input and by the host's parameter changes.
#include "controllereditortest.h"
#include "support/png.h"
#include "testcontroller.h"

#include "host/componenthandler.h"
#include "host/plugframe.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/coptionmenupopupview.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/uidescription/uiviewswitchcontainer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace VSTGUI;
using Call = host::ComponentHandler::Call;

class VST3EditorTest : public ControllerEditorTest<TestController>
{
protected:
	// Opened once the test controller's custom view has drawn.
	void openEditor (float scale = 1.f)
	{
		// openWindow can stop on a fatal assertion; returning here keeps the test from waiting on
		// an editor that never opened.
		openWindow (scale);
		if (HasFatalFailure ())
			return;
		// The test controller's custom view drawing at least once shows the template was built and
		// painted; settling afterwards gives the window's startup events time to pass before a
		// test sends input.
		ASSERT_TRUE (runUntil ([&] { return controller->log.customDraws > 0; }));
		window->settle (40);
	}
	UIViewSwitchContainer* switchContainer () const
	{
		return controller->find<UIViewSwitchContainer> ();
	}
	// The colour the switch container's current template shows.
	CColor switchColor () const
	{
		// Before a template is chosen the container may have no child, so a null view yields a
		// fully transparent colour that no expected colour equals.
		auto* shown = switchContainer ()->getView (0);
		auto* container = shown ? shown->asViewContainer () : nullptr;
		return container ? container->getBackgroundColor () : CColor (0, 0, 0, 0);
	}
	std::vector<Call> edits () const { return handler->calls (); }
	bool editsEnded () const
	{
		auto calls = edits ();
		// An empty list counts as not ended. A gesture is complete only when its last call is an
		// end edit, which makes this the wait condition after sending input.
		return !calls.empty () && calls.back ().kind == Call::kEndEdit;
	}
};

// Begin and end calls are matched by kind and id only; their value argument in an expectation is
// never compared.
MATCHER_P3 (IsEdit, kind, id, value, "")
{
	return arg.kind == kind && arg.id == id && (kind != Call::kPerformEdit || arg.value == value);
}

TEST (VST3EditorConstruction, SetsDirtyCallsAndIdleRateAndFindsItsDelegate)
{
	auto controller = Steinberg::owned (new TestController);
	// The flag is cleared first so the check below proves that building the editor sets it.
	CView::kDirtyCallAlwaysOnMainThread = false;
	auto plugView = Steinberg::owned (controller->createView (ViewType::kEditor));
	auto* editor = dynamic_cast<VST3Editor*> (plugView.get ());
	ASSERT_NE (editor, nullptr);
	EXPECT_TRUE (CView::kDirtyCallAlwaysOnMainThread);
	EXPECT_EQ (editor->getIdleRate (), 300);
	EXPECT_EQ (editor->getDelegate (), static_cast<IVST3EditorDelegate*> (controller.get ()));
	ViewRect size;
	ASSERT_EQ (plugView->getSize (&size), kResultTrue);
	EXPECT_EQ (size.getWidth (), 300);
	EXPECT_EQ (size.getHeight (), 200);
	EXPECT_EQ (plugView->canResize (), kResultTrue);
	EXPECT_EQ (editor->getFrame (), nullptr); // nothing is built before attached
	// A name other than ViewType::kEditor gets no view.
	EXPECT_EQ (controller->createView ("Editor"), nullptr);
}

TEST_F (VST3EditorTest, BuildsTheTemplateThroughTheDelegate)
{
	openEditor ();
	const auto& calls = controller->log.calls;
	ASSERT_FALSE (calls.empty ());
	// didOpen comes only after the whole template was created and verified.
	EXPECT_EQ (calls.back (), "didOpen");
	// The custom view is asked for by its name and verified like every other view.
	auto custom = std::find (calls.begin (), calls.end (), "createCustomView Counter");
	ASSERT_NE (custom, calls.end ());
	// The delegate's custom view is verified right after it is created, before the next view is
	// made.
	EXPECT_EQ (*(custom + 1), "verifyView Custom");
	for (const char* expected :
	     {"verifyView CCheckBox", "verifyView CKnob", "verifyView CTextLabel",
	      "verifyView COptionMenu", "verifyView UIViewSwitchContainer", "verifyView Custom",
	      "verifyView CViewContainer"})
		EXPECT_NE (std::find (calls.begin (), calls.end (), expected), calls.end ()) << expected;
	// The root container is verified after its children, and before didOpen.
	EXPECT_EQ (calls[calls.size () - 2], "verifyView CViewContainer");
	// One embedded child window, sized 300 by 200 like the template.
	EXPECT_EQ (window->childWindows ().size (), 1u);
	EXPECT_EQ (window->size ().getWidth (), 300);
	EXPECT_EQ (window->size ().getHeight (), 200);
}

TEST_F (VST3EditorTest, BoundControlsShowTheParametersValuesAndDefaults)
{
	openEditor ();
	auto* checkBox = controller->find<CCheckBox> ();
	auto* knob = controller->find<CKnob> ();
	auto* label = controller->find<CTextLabel> ();
	auto* menu = controller->find<COptionMenu> ();
	ASSERT_TRUE (checkBox && knob && label && menu);

	EXPECT_EQ (checkBox->getValue (), 0.f);
	EXPECT_FLOAT_EQ (knob->getValueNormalized (), TestController::kLevelDefault);
	// The parameter's default replaces the description's.
	EXPECT_FLOAT_EQ (knob->getDefaultValue (), TestController::kLevelDefault);
	EXPECT_EQ (label->getText ().getString (),
	           controller->displayText (kLevelId, TestController::kLevelDefault));
	ASSERT_EQ (menu->getNbEntries (), 3);
	EXPECT_EQ (menu->getEntry (0)->getTitle ().getString (), "Alpha");
	EXPECT_EQ (menu->getEntry (1)->getTitle ().getString (), "Beta");
	EXPECT_EQ (menu->getEntry (2)->getTitle ().getString (), "Gamma");
	// Index 0 is the menu entry of the mode parameter's initial value.
	EXPECT_EQ (menu->getCurrentIndex (), 0);
	EXPECT_EQ (switchColor (), kRedCColor);
	EXPECT_TRUE (edits ().empty ());
}

TEST_F (VST3EditorTest, ClickOnBoundCheckBoxEditsTheParameter)
{
	openEditor ();
	// The point (20, 20) lies on the check box.
	click (*window, 20, 20);
	ASSERT_TRUE (runUntil ([&] { return editsEnded (); }));
	// One click is one gesture: begin, a single perform edit to 1, end.
	EXPECT_THAT (edits (), ::testing::ElementsAre (IsEdit (Call::kBeginEdit, kSwitchId, 0.),
	                                               IsEdit (Call::kPerformEdit, kSwitchId, 1.),
	                                               IsEdit (Call::kEndEdit, kSwitchId, 0.)));
	EXPECT_EQ (controller->getParamNormalized (kSwitchId), 1.);
	// The switch container follows the control bound to its tag.
	EXPECT_EQ (switchColor (), kWhiteCColor);
}

TEST_F (VST3EditorTest, KnobDragSendsASequenceOfEdits)
{
	// Linear mode makes the vertical drag below change the value; moving up from y 70 to 40 in
	// three motions should give three rising values.
	controller->setKnobMode (Steinberg::Vst::kLinearMode);
	openEditor ();
	sendButton (*window, true, 1, 40, 70);
	for (int16_t y : {60, 50, 40})
		sendMotion (*window, 40, y, XCB_BUTTON_MASK_1);
	sendButton (*window, false, 1, 40, 40, XCB_BUTTON_MASK_1);
	ASSERT_TRUE (runUntil ([&] { return editsEnded (); }));

	auto calls = edits ();
	ASSERT_GE (calls.size (), 4u);
	EXPECT_THAT (calls.front (), IsEdit (Call::kBeginEdit, kLevelId, 0.));
	EXPECT_THAT (calls.back (), IsEdit (Call::kEndEdit, kLevelId, 0.));
	std::vector<ParamValue> values;
	// The first and last calls are the begin and end edits, so only the calls between them are
	// read.
	for (size_t i = 1; i + 1 < calls.size (); ++i)
	{
		EXPECT_THAT (calls[i], IsEdit (Call::kPerformEdit, kLevelId, calls[i].value));
		values.push_back (calls[i].value);
	}
	EXPECT_EQ (values.size (), 3u);
	EXPECT_TRUE (std::is_sorted (values.begin (), values.end ()));
	EXPECT_GT (values.front (), TestController::kLevelDefault);
	EXPECT_EQ (controller->getParamNormalized (kLevelId), values.back ());
	// The label bound to the same tag shows the new display text.
	EXPECT_EQ (controller->find<CTextLabel> ()->getText ().getString (),
	           controller->displayText (kLevelId, values.back ()));
}

TEST_F (VST3EditorTest, OptionMenuChoosesAnEntryFromItsPopup)
{
	openEditor ();
	// (20, 230) in view coordinates, here x 230 and y 20, is the option menu, as the parameter
	// finder test also shows.
	click (*window, 230, 20);
	COptionMenuPopupView* popup = nullptr;
	ASSERT_TRUE (runUntil (
	    [&]
	    {
		    // The popup is added as the frame's last view, so the test polls until that view is a
		    // popup.
		    popup = frame ()->getNbViews () > 1
		                ? dynamic_cast<COptionMenuPopupView*> (
		                      frame ()->getView (frame ()->getNbViews () - 1))
		                : nullptr;
		    return popup != nullptr;
	    }));
	// Row 2 is "Gamma". With three entries the normalized value is index / (count − 1) = 2 / 2 =
	// 1, as the perform edit below expects.
	CPoint row = popup->getRowRect (2).getCenter ();
	click (*window, static_cast<int16_t> (row.x), static_cast<int16_t> (row.y));
	ASSERT_TRUE (runUntil ([&] { return editsEnded (); }));
	EXPECT_THAT (edits (), ::testing::ElementsAre (IsEdit (Call::kBeginEdit, kModeId, 0.),
	                                               IsEdit (Call::kPerformEdit, kModeId, 1.),
	                                               IsEdit (Call::kEndEdit, kModeId, 0.)));
	EXPECT_EQ (controller->find<COptionMenu> ()->getCurrentIndex (), 2);
}

TEST_F (VST3EditorTest, HostSideChangesReachTheControls)
{
	openEditor ();
	controller->setParamNormalized (kSwitchId, 1.);
	controller->setParamNormalized (kLevelId, 0.75);
	// For three entries 0.5 × 2 = 1 selects index 1, "Beta".
	controller->setParamNormalized (kModeId, 0.5);

	EXPECT_EQ (controller->find<CCheckBox> ()->getValue (), 1.f);
	EXPECT_EQ (switchColor (), kWhiteCColor);
	EXPECT_FLOAT_EQ (controller->find<CKnob> ()->getValueNormalized (), 0.75f);
	EXPECT_EQ (controller->find<CTextLabel> ()->getText ().getString (),
	           controller->displayText (kLevelId, 0.75));
	EXPECT_EQ (controller->find<COptionMenu> ()->getCurrentIndex (), 1);
	// A change from the host is no edit.
	EXPECT_TRUE (edits ().empty ());

	controller->setParamNormalized (kSwitchId, 0.);
	EXPECT_EQ (switchColor (), kRedCColor);
}

TEST_F (VST3EditorTest, ResizeStaysWithinTheTemplatesLimits)
{
	openEditor ();
	// 1000 × 1000 is clamped to the template's maximum of 600 × 400.
	ViewRect big = window->resizeByUser (1000, 1000);
	EXPECT_EQ (big.getWidth (), 600);
	EXPECT_EQ (big.getHeight (), 400);
	ViewRect size;
	view->getSize (&size);
	EXPECT_EQ (size.getWidth (), 600);
	EXPECT_EQ (frame ()->getWidth (), 600);
	// The custom view is sized with the editor (autosize on all sides).
	CView* counter = nullptr;
	// The view kept is the last verified non-container that autosizes on all sides.
	for (auto* v : controller->log.verified)
		if (v->getAutosizeFlags () == kAutosizeAll && !v->asViewContainer ())
			counter = v;
	ASSERT_NE (counter, nullptr);
	// Autosizing keeps its left, right and bottom margins of 10 and its top at 110, so at 600 ×
	// 400 it spans 10…590 by 110…390.
	EXPECT_EQ (counter->getViewSize (), CRect (10, 110, 590, 390));

	// 50 × 50 is clamped up to the minimum of 200 × 150.
	ViewRect small = window->resizeByUser (50, 50);
	EXPECT_EQ (small.getWidth (), 200);
	EXPECT_EQ (small.getHeight (), 150);
	window->settle (40);
	auto children = window->childWindows ();
	ASSERT_EQ (children.size (), 1u);
	// The X server is asked directly, so this checks the embedded window itself followed the
	// resize. The reply is malloc'd and must be freed.
	auto* geometry = xcb_get_geometry_reply (
	    window->connection (), xcb_get_geometry (window->connection (), children[0]), nullptr);
	ASSERT_NE (geometry, nullptr);
	EXPECT_EQ (geometry->width, 200);
	EXPECT_EQ (geometry->height, 150);
	free (geometry);
}

TEST_F (VST3EditorTest, WantingANewSizeAsksTheHost)
{
	openEditor ();
	// The editor asks the host through its plug frame; the host window's height follows the
	// requested 300.
	EXPECT_TRUE (editor ()->requestResize (CPoint (400, 300)));
	ASSERT_FALSE (window->resizeRequests ().empty ());
	EXPECT_EQ (window->resizeRequests ().back ().getWidth (), 400);
	EXPECT_EQ (window->size ().getHeight (), 300);
	EXPECT_EQ (frame ()->getWidth (), 400);
	// Beyond the limits the request is clamped before the host hears of it.
	EXPECT_TRUE (editor ()->requestResize (CPoint (5000, 10)));
	EXPECT_EQ (window->resizeRequests ().back ().getWidth (), 600);
	EXPECT_EQ (window->resizeRequests ().back ().getHeight (), 150);
}

TEST_F (VST3EditorTest, FindsTheParameterOfTheControlUnderAPoint)
{
	openEditor ();
	FUnknownPtr<IParameterFinder> finder (view);
	ASSERT_TRUE (finder);
	// A value no parameter uses, so a call that fails to write the id would show here.
	ParamID id = 12345;
	ASSERT_EQ (finder->findParameter (40, 70, id), kResultTrue);
	EXPECT_EQ (id, kLevelId);
	ASSERT_EQ (finder->findParameter (230, 20, id), kResultTrue);
	EXPECT_EQ (id, kModeId);
	// The custom view has no parameter, so the finder reports none.
	EXPECT_EQ (finder->findParameter (150, 150, id), kResultFalse); // the custom view
}

// Reads one pixel of a PNG written by the host's screenshot.
CColor pixelAt (const std::string& path, int x, int y)
{
	const Png png (path);
	// Outside the image a transparent colour comes back, which fails the comparisons instead of
	// reading past the pixels.
	if (x >= png.width () || y >= png.height ())
		return CColor (0, 0, 0, 0);
	const uint32_t p = png.argb (x, y);
	// Pixels are packed with alpha in the top byte, then red, green and blue.
	return CColor ((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

std::string outputPath (const char* name)
{
	// The file name is appended straight to the test temp directory.
	return std::string (::testing::TempDir ()) + name;
}

TEST_F (VST3EditorTest, ScreenshotShowsTheEditor)
{
	openEditor ();
	const std::string path = outputPath ("vst3editor_scale1.png");
	std::string error;
	ASSERT_TRUE (window->saveScreenshot (path, error)) << error;
	// These three points lie in the custom view, the switch container and the uncovered template
	// background.
	EXPECT_EQ (pixelAt (path, 150, 150), CColor (40, 40, 160)); // the custom view
	EXPECT_EQ (pixelAt (path, 230, 70), kRedCColor);            // switch container, off
	EXPECT_EQ (pixelAt (path, 295, 105), kBlackCColor);         // the template's background
}

TEST_F (VST3EditorTest, ScaleTwoDoublesThePixelsAndReachesTheListeners)
{
	openEditor (2.f);
	// At scale 2 the host window is sized in device pixels: 300 × 200 doubles to 600 × 400.
	EXPECT_EQ (window->size ().getWidth (), 600);
	EXPECT_EQ (window->size ().getHeight (), 400);
	EXPECT_EQ (frame ()->getScaleFactor (), 2.);
	const std::string path = outputPath ("vst3editor_scale2.png");
	std::string error;
	ASSERT_TRUE (window->saveScreenshot (path, error)) << error;
	// Each point is the scale-1 screenshot's point doubled: (150,150)→(300,300),
	// (230,70)→(460,140), (295,105)→(590,210).
	EXPECT_EQ (pixelAt (path, 300, 300), CColor (40, 40, 160));
	EXPECT_EQ (pixelAt (path, 460, 140), kRedCColor);
	EXPECT_EQ (pixelAt (path, 590, 210), kBlackCColor);

	// A later change reaches the frame's listeners and the host's window.
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
	// Going back to scale 1 shrinks the host window to 300 again and is recorded by the
	// controller's scale listener.
	ASSERT_EQ (scaling->setContentScaleFactor (1.f), kResultTrue);
	EXPECT_EQ (controller->log.scaleFactors.back (), 1.);
	EXPECT_EQ (window->size ().getWidth (), 300);
	// A click lands on the view under the pointer at the new scale.
	click (*window, 20, 20);
	ASSERT_TRUE (runUntil ([&] { return editsEnded (); }));
	EXPECT_EQ (controller->getParamNormalized (kSwitchId), 1.);
}

TEST_F (VST3EditorTest, RemovedCallsWillCloseFirstAndLeavesNothingBehind)
{
	openEditor ();
	// While open the editor holds one event handler and at least one timer on the host's loop.
	ASSERT_EQ (loop->eventHandlerCount (), 1u);
	ASSERT_GE (loop->timerCount (), 1u);
	window->detachView ();
	const auto& calls = controller->log.calls;
	EXPECT_EQ (calls.back (), "willClose");
	// willClose runs while the template is still the frame's one view, so a delegate can still
	// reach it.
	EXPECT_EQ (controller->log.viewsAtWillClose, 1); // the template was still in the frame
	EXPECT_EQ (frame (), nullptr);
	EXPECT_TRUE (window->childWindows ().empty ());
	EXPECT_EQ (loop->eventHandlerCount (), 0u);
	EXPECT_EQ (loop->timerCount (), 0u);
	// Host-side changes after closing touch nothing that is gone.
	controller->setParamNormalized (kSwitchId, 1.);
	controller->setParamNormalized (kLevelId, 0.5);
}

TEST_F (VST3EditorTest, AttachFailsCleanlyWithoutARunLoopOrWithABadParent)
{
	// A fresh view with no plug frame set, so it can get no run loop.
	view = Steinberg::owned (controller->createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	// Without an IPlugFrame there is no run loop for the window's events.
	EXPECT_EQ (
	    view->attached (reinterpret_cast<void*> (uintptr_t{1}), kPlatformTypeX11EmbedWindowID),
	    kResultFalse);
	// A failed attach builds no frame.
	EXPECT_EQ (editor ()->getFrame (), nullptr);

	// Now a run loop is available, so only the bad parent can make the attach fail.
	auto plugFrame = Steinberg::owned (new host::PlugFrame (loop));
	view->setFrame (plugFrame);
	// A parent that is no window on the display.
	EXPECT_EQ (view->attached (reinterpret_cast<void*> (uintptr_t{0x7fffff}),
	                           kPlatformTypeX11EmbedWindowID),
	           kResultFalse);
	EXPECT_EQ (editor ()->getFrame (), nullptr);
	EXPECT_EQ (loop->eventHandlerCount (), 0u);
	EXPECT_EQ (loop->timerCount (), 0u);
	// The delegate heard of the views it verified being dropped again.
	EXPECT_EQ (controller->log.calls.back (), "willClose");
	view->setFrame (nullptr);
}

TEST_F (VST3EditorTest, ReopeningBuildsAFreshEditor)
{
	openEditor ();
	// The window is closed before the view is released, and the log is cleared so the checks below
	// see only the second opening.
	window.reset ();
	view = nullptr;
	controller->log = {};
	openEditor ();
	EXPECT_EQ (controller->log.calls.back (), "didOpen");
	click (*window, 20, 20);
	ASSERT_TRUE (runUntil ([&] { return editsEnded (); }));
	EXPECT_EQ (controller->getParamNormalized (kSwitchId), 1.);
}

} // namespace
} // namespace ozu::test

// Vorn's editor: built by the controller from the bundle's UI description and bitmaps, shown in
// a real X11 window as a Linux host shows it.
#include "controllereditortest.h"
#include "livescopetest.h"
#include "support/messagelog.h"
#include "support/png.h"

#include "plotview.h"
#include "vorncontroller.h"
#include "vornids.h"

#include "host/componenthandler.h"
#include "host/connection.h"
#include "host/createinstance.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/statetransfer.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/platform/linux/linuxresources.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/uidescription/uiviewswitchcontainer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace VSTGUI;

// The description and bitmaps of the built bundle.
void useBundleResources ()
{
	// The VSTGUI resource path on Linux is process-wide; pointing it at the built bundle's
	// Contents/Resources makes the controller's editor load the description and bitmaps from
	// there.
	VSTGUI::Linux::setResourcePath (std::string (VORN_BUNDLE_PATH) + "/Contents/Resources");
}

// The resources are set before the controller exists, so any editor it later creates finds them;
// it is initialized without a host context.
IPtr<VornController> makeController ()
{
	useBundleResources ();
	IPtr<VornController> controller = Steinberg::owned (new VornController);
	EXPECT_EQ (controller->initialize (nullptr), kResultOk);
	return controller;
}

TEST (VornEditorCreation, OnlyTheNameEditorMakesAnEditor)
{
	auto controller = makeController ();
	for (const char* name :
	     {static_cast<const char*> (nullptr), "Editor", "EDITOR", "editor ", "", "view", "edit"})
	{
		SCOPED_TRACE (name ? name : "null");
		// The flag is set before every call so the check afterwards shows that a rejected name
		// leaves it untouched, whereas making an editor clears it, as the next test expects.
		CView::kDirtyCallAlwaysOnMainThread = true;
		EXPECT_EQ (controller->createView (name), nullptr);
		EXPECT_TRUE (CView::kDirtyCallAlwaysOnMainThread); // nothing changed
	}
	controller->terminate ();
}

TEST (VornEditorCreation, EachCallMakesANewEditorThatIdlesEveryTenMilliseconds)
{
	auto controller = makeController ();
	CView::kDirtyCallAlwaysOnMainThread = true;
	IPtr<IPlugView> first = Steinberg::owned (controller->createView (ViewType::kEditor));
	IPtr<IPlugView> second = Steinberg::owned (controller->createView (ViewType::kEditor));
	ASSERT_TRUE (first && second);
	EXPECT_NE (first.get (), second.get ());
	// Making an editor cleared the flag that was set just before.
	EXPECT_FALSE (CView::kDirtyCallAlwaysOnMainThread);
	for (auto* view : {first.get (), second.get ()})
	{
		auto* editor = dynamic_cast<VST3Editor*> (view);
		ASSERT_NE (editor, nullptr);
		// Each editor idles every 10 ms and has the controller as its delegate.
		EXPECT_EQ (editor->getIdleRate (), 10);
		EXPECT_EQ (editor->getDelegate (), static_cast<IVST3EditorDelegate*> (controller.get ()));
		EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
		ViewRect size;
		ASSERT_EQ (view->getSize (&size), kResultTrue);
		// 480 x 390 is the template's size at scale 1.
		EXPECT_EQ (size.getWidth (), 480);
		EXPECT_EQ (size.getHeight (), 390);
		EXPECT_EQ (view->canResize (), kResultTrue);
	}
	first = second = nullptr;
	controller->terminate ();
}

TEST (VornEditorCreation, SizeConstraintsKeepTheTemplatesLimitsAtEveryScale)
{
	auto controller = makeController ();
	IPtr<IPlugView> view = Steinberg::owned (controller->createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	struct Case
	{
		float scale;
		int32 width, height, expectedWidth, expectedHeight;
	};
	// Each case is a requested size and the size checkSizeConstraint returns: 100 x 100 is raised
	// to the minimum 480 x 390, 600 x 500 is kept, and 20000 x 20000 is cut to 9999. At scale 2
	// the minimum doubles to 960 x 780, while 1200 x 900 is kept.
	for (const Case& c : {Case{1.f, 100, 100, 480, 390}, Case{1.f, 600, 500, 600, 500},
	                      Case{1.f, 20000, 20000, 9999, 9999}, Case{2.f, 100, 100, 960, 780},
	                      Case{2.f, 1200, 900, 1200, 900}})
	{
		SCOPED_TRACE (std::to_string (c.scale) + ": " + std::to_string (c.width) + " x " +
		              std::to_string (c.height));
		FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
		ASSERT_TRUE (scaling);
		ASSERT_EQ (scaling->setContentScaleFactor (c.scale), kResultTrue);
		// The rectangle starts at (10, 20) to show that only its size changes, never its origin.
		ViewRect rect (10, 20, 10 + c.width, 20 + c.height);
		ASSERT_EQ (view->checkSizeConstraint (&rect), kResultTrue);
		EXPECT_EQ (rect.left, 10);
		EXPECT_EQ (rect.top, 20);
		EXPECT_EQ (rect.getWidth (), c.expectedWidth);
		EXPECT_EQ (rect.getHeight (), c.expectedHeight);
	}
	view = nullptr;
	controller->terminate ();
}

// The controller built into this test, its editor in a host window; the description and bitmaps
// come from the built bundle.
class VornEditorTest : public ControllerEditorTest<VornController>
{
protected:
	void setUpWithDisplay () override
	{
		// The resource path must be set before the base setup builds the controller's editor.
		useBundleResources ();
		ControllerEditorTest::setUpWithDisplay ();
	}

	CBitmap* bitmap (const char* name) const
	{
		return editor ()->getUIDescription ()->getBitmap (name);
	}

	template <typename V> std::vector<V*> views () const
	{
		std::vector<V*> found;
		frame ()->getChildViewsOfType<V> (found, true);
		return found;
	}
	// The control of class V bound to `tag`; the n-th one when several share it.
	template <typename V> V* control (ParamID tag, size_t n = 0) const
	{
		// Only views with a matching tag decrement n, because && stops early otherwise: with n = 1
		// the first match is skipped and the second one is returned.
		for (auto* v : views<V> ())
			if (v->getTag () == static_cast<int32_t> (tag) && n-- == 0)
				return v;
		return nullptr;
	}
	// The switch container that the parameter `tag` drives.
	UIViewSwitchContainer* switchFor (ParamID tag) const
	{
		for (auto* s : views<UIViewSwitchContainer> ())
		{
			// A switch container is matched by the control tag its description switch controller
			// follows.
			auto* c = dynamic_cast<UIDescriptionViewSwitchController*> (s->getController ());
			if (c && c->getSwitchControlTag () == static_cast<int32_t> (tag))
				return s;
		}
		return nullptr;
	}
	// The background bitmap of the template a switch shows (once its fade is over).
	CBitmap* shownBitmap (ParamID tag) const
	{
		auto* s = switchFor (tag);
		// Anything other than exactly one child, such as no template shown or two during a fade,
		// gives null.
		if (!s || s->getNbViews () != 1)
			return nullptr;
		return s->getView (0)->getBackground ();
	}
	std::string labelText (ParamID tag) const
	{
		auto* label = control<CTextLabel> (tag);
		// "<no label>" tells a missing label apart from an empty one in failure messages.
		return label ? label->getText ().getString () : "<no label>";
	}
	std::vector<std::string> texts () const
	{
		std::vector<std::string> all;
		for (auto* label : views<CTextLabel> ())
			all.push_back (label->getText ().getString ());
		return all;
	}
	PlotView* plot () const
	{
		auto found = views<PlotView> ();
		// Null unless the editor holds exactly one plot view.
		return found.size () == 1 ? found.front () : nullptr;
	}
	void setFromHost (ParamID id, ParamValue value)
	{
		// The value is set on the controller as a host would set it, not through the component
		// handler, so no edit calls are expected.
		controller->setParamNormalized (id, value);
		window->settle (200); // the editor's idle hands the change on; fades take 120 ms
	}
};

TEST_F (VornEditorTest, ControlsShowTheControllersDefaults)
{
	openEditor ();
	struct Box
	{
		ParamID id;
		const char* title;
		float value;
	};
	// Each check box is found by its parameter tag and must carry its title and default, which is
	// on only for Sync.
	for (const Box& box : {Box{kBypassId, "Bypass", 0.f}, Box{kMergeAuxId, "Merge AUX", 0.f},
	                       Box{kView2Id, "Overflow View", 0.f}, Box{kSyncId, "Sync", 1.f}})
	{
		SCOPED_TRACE (box.title);
		auto* check = control<CCheckBox> (box.id);
		ASSERT_NE (check, nullptr);
		EXPECT_EQ (check->getTitle ().getString (), box.title);
		EXPECT_EQ (check->getValue (), box.value);
	}

	auto* menu = control<COptionMenu> (kFilterTypeId);
	ASSERT_NE (menu, nullptr);
	ASSERT_EQ (menu->getNbEntries (), 2);
	EXPECT_EQ (menu->getEntry (0)->getTitle ().getString (), "Naive filter");
	EXPECT_EQ (menu->getEntry (1)->getTitle ().getString (), "10Hz LPF");
	EXPECT_EQ (menu->getCurrentIndex (), 0);

	auto* release = control<CKnob> (kReleaseId);
	ASSERT_NE (release, nullptr);
	// The release knob and its label show the controller's 80 ms default.
	EXPECT_FLOAT_EQ (release->getValueNormalized (), static_cast<float> (msToNormalized (80.)));
	EXPECT_EQ (labelText (kReleaseId), "80.00 ms");
	EXPECT_EQ (labelText (kGainId), "0.00 dB");
	ASSERT_NE (control<CKnob> (kGainId), nullptr);
	EXPECT_EQ (control<CKnob> (kGainId)->getValueNormalized (), 0.f);
	// With filter type 0, the page with the Q and attack knobs is not in the view tree.
	EXPECT_EQ (control<CKnob> (kLpfQId), nullptr); // its page is not shown
	EXPECT_EQ (control<CKnob> (kAttackId), nullptr);

	// Bypass off shows the "bg" diagram, and MergeAux off shows no single template.
	EXPECT_EQ (shownBitmap (kBypassId), bitmap ("bg"));
	EXPECT_EQ (shownBitmap (kMergeAuxId), nullptr);
	ASSERT_NE (plot (), nullptr);
	// The scope sits at (10, 230) with a size of 460 x 150.
	EXPECT_EQ (plot ()->getViewSize (), CRect (10, 230, 470, 380));
}

TEST_F (VornEditorTest, SwitchesFollowBypassMergeAuxAndFilterType)
{
	openEditor ();
	setFromHost (kBypassId, 1.);
	EXPECT_EQ (shownBitmap (kBypassId), bitmap ("bgoff"));
	setFromHost (kMergeAuxId, 1.);
	EXPECT_EQ (shownBitmap (kMergeAuxId), bitmap ("merge"));

	// Filter type 1 swaps the page, so the Q knob and a "Slope" label appear while the release
	// knob and its label are gone.
	setFromHost (kFilterTypeId, 1.);
	EXPECT_EQ (control<COptionMenu> (kFilterTypeId)->getCurrentIndex (), 1);
	EXPECT_EQ (control<CKnob> (kReleaseId), nullptr);
	ASSERT_NE (control<CKnob> (kLpfQId), nullptr);
	auto shown = texts ();
	EXPECT_NE (std::find (shown.begin (), shown.end (), "Slope"), shown.end ());
	EXPECT_EQ (std::find (shown.begin (), shown.end (), "Release"), shown.end ());
	EXPECT_EQ (labelText (kLpfQId), "0.08"); // the controller's default Q of 0.076
	// Normalized 0.797979… is shown as "0.80", with two decimals.
	setFromHost (kLpfQId, 0.7979797979797981);
	EXPECT_EQ (labelText (kLpfQId), "0.80");

	setFromHost (kBypassId, 0.);
	setFromHost (kMergeAuxId, 0.);
	setFromHost (kFilterTypeId, 0.);
	EXPECT_EQ (shownBitmap (kBypassId), bitmap ("bg"));
	EXPECT_EQ (shownBitmap (kMergeAuxId), nullptr);
	EXPECT_EQ (labelText (kReleaseId), "80.00 ms");
	// A change from the host is no edit.
	EXPECT_TRUE (handler->calls ().empty ());
}

TEST_F (VornEditorTest, ClickingBypassEditsTheParameterAndSwapsTheDiagram)
{
	openEditor ();
	auto* bypass = control<CCheckBox> (kBypassId);
	ASSERT_NE (bypass, nullptr);
	const CRect box = bypass->getViewSize ();
	// The click lands 5 px right of and 10 px below the box's top-left corner, inside the check
	// box.
	click (*window, static_cast<int16_t> (box.left + 5), static_cast<int16_t> (box.top + 10));
	// runUntil waits until the click's edit has reached the controller.
	ASSERT_TRUE (runUntil ([&] { return controller->getParamNormalized (kBypassId) == 1.; }));
	window->settle (200);
	EXPECT_EQ (shownBitmap (kBypassId), bitmap ("bgoff"));
	const auto calls = handler->calls ();
	ASSERT_FALSE (calls.empty ());
	// The last component-handler call is the end of the edit on Bypass.
	EXPECT_EQ (calls.back ().kind, host::ComponentHandler::Call::kEndEdit);
	EXPECT_EQ (calls.back ().id, kBypassId);
}

TEST_F (VornEditorTest, EnlargingGrowsOnlyTheScope)
{
	openEditor ();
	std::vector<std::pair<CView*, CRect>> before;
	for (auto* v : views<CView> ())
		before.emplace_back (v, v->getViewSize ());

	// Growing by 100 x 50 grows only the scope, from 460 x 150 to 560 x 200, while the root view
	// fills the new 580 x 440.
	ViewRect applied = window->resizeByUser (580, 440);
	EXPECT_EQ (applied.getWidth (), 580);
	EXPECT_EQ (applied.getHeight (), 440);
	ASSERT_NE (plot (), nullptr);
	EXPECT_EQ (plot ()->getViewSize (), CRect (10, 230, 570, 430)); // 560 x 200, origin kept
	for (const auto& [v, size] : before)
	{
		// The scope and the root view are the two views expected to resize, so both are skipped.
		if (v == plot () || v == frame ()->getView (0))
			continue;
		EXPECT_EQ (v->getViewSize (), size);
	}
	EXPECT_EQ (frame ()->getView (0)->getViewSize (), CRect (0, 0, 580, 440));

	// Smaller than the template's minimum: held at 480 x 390.
	ViewRect small = window->resizeByUser (300, 200);
	// A request below the minimum is held at 480 x 390, and the scope returns to its first size.
	EXPECT_EQ (small.getWidth (), 480);
	EXPECT_EQ (small.getHeight (), 390);
	EXPECT_EQ (plot ()->getViewSize (), CRect (10, 230, 470, 380));
}

TEST_F (VornEditorTest, ContentScaleTwoDoublesTheWindow)
{
	// Content scale 2 opens the window at twice the template's 480 x 390, and a smaller request is
	// held at that scaled minimum.
	openEditor (2.f);
	EXPECT_EQ (window->size ().getWidth (), 960);
	EXPECT_EQ (window->size ().getHeight (), 780);
	EXPECT_EQ (frame ()->getScaleFactor (), 2.);
	ViewRect applied = window->resizeByUser (300, 300);
	EXPECT_EQ (applied.getWidth (), 960);
	EXPECT_EQ (applied.getHeight (), 780);
}

// Processor and controller wired as a DAW does it, with the editor in a host window.
class VornBundleEditorTest : public VornBundleTest
{
protected:
	void setUpWithDisplay () override
	{
		VornBundleTest::setUpWithDisplay ();
		if (HasFatalFailure ())
			return;
		std::string error;
		// The instance is created through the module's factory by the processor's class ID, with
		// the fixture's host context and loop.
		instance =
		    host::PluginInstance::create (module->factory (), kProcessorUID, context, *loop, error);
		ASSERT_TRUE (instance) << error;
	}
	void TearDown () override
	{
		// The instance is released before the base teardown resets the module.
		instance.reset ();
		VornBundleTest::TearDown ();
	}

	// The view is returned through `view` so the caller keeps it alive for as long as the window
	// lives and releases it after the window.
	std::unique_ptr<host::EditorWindow> openEditor (IPtr<IPlugView>& view, float scale = 1.f)
	{
		view = Steinberg::owned (instance->controller ()->createView (ViewType::kEditor));
		EXPECT_TRUE (view);
		if (!view)
			return nullptr;
		// The scale is set before the window opens, so the window's first size is already scaled.
		if (scale != 1.f)
		{
			FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
			EXPECT_TRUE (scaling && scaling->setContentScaleFactor (scale) == kResultTrue);
		}
		std::string error;
		auto window = host::EditorWindow::open (view, *loop, error);
		EXPECT_TRUE (window) << error;
		return window;
	}

	std::unique_ptr<host::PluginInstance> instance;
};

TEST_F (VornBundleEditorTest, ScreenshotShowsTheDiagramControlsAndScope)
{
	for (float scale : {1.f, 2.f})
	{
		SCOPED_TRACE ("scale " + std::to_string (scale));
		IPtr<IPlugView> view;
		auto window = openEditor (view, scale);
		ASSERT_TRUE (window);
		window->settle (100);
		const std::string path = ::testing::TempDir () + "vorn_editor_" +
		                         std::to_string (static_cast<int> (scale)) + "x.png";
		std::string error;
		ASSERT_TRUE (window->saveScreenshot (path, error)) << error;
		// The window and view are released before the picture file is read.
		window.reset ();
		view = nullptr;

		Png picture (path);
		ASSERT_TRUE (picture.loaded ());
		// The colour (0xRRGGBB) at editor coordinates (x, y).
		const auto at = [&] (double x, double y)
		{ return picture.pixel (static_cast<int> (x * scale), static_cast<int> (y * scale)); };
		EXPECT_EQ (picture.width (), static_cast<int> (480 * scale));
		EXPECT_EQ (picture.height (), static_cast<int> (390 * scale));
		EXPECT_EQ (at (2, 385), 0x000000u);       // editor background
		EXPECT_EQ (at (10.5, 300), 0x7F7F7Fu);    // scope frame
		EXPECT_EQ (at (5 + 40, 100), 0x262626u);  // panel behind Gain
		EXPECT_EQ (at (5 + 14, 50), 0x594BBEu);   // side-chain line
		EXPECT_EQ (at (5 + 290, 40), 0x29722Au);  // main input line
		EXPECT_EQ (at (5 + 420, 185), 0x32EB75u); // output line
		// The merge display is black while MergeAux is off.
		EXPECT_EQ (at (5 + 150, 150), 0x000000u); // merge display: MergeAux off
	}
}

TEST_F (VornBundleEditorTest, OpeningAndClosingFiftyTimesLeavesNothingBehind)
{
	// The counts are taken before the loop: each opening must add timers, and each detach must
	// bring timers and handlers back to these counts.
	const size_t timersBefore = loop->timerCount ();
	const size_t handlersBefore = loop->eventHandlerCount ();
	for (int i = 0; i < 50; ++i)
	{
		SCOPED_TRACE ("opening " + std::to_string (i + 1));
		IPtr<IPlugView> view;
		// Odd openings use scale 2 and even ones scale 1.
		auto window = openEditor (view, i % 2 ? 2.f : 1.f);
		ASSERT_TRUE (window);
		ASSERT_EQ (window->childWindows ().size (), 1u);
		EXPECT_GT (loop->timerCount (), timersBefore);
		window->settle (20);
		// Detaching is expected to remove the editor's child window along with its timers and
		// event handlers.
		window->detachView ();
		EXPECT_TRUE (window->childWindows ().empty ());
		EXPECT_EQ (loop->timerCount (), timersBefore);
		EXPECT_EQ (loop->eventHandlerCount (), handlersBefore);
		window.reset ();
		view = nullptr;
	}
}

TEST_F (LiveScopeTest, BlocksFlowToTheScopeWhileTheEditorIsOpen)
{
	// No scope view yet: the processor sends nothing.
	processBlocks (20);
	// The loop runs so anything queued would be delivered; with no scope view, nothing is
	// expected.
	loop->runFor (50);
	EXPECT_EQ (toController->count (kPlotEventMsgId), 0u);

	view = Steinberg::owned (controller->createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	std::string error;
	window = host::EditorWindow::open (view, *loop, error);
	ASSERT_TRUE (window) << error;
	// Opening the editor sends the processor one view-open message with state byte 1.
	EXPECT_EQ (toProcessor->seen->binaries (kViewOpenMsgId, kViewOpenStateAttrId),
	           (std::vector<std::vector<uint8_t>>{{1}}));

	processSecondOnAudioThread ();
	// One second is 48000 / 512 = 93 whole blocks, and more than 50 of them must reach the
	// controller as plot events.
	EXPECT_GT (toController->count (kPlotEventMsgId), 50u);

	const std::string path = ::testing::TempDir () + "vorn_live_scope.png";
	ASSERT_TRUE (window->saveScreenshot (path, error)) << error;
	Png picture (path);
	ASSERT_TRUE (picture.loaded ());
	// More than 1000 non-background pixels inside the scope show the traces were drawn.
	EXPECT_GT (scopeTracePixels (picture), 1000); // the sweep

	window->detachView ();
	// Detaching adds a second view-open message, this time with state byte 0.
	EXPECT_EQ (toProcessor->seen->binaries (kViewOpenMsgId, kViewOpenStateAttrId),
	           (std::vector<std::vector<uint8_t>>{{1}, {0}}));
	// Plot events queued before the processor saw the closing notice are delivered first, so the
	// count taken next is final.
	loop->runFor (50); // what was queued before the notice
	const size_t afterClosing = toController->count (kPlotEventMsgId);
	processBlocks (20);
	loop->runFor (50);
	// Blocks processed after the close add no plot events.
	EXPECT_EQ (toController->count (kPlotEventMsgId), afterClosing);
}

// The scope redraws only its changed columns at each idle; what the window shows after a stretch
// of that is what a redraw of the whole editor shows, in both modes at scale factors 1 and 2.
TEST_F (LiveScopeTest, ColumnRedrawsLeaveTheWindowAsAWholeRedrawDoes)
{
	for (const float scale : {1.f, 2.f})
		for (const bool overflowView : {false, true})
		{
			SCOPED_TRACE (::testing::Message ()
			              << "scale " << scale << ", overflow " << overflowView);
			// View2 is set before the editor is created, so the editor opens in that mode.
			controller->setParamNormalized (kView2Id, overflowView ? 1. : 0.);
			view = Steinberg::owned (controller->createView (ViewType::kEditor));
			ASSERT_TRUE (view);
			FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
			ASSERT_TRUE (scaling && scaling->setContentScaleFactor (scale) == kResultTrue);
			std::string error;
			window = host::EditorWindow::open (view, *loop, error);
			ASSERT_TRUE (window) << error;
			// 0.6 s: part of the first sweep, the cursor still in it.
			const size_t blocksBefore = toController->count (kPlotEventMsgId);
			// 56 blocks of 512 samples at 48 kHz make about 0.6 s, and the loop runs between
			// blocks so the scope redraws column by column.
			for (int b = 0; b < 56; ++b)
			{
				processBlocks (1);
				loop->runFor (10);
			}
			// Every block's message delivered before the first picture, so the second shows no
			// more.
			ASSERT_TRUE (runUntil (
			    [&] { return toController->count (kPlotEventMsgId) == blocksBefore + 56; }));
			window->settle (500);
			EXPECT_GT (toController->count (kPlotEventMsgId), blocksBefore + 50);
			const std::string columns = ::testing::TempDir () + "vorn_scope_columns" +
			                            std::to_string (int (scale)) +
			                            std::to_string (overflowView) + ".png";
			ASSERT_TRUE (window->saveScreenshot (columns, error)) << error;

			// Invalidating the whole frame forces a full redraw, whose picture must match the
			// column-by-column one pixel for pixel.
			dynamic_cast<VST3Editor*> (view.get ())->getFrame ()->invalid ();
			window->settle (500);
			const std::string whole = ::testing::TempDir () + "vorn_scope_whole" +
			                          std::to_string (int (scale)) + std::to_string (overflowView) +
			                          ".png";
			ASSERT_TRUE (window->saveScreenshot (whole, error)) << error;

			Png a (columns), b (whole);
			ASSERT_TRUE (a.loaded () && b.loaded ());
			ASSERT_EQ (a.height (), b.height ());
			EXPECT_TRUE (a.pixels () == b.pixels ());
			// The window is closed before the view is released, as in the other tests.
			window.reset ();
			view = nullptr;
		}
}

} // namespace
} // namespace ozu::test

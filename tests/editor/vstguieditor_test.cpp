// The IPlugView half of an editor drawn by the view kit, in a real X11 window: platform type,
// attaching, exposing, input, idle timer and what is left behind after removed.
#include "support/x11test.h"

#include "base/source/timer.h"
#include "host/hostcontext.h"
#include "public.sdk/source/vst/vstaudioeffect.h"
#include "public.sdk/source/vst/vstguieditor.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/linux/x11platform.h"
#include "vstgui/plugin-bindings/linuxrunloop.h"

#include <vector>

namespace ozu::test
{
namespace
{

using namespace VSTGUI;
using namespace Steinberg;

struct Seen
{
	int draws{0};
	int idles{0};
	std::vector<CPoint> downs;
	std::vector<CPoint> ups;
	std::vector<float> wheels;
};

// Fills itself and records what reaches it.
class RecordingView : public CView
{
public:
	RecordingView (const CRect& r, Seen& s) : CView (r), seen (s) {}
	void draw (CDrawContext* context) override
	{
		++seen.draws;
		context->setFillColor (CColor (0, 200, 0));
		context->drawRect (getViewSize (), kDrawFilled);
		setDirty (false);
	}
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState&) override
	{
		seen.downs.push_back (where);
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState&) override
	{
		seen.ups.push_back (where);
		return kMouseEventHandled;
	}
	bool onWheel (const CPoint&, const CMouseWheelAxis&, const float& distance,
	              const CButtonState&) override
	{
		seen.wheels.push_back (distance);
		return true;
	}
	void onIdle () override { ++seen.idles; }

private:
	Seen& seen;
};

// The smallest editor on VSTGUIEditor: one frame, one view.
class FrameEditor : public Vst::VSTGUIEditor
{
public:
	FrameEditor (Vst::EditController* controller, Seen& s)
	    : VSTGUIEditor (controller, &initialSize), seen (s)
	{
		setPlatformFrameFactory (X11::createFrame);
	}
	bool PLUGIN_API open (void* parent, const PlatformType& type) override
	{
		frame = new CFrame (CRect (0, 0, 200, 100), this);
		auto* view = new RecordingView (CRect (20, 10, 120, 60), seen);
		frame->addView (view);
		X11::FrameConfig config;
		config.runLoop = VSTGUI::owned<X11::IRunLoop> (new LinuxRunLoop (getRunLoop ()));
		if (!frame->open (parent, type, &config))
		{
			frame->forget ();
			frame = nullptr;
			return false;
		}
		frame->addIdleView (view);
		return true;
	}
	void PLUGIN_API close () override
	{
		if (frame)
			frame->close ();
		frame = nullptr;
	}
	CFrame* frameOf () const { return frame; }

private:
	static inline ViewRect initialSize{0, 0, 200, 100};
	Seen& seen;
};

class VSTGUIEditorTest : public X11Test
{
protected:
	void setUpWithDisplay () override
	{
		editor = Steinberg::owned (new FrameEditor (controller, seen));
		std::string error;
		window = host::EditorWindow::open (editor, *loop, error);
		ASSERT_TRUE (window) << error;
		ASSERT_TRUE (runUntil ([&] { return seen.draws > 0; }));
	}
	void TearDown () override
	{
		window.reset ();
		editor = nullptr;
		TimerRunLoop::reset ();
		X11Test::TearDown ();
	}

	IPtr<Vst::EditController> controller = Steinberg::owned (new Vst::EditController);
	Seen seen;
	IPtr<FrameEditor> editor;
	std::unique_ptr<host::EditorWindow> window;
};

TEST (VSTGUIEditorPlatform, OnlyX11EmbedWindowIDIsSupported)
{
	Seen seen;
	auto controller = Steinberg::owned (new Vst::EditController);
	auto editor = Steinberg::owned (new FrameEditor (controller, seen));
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeHWND), kInvalidArgument);
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeNSView), kInvalidArgument);
	EXPECT_EQ (editor->isPlatformTypeSupported (nullptr), kInvalidArgument);
	IPlugView* view = editor;
	EXPECT_EQ (view->attached (nullptr, kPlatformTypeHWND), kResultFalse);
}

TEST_F (VSTGUIEditorTest, AttachMakesOneChildWindowOfTheFrameSize)
{
	xcb_window_t child = editorChild (*window);
	ASSERT_NE (child, 0u);
	auto* geometry = xcb_get_geometry_reply (
	    window->connection (), xcb_get_geometry (window->connection (), child), nullptr);
	ASSERT_NE (geometry, nullptr);
	EXPECT_EQ (geometry->width, 200);
	EXPECT_EQ (geometry->height, 100);
	free (geometry);
	// The module's own timers ride the run loop that the host's frame offers.
	EXPECT_EQ (TimerRunLoop::current (), loop.get ());
}

TEST_F (VSTGUIEditorTest, ExposeAndInvalidationRedraw)
{
	const int before = seen.draws;
	// The host's window system exposes part of the editor.
	xcb_clear_area (window->connection (), 1, editorChild (*window), 30, 20, 10, 10);
	xcb_flush (window->connection ());
	EXPECT_TRUE (runUntil ([&] { return seen.draws > before; }));

	const int afterExpose = seen.draws;
	editor->frameOf ()->getView (0)->invalid ();
	EXPECT_TRUE (runUntil ([&] { return seen.draws > afterExpose; }));
}

TEST_F (VSTGUIEditorTest, MouseAndWheelReachTheViewInViewCoordinates)
{
	click (*window, 50, 30);
	sendButton (*window, true, 4, 50, 30);
	sendButton (*window, true, 5, 50, 30);
	ASSERT_TRUE (runUntil ([&] { return seen.ups.size () == 1 && seen.wheels.size () == 2; }));
	ASSERT_EQ (seen.downs.size (), 1u);
	EXPECT_EQ (seen.downs[0], CPoint (50, 30));
	EXPECT_EQ (seen.ups[0], CPoint (50, 30));
	EXPECT_EQ (seen.wheels, (std::vector<float>{1.f, -1.f}));
}

TEST_F (VSTGUIEditorTest, IdleTimerRunsTheFramesIdleAtTheIdleRate)
{
	editor->setIdleRate (20);
	const int before = seen.idles;
	EXPECT_TRUE (runUntil ([&] { return seen.idles >= before + 3; }));
	EXPECT_EQ (loop->timerCount (), 1u);
}

TEST_F (VSTGUIEditorTest, DeferredDirtyViewsRedrawOnTheIdleTimer)
{
	// As a controller sets it up for views that are marked dirty off the UI thread.
	const bool saved = CView::kDirtyCallAlwaysOnMainThread;
	CView::kDirtyCallAlwaysOnMainThread = false;
	editor->setIdleRate (10);
	window->settle (40);
	const int before = seen.draws;
	editor->frameOf ()->getView (0)->setDirty (true);
	EXPECT_TRUE (runUntil ([&] { return seen.draws > before; }));
	CView::kDirtyCallAlwaysOnMainThread = saved;
}

TEST_F (VSTGUIEditorTest, RemovedLeavesNoWindowTimerOrHandler)
{
	ASSERT_EQ (loop->eventHandlerCount (), 1u);
	window->detachView ();
	EXPECT_TRUE (window->childWindows ().empty ());
	EXPECT_EQ (loop->timerCount (), 0u);
	EXPECT_EQ (loop->eventHandlerCount (), 0u);
	EXPECT_EQ (editor->frameOf (), nullptr);
	// Nothing fires after the editor is gone.
	const int idles = seen.idles;
	loop->runFor (50);
	EXPECT_EQ (seen.idles, idles);
}

// An editor's frame lends its run loop to the module's timers only while it is set: once the
// host removes the frame the module holds no reference to that run loop and never calls it
// again, so the host may destroy it; the timers wait for the next run loop an instance offers.
class EditorRunLoopTest : public X11Test
{
};

TEST_F (EditorRunLoopTest, ClosedEditorLetsGoOfItsFramesRunLoop)
{
	int ticks = 0;
	std::unique_ptr<ITimerCallback> callback (newTimerCallback ([&] (Timer*) { ++ticks; }));
	// Made before any run loop is known, as a processor's timer is.
	auto timer = Steinberg::owned (Timer::create (callback.get (), 10));
	{
		Seen seen;
		auto controller = Steinberg::owned (new Vst::EditController);
		auto editor = Steinberg::owned (new FrameEditor (controller, seen));
		std::string error;
		auto window = host::EditorWindow::open (editor, *loop, error);
		ASSERT_TRUE (window) << error;
		EXPECT_EQ (TimerRunLoop::current (), loop.get ());
		EXPECT_TRUE (runUntil ([&] { return ticks >= 2; }));
		window->close ();
		EXPECT_EQ (TimerRunLoop::current (), nullptr);
		EXPECT_EQ (loop->timerCount (), 0u);
	}
	loop->addRef ();
	EXPECT_EQ (loop->release (), 1u); // the host's own reference is the last
	loop = nullptr;                   // the host destroys its run loop

	// The next instance offers another host's run loop; the timer rides it until terminate.
	auto nextLoop = Steinberg::owned (new host::ManualRunLoop);
	auto context = Steinberg::owned (new host::HostContext (nextLoop));
	auto effect = Steinberg::owned (new Vst::AudioEffect);
	ASSERT_EQ (effect->initialize (context), kResultOk);
	const int before = ticks;
	nextLoop->advance (30);
	EXPECT_EQ (ticks, before + 3);
	ASSERT_EQ (effect->terminate (), kResultOk);
	EXPECT_EQ (TimerRunLoop::current (), nullptr);
	EXPECT_EQ (nextLoop->timerCount (), 0u);
}

} // namespace
} // namespace ozu::test

// The IPlugView half of an editor drawn by the view kit, in a real X11 window: platform type,
// attaching, exposing, input, idle timer and what is left behind after removed.
#include "support/x11test.h"

#include "base/source/timer.h"
#include "host/hostcontext.h"
#include "host/plugframe.h"
#include "public.sdk/source/vst/vstaudioeffect.h"
#include "public.sdk/source/vst/vstguieditor.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/linux/x11frame.h"
#include "vstgui/lib/platform/linux/x11platform.h"
#include "vstgui/plugin-bindings/linuxrunloop.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>
#include <xcb/xcb_aux.h>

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

// The editor's window as an XEmbed client: what a host sees of it, what shows it, and what the
// embedder's activation and focus messages do.
class XEmbedClientTest : public X11Test
{
protected:
	void TearDown () override
	{
		window.reset ();
		editor = nullptr;
		TimerRunLoop::reset ();
		X11Test::TearDown ();
	}

	// The editor in a window whose host leaves the editor's window alone, on a clock that moves
	// only when the test says.
	void openLeftAlone ()
	{
		std::string error;
		window = host::EditorWindow::open (editor, *manualLoop, error,
		                                   host::EditorWindow::Embedding::kNone);
		ASSERT_TRUE (window) << error;
		window->catchUp ();
	}
	bool childViewable () const
	{
		xcb_connection_t* c = window->connection ();
		auto* attributes = xcb_get_window_attributes_reply (
		    c, xcb_get_window_attributes (c, window->embeddedWindow ()), nullptr);
		const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
		free (attributes);
		return viewable;
	}

	Seen seen;
	IPtr<Vst::EditController> controller = Steinberg::owned (new Vst::EditController);
	IPtr<FrameEditor> editor = Steinberg::owned (new FrameEditor (controller, seen));
	IPtr<host::ManualRunLoop> manualLoop = Steinberg::owned (new host::ManualRunLoop);
	std::unique_ptr<host::EditorWindow> window;
};

TEST_F (XEmbedClientTest, WindowCarriesItsXEmbedInfoFromTheMomentAHostCanSeeIt)
{
	// A host's event thread reads _XEMBED_INFO as soon as it hears of the editor's window.
	xcb_connection_t* hostSide = xcb_connect (nullptr, nullptr);
	xcb_screen_t* screen = xcb_setup_roots_iterator (xcb_get_setup (hostSide)).data;
	const xcb_window_t parent = xcb_generate_id (hostSide);
	const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
	xcb_create_window (hostSide, XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, 200, 100, 0,
	                   XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, mask);
	const xcb_atom_t info = atomNamed (hostSide, "_XEMBED_INFO");
	xcb_aux_sync (hostSide);

	constexpr int kOpenings = 20;
	std::vector<std::vector<uint32_t>> seenInfos;
	std::atomic<int> windowsRead{0};
	std::thread hostEvents (
	    [&]
	    {
		    while (windowsRead < kOpenings)
		    {
			    xcb_generic_event_t* event = xcb_wait_for_event (hostSide);
			    if (!event)
				    return;
			    if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY)
			    {
				    const auto* e = reinterpret_cast<xcb_create_notify_event_t*> (event);
				    auto* reply = xcb_get_property_reply (
				        hostSide, xcb_get_property (hostSide, 0, e->window, info, info, 0, 2),
				        nullptr);
				    std::vector<uint32_t> values;
				    if (reply && reply->type == info && reply->format == 32)
				    {
					    const auto* v =
					        static_cast<const uint32_t*> (xcb_get_property_value (reply));
					    values.assign (v, v + xcb_get_property_value_length (reply) / 4);
				    }
				    free (reply);
				    seenInfos.push_back (values);
				    ++windowsRead;
			    }
			    free (event);
		    }
	    });
	auto frame = Steinberg::owned (new host::PlugFrame (loop));
	IPlugView* view = editor;
	view->setFrame (frame);
	for (int i = 0; i < kOpenings; ++i)
	{
		EXPECT_EQ (view->attached (reinterpret_cast<void*> (static_cast<uintptr_t> (parent)),
		                           kPlatformTypeX11EmbedWindowID),
		           kResultOk);
		// The window stays until the host has looked at it.
		const auto deadline = std::chrono::steady_clock::now () + std::chrono::seconds (5);
		while (windowsRead <= i && std::chrono::steady_clock::now () < deadline)
			std::this_thread::sleep_for (std::chrono::milliseconds (1));
		view->removed ();
	}
	view->setFrame (nullptr);
	xcb_destroy_window (hostSide, parent); // ends the host's wait should a window be missed
	xcb_flush (hostSide);
	hostEvents.join ();
	xcb_disconnect (hostSide);
	// Version 1, and no XEMBED_MAPPED: the host decides when the window shows.
	EXPECT_EQ (seenInfos, std::vector<std::vector<uint32_t>> (kOpenings, {1u, 0u}));
}

enum class Showing
{
	kEmbeddedNotify, // the host embeds it with XEmbed
	kInfoChanged,    // the host rewrites its _XEMBED_INFO
	kHostMaps,       // the host maps it
	kNobody,         // no host does anything
};

class XEmbedShowingTest : public XEmbedClientTest, public ::testing::WithParamInterface<Showing>
{
};

TEST_P (XEmbedShowingTest, WindowShowsWhenAHostShowsItOrAfterAWaitWhenNoneDoes)
{
	openLeftAlone ();
	ASSERT_FALSE (HasFatalFailure ());
	EXPECT_FALSE (childViewable ());
	xcb_connection_t* c = window->connection ();
	const xcb_window_t child = window->embeddedWindow ();
	switch (GetParam ())
	{
	case Showing::kEmbeddedNotify:
		window->sendXEmbed (0 /* XEMBED_EMBEDDED_NOTIFY */, 0, window->window (), 0);
		break;
	case Showing::kInfoChanged:
	{
		const xcb_atom_t info = atomNamed (c, "_XEMBED_INFO");
		const uint32_t values[] = {0, 1 /* XEMBED_MAPPED */};
		xcb_change_property (c, XCB_PROP_MODE_REPLACE, child, info, info, 32, 2, values);
		break;
	}
	case Showing::kHostMaps:
		xcb_map_window (c, child);
		break;
	case Showing::kNobody:
		manualLoop->advance (X11::Frame::kSelfMapDelayMs - 1);
		window->catchUp ();
		EXPECT_FALSE (childViewable ());
		manualLoop->advance (1);
		break;
	}
	xcb_flush (c);
	window->catchUp ();
	EXPECT_TRUE (childViewable ());
	EXPECT_GT (seen.draws, 0);
	// Once shown, only the editor's idle timer is left on the loop.
	EXPECT_EQ (manualLoop->timerCount (), 1u);
}

INSTANTIATE_TEST_SUITE_P (Hosts, XEmbedShowingTest,
                          ::testing::Values (Showing::kEmbeddedNotify, Showing::kInfoChanged,
                                             Showing::kHostMaps, Showing::kNobody),
                          [] (const ::testing::TestParamInfo<Showing>& info)
                          {
	                          switch (info.param)
	                          {
	                          case Showing::kEmbeddedNotify:
		                          return "embeddedNotify";
	                          case Showing::kInfoChanged:
		                          return "xembedInfoChanged";
	                          case Showing::kHostMaps:
		                          return "hostMaps";
	                          case Showing::kNobody:
		                          return "nobody";
	                          }
	                          return "";
                          });

TEST_F (XEmbedClientTest, EmbeddersActivationAndFocusReachTheFrame)
{
	std::string error;
	window = host::EditorWindow::open (editor, *loop, error);
	ASSERT_TRUE (window) << error;
	window->settle (40);
	CFrame* frame = editor->frameOf ();
	ASSERT_NE (frame, nullptr);
	// Embedding ends with XEMBED_WINDOW_ACTIVATE and XEMBED_FOCUS_IN.
	EXPECT_TRUE (frame->isWindowActive ());
	EXPECT_TRUE (frame->isActive ());

	struct Step
	{
		uint32_t message;
		bool windowActive;
		bool active;
	};
	for (const Step& step :
	     {Step{5 /* FOCUS_OUT */, true, false}, Step{2 /* WINDOW_DEACTIVATE */, false, false},
	      Step{1 /* WINDOW_ACTIVATE */, true, false}, Step{4 /* FOCUS_IN */, true, true},
	      Step{99 /* unknown */, true, true}})
	{
		SCOPED_TRACE ("XEmbed message " + std::to_string (step.message));
		window->sendXEmbed (step.message);
		window->settle (20);
		EXPECT_EQ (frame->isWindowActive (), step.windowActive);
		EXPECT_EQ (frame->isActive (), step.active);
	}
}

} // namespace
} // namespace ozu::test

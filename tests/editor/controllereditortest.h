// A controller's editor in the host's X11 window: the controller initialised with a host context
// on the window's run loop and a component handler that records its edits.
#pragma once

#include "support/x11test.h"

#include "base/source/timer.h"
#include "host/componenthandler.h"
#include "host/editorwindow.h"
#include "host/hostcontext.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <memory>
#include <string>

namespace ozu::test
{

template <typename Controller> class ControllerEditorTest : public X11Test
{
protected:
	void setUpWithDisplay () override
	{
		ASSERT_EQ (controller->initialize (context), Steinberg::kResultOk);
		controller->setComponentHandler (handler);
	}
	void TearDown () override
	{
		window.reset ();
		view = nullptr;
		controller->setComponentHandler (nullptr);
		controller->terminate ();
		Steinberg::TimerRunLoop::reset ();
		X11Test::TearDown ();
	}

	// The editor at `scale` in a host window, the window caught up.
	void openEditor (float scale = 1.f)
	{
		openWindow (scale);
		if (!HasFatalFailure ())
			window->settle (40);
	}
	// The editor at `scale` in a host window, as soon as the window is open.
	void openWindow (float scale)
	{
		view = Steinberg::owned (controller->createView (Steinberg::Vst::ViewType::kEditor));
		ASSERT_TRUE (view);
		if (scale != 1.f)
		{
			Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaling (view);
			ASSERT_TRUE (scaling);
			ASSERT_EQ (scaling->setContentScaleFactor (scale), Steinberg::kResultTrue);
		}
		std::string error;
		window = host::EditorWindow::open (view, *loop, error);
		ASSERT_TRUE (window) << error;
	}

	VSTGUI::VST3Editor* editor () const { return dynamic_cast<VSTGUI::VST3Editor*> (view.get ()); }
	VSTGUI::CFrame* frame () const { return editor ()->getFrame (); }

	Steinberg::IPtr<host::HostContext> context = Steinberg::owned (new host::HostContext (loop));
	Steinberg::IPtr<Controller> controller = Steinberg::owned (new Controller);
	Steinberg::IPtr<host::ComponentHandler> handler = Steinberg::owned (new host::ComponentHandler);
	Steinberg::IPtr<Steinberg::IPlugView> view;
	std::unique_ptr<host::EditorWindow> window;
};

} // namespace ozu::test

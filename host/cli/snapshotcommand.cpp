#include "snapshotcommand.h"

#include "effectsession.h"
#include "residentmodule.h"

#include "host/editorwindow.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/runloop.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <cstdio>
#include <stdexcept>

namespace ozu::cli
{

using namespace Steinberg;
using namespace Steinberg::Vst;

CLI::App* addSnapshotCommand (CLI::App& app, SnapshotOptions& options)
{
	auto* command = app.add_subcommand (
	    "snapshot",
	    "Open the first audio effect's editor in an X11 window, as a DAW would, and save the "
	    "window as a PNG image. Needs an X display (DISPLAY; use xvfb-run without one).");
	command->add_option ("BUNDLE", options.bundle, "The NAME.vst3 bundle folder")->required ();
	command->add_option ("--out", options.out, "PNG file to write")->required ();
	command
	    ->add_option ("--scale", options.scale,
	                  "Content scale factor handed to the editor (IPlugViewContentScaleSupport)")
	    ->capture_default_str ()
	    ->check (CLI::Range (0.25, 8.0));
	return command;
}

int runSnapshot (const SnapshotOptions& options)
{
	if (!host::EditorWindow::displayAvailable ())
		throw std::runtime_error ("no X display: set DISPLAY or run under xvfb-run");

	auto module = loadResident (options.bundle);

	auto runLoop = owned (new host::RealTimeRunLoop);
	auto context = owned (new host::HostContext (runLoop));
	EffectSession session (module->factory (), context, *runLoop);
	if (!session.controller ())
		throw std::runtime_error ("'" + session.className () + "' has no edit controller");

	IPtr<IPlugView> view = owned (session.controller ()->createView (ViewType::kEditor));
	if (!view)
		throw std::runtime_error ("'" + session.className () + "' has no editor");
	if (options.scale != 1.0)
	{
		FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
		if (!scaling ||
		    scaling->setContentScaleFactor (static_cast<float> (options.scale)) != kResultTrue)
			throw std::runtime_error ("the editor does not take a content scale factor");
	}

	std::string error;
	auto window = host::EditorWindow::open (view, *runLoop, error);
	if (!window)
		throw std::runtime_error ("cannot open the editor: " + error);
	window->settle ();
	const bool saved = window->saveScreenshot (options.out, error);
	window->close ();
	view = nullptr;
	if (!saved)
		throw std::runtime_error (error);
	const auto size = window->size ();
	std::printf ("%s: %d x %d pixels\n", options.out.c_str (), size.getWidth (), size.getHeight ());
	return 0;
}

} // namespace ozu::cli

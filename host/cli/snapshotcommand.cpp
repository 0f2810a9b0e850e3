/*
 * Implements the "snapshot" subcommand. It loads the module and opens the first effect's editor on
 * a real-time run loop. It then lets the window settle, saves it as PNG, closes the editor and
 * prints the file name with the window size.
 */
#include "snapshotcommand.h"

#include "commonoptions.h"
#include "effecteditor.h"
#include "effectsession.h"

#include "host/hostcontext.h"
#include "host/module.h"
#include "host/residentmodule.h"
#include "host/runloop.h"

#include <cstdio>

namespace ozu::cli
{

using namespace Steinberg;

CLI::App* addSnapshotCommand (CLI::App& app, SnapshotOptions& options)
{
	auto* command = app.add_subcommand (
	    "snapshot",
	    "Open the first audio effect's editor in an X11 window, as a DAW would, and save the "
	    "window as a PNG image. Needs an X display (DISPLAY; use xvfb-run without one).");
	addBundleArgument (command, options.bundle);
	command->add_option ("--out", options.out, "PNG file to write")->required ();
	addScaleOption (command, options.scale);
	addEmbeddingOption (command, options.embedding);
	return command;
}

int runSnapshot (const SnapshotOptions& options)
{
	// The display is checked before the module is loaded, so a missing X display fails early.
	EffectEditor::requireDisplay ();

	auto module = host::loadResident (options.bundle);

	// A real-time loop, unlike process, since no audio clock drives the timers here.
	auto runLoop = owned (new host::RealTimeRunLoop);
	auto context = owned (new host::HostContext (runLoop));
	EffectSession session (module->factory (), context, *runLoop);
	EffectEditor editor (session, *runLoop, options.scale, options.embedding);
	// Settling comes before save so the image shows the editor once it has drawn.
	editor.window ().settle ();
	editor.save (options.out);
	editor.close ();
	// The printed size is the window's, read after the editor is closed.
	const auto size = editor.window ().size ();
	std::printf ("%s: %d x %d pixels\n", options.out.c_str (), size.getWidth (), size.getHeight ());
	return 0;
}

} // namespace ozu::cli

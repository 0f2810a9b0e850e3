// Renders the plug-in's editor, built from the real description and bitmaps with the controller's
// defaults, into the two snapshot images hosts show: offscreen, without a display.
//   editor-snapshots --resources DIR --out-dir DIR
#include "vorncontroller.h"
#include "vornids.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreenrender.h"
#include "vstgui/lib/platform/linux/linuxresources.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// "<processor class ID as 32 upper-case hex digits>_snapshot[_2.0x].png"
std::string snapshotName (double scale)
{
	// The buffer holds 32 hex digits plus the terminating zero that toString writes.
	char uid[33] = {};
	FUID (ozu::kProcessorUID).toString (uid);
	// A scale of 1 gives "_snapshot.png" and any other scale gives the 2.0x name; main passes only
	// 1 and 2.
	return std::string (uid) + (scale == 1. ? "_snapshot.png" : "_snapshot_2.0x.png");
}

void renderSnapshot (IEditController& controller, double scale, const std::string& path)
{
	// owned adopts the reference createView returns, so the view is released when the function
	// leaves, throws included.
	IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
	if (!view)
		throw std::runtime_error ("the controller has no editor");
	// Only scales other than 1 need the editor to accept a factor. A refusal stops the run instead
	// of saving a scale-1 image under the 2.0x name.
	if (scale != 1.)
	{
		FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
		if (!scaling || scaling->setContentScaleFactor (static_cast<float> (scale)) != kResultTrue)
			throw std::runtime_error ("the editor does not take a content scale factor");
	}
	// No parent window: the frame opens without a platform window and draws offscreen only.
	if (view->attached (nullptr, kPlatformTypeX11EmbedWindowID) != kResultOk)
		throw std::runtime_error ("the editor did not open (description or bitmaps missing?)");
	// The offscreen render needs the VSTGUI frame. A view that is not a VST3Editor leaves bitmap
	// null, so saved is false and the error below is thrown.
	auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ());
	auto bitmap = editor ? VSTGUI::renderViewOffscreen (editor->getFrame (), scale) : nullptr;
	const bool saved = bitmap && VSTGUI::saveBitmapToPNG (bitmap, path);
	// The view is removed before the save result is checked, so the editor closes even when
	// writing fails.
	view->removed ();
	if (!saved)
		throw std::runtime_error ("cannot write " + path);
}

} // namespace

int main (int argc, char** argv)
{
	std::string resources, outDir;
	CLI::App app ("Renders the editor's snapshot images at scale 1 and 2");
	// ExistingDirectory rejects a missing folder while the arguments are parsed, before anything
	// is rendered.
	app.add_option ("--resources", resources, "Folder with the UI description and its bitmaps")
	    ->required ()
	    ->check (CLI::ExistingDirectory);
	app.add_option ("--out-dir", outDir, "Folder for the snapshot images")->required ();
	// On bad arguments or --help, this returns from main with CLI11's exit code.
	CLI11_PARSE (app, argc, argv);

	try
	{
		// The path is set before any view is made, because the editor loads its description and
		// bitmaps from it when it opens.
		VSTGUI::Linux::setResourcePath (resources);
		// This does nothing when the folder exists. A filesystem error throws a std::exception,
		// which the handler below reports.
		std::filesystem::create_directories (outDir);
		IPtr<FUnknown> object = owned (ozu::VornController::createInstance (nullptr));
		FUnknownPtr<IEditController> controller (object);
		// The controller gets no host context here.
		if (!controller || controller->initialize (nullptr) != kResultOk)
			throw std::runtime_error ("the controller did not initialise");
		// Both images come from the same controller, one editor view at a time.
		for (double scale : {1., 2.})
			renderSnapshot (*controller, scale, outDir + "/" + snapshotName (scale));
		// A thrown error skips terminate; the process exits right after anyway.
		controller->terminate ();
	}
	catch (const std::exception& e)
	{
		std::fprintf (stderr, "editor-snapshots: %s\n", e.what ());
		return 1;
	}
	return 0;
}

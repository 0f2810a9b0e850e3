// A host that ends while Vorn's editor is open and its timers run, in one of the ways hosts end
// (the mode, the only argument):
//   exit-in-loop      exit () from a timer of the host's loop; the host's objects, made before the
//                     module was loaded, are released in the host's own static clean-up, which in
//                     C++'s usual order comes after the module's (as in the VST 3 SDK's editorhost)
//   return-from-main  the same clean-up after main returns, nothing closed before
//   exit-keeping-all  exit () from the loop; the host's objects are never released
//   close-all         everything closed and the module unloaded before main returns
// Each mode ends with kStatus; anything else is a fault. Needs an X display.
#include "host/editorwindow.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/refcounted.h"
#include "host/runloop.h"

#include "vornids.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Steinberg;

namespace
{

constexpr int kStatus = EXITING_HOST_STATUS;
constexpr int kFailed = 1;
constexpr int kBlock = 512;
// Long enough for the editor's idle (300 ms) and the processor's timer (10 ms) to tick.
constexpr uint64_t kRunMs = 400;

class ExitingTimer : public ozu::host::RefCounted<Linux::ITimerHandler>
{
public:
	void PLUGIN_API onTimer () override { std::exit (kStatus); }
};

// Declared in the order a DAW makes them, so that its destructor releases them as a DAW closes:
// editor detached (removed, setFrame (null)) and closed, view released, instance deactivated and
// terminated, module left (ModuleExit, dlclose), then the host's own objects.
struct Host
{
	// Answers what failed, or an empty text.
	std::string start ();
	bool processBlocks (int count);

	IPtr<ozu::host::RealTimeRunLoop> loop;
	IPtr<ozu::host::HostContext> context;
	std::unique_ptr<ozu::host::Module> module;
	std::unique_ptr<ozu::host::PluginInstance> instance;
	IPtr<IPlugView> view;
	std::unique_ptr<ozu::host::EditorWindow> window;
};

std::string Host::start ()
{
	loop = owned (new ozu::host::RealTimeRunLoop);
	context = owned (new ozu::host::HostContext (loop));
	std::string error;
	module = ozu::host::Module::load (VORN_BUNDLE_PATH, error);
	if (!module)
		return error;
	const TUID processorCid = INLINE_UID_FROM_FUID (ozu::kProcessorUID);
	instance =
	    ozu::host::PluginInstance::create (module->factory (), processorCid, context, *loop, error);
	if (!instance)
		return error;
	if (instance->setupProcessing (Vst::kSample32, kBlock, 48000.0) != kResultOk ||
	    instance->activate () != kResultOk)
		return "cannot activate the processor";
	if (!processBlocks (4))
		return "process failed";
	view = owned (instance->controller ()->createView (Vst::ViewType::kEditor));
	if (!view)
		return "the controller made no editor";
	window = ozu::host::EditorWindow::open (view, *loop, error);
	if (!window)
		return error;
	// The scope is shown now: these blocks reach it through the processor's timer.
	return processBlocks (20) ? "" : "process failed with the editor open";
}

bool Host::processBlocks (int count)
{
	ozu::host::HostProcessData data (Vst::kSample32, kBlock, {2, 2}, {2});
	for (int block = 0; block < count; ++block)
	{
		for (int i = 0; i < kBlock; ++i)
		{
			data.input<float> (0, 0)[i] = data.input<float> (0, 1)[i] = 0.5f;
			data.input<float> (1, 0)[i] = data.input<float> (1, 1)[i] = (i % 64) < 32 ? 1.f : 0.f;
		}
		if (instance->processor ()->process (data.data ()) != kResultOk)
			return false;
	}
	return true;
}

// Made when main starts, before the module is loaded: destroyed after what the module registers
// for destruction, and before the host's own statics (the interface IDs it answers queries with).
Host& releasedLate ()
{
	static Host host;
	return host;
}
// Never destroyed, and reachable to the end.
Host* neverReleased = nullptr;

// Lets the timers tick with the editor open, then returns or calls exit () from inside a timer of
// the host's loop.
int runWithEditor (Host& host, bool exitInLoop)
{
	const std::string failed = host.start ();
	if (!failed.empty ())
	{
		std::fprintf (stderr, "%s\n", failed.c_str ());
		return kFailed;
	}
	if (!exitInLoop)
	{
		host.loop->runFor (kRunMs);
		return kStatus;
	}
	host.loop->registerTimer (owned (new ExitingTimer), kRunMs);
	host.loop->runFor (10 * kRunMs);
	std::fprintf (stderr, "the host's exit timer did not fire\n");
	return kFailed;
}

} // namespace

// ThreadSanitizer takes pango's and fontconfig's uninstrumented threads for races, so here (as for
// the editor's snapshots) it reports nothing; crashes and hangs still show.
extern "C" __attribute__ ((visibility ("default"))) const char* __tsan_default_options ()
{
	return "report_bugs=0";
}

int main (int argc, char* argv[])
{
	const std::string mode = argc == 2 ? argv[1] : "";
	if (mode == "exit-in-loop")
		return runWithEditor (releasedLate (), true);
	if (mode == "return-from-main")
		return runWithEditor (releasedLate (), false);
	if (mode == "exit-keeping-all")
	{
		neverReleased = new Host;
		return runWithEditor (*neverReleased, true);
	}
	if (mode == "close-all")
	{
		Host host;
		return runWithEditor (host, false);
	}
	std::fprintf (stderr, "usage: %s exit-in-loop|return-from-main|exit-keeping-all|close-all\n",
	              argv[0]);
	return kFailed;
}

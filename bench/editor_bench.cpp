// The CPU that an open editor costs per second of audio: the real bundle's processor and
// controller wired by our host, the editor in an X11 window, everything driven on one thread by a
// ManualRunLoop whose clock advances 10 ms per 10 ms of audio processed. Prints a Markdown table.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/vorn_editor_bench
//       [seconds] [runs] [block/scale/view, e.g. 512/2/plain]
//
// VORN_BENCH_BUNDLE names another build of the bundle to measure (for before/after figures).
#include "host/editorwindow.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/parameterchanges.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/runloop.h"
#include "vornids.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
namespace host = ozu::host;

constexpr double kRate = 48000.;
constexpr int32 kSignalSeconds = 4; // the test signal repeats after this

struct Case
{
	int32 block;
	double scale;
	bool overflowView;
};

// CPU milliseconds per second of audio.
struct Cost
{
	double process;
	double server; // negative when the X server's process was not found
};

// A pad on the main bus and a kick every half second on the side-chain, both channels alike.
struct Signal
{
	std::vector<float> pad, kick;

	Signal ()
	{
		const auto frames = static_cast<size_t> (kSignalSeconds * kRate);
		pad.resize (frames);
		kick.resize (frames);
		for (size_t n = 0; n < frames; ++n)
		{
			const double t = static_cast<double> (n) / kRate;
			pad[n] = static_cast<float> (0.15 * (std::sin (2 * M_PI * 220. * t) +
			                                     std::sin (2 * M_PI * 261.63 * t) +
			                                     std::sin (2 * M_PI * 329.63 * t)));
			// Full swing at the onset: the envelope jumps and the sync trigger fires.
			const double since = std::fmod (t, 0.5);
			kick[n] =
			    static_cast<float> (std::exp (-since * 12.) * std::cos (2 * M_PI * 55. * since));
		}
	}
};

double processCpuMs ()
{
	timespec t{};
	clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
	return static_cast<double> (t.tv_sec) * 1e3 + static_cast<double> (t.tv_nsec) * 1e-6;
}

std::string readFile (const std::string& path)
{
	std::ifstream in (path, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

// The Xvfb process that serves $DISPLAY, found in /proc; 0 if there is none.
pid_t findXServer ()
{
	const char* display = std::getenv ("DISPLAY");
	if (!display || !*display)
		return 0;
	const std::string wanted (display);
	DIR* proc = opendir ("/proc");
	if (!proc)
		return 0;
	pid_t found = 0;
	while (dirent* entry = readdir (proc))
	{
		const pid_t pid = static_cast<pid_t> (std::atoi (entry->d_name));
		if (pid <= 0)
			continue;
		const std::string base = "/proc/" + std::string (entry->d_name);
		if (readFile (base + "/comm") != "Xvfb\n")
			continue;
		std::string cmdline = readFile (base + "/cmdline");
		std::replace (cmdline.begin (), cmdline.end (), '\0', ' ');
		if ((cmdline + " ").find (" " + wanted + " ") != std::string::npos)
		{
			found = pid;
			break;
		}
	}
	closedir (proc);
	return found;
}

// User plus system CPU of another process, from /proc/PID/stat (clock-tick resolution).
double otherProcessCpuMs (pid_t pid)
{
	if (pid <= 0)
		return 0.;
	const std::string stat = readFile ("/proc/" + std::to_string (pid) + "/stat");
	const auto close = stat.rfind (')');
	if (close == std::string::npos)
		return 0.;
	std::istringstream fields (stat.substr (close + 2));
	std::string field;
	unsigned long long utime = 0, stime = 0;
	// Fields 3 to 13 come before utime (14) and stime (15).
	for (int i = 3; i <= 13; ++i)
		fields >> field;
	fields >> utime >> stime;
	return static_cast<double> (utime + stime) * 1e3 / static_cast<double> (sysconf (_SC_CLK_TCK));
}

// One instance of the bundle, processing the signal with or without its editor.
class Session
{
public:
	Session (const Case& c, bool editorOpen, const Signal& signal) : c (c), signal (signal)
	{
		std::string error;
		const char* bundle = std::getenv ("VORN_BENCH_BUNDLE");
		module = host::Module::load (bundle ? bundle : VORN_BUNDLE_PATH, error);
		if (!module)
			fail (error);
		instance = host::PluginInstance::create (module->factory (), ozu::kProcessorUID, context,
		                                         *loop, error);
		if (!instance)
			fail (error);
		instance->component ()->activateBus (kAudio, kInput, 1, true); // side-chain
		if (instance->setupProcessing (kSample32, c.block, kRate) != kResultOk ||
		    instance->activate () != kResultOk)
			fail ("the processor does not start");
		data.setNumSamples (c.block);
		const double view2 = c.overflowView ? 1. : 0.;
		instance->controller ()->setParamNormalized (ozu::kView2Id, view2);
		changes.add (ozu::kView2Id, 0, view2);
		if (editorOpen)
			openEditor ();
	}
	~Session ()
	{
		window.reset ();
		view = nullptr;
		instance.reset ();
		module.reset ();
	}

	// Processes `seconds` of audio; the clock follows the samples processed.
	void run (double seconds)
	{
		const auto blocks = static_cast<int64_t> (seconds * kRate) / c.block;
		for (int64_t b = 0; b < blocks; ++b)
			processBlock ();
	}

private:
	[[noreturn]] static void fail (const std::string& why)
	{
		std::fprintf (stderr, "vorn_editor_bench: %s\n", why.c_str ());
		std::exit (1);
	}

	void openEditor ()
	{
		view = Steinberg::owned (instance->controller ()->createView (ViewType::kEditor));
		if (!view)
			fail ("no editor");
		if (c.scale != 1.)
		{
			FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
			if (!scaling ||
			    scaling->setContentScaleFactor (static_cast<float> (c.scale)) != kResultTrue)
				fail ("the editor does not scale");
		}
		std::string error;
		window = host::EditorWindow::open (view, *loop, error);
		if (!window)
			fail (error);
		window->settle (40);
	}

	void processBlock ()
	{
		const auto frames = static_cast<int64_t> (signal.pad.size ());
		const size_t start = static_cast<size_t> (samplesDone % frames);
		for (int32 ch = 0; ch < 2; ++ch)
		{
			std::copy_n (signal.pad.begin () + static_cast<std::ptrdiff_t> (start), c.block,
			             data.input<float> (0, ch));
			std::copy_n (signal.kick.begin () + static_cast<std::ptrdiff_t> (start), c.block,
			             data.input<float> (1, ch));
		}
		data.setInputParameterChanges (samplesDone == 0 ? &changes : nullptr);
		instance->processor ()->process (data.data ());
		samplesDone += c.block;
		const auto due = static_cast<uint64_t> (samplesDone * 1000 / static_cast<int64_t> (kRate));
		if (due > loop->now ())
			loop->advance (due - loop->now ());
	}

	Case c;
	const Signal& signal;
	IPtr<host::ManualRunLoop> loop = Steinberg::owned (new host::ManualRunLoop);
	IPtr<host::HostContext> context = Steinberg::owned (new host::HostContext (loop));
	std::unique_ptr<host::Module> module;
	std::unique_ptr<host::PluginInstance> instance;
	host::HostProcessData data{kSample32, 512, {2, 2}, {2}};
	host::ParameterChanges changes;
	IPtr<IPlugView> view;
	std::unique_ptr<host::EditorWindow> window;
	int64_t samplesDone{0};
};

// One measured run: a second of warm-up (the first sweep fills), then `seconds` timed.
Cost measure (const Case& c, bool editorOpen, const Signal& signal, double seconds, pid_t server)
{
	Session session (c, editorOpen, signal);
	session.run (1.);
	const double cpu0 = processCpuMs (), server0 = otherProcessCpuMs (server);
	session.run (seconds);
	const double cpu1 = processCpuMs (), server1 = otherProcessCpuMs (server);
	return {(cpu1 - cpu0) / seconds, server > 0 ? (server1 - server0) / seconds : -1.};
}

double median (std::vector<double> values)
{
	std::sort (values.begin (), values.end ());
	const size_t n = values.size ();
	return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct Figures
{
	std::vector<double> open, closed, serverOpen, serverClosed;
};

std::string caseName (const Case& c)
{
	return std::to_string (c.block) + "/" + std::to_string (static_cast<int> (c.scale)) + "/" +
	       (c.overflowView ? "overflow" : "plain");
}

void printRow (const Case& c, const Figures& f)
{
	const double open = median (f.open), closed = median (f.closed);
	const double goal = c.scale == 1. ? 20. : 40.;
	std::printf ("| %d | %.0f | %s | %.1f | %.1f | %.1f | %.1f | %.0f |\n", c.block, c.scale,
	             c.overflowView ? "overflow" : "plain", open, closed, open - closed,
	             median (f.serverOpen) - median (f.serverClosed), goal);
	std::fflush (stdout);
}

} // namespace

int main (int argc, char** argv)
{
	const double seconds = argc > 1 ? std::atof (argv[1]) : 10.;
	const int runs = argc > 2 ? std::atoi (argv[2]) : 3;
	const std::string only = argc > 3 ? argv[3] : "";
	if (!(seconds > 0.) || runs < 1)
	{
		std::fprintf (stderr, "usage: vorn_editor_bench [seconds > 0] [runs >= 1] "
		                      "[block/scale/view]\n");
		return 2;
	}
	if (!host::EditorWindow::displayAvailable ())
	{
		std::fprintf (stderr, "vorn_editor_bench: no X display (run it under xvfb-run)\n");
		return 1;
	}
	const pid_t server = findXServer ();
	const Signal signal;

	std::printf ("%g s of audio per run, median of %d runs; CPU ms per second of audio%s\n\n",
	             seconds, runs, server ? "" : " (X server not found: its column is meaningless)");
	std::printf ("| block | scale | view | editor open | closed | editor cost | X server | goal |\n"
	             "|---|---|---|---|---|---|---|---|\n");
	for (int32 block : {64, 512})
		for (double scale : {1., 2.})
			for (bool overflowView : {false, true})
			{
				const Case c{block, scale, overflowView};
				if (!only.empty () && only != caseName (c))
					continue;
				Figures f;
				for (int r = 0; r < runs; ++r)
				{
					const Cost closed = measure (c, false, signal, seconds, server);
					const Cost open = measure (c, true, signal, seconds, server);
					f.closed.push_back (closed.process);
					f.open.push_back (open.process);
					f.serverClosed.push_back (closed.server);
					f.serverOpen.push_back (open.server);
				}
				printRow (c, f);
			}
	return 0;
}

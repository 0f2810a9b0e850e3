/*
 * Declares the "process" subcommand's options and runs one offline render. runProcess parses and
 * checks what it can before it loads the module. It then builds a session on a ManualRunLoop,
 * which AudioClock advances with the processed audio so the effect's timers and queued messages
 * run as frames go by. Around the render it optionally loads state, mirrors the assignments on the
 * controller and opens an editor that is saved as PNG when the last block is done. Afterwards it
 * optionally saves state, and it commits the output file last.
 */
#include "processcommand.h"

#include "audiofile.h"
#include "commonoptions.h"
#include "effecteditor.h"
#include "effectsession.h"
#include "offlinerender.h"
#include "parameterassignment.h"
#include "progressbar.h"

#include "host/hostcontext.h"
#include "host/module.h"
#include "host/residentmodule.h"
#include "host/runloop.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace ozu::cli
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Files shorter than this finish before a progress bar would be worth looking at.
constexpr double kProgressSeconds = 60.0;

// Keeps a manual run loop's clock with the audio: once n frames are processed, n / rate seconds
// have passed for the effect's timers.
class AudioClock
{
public:
	// The rate is truncated to whole hertz; `start` is the loop's time when the clock is made.
	AudioClock (host::ManualRunLoop& loop, double sampleRate)
	    : loop (loop), start (loop.now ()), rate (static_cast<int64_t> (sampleRate))
	{
	}

	// Moves the loop to start + frames * 1000 / rate ms, e.g. 96000 frames at 48000 Hz gives 2000
	// ms. Integer division truncates (100 frames at 48000 Hz give 2 ms), and the loop is never
	// moved backwards.
	void advanceTo (int64_t frames) const
	{
		const host::RunLoop::Milliseconds due =
		    start + static_cast<host::RunLoop::Milliseconds> (frames * 1000 / rate);
		loop.advance (due > loop.now () ? due - loop.now () : 0);
	}

private:
	host::ManualRunLoop& loop;
	host::RunLoop::Milliseconds start;
	int64_t rate;
};

// Reads the whole file as bytes.
std::string readFile (const std::string& path)
{
	std::ifstream file (path, std::ios::binary);
	if (!file)
		throw std::runtime_error ("cannot read '" + path + "'");
	return std::string (std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char> ());
}

// The stream is checked after the write, so one test covers both a failed open and a failed write.
void writeFile (const std::string& path, const std::string& bytes)
{
	std::ofstream file (path, std::ios::binary);
	file.write (bytes.data (), static_cast<std::streamsize> (bytes.size ()));
	if (!file)
		throw std::runtime_error ("cannot write '" + path + "'");
}

// Every ID must be one of the controller's parameters (when the effect has a controller).
void checkParameterIds (IEditController* controller, const std::vector<ParameterAssignment>& list)
{
	// Without a controller there is no list to check against, so every ID passes.
	if (!controller)
		return;
	for (const auto& p : list)
	{
		ParameterInfo info{};
		bool known = false;
		// Scans all parameters for each assignment and stops at the first match.
		const int32 count = controller->getParameterCount ();
		for (int32 i = 0; i < count && !known; ++i)
			known = controller->getParameterInfo (i, info) == kResultOk && info.id == p.id;
		if (!known)
			throw std::runtime_error ("--set: the effect has no parameter with ID " +
			                          std::to_string (p.id) + " (see 'vorn-host info')");
	}
}

} // namespace

// Adds the subcommand to `app` with its options bound into `options`; --scale and --embedding are
// accepted only together with --editor-png.
CLI::App* addProcessCommand (CLI::App& app, ProcessOptions& options)
{
	auto* command = app.add_subcommand (
	    "process",
	    "Run an audio file through the module's first audio effect, offline, as a DAW would: "
	    "initialise component and controller, connect them, transfer the state, set up "
	    "processing, activate the aux bus when a side-chain is given, activate, process block by "
	    "block, deactivate and terminate. The output has the main file's channels and rate, as "
	    "32-bit float WAV (64-bit float with --double).");
	addBundleArgument (command, options.bundle);
	command->add_option ("--in", options.in, "Main input (WAV; mono or stereo)")
	    ->required ()
	    ->check (CLI::ExistingFile);
	command
	    ->add_option ("--sidechain", options.sidechain,
	                  "Side-chain for the first aux input (same sample rate as --in); "
	                  "a shorter side-chain is padded with silence, a longer one is cut")
	    ->check (CLI::ExistingFile);
	command
	    ->add_option ("--out", options.out,
	                  "Output WAV file, written whole or not at all; a symbolic link is written "
	                  "through to its target")
	    ->required ();
	command
	    ->add_option ("--set", options.assignments,
	                  "ID=VALUE: normalised parameter value (0 to 1) applied in the first block; "
	                  "repeatable")
	    ->type_name ("ID=VALUE");
	// The help shows the default of 512; the range allows 1 to 1048576 samples.
	command->add_option ("--block", options.blockSize, "Samples per block")
	    ->capture_default_str ()
	    ->check (CLI::Range (1, 1 << 20));
	command->add_flag ("--double", options.doublePrecision,
	                   "Process 64-bit samples instead of 32-bit");
	command
	    ->add_option ("--state-in", options.stateIn,
	                  "Component state to load before processing (as written by --state-out)")
	    ->check (CLI::ExistingFile);
	command->add_option ("--state-out", options.stateOut,
	                     "Write the component state after processing");
	auto* editorPng = command->add_option (
	    "--editor-png", options.editorPng,
	    "Open the effect's editor in an X11 window while processing, with the host's timers "
	    "running on the audio's clock, and save the window as PNG after the last block. Needs an "
	    "X display (DISPLAY; use xvfb-run without one)");
	addScaleOption (command, options.scale)->needs (editorPng);
	addEmbeddingOption (command, options.embedding)->needs (editorPng);
	return command;
}

int runProcess (const ProcessOptions& options)
{
	// Ctrl-C and the like leave no partial output behind.
	const InterruptCleanup interruptCleanup;

	// Bad assignments and a missing display are reported before any file is opened or the module
	// is loaded.
	std::vector<ParameterAssignment> assignments;
	for (const auto& text : options.assignments)
		assignments.push_back (parseParameterAssignment (text));
	if (!options.editorPng.empty ())
		EffectEditor::requireDisplay ();

	AudioFileReader main (options.in);
	std::unique_ptr<AudioFileReader> sidechain;
	if (!options.sidechain.empty ())
		sidechain = std::make_unique<AudioFileReader> (options.sidechain);
	// Read before the module is loaded, so an unreadable state file fails early.
	const std::string stateIn =
	    options.stateIn.empty () ? std::string () : readFile (options.stateIn);

	auto module = host::loadResident (options.bundle);

	// Its time moves only through advance, which AudioClock drives from the render's progress.
	auto runLoop = owned (new host::ManualRunLoop);
	auto context = owned (new host::HostContext (runLoop));
	EffectSession session (module->factory (), context, *runLoop);
	// The state is loaded before the assignments are applied, so the --set values come after it on
	// both controller and processor.
	if (!options.stateIn.empty ())
		session.loadState (stateIn);
	checkParameterIds (session.controller (), assignments);
	// The controller shows what the processor is told.
	if (auto* controller = session.controller ())
		for (const auto& p : assignments)
			controller->setParamNormalized (p.id, p.value);

	std::unique_ptr<EffectEditor> editor;
	// The editor is opened before the render so that it runs during processing.
	if (!options.editorPng.empty ())
		editor =
		    std::make_unique<EffectEditor> (session, *runLoop, options.scale, options.embedding);

	// The output takes the main file's rate and channel count.
	AudioFileWriter out (options.out, main.sampleRate (), main.channelCount (),
	                     options.doublePrecision ? SampleFormat::float64 : SampleFormat::float32);
	RenderSettings settings;
	settings.blockSize = options.blockSize;
	settings.doublePrecision = options.doublePrecision;
	settings.parameters = assignments;
	// The bar is drawn only for files over 60 seconds, e.g. more than 2,880,000 frames at 48 kHz.
	ProgressBar progress (main.frameCount (),
	                      main.frameCount () > kProgressSeconds * main.sampleRate ());
	const AudioClock clock (*runLoop, main.sampleRate ());
	settings.progress = [&] (int64_t done)
	{
		progress.update (done);
		clock.advanceTo (done); // messages and timers of the effect, as a DAW's UI thread would
	};
	// Runs after the last block while the effect is still active: the window catches up, then it
	// is saved.
	settings.finished = [&]
	{
		if (!editor)
			return;
		editor->window ().catchUp ();
		editor->save (options.editorPng);
	};
	renderOffline (session, main, sidechain.get (), out, settings);
	// The editor is closed before the state is saved and the output is committed.
	editor.reset ();

	if (!options.stateOut.empty ())
		writeFile (options.stateOut, session.saveState ());
	// Reached only when everything above succeeded, so an earlier exception leaves no committed
	// output.
	out.commit ();
	return 0;
}

} // namespace ozu::cli

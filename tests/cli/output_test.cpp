// vorn-host process and its output file: a run ended by a signal leaves no partial output, and an
// output path that is a symbolic link is written through to the file the link names.
#include "clirun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

// The POSIX process environment, passed to posix_spawn so the child sees the test's own variables.
extern char** environ;

namespace
{

namespace fs = std::filesystem;
using clitest::readText;
using clitest::ScratchFolder;
using ozu::cli::SampleFormat;

// Both input files use this rate, and tone divides by it to place its sine.
constexpr double kRate = 48000.0;

double tone (int c, size_t n)
{
	// Channel 0 plays 440 Hz and every other channel 330 Hz, both at amplitude 0.4, so the two
	// channels differ.
	return 0.4 * std::sin (2.0 * M_PI * (c ? 330.0 : 440.0) * static_cast<double> (n) / kRate);
}

double pulses (int, size_t n)
{
	// A 600-sample burst of 0.9 every 4800 samples: at 48 kHz that is 12.5 ms on in each 100 ms,
	// so the sidechain keeps triggering.
	return n % 4800 < 600 ? 0.9 : 0.0;
}

// Names in `folder` that hold ".partial-".
std::vector<std::string> partialsIn (const fs::path& folder)
{
	std::vector<std::string> names;
	// Lists only the folder's direct entries, not its subfolders, so callers check the scratch
	// folder and sub separately.
	for (const auto& entry : fs::directory_iterator (folder))
		if (entry.path ().filename ().string ().find (".partial-") != std::string::npos)
			names.push_back (entry.path ().filename ().string ());
	return names;
}

// vorn-host started in the background, with the default action for the signals it is sent
// (a shell's background job would ignore SIGINT) and its output in the scratch folder.
class BackgroundRun
{
public:
	// stdout and stderr go to stdout.txt and stderr.txt, truncated for each run. SIGINT, SIGTERM
	// and SIGHUP are reset to their default action and the mask is emptied, so a signal sent later
	// ends the child instead of being ignored or blocked.
	BackgroundRun (const ScratchFolder& scratch, const std::vector<std::string>& args)
	{
		const std::string out = scratch.path ("stdout.txt");
		const std::string err = scratch.path ("stderr.txt");
		posix_spawn_file_actions_t files;
		posix_spawn_file_actions_init (&files);
		posix_spawn_file_actions_addopen (&files, 1, out.c_str (), O_WRONLY | O_CREAT | O_TRUNC,
		                                  0644);
		posix_spawn_file_actions_addopen (&files, 2, err.c_str (), O_WRONLY | O_CREAT | O_TRUNC,
		                                  0644);
		posix_spawnattr_t attributes;
		posix_spawnattr_init (&attributes);
		sigset_t signals;
		sigemptyset (&signals);
		for (int s : {SIGINT, SIGTERM, SIGHUP})
			sigaddset (&signals, s);
		posix_spawnattr_setsigdefault (&attributes, &signals);
		sigemptyset (&signals);
		posix_spawnattr_setsigmask (&attributes, &signals);
		// posix_spawn applies the sigdefault and sigmask attributes only when these flags are set.
		posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

		std::vector<std::string> words{VORN_HOST_PATH};
		words.insert (words.end (), args.begin (), args.end ());
		std::vector<char*> argv;
		// argv points into words, which must live until posix_spawn returns; data() on a non-const
		// string gives the writable char* argv needs.
		for (auto& w : words)
			argv.push_back (w.data ());
		argv.push_back (nullptr);
		EXPECT_EQ (0,
		           posix_spawn (&pid, VORN_HOST_PATH, &files, &attributes, argv.data (), environ));
		posix_spawnattr_destroy (&attributes);
		posix_spawn_file_actions_destroy (&files);
	}
	~BackgroundRun ()
	{
		// A run still alive when the object goes is killed and reaped, so no child outlives a
		// failed assertion.
		if (pid > 0 && !ended)
		{
			kill (pid, SIGKILL);
			waitpid (pid, &status, 0);
		}
	}
	BackgroundRun (const BackgroundRun&) = delete;
	BackgroundRun& operator= (const BackgroundRun&) = delete;

	// Waits (a minute at most) until a partial file is in `folder`; false when the run ended
	// first.
	bool waitForPartialIn (const fs::path& folder)
	{
		const auto deadline = std::chrono::steady_clock::now () + std::chrono::minutes (1);
		// Polls every millisecond. A partial file shows that the run has started writing. A reaped
		// child means the run ended before one appeared, and setting ended stops end and the
		// destructor from waiting on it again.
		while (std::chrono::steady_clock::now () < deadline)
		{
			if (!partialsIn (folder).empty ())
				return true;
			if (waitpid (pid, &status, WNOHANG) == pid)
			{
				ended = true;
				return false;
			}
			std::this_thread::sleep_for (std::chrono::milliseconds (1));
		}
		// After a minute with neither, the result is false, and the destructor later kills the
		// run.
		return false;
	}

	// Sends `signal` and answers the run's wait status.
	int end (int signal)
	{
		// When the run has already ended, the status saved by waitForPartialIn is returned and no
		// signal is sent.
		if (!ended)
		{
			kill (pid, signal);
			waitpid (pid, &status, 0);
			ended = true;
		}
		return status;
	}

private:
	pid_t pid{-1};
	int status{0};
	bool ended{false};
};

class ProcessOutput : public ::testing::Test
{
protected:
	clitest::RunResult process (const std::string& in, const std::string& out)
	{
		return scratch.run ({"process", VORN_BUNDLE_PATH, "--in", scratch.path (in), "--sidechain",
		                     scratch.path ("sc.wav"), "--out", out});
	}
	void writeInputs (size_t frames)
	{
		ozu::cli::writeAudioFile (scratch.path ("main.wav"),
		                          clitest::makeAudio (2, frames, kRate, tone),
		                          SampleFormat::float32);
		ozu::cli::writeAudioFile (scratch.path ("sc.wav"),
		                          clitest::makeAudio (2, frames, kRate, pulses),
		                          SampleFormat::float32);
	}
	void link (const std::string& name, const std::string& to) const
	{
		fs::create_symlink (to, scratch.path (name));
	}

	ScratchFolder scratch;
};

// One interrupted run: the signal to send and how the output path is set up beforehand.
struct InterruptCase
{
	const char* what;
	int signal;
	bool targetExists; // the output file is there before the run
	bool throughLink;  // --out is a link to sub/target.wav
};

TEST_F (ProcessOutput, InterruptedRunEndsWithTheSignalAndLeavesNoPartialFile)
{
	// Long enough in single-sample blocks to be caught in the middle.
	writeInputs (static_cast<size_t> (30 * kRate));
	// sub holds the link's target in the linked case, and it is searched for partial files in
	// every case.
	fs::create_directory (scratch.path ("sub"));
	const std::string before = "the previous output";
	const InterruptCase cases[] = {
	    {"SIGINT", SIGINT, false, false},
	    {"SIGTERM over an existing output", SIGTERM, true, false},
	    {"SIGHUP", SIGHUP, false, false},
	    {"SIGINT through a link", SIGINT, true, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		// The file the audio would reach: out.wav itself, or the link's target in sub.
		const std::string target = scratch.path (c.throughLink ? "sub/target.wav" : "out.wav");
		if (c.throughLink)
			link ("out.wav", "sub/target.wav");
		// The target is filled with text that is not audio, so any write or rename over it shows
		// in the comparison below.
		if (c.targetExists)
			std::ofstream (target) << before;

		BackgroundRun run (scratch, {"process", VORN_BUNDLE_PATH, "--in", scratch.path ("main.wav"),
		                             "--sidechain", scratch.path ("sc.wav"), "--out",
		                             scratch.path ("out.wav"), "--block", "1"});
		// The partial file is expected beside the target, which is in sub in the linked case, not
		// beside out.wav.
		const fs::path folder = fs::path (target).parent_path ();
		ASSERT_TRUE (run.waitForPartialIn (folder)) << readText (scratch.path ("stderr.txt"));
		const int status = run.end (c.signal);
		// The run must have died of the very signal sent, not exited with a code of its own.
		EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == c.signal)
		    << "wait status " << status << "; " << readText (scratch.path ("stderr.txt"));

		EXPECT_EQ (partialsIn (scratch.path ()), std::vector<std::string>{});
		EXPECT_EQ (partialsIn (scratch.path ("sub")), std::vector<std::string>{});
		// An existing output must keep its old text unchanged, and a missing output must still be
		// missing.
		if (c.targetExists)
		{
			EXPECT_EQ (readText (target), before);
		}
		else
		{
			EXPECT_FALSE (fs::exists (target));
		}
		// The link itself must not be replaced by a regular file.
		if (c.throughLink)
		{
			EXPECT_TRUE (fs::is_symlink (scratch.path ("out.wav")));
		}
		// Clears the folder for the next case. Without a link both paths name out.wav, and the
		// second remove finds nothing and does nothing.
		fs::remove (scratch.path ("out.wav"));
		fs::remove (target);
	}
}

// One output layout: the links to create, in order, and the path relative to the scratch folder
// where the audio must land.
struct LinkCase
{
	const char* what;
	std::vector<std::pair<std::string, std::string>> links; // name → what it holds
	const char* target;                                     // where the audio goes
	bool targetExists;
};

TEST_F (ProcessOutput, OutputLinkIsWrittenThroughAndStaysALink)
{
	writeInputs (9600);
	// A direct run to direct.wav gives the samples that every link case must reproduce.
	ASSERT_EQ (process ("main.wav", scratch.path ("direct.wav")).exitCode, 0);
	const auto expected = ozu::cli::readAudioFile (scratch.path ("direct.wav")).channels;
	fs::create_directory (scratch.path ("sub"));
	const std::string absoluteTarget = scratch.path ("sub/target.wav");
	// A relative link target is resolved from the link's own folder, so sub/mid.wav holding
	// target.wav names sub/target.wav. The second case uses an absolute target instead.
	const LinkCase cases[] = {
	    {"link to an existing file", {{"out.wav", "sub/target.wav"}}, "sub/target.wav", true},
	    {"chain of two links",
	     {{"out.wav", "mid.wav"}, {"mid.wav", absoluteTarget}},
	     "sub/target.wav",
	     true},
	    {"chain through a link in a folder",
	     {{"out.wav", "sub/mid.wav"}, {"sub/mid.wav", "target.wav"}},
	     "sub/target.wav",
	     true},
	    {"dangling link", {{"out.wav", "sub/new.wav"}}, "sub/new.wav", false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		// Links are made in the listed order; creating a symlink does not require its target to
		// exist yet.
		for (const auto& [name, to] : c.links)
			link (name, to);
		if (c.targetExists)
			std::ofstream (scratch.path (c.target)) << "the previous output";

		const auto r = process ("main.wav", scratch.path ("out.wav"));
		ASSERT_EQ (r.exitCode, 0) << r.err;
		// The samples bit for bit (the header's peak chunk holds the time of writing).
		EXPECT_TRUE (ozu::cli::readAudioFile (scratch.path (c.target)).channels == expected);
		for (const auto& [name, to] : c.links)
		{
			ASSERT_TRUE (fs::is_symlink (scratch.path (name))) << name;
			// read_symlink must return the exact text stored, showing the run neither rewrote nor
			// resolved the link.
			EXPECT_EQ (fs::read_symlink (scratch.path (name)).string (), to);
		}
		EXPECT_EQ (partialsIn (scratch.path ()), std::vector<std::string>{});
		EXPECT_EQ (partialsIn (scratch.path ("sub")), std::vector<std::string>{});

		for (const auto& [name, to] : c.links)
			fs::remove (scratch.path (name));
		fs::remove (scratch.path (c.target));
	}
}

TEST_F (ProcessOutput, LinkThatLeadsNowhereIsAnErrorAndWritesNothing)
{
	writeInputs (9600);
	// Each case gives the links to create and a fragment the error message must contain.
	const struct
	{
		const char* what;
		std::vector<std::pair<std::string, std::string>> links;
		std::string message;
	} cases[] = {
	    {"into a missing folder",
	     {{"out.wav", "nowhere/target.wav"}},
	     "(a link to '" + scratch.path ("nowhere/target.wav") + "'): No such file or directory"},
	    {"a loop", {{"out.wav", "back.wav"}, {"back.wav", "out.wav"}}, "symbolic links"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		for (const auto& [name, to] : c.links)
			link (name, to);
		const auto r = process ("main.wav", scratch.path ("out.wav"));
		EXPECT_NE (r.exitCode, 0);
		// The error names the path as given on the command line, out.wav; the case's fragment then
		// tells where the link led or that the links loop.
		EXPECT_NE (r.err.find ("cannot write '" + scratch.path ("out.wav") + "'"),
		           std::string::npos)
		    << r.err;
		EXPECT_NE (r.err.find (c.message), std::string::npos) << r.err;
		for (const auto& [name, to] : c.links)
		{
			// The links must survive the failed run.
			EXPECT_TRUE (fs::is_symlink (scratch.path (name))) << name;
			fs::remove (scratch.path (name));
		}
		// The run must not create the missing folder to make room for the target.
		EXPECT_FALSE (fs::exists (scratch.path ("nowhere")));
		EXPECT_EQ (partialsIn (scratch.path ()), std::vector<std::string>{});
	}
}

} // namespace

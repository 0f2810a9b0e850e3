// vorn-host process --editor-png on the editor fixture: the editor open while the audio goes
// through, the host's timers on the audio's clock, the picture taken after the last block.
#include "support/png.h"
#include "support/x11test.h"
#include "testeditorcolours.h"

#include "cli/clirun.h"
#include "fixture/editorfixtureids.h"

#include <cmath>
#include <string>
#include <vector>

namespace ozu::test
{
namespace
{

using clitest::kNoLeakReport;
using ozu::cli::AudioData;

constexpr double kRate = 48000.0;

double tone (int c, size_t n)
{
	return 0.4 * std::sin (2.0 * M_PI * (c ? 330.0 : 440.0) * static_cast<double> (n) / kRate);
}

struct EditorPngCase
{
	const char* name;
	double seconds; // of audio
	int scale;
	bool switchOn;         // the fixture's controller has heard of kSwitchOnAfterSeconds of audio
	const char* embedding; // how the host takes in the editor's window
};

class ProcessEditorPng : public X11Test, public ::testing::WithParamInterface<EditorPngCase>
{
protected:
	clitest::RunResult process (const std::vector<std::string>& extra)
	{
		std::vector<std::string> args{"process", EDITOR_FIXTURE_BUNDLE,
		                              "--in",    scratch.path ("in.wav"),
		                              "--out",   scratch.path ("out.wav")};
		args.insert (args.end (), extra.begin (), extra.end ());
		return scratch.run (args, kNoLeakReport);
	}

	clitest::ScratchFolder scratch;
};

void PrintTo (const EditorPngCase& c, std::ostream* os)
{
	*os << c.name;
}

TEST_P (ProcessEditorPng, PictureAfterTheLastBlockShowsWhatTheAudiosClockBrought)
{
	const EditorPngCase& c = GetParam ();
	const AudioData in =
	    clitest::makeAudio (2, static_cast<size_t> (std::lround (c.seconds * kRate)), kRate, tone);
	ozu::cli::writeAudioFile (scratch.path ("in.wav"), in, ozu::cli::SampleFormat::float32);

	std::vector<std::vector<uint32_t>> pictures;
	for (const char* name : {"first.png", "second.png"})
	{
		const auto r = process ({"--editor-png", scratch.path (name), "--scale",
		                         std::to_string (c.scale), "--embedding", c.embedding});
		ASSERT_EQ (r.exitCode, 0) << r.err;
		const Png png (scratch.path (name));
		ASSERT_EQ (png.width (), 300 * c.scale);
		ASSERT_EQ (png.height (), 200 * c.scale);
		EXPECT_EQ (png.pixel (150 * c.scale, 150 * c.scale), kCustomViewBlue);
		EXPECT_EQ (png.pixel (230 * c.scale, 70 * c.scale),
		           c.switchOn ? kSwitchOnWhite : kSwitchOffRed);
		pictures.push_back (png.pixels ());
	}
	EXPECT_EQ (pictures[0], pictures[1]) << "the same audio gives the same picture";

	// The audio went through as without the editor: the fixture passes it on.
	const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
	ASSERT_EQ (out.frameCount (), in.frameCount ());
	for (size_t ch = 0; ch < 2; ++ch)
		for (size_t n = 0; n < in.channels[ch].size (); ++n)
			ASSERT_EQ (out.channels[ch][n], static_cast<float> (in.channels[ch][n]));
}

// The fixture's processor reports the audio time on a 10 ms timer of the host's run loop; on a
// real clock those ticks would hardly come while a fraction of a second of audio goes through.
INSTANTIATE_TEST_SUITE_P (
    Fixture, ProcessEditorPng,
    ::testing::Values (
        EditorPngCase{"BeforeTheSwitchTime", kSwitchOnAfterSeconds - 0.1, 1, false, "xembed"},
        EditorPngCase{"AfterTheSwitchTime", kSwitchOnAfterSeconds + 0.1, 1, true, "xembed_info"},
        EditorPngCase{"AfterTheSwitchTimeAtScale2", kSwitchOnAfterSeconds + 0.1, 2, true,
                      "reparent"},
        EditorPngCase{"AfterTheSwitchTimeLeftToTheEditor", kSwitchOnAfterSeconds + 0.1, 1, true,
                      "none"}),
    [] (const ::testing::TestParamInfo<EditorPngCase>& info) { return info.param.name; });

struct EditorPngError
{
	const char* what;
	std::string bundle;
	std::string environment;
	const char* message; // part of what stderr must say
};

class ProcessEditorPngErrors : public X11Test
{
protected:
	clitest::ScratchFolder scratch;
};

TEST_F (ProcessEditorPngErrors, ExitNonZeroWithAMessageAndWriteNothing)
{
	ozu::cli::writeAudioFile (scratch.path ("in.wav"), clitest::makeAudio (2, 4800, kRate, tone),
	                          ozu::cli::SampleFormat::float32);
	const std::vector<EditorPngError> cases{
	    {"no display", EDITOR_FIXTURE_BUNDLE, "env -u DISPLAY ", "no X display"},
	    {"no editor", NO_EDITOR_BUNDLE, kNoLeakReport, "has no editor"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		const auto r =
		    scratch.run ({"process", c.bundle, "--in", scratch.path ("in.wav"), "--out",
		                  scratch.path ("out.wav"), "--editor-png", scratch.path ("editor.png")},
		                 c.environment);
		EXPECT_NE (r.exitCode, 0);
		EXPECT_NE (r.err.find (c.message), std::string::npos) << r.err;
		EXPECT_EQ (scratch.namesStartingWith ("out.wav"), std::vector<std::string>{});
		EXPECT_EQ (scratch.namesStartingWith ("editor.png"), std::vector<std::string>{});
	}
}

} // namespace
} // namespace ozu::test

// vorn-host process: ducking, pass-through, precision, state files and the errors a user meets.
#include "clirun.h"

#include <sndfile.h>

namespace
{

using clitest::ScratchFolder;
using ozu::cli::AudioData;
using ozu::cli::SampleFormat;

constexpr double kRate = 48000.0;
constexpr size_t kFrames = 9600; // 0.2 s
constexpr size_t kKickAt = kFrames / 2;

double tone (int c, size_t n)
{
	return 0.4 * std::sin (2.0 * M_PI * (c ? 330.0 : 440.0) * static_cast<double> (n) / kRate);
}
// Silence, then a full-scale burst from the middle on.
double burst (int, size_t n)
{
	return n < kKickAt ? 0.0 : 0.9;
}

class ProcessCommand : public ::testing::Test
{
protected:
	void SetUp () override
	{
		main = clitest::makeAudio (2, kFrames, kRate, tone);
		ozu::cli::writeAudioFile (scratch.path ("main.wav"), main, SampleFormat::float32);
		ozu::cli::writeAudioFile (scratch.path ("sc.wav"),
		                          clitest::makeAudio (2, kFrames, kRate, burst),
		                          SampleFormat::float32);
	}

	clitest::RunResult process (std::vector<std::string> extra)
	{
		std::vector<std::string> args{"process", VORN_BUNDLE_PATH};
		args.insert (args.end (), extra.begin (), extra.end ());
		return scratch.run (args);
	}

	ScratchFolder scratch;
	AudioData main;
};

TEST_F (ProcessCommand, SideChainDucksTheOutput)
{
	const auto r = process ({"--in", scratch.path ("main.wav"), "--sidechain",
	                         scratch.path ("sc.wav"), "--out", scratch.path ("out.wav")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
	ASSERT_EQ (out.channelCount (), 2);
	ASSERT_EQ (out.frameCount (), static_cast<long long> (kFrames));
	EXPECT_EQ (out.sampleRate, kRate);

	// Untouched before the burst, at least 12 dB down once it has hit.
	EXPECT_EQ (out.channels,
	           [&]
	           {
		           auto head = main.channels;
		           for (size_t c = 0; c < 2; ++c)
			           for (size_t n = 0; n < kFrames; ++n)
				           head[c][n] = n < kKickAt ? static_cast<float> (main.channels[c][n])
				                                    : out.channels[c][n];
		           return head;
	           }());
	const size_t settled = kKickAt + 480;
	EXPECT_LT (clitest::rms (out, settled, kFrames), 0.25 * clitest::rms (main, settled, kFrames));
}

TEST_F (ProcessCommand, DuckingDoesNotDependOnTheBlockSize)
{
	std::vector<std::vector<double>> first;
	for (const char* block : {"512", "1", "700", "9600"})
	{
		SCOPED_TRACE (std::string ("--block ") + block);
		const auto r =
		    process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
		              "--out", scratch.path ("out.wav"), "--block", block});
		ASSERT_EQ (r.exitCode, 0) << r.err;
		const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
		if (first.empty ())
			first = out.channels;
		else
			EXPECT_EQ (out.channels, first);
	}
}

TEST_F (ProcessCommand, WithoutSideChainTheMainSignalPassesUnchanged)
{
	for (const char* block : {"512", "1", "700"})
	{
		SCOPED_TRACE (std::string ("--block ") + block);
		const auto r = process ({"--in", scratch.path ("main.wav"), "--out",
		                         scratch.path ("out.wav"), "--block", block});
		ASSERT_EQ (r.exitCode, 0) << r.err;
		const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
		ASSERT_EQ (out.frameCount (), static_cast<long long> (kFrames));
		for (size_t c = 0; c < 2; ++c)
			for (size_t n = 0; n < kFrames; ++n)
				ASSERT_EQ (out.channels[c][n],
				           static_cast<double> (static_cast<float> (main.channels[c][n])));
	}
}

TEST_F (ProcessCommand, DoublePrecisionWritesSixtyFourBitFloatsThatAgreeWithThirtyTwo)
{
	ASSERT_EQ (process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	                     "--out", scratch.path ("out32.wav")})
	               .exitCode,
	           0);
	const auto r =
	    process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	              "--out", scratch.path ("out64.wav"), "--double"});
	ASSERT_EQ (r.exitCode, 0) << r.err;

	SF_INFO info{};
	SNDFILE* file = sf_open (scratch.path ("out64.wav").c_str (), SFM_READ, &info);
	ASSERT_NE (file, nullptr);
	sf_close (file);
	EXPECT_EQ (info.format & SF_FORMAT_SUBMASK, SF_FORMAT_DOUBLE);

	const AudioData out32 = ozu::cli::readAudioFile (scratch.path ("out32.wav"));
	const AudioData out64 = ozu::cli::readAudioFile (scratch.path ("out64.wav"));
	for (size_t c = 0; c < 2; ++c)
		for (size_t n = 0; n < kFrames; ++n)
			ASSERT_NEAR (out32.channels[c][n], out64.channels[c][n], 1e-6);
}

TEST_F (ProcessCommand, ShortSideChainIsPaddedWithSilence)
{
	const double rate = kRate;
	ozu::cli::writeAudioFile (scratch.path ("short.wav"),
	                          clitest::makeAudio (2, 100, rate, [] (int, size_t) { return 0.0; }),
	                          SampleFormat::float32);
	const auto r = process ({"--in", scratch.path ("main.wav"), "--sidechain",
	                         scratch.path ("short.wav"), "--out", scratch.path ("out.wav")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
	ASSERT_EQ (out.frameCount (), static_cast<long long> (kFrames));
	// A silent side-chain ducks nothing.
	for (size_t c = 0; c < 2; ++c)
		for (size_t n = 0; n < kFrames; ++n)
			ASSERT_EQ (out.channels[c][n],
			           static_cast<double> (static_cast<float> (main.channels[c][n])));
}

// Parameter 101 is Bypass: with it on the side-chain leaves the main signal alone.
TEST_F (ProcessCommand, SetParametersActAndTravelWithTheState)
{
	const auto unchanged = [&] (const std::string& file)
	{
		const AudioData out = ozu::cli::readAudioFile (scratch.path (file));
		for (size_t c = 0; c < 2; ++c)
			for (size_t n = 0; n < kFrames; ++n)
				if (out.channels[c][n] !=
				    static_cast<double> (static_cast<float> (main.channels[c][n])))
					return false;
		return true;
	};
	auto r = process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	                   "--out", scratch.path ("bypassed.wav"), "--set", "101=1", "--state-out",
	                   scratch.path ("state.bin")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	EXPECT_TRUE (unchanged ("bypassed.wav"));
	const std::string state = clitest::readText (scratch.path ("state.bin"));
	EXPECT_FALSE (state.empty ());

	// The saved state brings Bypass back without --set, and saves as it was loaded.
	r = process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	              "--out", scratch.path ("restored.wav"), "--state-in", scratch.path ("state.bin"),
	              "--state-out", scratch.path ("again.bin")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	EXPECT_TRUE (unchanged ("restored.wav"));
	EXPECT_EQ (clitest::readText (scratch.path ("again.bin")), state);

	// Without the state the side-chain ducks again.
	r = process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	              "--out", scratch.path ("ducked.wav")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	EXPECT_FALSE (unchanged ("ducked.wav"));
}

struct ErrorCase
{
	const char* what;
	std::vector<std::string> args; // after "process"; "@x" names a file in the scratch folder
	const char* message;           // part of what stderr must say
};

TEST_F (ProcessCommand, UserErrorsExitNonZeroWithAMessage)
{
	ozu::cli::writeAudioFile (scratch.path ("three.wav"), clitest::makeAudio (3, 100, kRate, tone),
	                          SampleFormat::float32);
	ozu::cli::writeAudioFile (scratch.path ("sc44.wav"),
	                          clitest::makeAudio (2, 100, 44100.0, burst), SampleFormat::float32);
	std::ofstream (scratch.path ("short-state.bin")) << "abc";
	const std::string bundle = VORN_BUNDLE_PATH;
	const std::vector<ErrorCase> cases{
	    {"missing input", {bundle, "--in", "@nothing.wav", "--out", "@o.wav"}, "nothing.wav"},
	    {"missing side-chain",
	     {bundle, "--in", "@main.wav", "--sidechain", "@nothing.wav", "--out", "@o.wav"},
	     "nothing.wav"},
	    {"not audio", {bundle, "--in", "@stdout.txt", "--out", "@o.wav"}, "cannot read"},
	    {"three channels",
	     {bundle, "--in", "@three.wav", "--out", "@o.wav"},
	     "wrong channel count"},
	    {"rate mismatch",
	     {bundle, "--in", "@main.wav", "--sidechain", "@sc44.wav", "--out", "@o.wav"},
	     "sample-rate mismatch"},
	    {"no bundle", {"@nowhere.vst3", "--in", "@main.wav", "--out", "@o.wav"}, "cannot load"},
	    {"not a bundle", {"@", "--in", "@main.wav", "--out", "@o.wav"}, "cannot load"},
	    {"bad --set", {bundle, "--in", "@main.wav", "--out", "@o.wav", "--set", "106"}, "ID=VALUE"},
	    {"value out of range",
	     {bundle, "--in", "@main.wav", "--out", "@o.wav", "--set", "106=2"},
	     "between 0 and 1"},
	    {"unknown parameter",
	     {bundle, "--in", "@main.wav", "--out", "@o.wav", "--set", "4242=0.5"},
	     "no parameter with ID 4242"},
	    {"zero block", {bundle, "--in", "@main.wav", "--out", "@o.wav", "--block", "0"}, "--block"},
	    {"no output", {bundle, "--in", "@main.wav"}, "--out"},
	    {"state too short",
	     {bundle, "--in", "@main.wav", "--out", "@o.wav", "--state-in", "@short-state.bin"},
	     "refused the state"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		std::vector<std::string> args{"process"};
		for (const auto& a : c.args)
			args.push_back (a.rfind ("@", 0) == 0 ? scratch.path (a.substr (1)) : a);
		const auto r = scratch.run (args);
		EXPECT_NE (r.exitCode, 0);
		EXPECT_NE (r.err.find (c.message), std::string::npos) << r.err;
		EXPECT_FALSE (std::ifstream (scratch.path ("o.wav")).good ()) << "no output on failure";
	}
}

} // namespace

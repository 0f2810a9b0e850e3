// vorn-host process: ducking, pass-through, precision, state files, streamed output against a
// whole-file reference, and the errors a user meets.
#include "clirun.h"

#include "host/classinfo.h"
#include "host/hostcontext.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/residentmodule.h"
#include "host/runloop.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <type_traits>

namespace
{

using clitest::ScratchFolder;
using ozu::cli::AudioData;
using ozu::cli::SampleFormat;
using namespace Steinberg;
using namespace Steinberg::Vst;

// Every generated file uses this rate; the rate-mismatch error case writes its side-chain at 44100
// Hz so that the two rates differ.
constexpr double kRate = 48000.0;
// 9600 is twice 4800, so pulses() repeats exactly twice over a file of this length.
constexpr size_t kFrames = 9600; // 0.2 s
// Frame 4800 is where burst() switches from silence to 0.9; the ducking test compares output with
// input exactly only before this frame.
constexpr size_t kKickAt = kFrames / 2;

double tone (int c, size_t n)
{
	// Channel 0 gets 440 Hz and every other channel 330 Hz, both at amplitude 0.4, so the channels
	// differ and a mixed-up channel changes the output.
	return 0.4 * std::sin (2.0 * M_PI * (c ? 330.0 : 440.0) * static_cast<double> (n) / kRate);
}
// Silence, then a full-scale burst from the middle on.
double burst (int, size_t n)
{
	// The channel argument is ignored, so every channel of the side-chain carries the same step.
	return n < kKickAt ? 0.0 : 0.9;
}

// Side-chain pulses: 12.5 ms hits every 100 ms (a short side-chain below ends in one).
double pulses (int, size_t n)
{
	// 4800 frames is one period at kRate and 600 is the pulse width; e.g. the 5000-frame
	// side-chain ends at frame 4999, and 4999 % 4800 = 199 < 600, inside its second pulse.
	return n % 4800 < 600 ? 0.9 : 0.0;
}

// Each test gets a fresh ScratchFolder holding main.wav (the stereo tone) and sc.wav (the stereo
// burst), both written as 32-bit float.
class ProcessCommand : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// main is kept in memory so that isMainUnchanged and the ducking test can compare the
		// output against the exact input values.
		main = clitest::makeAudio (2, kFrames, kRate, tone);
		ozu::cli::writeAudioFile (scratch.path ("main.wav"), main, SampleFormat::float32);
		ozu::cli::writeAudioFile (scratch.path ("sc.wav"),
		                          clitest::makeAudio (2, kFrames, kRate, burst),
		                          SampleFormat::float32);
	}

	// Puts the "process" subcommand and the bundle path first, then the test's own arguments in
	// their given order, and runs the command inside the scratch folder.
	clitest::RunResult process (std::vector<std::string> extra)
	{
		std::vector<std::string> args{"process", VORN_BUNDLE_PATH};
		args.insert (args.end (), extra.begin (), extra.end ());
		return scratch.run (args);
	}

	// The output file holds the main signal as it went in, rounded to 32-bit samples.
	::testing::AssertionResult isMainUnchanged (const std::string& file) const
	{
		const AudioData out = ozu::cli::readAudioFile (scratch.path (file));
		// The length is checked first so that the loop below never indexes past the end of a
		// shorter file.
		if (out.frameCount () != static_cast<long long> (kFrames))
			return ::testing::AssertionFailure () << out.frameCount () << " frames";
		// Comparison is exact, with no tolerance: one rounding step of difference in any sample of
		// either channel fails.
		for (size_t c = 0; c < 2; ++c)
			for (size_t n = 0; n < kFrames; ++n)
				if (out.channels[c][n] !=
				    static_cast<double> (static_cast<float> (main.channels[c][n])))
					return ::testing::AssertionFailure () << "channel " << c << ", frame " << n;
		// Reaching this point means both channels matched on every one of the kFrames frames.
		return ::testing::AssertionSuccess ();
	}

	// Every input, output and state file of a test lives here, and the command runs inside it.
	ScratchFolder scratch;
	AudioData main;
};

TEST_F (ProcessCommand, SideChainDucksTheOutput)
{
	// Run at the default block size with the burst as side-chain.
	const auto r = process ({"--in", scratch.path ("main.wav"), "--sidechain",
	                         scratch.path ("sc.wav"), "--out", scratch.path ("out.wav")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
	ASSERT_EQ (out.channelCount (), 2);
	ASSERT_EQ (out.frameCount (), static_cast<long long> (kFrames));
	// The output keeps the input's sample rate.
	EXPECT_EQ (out.sampleRate, kRate);

	// Untouched before the burst, at least 12 dB down once it has hit.
	EXPECT_EQ (out.channels,
	           [&]
	           {
		           // Builds the expected channels from the float-rounded input before kKickAt and
		           // from the output itself after it, so the equality checks only the frames
		           // before the burst.
		           auto head = main.channels;
		           for (size_t c = 0; c < 2; ++c)
			           for (size_t n = 0; n < kFrames; ++n)
				           head[c][n] = n < kKickAt ? static_cast<float> (main.channels[c][n])
				                                    : out.channels[c][n];
		           return head;
	           }());
	// 480 frames is 10 ms at 48 kHz after the burst starts, which gives the ducking time to settle
	// before the RMS is taken.
	const size_t settled = kKickAt + 480;
	// 20·log10(0.25) ≈ −12.04 dB, so a settled tail RMS under a quarter of the input RMS means a
	// cut of more than 12 dB.
	EXPECT_LT (clitest::rms (out, settled, kFrames), 0.25 * clitest::rms (main, settled, kFrames));
}

TEST_F (ProcessCommand, DuckingDoesNotDependOnTheBlockSize)
{
	std::vector<std::vector<double>> first;
	// 700 does not divide 9600, 1 gives a process call per frame, and 9600 processes the whole
	// file in one block.
	for (const char* block : {"512", "1", "700", "9600"})
	{
		SCOPED_TRACE (std::string ("--block ") + block);
		const auto r =
		    process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
		              "--out", scratch.path ("out.wav"), "--block", block});
		ASSERT_EQ (r.exitCode, 0) << r.err;
		const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
		// The first run (block 512) becomes the reference; every later run must match it bit for
		// bit.
		if (first.empty ())
			first = out.channels;
		else
			EXPECT_EQ (out.channels, first);
	}
}

TEST_F (ProcessCommand, WithoutSideChainTheMainSignalPassesUnchanged)
{
	// With no --sidechain, the tone must come through untouched at any block size, including
	// single-frame and non-dividing blocks.
	for (const char* block : {"512", "1", "700"})
	{
		SCOPED_TRACE (std::string ("--block ") + block);
		const auto r = process ({"--in", scratch.path ("main.wav"), "--out",
		                         scratch.path ("out.wav"), "--block", block});
		ASSERT_EQ (r.exitCode, 0) << r.err;
		EXPECT_TRUE (isMainUnchanged ("out.wav"));
	}
}

TEST_F (ProcessCommand, DoublePrecisionWritesSixtyFourBitFloatsThatAgreeWithThirtyTwo)
{
	// Reference run at the default 32-bit precision.
	ASSERT_EQ (process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	                     "--out", scratch.path ("out32.wav")})
	               .exitCode,
	           0);
	const auto r =
	    process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	              "--out", scratch.path ("out64.wav"), "--double"});
	ASSERT_EQ (r.exitCode, 0) << r.err;

	SF_INFO info{};
	// Only the header is needed here: sf_open fills info, and the file is closed right away.
	SNDFILE* file = sf_open (scratch.path ("out64.wav").c_str (), SFM_READ, &info);
	ASSERT_NE (file, nullptr);
	sf_close (file);
	// SF_FORMAT_SUBMASK keeps the sample encoding and drops the container type, so this checks for
	// 64-bit float samples.
	EXPECT_EQ (info.format & SF_FORMAT_SUBMASK, SF_FORMAT_DOUBLE);

	const AudioData out32 = ozu::cli::readAudioFile (scratch.path ("out32.wav"));
	const AudioData out64 = ozu::cli::readAudioFile (scratch.path ("out64.wav"));
	// float and double processing round differently, so the two outputs only have to agree to
	// within 1e-6.
	for (size_t c = 0; c < 2; ++c)
		for (size_t n = 0; n < kFrames; ++n)
			ASSERT_NEAR (out32.channels[c][n], out64.channels[c][n], 1e-6);
}

TEST_F (ProcessCommand, ShortSideChainIsPaddedWithSilence)
{
	const double rate = kRate;
	// A 100-frame all-zero side-chain: main frames 100 to 9599 have no side-chain samples in the
	// file at all.
	ozu::cli::writeAudioFile (scratch.path ("short.wav"),
	                          clitest::makeAudio (2, 100, rate, [] (int, size_t) { return 0.0; }),
	                          SampleFormat::float32);
	const auto r = process ({"--in", scratch.path ("main.wav"), "--sidechain",
	                         scratch.path ("short.wav"), "--out", scratch.path ("out.wav")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	// A silent side-chain ducks nothing.
	EXPECT_TRUE (isMainUnchanged ("out.wav"));
}

// Parameter 101 is Bypass: with it on the side-chain leaves the main signal alone.
TEST_F (ProcessCommand, SetParametersActAndTravelWithTheState)
{
	// --set applies the value before processing, and --state-out saves the state afterwards.
	auto r = process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	                   "--out", scratch.path ("bypassed.wav"), "--set", "101=1", "--state-out",
	                   scratch.path ("state.bin")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	EXPECT_TRUE (isMainUnchanged ("bypassed.wav"));
	const std::string state = clitest::readText (scratch.path ("state.bin"));
	// The saved state must hold some bytes.
	EXPECT_FALSE (state.empty ());

	// The saved state brings Bypass back without --set, and saves as it was loaded.
	r = process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	              "--out", scratch.path ("restored.wav"), "--state-in", scratch.path ("state.bin"),
	              "--state-out", scratch.path ("again.bin")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	EXPECT_TRUE (isMainUnchanged ("restored.wav"));
	// Loading the state and saving it again yields the same bytes.
	EXPECT_EQ (clitest::readText (scratch.path ("again.bin")), state);

	// Without the state the side-chain ducks again.
	r = process ({"--in", scratch.path ("main.wav"), "--sidechain", scratch.path ("sc.wav"),
	              "--out", scratch.path ("ducked.wav")});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	// The default state ducks, which shows that the bypass in the two runs above came from --set
	// and the loaded state.
	EXPECT_FALSE (isMainUnchanged ("ducked.wav"));
}

// A WAV file cut short: its header still announces the whole length.
void writeTruncated (const std::string& path, const AudioData& audio, double keep)
{
	// The complete file is written first, so its header records the full length before bytes are
	// cut off.
	ozu::cli::writeAudioFile (path, audio, SampleFormat::float32);
	const auto size = std::filesystem::file_size (path);
	// keep is a fraction of the file size in bytes, header included; the product is truncated to a
	// whole byte count.
	std::filesystem::resize_file (path, static_cast<uintmax_t> (static_cast<double> (size) * keep));
}

struct ErrorCase
{
	// Label shown through SCOPED_TRACE when a case fails.
	const char* what;
	std::vector<std::string> args; // after "process"; "@x" names a file in the scratch folder
	const char* message;           // part of what stderr must say
};

TEST_F (ProcessCommand, UserErrorsExitNonZeroWithAMessage)
{
	// Three channels, for the "wrong channel count" case.
	ozu::cli::writeAudioFile (scratch.path ("three.wav"), clitest::makeAudio (3, 100, kRate, tone),
	                          SampleFormat::float32);
	// A 44.1 kHz side-chain, for the "sample-rate mismatch" case.
	ozu::cli::writeAudioFile (scratch.path ("sc44.wav"),
	                          clitest::makeAudio (2, 100, 44100.0, burst), SampleFormat::float32);
	// A three-byte state file, for the "refused the state" case.
	std::ofstream (scratch.path ("short-state.bin")) << "abc";
	writeTruncated (scratch.path ("cut.wav"), main, 0.5);
	writeTruncated (scratch.path ("cut-mid-frame.wav"), main, 0.77); // not on a frame boundary
	const std::string bundle = VORN_BUNDLE_PATH;
	// The expected message only has to appear somewhere in stderr, not match it whole.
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
	    {"truncated input", {bundle, "--in", "@cut.wav", "--out", "@o.wav"}, "is truncated"},
	    {"truncated side-chain",
	     {bundle, "--in", "@main.wav", "--sidechain", "@cut-mid-frame.wav", "--out", "@o.wav"},
	     "is truncated"},
	    {"no folder for the output",
	     {bundle, "--in", "@main.wav", "--out", "@nowhere/o.wav"},
	     "cannot write"},
	    // Fails once the audio is written: the temporary output must go.
	    {"no folder for the state",
	     {bundle, "--in", "@main.wav", "--out", "@o.wav", "--state-out", "@nowhere/s.bin"},
	     "cannot write"},
	};
	// Each case runs the command once in the same scratch folder, so files from earlier cases stay
	// in place.
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		std::vector<std::string> args{"process"};
		for (const auto& a : c.args)
			args.push_back (a.rfind ("@", 0) == 0 ? scratch.path (a.substr (1)) : a);
		const auto r = scratch.run (args);
		// Any non-zero exit code counts as a failure.
		EXPECT_NE (r.exitCode, 0);
		EXPECT_NE (r.err.find (c.message), std::string::npos) << r.err;
		// Prefix matching catches o.wav itself and any temporary file whose name starts with it.
		EXPECT_EQ (scratch.namesStartingWith ("o.wav"), std::vector<std::string>{})
		    << "no output and no temporary file on failure";
	}
}

// A pipe is read as it comes: its header announces more than the writer sends, so the input ends
// in the middle of processing, after the output was begun.
TEST_F (ProcessCommand, InputEndingBeforeItsHeaderSaysLeavesNoOutput)
{
	// A named pipe with owner-only read and write; opening it blocks until both a reader and a
	// writer are present.
	ASSERT_EQ (mkfifo (scratch.path ("pipe.wav").c_str (), 0600), 0);
	// Half of main.wav's bytes: the header goes through whole, but the audio stops partway.
	const auto bytes = std::filesystem::file_size (scratch.path ("main.wav")) / 2;
	// The writer gives up after a while should vorn-host never open the pipe.
	ASSERT_EQ (std::system (("timeout 60 sh -c \"head -c " + std::to_string (bytes) + " '" +
	                         scratch.path ("main.wav") + "' > '" + scratch.path ("pipe.wav") +
	                         "'\" </dev/null >/dev/null 2>&1 &")
	                            .c_str ()),
	           0);
	// Reading from the pipe means the command only finds out partway through processing that the
	// input is short.
	const auto r = process ({"--in", scratch.path ("pipe.wav"), "--sidechain",
	                         scratch.path ("sc.wav"), "--out", scratch.path ("o.wav")});
	EXPECT_NE (r.exitCode, 0);
	// The failure must be reported as input that "ended early", and no o.wav or temporary file may
	// remain.
	EXPECT_NE (r.err.find ("ended early"), std::string::npos) << r.err;
	EXPECT_EQ (scratch.namesStartingWith ("o.wav"), std::vector<std::string>{});
}

// The effect run as vorn-host ran it before it streamed: whole files in memory, then block by
// block through the host library, with the buses vorn-host sets up (Vorn's main input, side-chain
// input and main output are buses 0, 1 and 0).
template <typename Sample>
AudioData renderWholeFiles (const AudioData& main, const AudioData* sidechain, int block)
{
	// Loads the same bundle the command line uses, so the reference runs the same effect code.
	auto module = ozu::host::loadResident (VORN_BUNDLE_PATH);
	auto loop = owned (new ozu::host::ManualRunLoop);
	auto context = owned (new ozu::host::HostContext (loop));
	// The first class in the factory with the audio-effect category is instantiated.
	const auto classes = ozu::host::listClasses (module->factory ());
	std::string error;
	auto effect = ozu::host::PluginInstance::create (
	    module->factory (), ozu::host::findClass (classes, kVstAudioEffectClass)->cid, context,
	    *loop, error);
	// EXPECT rather than ASSERT, since this function returns a value; on failure an empty
	// AudioData is returned.
	EXPECT_TRUE (effect) << error;
	if (!effect)
		return {};

	const int32 mainChannels = main.channelCount ();
	// Without a side-chain file, the side-chain bus is still declared stereo.
	const int32 sideChannels = sidechain ? sidechain->channelCount () : 2;
	// One channel maps to mono, and any other count to stereo.
	auto arrangement = [] (int32 n) { return n == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo; };
	SpeakerArrangement inputs[] = {arrangement (mainChannels), arrangement (sideChannels)};
	SpeakerArrangement outputs[] = {arrangement (mainChannels)};
	// Two input buses (main and side-chain) and one output bus, matching the bus numbers in the
	// comment above.
	effect->processor ()->setBusArrangements (inputs, 2, outputs, 1);
	const int32 sampleSize = std::is_same_v<Sample, double> ? kSample64 : kSample32;
	// block is the largest sample count any process call may pass.
	effect->setupProcessing (sampleSize, block, main.sampleRate, kOffline);
	// The side-chain bus is activated only when a side-chain is given; otherwise it stays in its
	// default state.
	if (sidechain)
		effect->component ()->activateBus (kAudio, kInput, 1, true);
	// Activation comes after the bus arrangement and processing setup are in place.
	effect->activate ();

	// Buffers are sized for both input buses even when the side-chain is inactive.
	ozu::host::HostProcessData data (sampleSize, block, {mainChannels, sideChannels},
	                                 {mainChannels});
	data.setProcessMode (kOffline);
	AudioData out;
	out.sampleRate = main.sampleRate;
	// The output has the same channel count and length as the main input.
	out.channels.assign (main.channels.size (), std::vector<double> (main.channels[0].size ()));
	const size_t total = main.channels[0].size ();
	// The last block may be short: e.g. 9600 frames at block 700 give 13 full blocks (9100 frames)
	// and a final call of 500.
	for (size_t start = 0; start < total; start += static_cast<size_t> (block))
	{
		const size_t count = std::min (total - start, static_cast<size_t> (block));
		// Buffers are cleared before each block, so side-chain samples past the file's end are
		// left as clear() set them.
		data.clear ();
		// Tells the effect how many samples this call holds, which can be fewer than block.
		data.setNumSamples (static_cast<int32> (count));
		for (int32 c = 0; c < mainChannels; ++c)
			for (size_t n = 0; n < count; ++n)
				data.input<Sample> (0, c)[n] = static_cast<Sample> (main.channels[c][start + n]);
		// The loop stops at the side-chain's end: e.g. with 5100 frames and block 512, the block
		// starting at 4608 copies 492 frames. A longer side-chain is read only up to the main
		// length.
		for (int32 c = 0; sidechain && c < sideChannels; ++c)
			for (size_t n = 0; n < count && start + n < sidechain->channels[c].size (); ++n)
				data.input<Sample> (1, c)[n] =
				    static_cast<Sample> (sidechain->channels[c][start + n]);
		// Each block must process with kResultOk.
		EXPECT_EQ (effect->processor ()->process (data.data ()), kResultOk);
		for (int32 c = 0; c < mainChannels; ++c)
			for (size_t n = 0; n < count; ++n)
				out.channels[c][start + n] = data.output<Sample> (0, c)[n];
	}
	// Deactivation mirrors activate() once all blocks are done.
	effect->deactivate ();
	return out;
}

struct StreamCase
{
	const char* name;
	// Passed both as --block and to the reference render, so both process in the same block sizes.
	int block;
	int mainChannels;
	size_t mainFrames;
	int sideChannels; // 0: no side-chain
	size_t sideFrames;
	bool doublePrecision;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo (const StreamCase& c, std::ostream* os)
{
	*os << c.name;
}

class StreamedProcess : public ProcessCommand, public ::testing::WithParamInterface<StreamCase>
{
};

TEST_P (StreamedProcess, OutputIsTheWholeFileRenderBitForBit)
{
	const StreamCase& c = GetParam ();
	// The main file uses the case's channel count and length, with the same tone generator as the
	// fixture.
	const AudioData in = clitest::makeAudio (c.mainChannels, c.mainFrames, kRate, tone);
	ozu::cli::writeAudioFile (scratch.path ("in.wav"), in, SampleFormat::float32);
	std::vector<std::string> args{"--in",    scratch.path ("in.wav"),
	                              "--out",   scratch.path ("out.wav"),
	                              "--block", std::to_string (c.block)};
	// Stays empty when the case has no side-chain.
	AudioData side;
	if (c.sideChannels > 0)
	{
		side = clitest::makeAudio (c.sideChannels, c.sideFrames, kRate, pulses);
		ozu::cli::writeAudioFile (scratch.path ("side.wav"), side, SampleFormat::float32);
		args.insert (args.end (), {"--sidechain", scratch.path ("side.wav")});
	}
	if (c.doublePrecision)
		args.push_back ("--double");
	const auto r = process (args);
	ASSERT_EQ (r.exitCode, 0) << r.err;

	// The reference reads the files back, as the old whole-file path did.
	const AudioData mainFile = ozu::cli::readAudioFile (scratch.path ("in.wav"));
	const AudioData sideFile =
	    c.sideChannels > 0 ? ozu::cli::readAudioFile (scratch.path ("side.wav")) : AudioData{};
	const AudioData* sidechain = c.sideChannels > 0 ? &sideFile : nullptr;
	// Picks the sample type for the reference to match the precision the command was run with.
	const AudioData expected = c.doublePrecision
	                               ? renderWholeFiles<double> (mainFile, sidechain, c.block)
	                               : renderWholeFiles<float> (mainFile, sidechain, c.block);
	const AudioData out = ozu::cli::readAudioFile (scratch.path ("out.wav"));
	EXPECT_EQ (out.sampleRate, kRate);
	ASSERT_EQ (out.channels.size (), expected.channels.size ());
	// Every sample must be identical; the reference allows no tolerance.
	for (size_t ch = 0; ch < out.channels.size (); ++ch)
		ASSERT_EQ (out.channels[ch], expected.channels[ch]) << "channel " << ch;
	// Ducked where the side-chain hits: the comparison is not one of untouched copies.
	if (c.sideChannels > 0)
	{
		// Only channel 0 is compared with the input here.
		EXPECT_NE (out.channels[0], in.channels[0]);
	}
	// Exactly one file starting with out.wav must remain, so no temporary file is left behind.
	EXPECT_EQ (scratch.namesStartingWith ("out.wav"), std::vector<std::string>{"out.wav"});
}

// 333 does not divide 10007 (30 blocks make 9990, leaving 17), and 16384 is longer than all 9600
// frames, so the file fits in one short call.
INSTANTIATE_TEST_SUITE_P (
    Files, StreamedProcess,
    ::testing::Values (StreamCase{"SideChainAsLong", 512, 2, 9600, 2, 9600, false},
                       StreamCase{"SideChainShorter", 512, 2, 9600, 2, 5100, false},
                       StreamCase{"SideChainLongerBlocksNotDividingTheLength", 700, 2, 9600, 2,
                                  20000, false},
                       StreamCase{"NoSideChainDouble", 333, 2, 10007, 0, 0, true},
                       StreamCase{"MonoMainSingleSampleBlocks", 1, 1, 2000, 2, 2000, false},
                       StreamCase{"MonoSideChainShorterDouble", 4096, 2, 9600, 1, 5000, true},
                       StreamCase{"BlockLongerThanTheFile", 16384, 2, 9600, 2, 9600, false}),
    [] (const ::testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

} // namespace

// process: the silent, pass-through and processing paths, the plot block and its message.
#include "processorrig.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <xmmintrin.h>

namespace ozu
{
namespace
{

using namespace test;

struct Process : ProcessorRig
{
	// Main channel c, sample n holds 0.001 · (n + 1) · (c + 1); for example, channel 1, sample 4
	// is 0.01. The aux channels are constant.
	template <typename Sample>
	void fillRamp (SideChainBlock<Sample>& block, int32 channels, Sample aux)
	{
		for (int32 c = 0; c < channels; ++c)
			for (size_t n = 0; n < block.main (c).size (); ++n)
				block.main (c)[n] = static_cast<Sample> (0.001 * (n + 1) * (c + 1));
		for (int32 c = 0; c < block.auxBus ().numChannels; ++c)
			std::fill (block.aux (c).begin (), block.aux (c).end (), aux);
	}
	// Envelope of channel 0 after one more processed sample of silence: shows whether earlier
	// blocks moved it.
	float envelopeProbe ()
	{
		SideChainBlock<float> probe (1, 1, 1, 1);
		processor->process (probe.data ());
		return recordOf (sentBlocks ().at (0), 0, 0).envelope;
	}
};

TEST_F (Process, BlockLayoutAndSizes)
{
	openView ();
	const struct
	{
		int32 channels, samples;
		size_t size;
	} table[] = {{2, 512, 20504}, {2, 1024, 40984}, {2, 256, 10264}, {1, 3, 84}, {0, 5, 24}};
	for (const auto& row : table)
	{
		SideChainBlock<float> block (row.channels, 2, 2, row.samples);
		processor->process (block.data ());
		const auto blocks = sentBlocks ();
		ASSERT_EQ (1u, blocks.size ());
		EXPECT_EQ (row.size, blocks[0].size ()) << row.samples;
		const PlotHeader h = headerOf (blocks[0]);
		EXPECT_EQ (44100u, h.sampleRate);
		EXPECT_EQ (row.channels, h.numChannels);
		EXPECT_EQ (row.samples, h.numSamples);
	}
}

TEST_F (Process, HeaderSampleRate)
{
	openView ();
	const struct
	{
		double rate;
		uint64_t header;
	} table[] = {{88200.5, 88200},
	             {44100.9, 44100},
	             {48000.0, 48000},
	             {0.5, 0},
	             {1e30, UINT64_MAX},
	             // Refused setups: the rate before holds.
	             {-1.0, UINT64_MAX},
	             {std::nan (""), UINT64_MAX},
	             {INFINITY, UINT64_MAX},
	             {48000.0, 48000},
	             {0.0, 48000}};
	for (const auto& row : table)
	{
		setup (row.rate);
		SideChainBlock<double> block (2, 2, 2, 4);
		processor->process (block.data ());
		const auto blocks = sentBlocks ();
		ASSERT_EQ (1u, blocks.size ());
		EXPECT_EQ (row.header, headerOf (blocks[0]).sampleRate) << row.rate;
	}
}

TEST_F (Process, SixtyFourBitBlockHasTheSameLayout)
{
	openView ();
	SideChainBlock<double> block (2, 2, 2, 16);
	fillRamp (block, 2, 0.25);
	processor->process (block.data ());
	const auto plot = sentBlocks ().at (0);
	// Double samples still give float records of 20 bytes each.
	EXPECT_EQ (24u + 20u * 2 * 16, plot.size ());
	EXPECT_EQ (static_cast<float> (0.001 * 5 * 2), recordOf (plot, 1, 4).input);
	EXPECT_EQ (0.25f, recordOf (plot, 1, 4).aux);
}

TEST_F (Process, ViewClosedDucksWithoutMessages)
{
	// Aux at 1 drives the default envelope to 1 through the peak hold, so (1 - 1) · m silences the
	// output even with the view closed.
	SideChainBlock<float> block (2, 2, 2, 64);
	fillRamp (block, 2, 1.0f);
	processor->process (block.data ());
	EXPECT_EQ (0.0f, block.out (0)[10]);
	EXPECT_TRUE (sentBlocks ().empty ());
	EXPECT_EQ (0, host.messagesAllocated ());
}

// With the side-chain bus inactive the output is a bit-exact copy. The NaN shows the copy is not
// arithmetic, and merge is ignored.
TEST_F (Process, InactiveSideChainPassesThroughUntouched)
{
	processor->activateBus (kAudio, kInput, 1, false);
	openView ();
	set ({{kMergeAuxId, 1.0}});
	SideChainBlock<double> block (2, 2, 2, 64);
	fillRamp (block, 2, 1.0);
	block.main (0)[3] = std::nan ("");
	processor->process (block.data ());
	for (int c = 0; c < 2; ++c)
		for (int n = 0; n < 64; ++n)
			ASSERT_TRUE (sameBits (block.main (c)[n], block.out (c)[n]));
	EXPECT_TRUE (sentBlocks ().empty ());
	EXPECT_EQ (0, host.messagesAllocated ());
	processor->activateBus (kAudio, kInput, 1, true);
	// The envelope history did not advance during the pass-through.
	EXPECT_EQ (0.0f, envelopeProbe ()); // the envelope did not move
}

TEST_F (Process, SideChainMissingFromTheBlockPassesThrough)
{
	openView ();
	const auto check = [this] (SideChainBlock<float>& block)
	{
		fillRamp (block, 2, 1.0f);
		processor->process (block.data ());
		for (int n = 0; n < 8; ++n)
			EXPECT_EQ (block.main (1)[n], block.out (1)[n]);
		EXPECT_TRUE (sentBlocks ().empty ());
	};
	// The side chain is missing in three ways: no second bus, zero aux channels, or no buffer
	// array. Each one passes through without a plot.
	SideChainBlock<float> noSecondBus (2, 2, 2, 8);
	noSecondBus.withoutSideChainBus ();
	check (noSecondBus);
	SideChainBlock<float> noChannels (2, 0, 2, 8);
	check (noChannels);
	SideChainBlock<float> noBuffers (2, 2, 2, 8);
	noBuffers.auxBus ().channelBuffers32 = nullptr;
	check (noBuffers);
}

TEST_F (Process, SilenceFlagOnOneChannel)
{
	openView ();
	set ({{kMergeAuxId, 1.0}});
	SideChainBlock<float> block (2, 2, 2, 32);
	fillRamp (block, 2, 0.5f);
	std::fill (block.out (0).begin (), block.out (0).end (), 9.0f);
	std::fill (block.out (1).begin (), block.out (1).end (), 9.0f);
	// A flag on main channel 1 alone sends the whole block down the silent path: both stale
	// outputs are zeroed and the input flags are copied across.
	block.mainBus ().silenceFlags = 2;
	block.outBus ().silenceFlags = 1;
	processor->process (block.data ());
	for (int c = 0; c < 2; ++c)
		for (float v : block.out (c))
			ASSERT_TRUE (sameBits (0.0f, v));
	EXPECT_EQ (2u, block.outBus ().silenceFlags);
	EXPECT_TRUE (sentBlocks ().empty ());
	EXPECT_EQ (0.0f, envelopeProbe ());
}

// The input flags replace stale output flags on both the processing and the pass-through path.
TEST_F (Process, SilenceFlagsAreCopiedOnEveryPath)
{
	SideChainBlock<float> block (2, 2, 2, 8);
	block.outBus ().silenceFlags = 3;
	processor->process (block.data ());
	EXPECT_EQ (0u, block.outBus ().silenceFlags);
	processor->activateBus (kAudio, kInput, 1, false);
	block.outBus ().silenceFlags = 3;
	processor->process (block.data ());
	EXPECT_EQ (0u, block.outBus ().silenceFlags);
}

TEST_F (Process, InPlaceSilentAndPassThroughLeaveTheAudio)
{
	SideChainBlock<float> block (2, 2, 2, 16);
	// With shared buffers, neither the silent path nor the pass-through may change the audio in
	// them.
	block.makeInPlace ();
	fillRamp (block, 2, 0.5f);
	const std::vector<float> before = block.main (1).values ();
	block.mainBus ().silenceFlags = 1;
	processor->process (block.data ());
	EXPECT_EQ (before, block.main (1).values ());
	block.mainBus ().silenceFlags = 0;
	processor->activateBus (kAudio, kInput, 1, false);
	processor->process (block.data ());
	EXPECT_EQ (before, block.main (1).values ());
}

// Buffers follow the block's own sample size: a 32-bit block after a 64-bit setup must not
// zero or copy 8 bytes a sample.
TEST_F (Process, ZeroFillAndCopyFollowTheBlocksSampleSize)
{
	setup (44100.0, kSample64);
	for (bool silent : {true, false})
	{
		SideChainBlock<float> block (2, 2, 2, 64);
		std::vector<float> out[2];
		for (int c = 0; c < 2; ++c)
		{
			out[c].assign (128, 7.0f); // a guard zone after the block's 64 samples
			block.outBus ().channelBuffers32[c] = out[c].data ();
		}
		fillRamp (block, 2, 0.5f);
		block.mainBus ().silenceFlags = silent ? 1 : 0;
		// The silent case keeps the side chain active and flags the input; the other case turns
		// the side chain off to reach the pass-through.
		processor->activateBus (kAudio, kInput, 1, silent);
		processor->process (block.data ());
		for (int c = 0; c < 2; ++c)
		{
			EXPECT_EQ (silent ? 0.0f : block.main (c)[63], out[c][63]);
			for (int n = 64; n < 128; ++n)
				ASSERT_EQ (7.0f, out[c][n]) << "written past the block at " << n;
		}
	}
}

TEST_F (Process, ParameterChangesApplyOnSilentAndEmptyBlocks)
{
	host::ParameterChanges changes;
	changes.add (kAttackId, 0, 0.1);
	// Only the last point, 0.25, is applied, even though the block is silent.
	changes.add (kAttackId, 1, 0.25);
	SideChainBlock<float> silent (2, 2, 2, 8);
	silent.mainBus ().silenceFlags = 3;
	silent.data ().inputParameterChanges = &changes;
	processor->process (silent.data ());
	EXPECT_EQ (0.010893550779975891, processor->coefficientsForTest ().attackCoef);

	host::ParameterChanges more;
	more.add (kGainId, 0, 1.0);
	ProcessData empty{};
	// A block of zero samples still applies its changes.
	empty.numSamples = 0;
	empty.numInputs = 2;
	empty.numOutputs = 1;
	empty.inputParameterChanges = &more;
	EXPECT_EQ (kResultOk, processor->process (empty));
	EXPECT_EQ (normalizedToLinearGain (1.0), processor->coefficientsForTest ().linearGain);
}

TEST_F (Process, FailurePathsReturnOkAndTouchNothing)
{
	openView ();
	SideChainBlock<float> block (2, 2, 2, 8);
	std::fill (block.out (0).begin (), block.out (0).end (), 5.0f);
	const struct
	{
		int32 inputs, outputs, samples;
	} table[] = {{2, 0, 8}, {2, 1, 0}, {2, 1, -4}};
	for (const auto& row : table)
	{
		block.data ().numInputs = row.inputs;
		block.data ().numOutputs = row.outputs;
		block.data ().numSamples = row.samples;
		EXPECT_EQ (kResultOk, processor->process (block.data ()));
		EXPECT_EQ (5.0f, block.out (0)[0]);
	}
	ProcessData nothing{};
	nothing.numSamples = 8;
	nothing.numInputs = 2;
	nothing.numOutputs = 1; // announced, but no bus arrays
	EXPECT_EQ (kResultOk, processor->process (nothing));
	EXPECT_TRUE (sentBlocks ().empty ());
}

TEST_F (Process, ZeroMainChannels)
{
	openView ();
	SideChainBlock<float> block (0, 2, 2, 8);
	std::fill (block.out (0).begin (), block.out (0).end (), 5.0f);
	processor->process (block.data ());
	// With no main channels both outputs are zeroed and flagged, and the plot is the header alone.
	EXPECT_EQ (0.0f, block.out (0)[0]); // no source: silent
	EXPECT_EQ (0b11u, block.outBus ().silenceFlags);
	const auto blocks = sentBlocks ();
	ASSERT_EQ (1u, blocks.size ());
	EXPECT_EQ (24u, blocks[0].size ());

	std::fill (block.out (0).begin (), block.out (0).end (), 5.0f);
	block.mainBus ().silenceFlags = 1;
	processor->process (block.data ());
	EXPECT_EQ (0.0f, block.out (0)[0]); // the silent path still clears the outputs
}

// Output channels that no input channel feeds: zero-filled and flagged silent on every path,
// unless their buffer is an input's; the channels that have a source keep their path's result.
enum Layout
{
	kWithSideChain = 0, // the side-chain bus active, every buffer its own
	// Values are bits combined with |. kWithSideChain is zero, meaning none of the others.
	kNoSideChain = 1,
	kInPlace = 2,
	kNoInputBus = 4,
};

struct SourcelessCase
{
	const char* name;
	int32 mainChannels;
	// Silence flags set on the main input bus.
	uint64 inputSilence;
	int layout;
	const char* outputs; // one per output channel: 'z' zeros, 'i' the input, 'd' ducked
	// The output flags expected after process, one bit per output channel.
	uint64 outputSilence;
};

// Lets gtest name each case in its messages.
void PrintTo (const SourcelessCase& c, std::ostream* os)
{
	*os << c.name;
}

// For example, StereoInPlaceSilent keeps both shared channels as input and zeroes only the third.
// Its flags 0b110 come from input channel 1's flag and the sourceless output.
const SourcelessCase kSourceless[] = {
    {"MonoInProcessed", 1, 0, kWithSideChain, "dzz", 0b110},
    {"MonoInPassedThrough", 1, 0, kNoSideChain, "izz", 0b110},
    {"MonoInSilent", 1, 0b1, kWithSideChain, "zzz", 0b111},
    {"MonoInPlace", 1, 0, kNoSideChain | kInPlace, "izz", 0b110},
    {"StereoInPlaceSilent", 2, 0b10, kInPlace, "iiz", 0b110},
    {"NoMainChannels", 0, 0, kWithSideChain, "zzz", 0b111},
    {"NoInputBus", 2, 0, kNoInputBus, "zzz", 0b111},
};

struct SourcelessOutputs : ProcessorRig, ::testing::WithParamInterface<SourcelessCase>
{
	// Outputs start at a stale 5, and aux at 1 fully ducks any processed channel. A sourceless
	// channel is therefore visible only if it is cleared.
	template <typename Sample> void check ()
	{
		const SourcelessCase& c = GetParam ();
		constexpr int32 kSamples = 64;
		const Sample input = Sample (0.25);
		SideChainBlock<Sample> block (c.mainChannels, 2, 3, kSamples);
		for (int32 ch = 0; ch < c.mainChannels; ++ch)
			std::fill (block.main (ch).begin (), block.main (ch).end (), input);
		for (int32 ch = 0; ch < 2; ++ch)
			std::fill (block.aux (ch).begin (), block.aux (ch).end (), Sample (1));
		for (int32 ch = 0; ch < 3; ++ch)
			std::fill (block.out (ch).begin (), block.out (ch).end (), Sample (5)); // stale
		if (c.layout & kInPlace)
			block.makeInPlace ();
		if (c.layout & kNoSideChain)
			block.withoutSideChainBus ();
		if (c.layout & kNoInputBus)
			block.data ().numInputs = 0;
		block.mainBus ().silenceFlags = c.inputSilence;

		ASSERT_EQ (kResultOk, processor->process (block.data ()));
		EXPECT_EQ (c.outputSilence, block.outBus ().silenceFlags);
		for (int32 ch = 0; ch < 3; ++ch)
		{
			// The buffer array is chosen by the sample width of the block.
			const Sample* out =
			    sizeof (Sample) == 4
			        ? reinterpret_cast<Sample*> (block.outBus ().channelBuffers32[ch])
			        : reinterpret_cast<Sample*> (block.outBus ().channelBuffers64[ch]);
			const auto all = [&] (Sample v)
			{ return std::all_of (out, out + kSamples, [=] (Sample s) { return s == v; }); };
			switch (c.outputs[ch])
			{
			case 'z':
				EXPECT_TRUE (all (0)) << "channel " << ch;
				break;
			case 'i':
				EXPECT_TRUE (all (input)) << "channel " << ch;
				break;
			default:
				// Only the last sample is checked, since the ducking builds up over the block.
				EXPECT_LT (out[kSamples - 1], input) << "channel " << ch;
				break;
			}
		}
	}
};

TEST_P (SourcelessOutputs, AreSilenced32)
{
	check<float> ();
}

TEST_P (SourcelessOutputs, AreSilenced64)
{
	setup (44100.0, kSample64);
	check<double> ();
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P (Paths, SourcelessOutputs, ::testing::ValuesIn (kSourceless),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (Process, NegativeChannelCountsAreEmpty)
{
	openView ();
	SideChainBlock<float> block (2, 2, 2, 8);
	// Negative channel counts count as zero channels, so the plot header reports none.
	block.mainBus ().numChannels = -3;
	block.outBus ().numChannels = -1;
	EXPECT_EQ (kResultOk, processor->process (block.data ()));
	const auto blocks = sentBlocks ();
	ASSERT_EQ (1u, blocks.size ());
	EXPECT_EQ (0, headerOf (blocks[0]).numChannels);
}

TEST_F (Process, RefusedDataDropsTheBlock)
{
	openView ();
	// A block is not retried when its message cannot be allocated; only the next block is sent.
	host.allocateMessages (false);
	SideChainBlock<float> block (2, 2, 2, 8);
	processor->process (block.data ());
	EXPECT_TRUE (sentBlocks ().empty ());
	host.allocateMessages (true);
	processor->process (block.data ());
	EXPECT_EQ (1u, sentBlocks ().size ());
}

using FloatMode = ProcessorRig;

// The kernel runs with flush-to-zero and denormals-are-zero: subnormal values become zero there,
// and the caller's floating-point mode is back when process returns.
TEST_F (FloatMode, SubnormalsFlushInTheKernelOnly)
{
	// A subnormal double. It must go to zero in the processed output, but the pass-through copies
	// it as it is.
	const double subnormal = 1e-310;
	ASSERT_EQ (FP_SUBNORMAL, std::fpclassify (subnormal));
	// The floating-point control state is read before process, so it can be compared after both
	// paths.
	const unsigned before = _mm_getcsr ();

	SideChainBlock<double> block (2, 2, 2, 4);
	block.main (0)[1] = subnormal;
	processor->process (block.data ());
	const unsigned afterProcessing = _mm_getcsr (); // before any comparison touches a subnormal
	EXPECT_EQ (before, afterProcessing);
	EXPECT_EQ (0.0, block.out (0)[1]);

	processor->activateBus (kAudio, kInput, 1, false);
	processor->process (block.data ());
	const unsigned afterPassThrough = _mm_getcsr ();
	EXPECT_EQ (before, afterPassThrough);
	EXPECT_EQ (subnormal, block.out (0)[1]); // the pass-through copies bits
}

using MissingBuffers = ProcessorRig;

// A null main channel or a null aux channel buffer sends the block through unprocessed with no
// plot. A null main array leaves zeros instead.
TEST_F (MissingBuffers, ChannelsWithoutBuffersPassThrough)
{
	openView ();
	const struct
	{
		const char* name;
		bool mainNull, auxNull, mainArrayNull;
	} table[] = {{"main channel 1", true, false, false},
	             {"side-chain channel 1", false, true, false},
	             {"main array", false, false, true}};
	for (const auto& row : table)
	{
		SideChainBlock<float> block (2, 2, 2, 8);
		for (int n = 0; n < 8; ++n)
		{
			block.main (0)[n] = 0.5f;
			block.aux (0)[n] = 1.0f;
		}
		if (row.mainNull)
			block.mainBus ().channelBuffers32[1] = nullptr;
		if (row.auxNull)
			block.auxBus ().channelBuffers32[1] = nullptr;
		if (row.mainArrayNull)
			block.mainBus ().channelBuffers32 = nullptr;
		EXPECT_EQ (kResultOk, processor->process (block.data ())) << row.name;
		EXPECT_TRUE (sentBlocks ().empty ()) << row.name;
		EXPECT_EQ (row.mainArrayNull ? 0.0f : 0.5f, block.out (0)[3]) << row.name;
	}
	SideChainBlock<float> block (2, 2, 2, 8);
	// A missing output buffer does not stop processing, and the plot is still sent.
	block.outBus ().channelBuffers32[1] = nullptr; // a missing output is not written
	EXPECT_EQ (kResultOk, processor->process (block.data ()));
	EXPECT_EQ (1u, sentBlocks ().size ());
}

using Reactivation = ProcessorRig;

TEST_F (Reactivation, EnvelopeCarriesOverAndStateRestoreKeepsIt)
{
	openView ();
	// Naive follower with the slowest release. The default attack coefficient of 1 takes the
	// envelope straight to 0.9.
	set ({{kFilterTypeId, 0.0}, {kReleaseId, 1.0}});
	SideChainBlock<double> loud (2, 2, 2, 16);
	for (int n = 0; n < 16; ++n)
		loud.aux (0)[n] = loud.aux (1)[n] = 0.9;
	processor->process (loud.data ());
	const float level = recordOf (sentBlocks ().at (0), 1, 15).envelope;
	EXPECT_EQ (0.9f, level);

	// Neither reactivation nor a state round trip resets the envelope history.
	processor->setActive (false);
	processor->setActive (true);
	auto stream = owned (new MemoryStream);
	processor->getState (stream);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	processor->setState (stream);

	SideChainBlock<double> quiet (2, 2, 2, 1);
	processor->process (quiet.data ());
	const float next = recordOf (sentBlocks ().at (0), 1, 0).envelope;
	EXPECT_LT (next, level);
	// One silent sample decays by the release coefficient of about 0.000128: 0.9 − 0.9 · 0.000128
	// ≈ 0.89988, above 0.89.
	EXPECT_GT (next, 0.89f);
}

} // namespace
} // namespace ozu

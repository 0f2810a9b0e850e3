// The envelope and ducking kernels, through process: outputs and plot records bit for bit.
#include "kernelreference.h"
#include "processorrig.h"

#include <cmath>
#include <limits>
#include <random>

namespace ozu
{
namespace
{

using namespace test;

// One parameter set and bus layout: the doubles are normalized values passed to set, and the
// counts give the main, side-chain and output channels.
struct Case
{
	const char* name;
	double filterType, gain, attack, release, lpfQ;
	bool bypass, merge;
	int32 mainChannels, auxChannels, outChannels;
};

// Bursts with decays, negative samples, levels above 1 and the odd NaN on the side-chain.
template <typename Sample>
void fillSignals (SideChainBlock<Sample>& block, int32 mainChannels, int32 auxChannels,
                  int32 samples, std::mt19937& rng)
{
	// Main channels get uniform noise in [-1, 1).
	std::uniform_real_distribution<double> uniform (-1.0, 1.0);
	for (int32 c = 0; c < mainChannels; ++c)
		for (int32 n = 0; n < samples; ++n)
			block.main (c)[n] = static_cast<Sample> (uniform (rng));
	for (int32 c = 0; c < auxChannels; ++c)
	{
		// Each side-chain channel starts at zero; at about one sample in 97 the level jumps to a
		// value within ±1.4, then it decays by 0.97 per sample and is scaled by a factor between
		// 0.5 and 1.
		double level = 0;
		for (int32 n = 0; n < samples; ++n)
		{
			if (rng () % 97 == 0)
				level = 1.4 * uniform (rng);
			level *= 0.97;
			block.aux (c)[n] =
			    static_cast<Sample> (level * (0.5 + 0.5 * std::fabs (uniform (rng))));
		}
	}
}

struct Kernels : ProcessorRig
{
	// Reads the processor's current coefficients, so it must be called after `set` has applied the
	// case.
	ReferenceSettings settings (bool bypass, bool merge)
	{
		return {processor->coefficientsForTest (), bypass, merge};
	}

	template <typename Sample> void compareWithReference (const Case& cs)
	{
		// The traces carry the case name and the sample width, 32 or 64.
		SCOPED_TRACE (cs.name);
		SCOPED_TRACE (sizeof (Sample) * 8);
		restart ();
		set ({{kFilterTypeId, cs.filterType},
		      {kGainId, cs.gain},
		      {kAttackId, cs.attack},
		      {kReleaseId, cs.release},
		      {kLpfQId, cs.lpfQ},
		      {kBypassId, cs.bypass ? 1.0 : 0.0},
		      {kMergeAuxId, cs.merge ? 1.0 : 0.0}});
		// The view must be open for process to send the plot blocks compared below.
		openView ();
		const ReferenceSettings p = settings (cs.bypass, cs.merge);
		// One reference state per main channel, kept across all four blocks so that the envelope
		// carries over just as it does in the processor.
		std::vector<ChannelState> states (static_cast<size_t> (cs.mainChannels));
		// A fixed seed, so every run feeds the same signals.
		std::mt19937 rng (7);
		// The block sizes include a single sample and an odd 333.
		for (int32 samples : {64, 1, 333, 512})
		{
			SideChainBlock<Sample> block (cs.mainChannels, cs.auxChannels, cs.outChannels, samples);
			fillSignals (block, cs.mainChannels, cs.auxChannels, samples, rng);
			processor->process (block.data ());
			const auto blocks = sentBlocks ();
			// Exactly one plot block is expected for each process call.
			ASSERT_EQ (1u, blocks.size ());
			const auto& plot = blocks[0];
			// 24 header bytes plus 20 per main channel and sample; 2 channels of 333 samples give
			// 24 + 13320 = 13344.
			ASSERT_EQ (24u + 20u * cs.mainChannels * samples, plot.size ());
			for (int32 c = 0; c < cs.mainChannels; ++c)
			{
				// A main channel without a side-chain channel of its own follows side-chain
				// channel 0; in the mono side-chain case, channel 1 reads aux 0.
				const int32 source = c < cs.auxChannels ? c : 0;
				for (int32 n = 0; n < samples; ++n)
				{
					// The reference steps every main channel and sample in order, even where no
					// output channel exists, so its state stays in line with the processor's plot
					// records.
					const auto expected =
					    referenceStep (p, states[c], block.aux (source)[n], block.main (c)[n]);
					ASSERT_TRUE (sameRecord (expected.record, recordOf (plot, c, n)))
					    << "channel " << c << " sample " << n;
					// Channels beyond the output bus are checked only through their plot records,
					// as in the three-channel case.
					if (c < cs.outChannels)
					{
						ASSERT_TRUE (sameBits (expected.output, block.out (c)[n]))
						    << "channel " << c << " sample " << n << ": " << expected.output
						    << " vs " << block.out (c)[n];
					}
				}
			}
		}
	}
};

// Fields follow Case: normalized filter type, gain, attack, release and Q, then bypass, merge and
// the three channel counts.
const Case kCases[] = {
    {"low-pass, defaults", 1.0, 0.0, -0.0, 0.5643884542744549, 0.7979797979797981, false, false, 2,
     2, 2},
    {"low-pass, 12 dB, merge", 1.0, 1.0, 0.2, 0.6, 0.1, false, true, 2, 2, 2},
    {"low-pass, low Q, bypass", 0.6, 0.5, 0.0, 0.3, 0.0, true, true, 2, 2, 2},
    {"follower, 0 ms attack", 0.0, 0.0, -0.0, 0.5643884542744549, 0.5, false, false, 2, 2, 2},
    {"follower, slow, merge", 0.0, 0.3, 0.4, 0.9, 0.5, false, true, 2, 2, 2},
    {"follower, kind 2, bypass", 1.5, 0.8, 0.1, 0.2, 0.5, true, false, 2, 2, 2},
    {"mono side-chain into stereo", 1.0, 0.2, 0.0, 0.5, 0.8, false, true, 2, 1, 2},
    {"stereo side-chain into mono", 0.0, 0.2, 0.3, 0.5, 0.8, false, false, 1, 2, 1},
    {"three channels, output has two", 1.0, 0.4, 0.0, 0.5, 0.3, false, true, 3, 2, 2},
    {"output has more channels", 0.0, 0.4, 0.1, 0.5, 0.3, false, false, 1, 1, 2},
};

TEST_F (Kernels, MatchReference32)
{
	for (const auto& cs : kCases)
	{
		compareWithReference<float> (cs);
		// An ASSERT inside compareWithReference leaves only that call, so the loop has to stop
		// itself after a fatal failure.
		if (HasFatalFailure ())
			return;
	}
}

TEST_F (Kernels, MatchReference64)
{
	for (const auto& cs : kCases)
	{
		compareWithReference<double> (cs);
		if (HasFatalFailure ())
			return;
	}
}

// Runs one stereo block of `samples` with constant main and side-chain, view open; returns the
// plot block.
template <typename Sample>
std::vector<uint8_t> runConstant (Kernels& rig, SideChainBlock<Sample>& block, Sample main,
                                  Sample aux)
{
	// Fills every main channel with `main` and every side-chain channel with `aux`.
	for (int32 c = 0; c < block.mainBus ().numChannels; ++c)
		std::fill (block.main (c).begin (), block.main (c).end (), main);
	for (int32 c = 0; c < block.auxBus ().numChannels; ++c)
		std::fill (block.aux (c).begin (), block.aux (c).end (), aux);
	// Opens the view before processing, so the block yields a plot block.
	rig.openView ();
	rig.processor->process (block.data ());
	auto blocks = rig.sentBlocks ();
	EXPECT_EQ (1u, blocks.size ());
	// Returns an empty vector when no block arrived.
	return blocks.empty () ? std::vector<uint8_t>{} : blocks[0];
}

TEST_F (Kernels, FullScaleSideChainSilences)
{
	// For both filter types and both polarities, a side-chain of magnitude 1 drives the envelope
	// to 1.0 and the output to 0, while the record keeps the signed side-chain value.
	for (double filterType : {1.0, 0.0})
	{
		set ({{kFilterTypeId, filterType}});
		for (float aux : {1.0f, -1.0f})
		{
			SideChainBlock<float> block (2, 2, 2, 4);
			const auto plot = runConstant (*this, block, 0.7f, aux);
			EXPECT_EQ (0.0f, block.out (0)[0]) << filterType;
			EXPECT_EQ (1.0f, recordOf (plot, 0, 0).envelope);
			EXPECT_EQ (aux, recordOf (plot, 0, 0).aux);
		}
	}
}

TEST_F (Kernels, LargestGainClipsAlready)
{
	// At the largest gain, a side-chain of magnitude only 0.3 already drives the follower's
	// envelope to 1.0, so the output is 0.
	set ({{kGainId, 1.0}, {kFilterTypeId, 0.0}});
	SideChainBlock<double> block (2, 2, 2, 2);
	const auto plot = runConstant (*this, block, 0.5, -0.3);
	EXPECT_EQ (1.0f, recordOf (plot, 1, 0).envelope);
	EXPECT_EQ (0.0, block.out (1)[0]);
	EXPECT_EQ (-0.3f, recordOf (plot, 1, 0).aux);
}

// Envelope 0.5 by a low-pass capture, main 0.8, side-chain 0.5.
TEST_F (Kernels, MergeExample)
{
	for (bool merge : {true, false})
	{
		// restart gives each pass a fresh envelope; only merge differs between the two passes.
		restart ();
		set ({{kMergeAuxId, merge ? 1.0 : 0.0}});
		SideChainBlock<float> block (2, 2, 2, 1);
		const auto plot = runConstant (*this, block, 0.8f, 0.5f);
		const PlotRecord r = recordOf (plot, 0, 0);
		EXPECT_EQ (0.5f, r.envelope);
		// Ducked output is 0.8 × (1 − 0.5) = 0.4; merge adds the side-chain 0.5 for 0.9, and
		// without merge the output stays at 0.4.
		EXPECT_FLOAT_EQ (0.4f, r.output);
		EXPECT_EQ (0.0f, r.overflow);
		EXPECT_FLOAT_EQ (merge ? 0.9f : 0.4f, block.out (0)[0]);
	}
}

TEST_F (Kernels, BypassMergeExample)
{
	for (bool merge : {true, false})
	{
		// With bypass, the record's output equals its input 0.9, and merge adds the side-chain on
		// top: 0.9 + 0.9 = 1.8.
		set ({{kBypassId, 1.0}, {kMergeAuxId, merge ? 1.0 : 0.0}});
		SideChainBlock<double> block (2, 2, 2, 1);
		const auto plot = runConstant (*this, block, 0.9, 0.9);
		const PlotRecord r = recordOf (plot, 0, 0);
		EXPECT_EQ (0.9f, r.input);
		EXPECT_EQ (0.9f, r.output);
		EXPECT_NEAR (0.8, r.overflow, 1e-6);
		// The envelope is still computed while bypassed.
		EXPECT_GT (r.envelope, 0.0f);
		EXPECT_NEAR (merge ? 1.8 : 0.9, block.out (0)[0], 1e-12);
	}
}

TEST_F (Kernels, LowPassCapturesThenDecays)
{
	// One channel of 200 samples; only the side-chain's first 10 samples are set to 0.6.
	SideChainBlock<double> block (1, 1, 1, 200);
	std::fill (block.aux (0).begin (), block.aux (0).begin () + 10, 0.6);
	openView ();
	processor->process (block.data ());
	const auto plot = sentBlocks ().at (0);
	// The envelope takes 0.6 at once and holds it through sample 9.
	EXPECT_EQ (0.6f, recordOf (plot, 0, 0).envelope);
	EXPECT_EQ (0.6f, recordOf (plot, 0, 9).envelope);
	float previous = 0.6f;
	// After the burst the envelope never rises and never exceeds 1, and it ends strictly between 0
	// and 0.6.
	for (int n = 10; n < 200; ++n)
	{
		const float y = recordOf (plot, 0, n).envelope;
		EXPECT_LE (y, previous) << n;
		EXPECT_LE (y, 1.0f);
		previous = y;
	}
	EXPECT_LT (previous, 0.6f);
	EXPECT_GT (previous, 0.0f);
}

TEST_F (Kernels, NaNSideChain)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	// Each filter type with each merge setting, fed a NaN side-chain; sample 2 is the one checked.
	for (double filterType : {1.0, 0.0})
		for (bool merge : {false, true})
		{
			set ({{kFilterTypeId, filterType}, {kMergeAuxId, merge ? 1.0 : 0.0}});
			SideChainBlock<double> block (1, 1, 1, 3);
			const auto plot = runConstant (*this, block, 0.5, nan);
			const PlotRecord r = recordOf (plot, 0, 2);
			// The NaN drives the envelope to 1.0 and the ducked output to 0, while the record
			// keeps the NaN.
			EXPECT_EQ (1.0f, r.envelope);
			EXPECT_TRUE (std::isnan (r.aux));
			EXPECT_EQ (0.0f, r.output);
			EXPECT_EQ (0.0f, r.overflow);
			// Merge adds the NaN side-chain back, so the merged output is NaN; without merge the
			// output stays at 0.
			if (merge)
				EXPECT_TRUE (std::isnan (block.out (0)[2]));
			else
				EXPECT_EQ (0.0, block.out (0)[2]);
		}
}

// Channel 1 restarts from zero when the count drops to 1 and comes back; channel 0 keeps on.
TEST_F (Kernels, ChannelCountChangeRestartsDroppedChannels)
{
	// The follower with release at its normalized maximum, so the envelope built by the loud block
	// lingers.
	set ({{kFilterTypeId, 0.0}, {kReleaseId, 1.0}});
	SideChainBlock<float> loud (2, 2, 2, 8);
	runConstant (*this, loud, 0.5f, 0.8f);
	SideChainBlock<float> mono (1, 1, 1, 1);
	// A one-sample mono block drops channel 1.
	runConstant (*this, mono, 0.5f, 0.0f);
	SideChainBlock<float> stereo (2, 2, 2, 1);
	const auto plot = runConstant (*this, stereo, 0.5f, 0.0f);
	// Channel 0 keeps most of the envelope it built from 0.8, while channel 1 restarts at 0.
	EXPECT_GT (recordOf (plot, 0, 0).envelope, 0.7f);
	EXPECT_EQ (0.0f, recordOf (plot, 1, 0).envelope);
}

// 32- and 64-bit kernels on the same float-representable input differ only by the roundings of
// the 32-bit path.
TEST_F (Kernels, WidthsAgree)
{
	for (double filterType : {1.0, 0.0})
	{
		restart ();
		set ({{kFilterTypeId, filterType}, {kGainId, 0.4}, {kMergeAuxId, 1.0}});
		// A second processor, given the same parameters through a ProcessData that carries only
		// parameter changes; it processes the 64-bit copy of the signals.
		auto other = owned (new VornProcessor);
		other->initialize (host.context ());
		other->activateBus (kAudio, kInput, 1, true);
		other->setActive (true);
		{
			host::ParameterChanges changes;
			changes.add (kFilterTypeId, 0, filterType);
			changes.add (kGainId, 0, 0.4);
			changes.add (kMergeAuxId, 0, 1.0);
			ProcessData data{};
			data.inputParameterChanges = &changes;
			other->process (data);
		}
		std::mt19937 rng (3);
		SideChainBlock<float> narrow (2, 2, 2, 2000);
		fillSignals (narrow, 2, 2, 2000, rng);
		SideChainBlock<double> wide (2, 2, 2, 2000);
		// The double block takes the float values exactly, so both widths see the same input.
		for (int c = 0; c < 2; ++c)
			for (int n = 0; n < 2000; ++n)
			{
				wide.main (c)[n] = narrow.main (c)[n];
				wide.aux (c)[n] = narrow.aux (c)[n];
			}
		processor->process (narrow.data ());
		other->process (wide.data ());
		double worst = 0;
		for (int c = 0; c < 2; ++c)
			for (int n = 0; n < 2000; ++n)
				worst = std::max (worst, std::fabs (wide.out (c)[n] - narrow.out (c)[n]));
		// The 32-bit envelope is rounded to float every sample and fed back; through the 10 Hz
		// low-pass those roundings add up to about 1e-4 here.
		EXPECT_LT (worst, 1e-3) << filterType;
		// A nonzero difference shows that the two widths really ran separate kernels.
		EXPECT_GT (worst, 0.0) << filterType;
		other->terminate ();
	}
}

TEST_F (Kernels, InPlaceMatchesSeparateBuffers)
{
	// A second processor for the in-place layout; both processors start from their default
	// parameters.
	auto other = owned (new VornProcessor);
	other->initialize (host.context ());
	other->activateBus (kAudio, kInput, 1, true);
	other->setActive (true);
	std::mt19937 rng (5);
	SideChainBlock<float> separate (2, 2, 2, 300);
	fillSignals (separate, 2, 2, 300, rng);
	SideChainBlock<float> inPlace (2, 2, 2, 300);
	// Results are later read back from this block's main buffers, which its outputs share.
	inPlace.makeInPlace ();
	for (int c = 0; c < 2; ++c)
	{
		// Copied after makeInPlace, so the in-place block gets the same signals as the separate
		// one.
		std::copy (separate.main (c).begin (), separate.main (c).end (), inPlace.main (c).begin ());
		std::copy (separate.aux (c).begin (), separate.aux (c).end (), inPlace.aux (c).begin ());
	}
	processor->process (separate.data ());
	other->process (inPlace.data ());
	for (int c = 0; c < 2; ++c)
		for (int n = 0; n < 300; ++n)
			ASSERT_TRUE (sameBits (separate.out (c)[n], inPlace.main (c)[n])) << c << " " << n;
	other->terminate ();
}

using KernelAliasing = ProcessorRig;

// A host that hands channel 1's input buffer to channel 0's output gets what processing channel
// after channel gives: channel 1 then reads channel 0's output.
TEST_F (KernelAliasing, CrossChannelAliasingKeepsChannelOrder)
{
	constexpr int32 kSamples = 200;
	openView ();
	SideChainBlock<double> block (2, 2, 2, kSamples);
	std::mt19937 rng (11);
	fillSignals (block, 2, 2, kSamples, rng);
	// Copies are taken before process, because process overwrites main channel 1 through the
	// aliased output.
	const std::vector<double> main0 = block.main (0).values (), main1 = block.main (1).values ();
	const std::vector<double> aux0 = block.aux (0).values (), aux1 = block.aux (1).values ();
	// Output channel 0 now writes into main channel 1's input buffer.
	block.outBus ().channelBuffers64[0] = block.main (1).data ();
	processor->process (block.data ());
	const auto plot = sentBlocks ().at (0);

	const ReferenceSettings p{processor->coefficientsForTest (), false, false};
	std::vector<ChannelState> states (2);
	// Channel 1's input becomes channel 0's reference output, sample by sample.
	std::vector<double> channel1Input = main1;
	for (int n = 0; n < kSamples; ++n)
	{
		const auto r = referenceStep (p, states[0], aux0[n], main0[n]);
		channel1Input[n] = r.output;
		ASSERT_TRUE (sameRecord (r.record, recordOf (plot, 0, n))) << n;
	}
	for (int n = 0; n < kSamples; ++n)
	{
		const auto r = referenceStep (p, states[1], aux1[n], channel1Input[n]);
		ASSERT_TRUE (sameRecord (r.record, recordOf (plot, 1, n))) << n;
		ASSERT_TRUE (sameBits (r.output, block.out (1)[n])) << n;
		// Main channel 1's buffer ends up holding channel 0's output.
		ASSERT_TRUE (sameBits (channel1Input[n], block.main (1)[n])) << n;
	}
}

} // namespace
} // namespace ozu

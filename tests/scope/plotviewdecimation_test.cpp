// Folding plot blocks into the scope's points: sizes, trigger, means and the sweep's life.
#include "plotviewtesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace ozu::test
{
namespace
{

// A 12-unit view holds 10 points at scale factor 1; at 10 Hz each point is one sample.
constexpr double kSmallWidth = 12;
// Also used as a sample rate: with a one-second sweep, 10 Hz over 10 points gives one sample per
// point.
constexpr uint64_t kSmallPoints = 10;

// Inputs and the expected point count and samples per point for one geometry.
struct Geometry
{
	double width;
	double scaleFactor;
	uint64_t sampleRate;
	uint64_t points;
	uint64_t samplesPerPoint;
};

void PrintTo (const Geometry& g, std::ostream* os)
{
	*os << g.width << " units at scale " << g.scaleFactor << ", " << g.sampleRate << " Hz";
}

class PointGeometry : public ::testing::TestWithParam<Geometry>
{
};

// Without sync the first sample starts a sweep; P − 1 samples later the first point is not yet
// written, one more writes it.
TEST_P (PointGeometry, PointsPerDevicePixelAndSamplesPerPoint)
{
	const Geometry g = GetParam ();
	auto view = makePlotView (g.width);
	view->sync = false;
	// A null frame sets the scale factor directly, with no registration.
	view->onScaleFactorChanged (nullptr, g.scaleFactor);

	// One sample short of a point: the sweep has started, but the point is still in the
	// accumulator.
	feedUniform (*view, g.sampleRate, static_cast<int64_t> (g.samplesPerPoint - 1));
	ASSERT_EQ (view->getContext ()->numPoints (), g.points);
	EXPECT_EQ (view->getContext ()->writeIndex, 0u);
	EXPECT_EQ (view->getAccumulatedCount (), g.samplesPerPoint - 1);

	feedUniform (*view, g.sampleRate, 1);
	EXPECT_EQ (view->getContext ()->writeIndex, 1u);
	EXPECT_EQ (view->getAccumulatedCount (), 0u);
}

// Samples per point is the rate over the point count, rounded down: 44100 / 458 is 96.3, so 96,
// and 44100 / 912 gives 48.
INSTANTIATE_TEST_SUITE_P (WorkedValues, PointGeometry,
                          ::testing::Values (Geometry{460, 1, 44100, 458, 96},
                                             Geometry{460, 2, 44100, 912, 48},
                                             Geometry{460, 1, 48000, 458, 104},
                                             Geometry{3, 1, 44100, 1, 44100}),
                          [] (const auto& info)
                          {
	                          // Width and scale are cast to int for the name, so 460 at scale 2
	                          // and 44100 Hz gives "width460AtScale2At44100Hz".
	                          const Geometry& g = info.param;
	                          return "width" + std::to_string (int (g.width)) + "AtScale" +
	                                 std::to_string (int (g.scaleFactor)) + "At" +
	                                 std::to_string (g.sampleRate) + "Hz";
                          });

// 458 points of 96 samples each take 43968 samples; one fewer leaves the last point unwritten.
TEST (PlotViewDecimation, FullSweepTakesPointsTimesSamplesPerPoint)
{
	auto view = makePlotView (460);
	view->sync = false;
	feedUniform (*view, 44100, 458 * 96 - 1);
	EXPECT_EQ (view->getContext ()->writeIndex, 457u);
	feedUniform (*view, 44100, 1);
	EXPECT_EQ (view->getContext ()->writeIndex, 458u);
	EXPECT_TRUE (view->getContext ()->sweepFinished ());
}

// A 2-unit view has room for no point, so the block is dropped before anything changes: no
// context, envelope, accumulator or redraw.
TEST (PlotViewDecimation, ViewTooNarrowForOnePointChangesNothing)
{
	auto view = makePlotView (2);
	view->sync = false;
	const auto before = view->getContext ();
	feedUniform (*view, 44100, 100, envelopeRecord (0.5f));
	EXPECT_EQ (view->getContext (), before);
	EXPECT_EQ (view->getContext ()->numPoints (), 0u);
	EXPECT_EQ (view->getLastEnvelope (), 0.f);
	EXPECT_EQ (view->getAccumulatedCount (), 0u);
	EXPECT_EQ (view->dirtyRequests, 0);
}

TEST (PlotViewDecimation, AbsentBlockChangesNothing)
{
	auto view = makePlotView (460);
	const auto before = view->getContext ();
	view->addData (nullptr);
	EXPECT_EQ (view->getContext (), before);
}

// A block with no samples still sizes the context from its header, 458 points at width 460,
// already finished; nothing is written, so no redraw is asked for.
TEST (PlotViewDecimation, FirstBlockReplacesTheEmptyContextWithAFinishedOne)
{
	auto view = makePlotView (460);
	const auto empty = view->getContext ();
	PlotBlockBuilder headerOnly (44100, 2, 0);
	view->addData (headerOnly.data ());
	EXPECT_NE (view->getContext (), empty);
	EXPECT_EQ (view->getContext ()->numPoints (), 458u);
	EXPECT_EQ (view->getContext ()->writeIndex, 458u);
	EXPECT_EQ (view->dirtyRequests, 0);
}

// The header's 10 Hz rate still sizes the context, but with no channels there is nothing to
// accumulate.
TEST (PlotViewDecimation, BlockWithoutChannelsFoldsNothing)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	PlotBlockBuilder noChannels (kSmallPoints, 0, 64);
	view->addData (noChannels.data ());
	EXPECT_EQ (view->getContext ()->numPoints (), kSmallPoints);
	EXPECT_TRUE (view->getContext ()->sweepFinished ());
	EXPECT_EQ (view->getAccumulatedCount (), 0u);
	EXPECT_EQ (view->dirtyRequests, 0);
}

// At 9 Hz over 10 points the quotient is below one, yet each sample still becomes its own point.
TEST (PlotViewDecimation, FewerSamplesPerSweepThanPointsMakeEverySampleAPoint)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	feedUniform (*view, kSmallPoints - 1, 3, {0.f, 0.f, 0.5f, 0.f, 0.f});
	EXPECT_EQ (view->getContext ()->writeIndex, 3u);
	EXPECT_EQ (view->getContext ()->points[2].maxInput, 0.5f);
}

// The envelope before and at the tested sample, and whether it must start a new sweep.
struct TriggerCase
{
	const char* name;
	float lastEnvelope;
	float envelope;
	bool fires;
};

void PrintTo (const TriggerCase& t, std::ostream* os)
{
	*os << t.name;
}

class SyncTrigger : public ::testing::TestWithParam<TriggerCase>
{
};

// The test is made in 64 bits against lastEnvelope + 0.01; in 32 bits 0.125 + 0.01 gives 0.135
// itself and the first case would not fire.
TEST_P (SyncTrigger, RestartsAFinishedSweepOnlyOnARiseAboveOneHundredth)
{
	const TriggerCase t = GetParam ();
	auto view = makePlotView (kSmallWidth);
	// A nonzero last envelope is reached by a ramp; zero by a single sample, which also fills no
	// sweep.
	if (t.lastEnvelope > 0.f)
		rampEnvelopeTo (*view, kSmallPoints, t.lastEnvelope);
	else
		feedEnvelopes (*view, kSmallPoints, {0.f});
	ASSERT_EQ (view->getLastEnvelope (), t.lastEnvelope);
	ASSERT_TRUE (view->getContext ()->sweepFinished ());

	feedEnvelopes (*view, kSmallPoints, {t.envelope});
	// A firing sample becomes point 0 at one sample per point, leaving writeIndex at 1; otherwise
	// the sweep stays finished at 10.
	EXPECT_EQ (!view->getContext ()->sweepFinished (), t.fires);
	EXPECT_EQ (view->getContext ()->writeIndex, t.fires ? 1u : kSmallPoints);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, SyncTrigger,
    ::testing::Values (TriggerCase{"FloatNearest0135Fires", 0.125f, 0.135f, true},
                       TriggerCase{"FloatNearest001DoesNotFire", 0.f, 0.01f, false},
                       TriggerCase{"NextFloatAbove001Fires", 0.f, std::nextafter (0.01f, 1.f),
                                   true},
                       TriggerCase{"SmallRiseDoesNotFire", 0.125f, 0.13f, false},
                       TriggerCase{"FallDoesNotFire", 0.5f, 0.f, false}),
    [] (const auto& info) { return std::string (info.param.name); });

// The last envelope carries over between blocks: 0.3 rises from 0.2 and fires; the second 0.3 is
// just the next point.
TEST (PlotViewDecimation, RiseAcrossBlocksFiresTheTrigger)
{
	auto view = makePlotView (kSmallWidth);
	rampEnvelopeTo (*view, kSmallPoints, 0.2f);
	ASSERT_TRUE (view->getContext ()->sweepFinished ());
	feedEnvelopes (*view, kSmallPoints, {0.3f, 0.3f});
	EXPECT_EQ (view->getContext ()->writeIndex, 2u);
	EXPECT_EQ (view->getContext ()->points[0].maxEnvelope, 0.3f);
}

// The rise from 0 to 0.9 lands as point 3 because the trigger is read only while a sweep is
// finished.
TEST (PlotViewDecimation, RiseDuringARunningSweepDoesNotRestartIt)
{
	auto view = makePlotView (kSmallWidth);
	feedEnvelopes (*view, kSmallPoints, {0.5f, 0.f, 0.f, 0.9f, 0.f});
	EXPECT_EQ (view->getContext ()->writeIndex, 5u);
	EXPECT_EQ (view->getContext ()->points[3].maxEnvelope, 0.9f);
}

// The first 0.5 rises from 0 and fires; from then on the envelope never rises, so later samples do
// not restart the sweep.
TEST (PlotViewDecimation, ConstantEnvelopeWithSyncLeavesTheFinishedSweepOnShow)
{
	auto view = makePlotView (kSmallWidth);
	feedEnvelopes (*view, kSmallPoints, std::vector<float> (kSmallPoints, 0.5f));
	ASSERT_TRUE (view->getContext ()->sweepFinished ());
	const int requests = view->dirtyRequests;

	feedEnvelopes (*view, kSmallPoints, std::vector<float> (3 * kSmallPoints, 0.5f));
	EXPECT_TRUE (view->getContext ()->sweepFinished ());
	EXPECT_EQ (view->getContext ()->points[9].maxEnvelope, 0.5f);
	EXPECT_EQ (view->dirtyRequests, requests);
	// Completed but unwritten points still empty the accumulator.
	EXPECT_EQ (view->getAccumulatedCount (), 0u);
	// The accumulator is cleared when its point is complete, even though the point is not written.
	EXPECT_EQ (view->getAccumulator ().meanAux, 0.f);
	EXPECT_EQ (view->getAccumulator ().maxEnvelope, 0.f);
}

// The sweep is not cleared on restart: point 1 still shows the earlier 0.25.
TEST (PlotViewDecimation, WithoutSyncTheSampleAfterASweepStartsTheNextAtIndexZero)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	feedUniform (*view, kSmallPoints, static_cast<int64_t> (kSmallPoints),
	             {0.f, 0.f, 0.25f, 0.f, 0.f});
	ASSERT_TRUE (view->getContext ()->sweepFinished ());
	feedUniform (*view, kSmallPoints, 1, {0.f, 0.f, 0.75f, 0.f, 0.f});
	EXPECT_EQ (view->getContext ()->writeIndex, 1u);
	EXPECT_EQ (view->getContext ()->points[0].maxInput, 0.75f);
	EXPECT_EQ (view->getContext ()->points[1].maxInput, 0.25f);
}

// Five points are written in one block, yet only one redraw request is made.
TEST (PlotViewDecimation, OneRedrawRequestPerBlockThatWroteAPoint)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	feedUniform (*view, kSmallPoints, 5);
	EXPECT_EQ (view->dirtyRequests, 1);
	EXPECT_TRUE (view->isDirty ());
}

// The aux values are averaged across channels before the absolute value: (0.5 − 0.5) / 2 is 0.
TEST (PlotViewDecimation, OppositeSignAuxChannelsCancelBeforeTheAbsoluteValue)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	PlotBlockBuilder block (kSmallPoints, 2, 1);
	block.set (0, 0, {0.f, 0.5f, 0.f, 0.f, 0.f}).set (1, 0, {0.f, -0.5f, 0.f, 0.f, 0.f});
	view->addData (block.data ());
	const PlotPoint& p = view->getContext ()->points[0];
	EXPECT_EQ (p.maxAux, 0.f);
	EXPECT_EQ (p.meanAux, 0.f);
}

// (−0.5 − 0.25) / 2 is −0.375; its magnitude is both the maximum and, for one sample, the mean.
TEST (PlotViewDecimation, NegativeAuxMeanCountsByItsMagnitude)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	PlotBlockBuilder block (kSmallPoints, 2, 1);
	block.set (0, 0, {0.f, -0.5f, 0.f, 0.f, 0.f}).set (1, 0, {0.f, -0.25f, 0.f, 0.f, 0.f});
	view->addData (block.data ());
	EXPECT_EQ (view->getContext ()->points[0].maxAux, 0.375f);
	EXPECT_EQ (view->getContext ()->points[0].meanAux, 0.375f);
}

// Maxima start at zero, so negative input and output never raise them, while the means keep the
// sign.
TEST (PlotViewDecimation, NegativeInputKeepsMaximumAtZeroAndASignedMean)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	// Two samples per point.
	feedUniform (*view, 2 * kSmallPoints, 2, {0.f, 0.f, -0.25f, -0.5f, 0.f});
	const PlotPoint& p = view->getContext ()->points[0];
	EXPECT_EQ (p.maxInput, 0.f);
	EXPECT_EQ (p.meanInput, -0.25f);
	EXPECT_EQ (p.maxOutput, 0.f);
	EXPECT_EQ (p.meanOutput, -0.5f);
}

// 0.07 three times sums to 0.21000001; times the reciprocal 1/3 that is 0.0700000077, one ulp
// above the quotient.
TEST (PlotViewDecimation, MeansUseThirtyTwoBitReciprocals)
{
	constexpr float kMeanByReciprocal = 0.0700000077f;
	ASSERT_NE (kMeanByReciprocal, 0.21000001f / 3.f);

	auto acrossSamples = makePlotView (kSmallWidth);
	acrossSamples->sync = false;
	feedUniform (*acrossSamples, 3 * kSmallPoints, 3, {0.f, 0.f, 0.07f, 0.f, 0.f});
	EXPECT_EQ (acrossSamples->getContext ()->points[0].meanInput, kMeanByReciprocal);

	auto acrossChannels = makePlotView (kSmallWidth);
	acrossChannels->sync = false;
	// Three channels of one sample each: the envelope is averaged across channels with the same
	// reciprocal.
	acrossChannels->addData (
	    uniformBlock (kSmallPoints, 3, 1, {0.07f, 0.f, 0.f, 0.f, 0.f}).data ());
	EXPECT_EQ (acrossChannels->getContext ()->points[0].maxEnvelope, kMeanByReciprocal);
}

// 40 + 40 + 16 samples complete point 0, leaving 24 of the third block pending for point 1.
TEST (PlotViewDecimation, PointSpansBlocks)
{
	auto view = makePlotView (460);
	view->sync = false;
	// 96 samples per point, fed in blocks of 40.
	feedUniform (*view, 44100, 40, {0.f, 0.f, 0.25f, 0.f, 0.f});
	feedUniform (*view, 44100, 40, {0.f, 0.f, 0.75f, 0.f, 0.f});
	EXPECT_EQ (view->getContext ()->writeIndex, 0u);
	EXPECT_EQ (view->getAccumulatedCount (), 80u);
	feedUniform (*view, 44100, 40, {0.f, 0.f, 0.5f, 0.f, 0.f});
	EXPECT_EQ (view->getContext ()->writeIndex, 1u);
	EXPECT_EQ (view->getAccumulatedCount (), 24u);
	const PlotPoint& p = view->getContext ()->points[0];
	EXPECT_EQ (p.maxInput, 0.75f);
	EXPECT_FLOAT_EQ (p.meanInput, (40 * 0.25f + 40 * 0.75f + 16 * 0.5f) / 96);
}

// After resizing, the context is kept until the next block; only that block builds the new one.
TEST (PlotViewDecimation, ResizeMidSweepStartsAFinishedContextAndKeepsThePartialPoint)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	// Two samples per point: after three samples point 0 is written and one sample is pending.
	feedUniform (*view, 2 * kSmallPoints, 3, {0.f, 0.f, 0.8f, 0.f, 0.f});
	const auto before = view->getContext ();
	ASSERT_EQ (before->writeIndex, 1u);

	// Width 24 gives 22 points, and 44 Hz over 22 points keeps two samples per point, so the
	// pending sample still fits.
	view->setViewSize (VSTGUI::CRect (0, 0, 2 * kSmallWidth, 150));
	EXPECT_EQ (view->getContext (), before) << "replaced only by the next block";

	// 22 points: 44 Hz keeps two samples per point.
	PlotBlockBuilder headerOnly (44, 1, 0);
	view->addData (headerOnly.data ());
	const auto& after = view->getContext ();
	ASSERT_NE (after, before);
	EXPECT_EQ (after->numPoints (), 22u);
	EXPECT_TRUE (after->sweepFinished ());
	EXPECT_EQ (after->points[0].maxInput, 0.f);
	// The pending sample survives the new context.
	EXPECT_EQ (view->getAccumulatedCount (), 1u);

	// Without sync the next sample restarts the sweep; the pending sample joins point 0.
	feedUniform (*view, 44, 1, {0.f, 0.f, 0.2f, 0.f, 0.f});
	EXPECT_EQ (view->getContext ()->writeIndex, 1u);
	EXPECT_EQ (view->getContext ()->points[0].maxInput, 0.8f);
	// The pending 0.8 and the new 0.2 make point 0: maximum 0.8, mean 0.5.
	EXPECT_EQ (view->getContext ()->points[0].meanInput, 0.5f);
}

// Three samples at two per point leave one pending; after the resize the next 0.5 does not rise,
// so nothing fires, and completing the point empties the accumulator without writing it.
TEST (PlotViewDecimation, ResizeWithSyncDropsThePartialPointWithoutATrigger)
{
	auto view = makePlotView (kSmallWidth);
	feedEnvelopes (*view, 2 * kSmallPoints, {0.5f, 0.5f, 0.5f});
	ASSERT_EQ (view->getAccumulatedCount (), 1u);
	view->setViewSize (VSTGUI::CRect (0, 0, 2 * kSmallWidth, 150));
	feedEnvelopes (*view, 44, {0.5f});
	EXPECT_TRUE (view->getContext ()->sweepFinished ());
	EXPECT_EQ (view->getContext ()->points[0].maxEnvelope, 0.f);
	EXPECT_EQ (view->getAccumulatedCount (), 0u);
}

// The scale factor is stored at once, but the context is rebuilt only by the next block, with 912
// points.
TEST (PlotViewDecimation, ScaleFactorChangeReplacesTheContextAtTheNextBlock)
{
	auto view = makePlotView (460);
	feedUniform (*view, 44100, 1);
	const auto before = view->getContext ();
	view->onScaleFactorChanged (nullptr, 2.0);
	EXPECT_EQ (view->getContext (), before);
	feedUniform (*view, 44100, 1);
	EXPECT_EQ (view->getContext ()->numPoints (), 912u);
}

// The point count stays 10, so the context is kept; at 30 Hz a point now takes three samples, and
// two are pending.
TEST (PlotViewDecimation, SampleRateChangeKeepsTheContext)
{
	auto view = makePlotView (kSmallWidth);
	view->sync = false;
	feedUniform (*view, kSmallPoints, 1);
	const auto before = view->getContext ();
	feedUniform (*view, 3 * kSmallPoints, 2);
	EXPECT_EQ (view->getContext (), before);
	EXPECT_EQ (view->getAccumulatedCount (), 2u);
}

} // namespace
} // namespace ozu::test

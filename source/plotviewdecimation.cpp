// PlotView::addData: channel means, sync trigger and reduction of sample runs to points.
#include "integerconversion.h"
#include "plotblock.h"
#include "plotview.h"

#include <cmath>
#include <cstring>

namespace ozu
{

namespace
{

// Channel means of the five record fields at one sample.
struct ChannelMean
{
	float env, aux, in, out, ovf;
};

// Sums the five fields of every channel's record at `sample`, then scales by the reciprocal of the
// channel count. Each record is copied out with memcpy rather than read in place from the byte
// block. numChannels must not be 0, which addData ensures.
ChannelMean channelMean (const unsigned char* block, uint64_t numChannels, uint64_t numSamples,
                         uint64_t sample)
{
	ChannelMean sum{0.f, 0.f, 0.f, 0.f, 0.f};
	for (uint64_t c = 0; c < numChannels; ++c)
	{
		PlotRecord record;
		std::memcpy (&record, block + plotRecordOffset (c, sample, numSamples), sizeof (record));
		sum.env += record.envelope;
		sum.aux += record.aux;
		sum.in += record.input;
		sum.out += record.output;
		sum.ovf += record.overflow;
	}
	const float r = 1.f / static_cast<float> (numChannels);
	return {sum.env * r, sum.aux * r, sum.in * r, sum.out * r, sum.ovf * r};
}

void raiseTo (float& maximum, float value)
{
	if (value > maximum)
		maximum = value;
}

} // namespace

// Device pixels of the width less a border of one view unit at each side; 0 when too narrow.
uint64_t PlotView::pointCount (double width) const
{
	// A 400-unit view at scale 2 gives (400 − 4) × 2 = 792 points; the negated comparison also
	// turns a NaN product into 0.
	const double product = (width - 2.0 * scaleFactor) * scaleFactor;
	if (!(product >= 1.0))
		return 0;
	return truncateToInteger (product, kSaturate<uint64_t>);
}

uint64_t PlotView::samplesPerPoint (double width, uint64_t sampleRate, uint64_t numPoints) const
{
	double seconds = static_cast<double> (sweepSeconds);
	// With scaling, a 620-unit view against a reference width of 310 doubles the sweep. At 48000
	// Hz, 1 s over 792 points gives 60 samples per point; a result of 0 makes every sample a point
	// of its own.
	if (scaleSweepWithWidth)
		seconds = (seconds * width) / static_cast<double> (referenceWidth);
	// Whole seconds only: 1.5 s counts as 1 s.
	return (truncateToInteger (seconds, kSaturate<uint64_t>) * sampleRate) / numPoints;
}

// Returns true when the sample completed a point that was written into the sweep.
bool PlotView::foldSample (PlotContext& sweep, uint64_t perPoint, float env, float aux, float in,
                           float out, float ovf)
{
	// A finished sweep waits for a trigger. With sync on, an envelope more than 0.01 above the
	// previous sample's restarts it; with sync off it restarts at once. The restart marks the
	// cursor's column at index 0.
	if (sweep.sweepFinished ())
	{
		const bool rising = static_cast<double> (env) > static_cast<double> (lastEnvelope) + 0.01;
		if (!sync || rising)
		{
			sweep.writeIndex = 0;
			damage.addPoints (0, 0);
		}
	}
	lastEnvelope = env;

	const float absAux = std::fabs (aux);
	raiseTo (accumulator.maxEnvelope, env);
	raiseTo (accumulator.maxAux, absAux);
	accumulator.meanAux += absAux;
	raiseTo (accumulator.maxInput, in);
	accumulator.meanInput += in;
	raiseTo (accumulator.maxOutput, out);
	accumulator.meanOutput += out;
	raiseTo (accumulator.maxOverflow, ovf);
	++accumulatedCount;

	if (accumulatedCount < perPoint)
		return false;

	const float reciprocal = 1.f / static_cast<float> (accumulatedCount);
	accumulator.meanAux *= reciprocal;
	accumulator.meanInput *= reciprocal;
	accumulator.meanOutput *= reciprocal;
	bool written = false;
	// Points completed while the sweep waits for its trigger are dropped, but the accumulator
	// still starts over. The damage spans this index and the next, where the cursor moves.
	if (!sweep.sweepFinished ())
	{
		damage.addPoints (sweep.writeIndex, sweep.writeIndex + 1);
		sweep.points[sweep.writeIndex++] = accumulator;
		written = true;
	}
	accumulatedCount = 0;
	accumulator = {};
	return written;
}

void PlotView::addData (const void* block)
{
	if (!block)
		return;
	const auto* bytes = static_cast<const unsigned char*> (block);
	const double width = getViewSize ().right - getViewSize ().left;

	// Works on a local copy of the pointer. A width change builds a new zeroed context that counts
	// as finished, so drawing waits for the next trigger, and it marks the whole view; the copy is
	// stored back at the end.
	std::shared_ptr<PlotContext> sweep = context;
	const uint64_t numPoints = pointCount (width);
	if (numPoints == 0)
		return;
	if (sweep->numPoints () != numPoints)
	{
		sweep = std::make_shared<PlotContext> (numPoints);
		damage.addWholeView ();
	}

	const PlotHeader header = readPlotHeader (bytes);
	const auto sampleRate = static_cast<uint64_t> (header.sampleRate);
	const auto numChannels = static_cast<uint64_t> (header.numChannels);
	const auto numSamples = static_cast<uint64_t> (header.numSamples);
	const uint64_t perPoint = samplesPerPoint (width, sampleRate, numPoints);

	bool wrotePoint = false;
	if (numChannels != 0)
	{
		for (uint64_t i = 0; i < numSamples; ++i)
		{
			const ChannelMean m = channelMean (bytes, numChannels, numSamples, i);
			if (foldSample (*sweep, perPoint, m.env, m.aux, m.in, m.out, m.ovf))
				wrotePoint = true;
		}
	}

	context = sweep;
	if (wrotePoint)
		setDirty (true);
}

} // namespace ozu

// The per-channel envelope and ducking loop, for 32- and 64-bit samples.
//
// Sample is the width of the level, the envelope, the ducked and merged samples: float in the
// 32-bit kernel, double in the 64-bit one. The gain product and the filter sums are always formed
// in double and rounded to Sample, so each instantiation rounds exactly where its width demands.
#pragma once

#include "plotblock.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ozu
{

// Filter memory of one main-input channel.
struct ChannelState
{
	double x1{0.0};
	double x2{0.0};
	double y1{0.0};
	double y2{0.0};
};

// What updateCoefficients derives from the parameters and the sample rate.
struct Coefficients
{
	double attackCoef{1.0};
	double releaseCoef{1.0};
	double linearGain{1.0};
	int32_t filterKind{0};
	double lpfCoefs[6]{}; // b0, b1, b2, a0, a1, a2; unnormalised
};

// Gain, rectification and clip at 1; a NaN side-chain sample gives 1.
template <typename Sample> inline Sample sideChainLevel (Sample a, double gain)
{
	const Sample g = static_cast<Sample> (static_cast<double> (a) * gain);
	const Sample magnitude = std::abs (g);
	return magnitude < Sample (1) ? magnitude : Sample (1);
}

// 10 Hz low-pass with peak capture. Each coefficient is scaled by 1 / a0 before it meets its
// state value; the products are the same for every sample, so they are formed once.
struct LowPassEnvelope
{
	explicit LowPassEnvelope (const Coefficients& c)
	{
		const double r = 1.0 / c.lpfCoefs[3];
		rb0 = r * c.lpfCoefs[0];
		rb1 = r * c.lpfCoefs[1];
		rb2 = r * c.lpfCoefs[2];
		ra1 = r * c.lpfCoefs[4];
		ra2 = r * c.lpfCoefs[5];
	}

	template <typename Sample> Sample operator() (ChannelState& s, Sample x) const
	{
		double t = rb1 * s.x1 + rb0 * static_cast<double> (x);
		t = t + rb2 * s.x2;
		t = t - ra1 * s.y1;
		t = t - ra2 * s.y2;
		Sample y = static_cast<Sample> (t);
		y = y < Sample (1) ? y : Sample (1); // NaN gives 1
		if (x > y)
		{
			s.y1 = static_cast<double> (x);
			y = x;
		}
		return y;
	}

	double rb0, rb1, rb2, ra1, ra2;
};

// One-pole attack/release follower; a tie takes the release coefficient.
struct FollowerEnvelope
{
	explicit FollowerEnvelope (const Coefficients& c)
	    : attack (c.attackCoef), release (c.releaseCoef)
	{
	}

	template <typename Sample> Sample operator() (ChannelState& s, Sample x) const
	{
		const double level = static_cast<double> (x);
		const double k = level > s.y1 ? attack : release;
		return static_cast<Sample> (s.y1 + (level - s.y1) * k);
	}

	double attack, release;
};

// One sample of one channel: level, envelope, ducking, merge, plot record and state update.
// Both input samples are taken before the caller writes the returned output sample, so an
// output buffer may be its own channel's input buffer.
template <typename Sample, typename Envelope> struct DuckingStep
{
	Sample operator() (ChannelState& s, Sample a, Sample m, uint8_t* record) const
	{
		const Sample x = sideChainLevel (a, gain);
		const Sample y = envelope (s, x);
		const Sample o = bypass ? m : (Sample (1) - y) * m;
		const Sample sum = o + a;
		const Sample magnitude = std::abs (sum);
		const Sample overflow = magnitude > Sample (1) ? magnitude - Sample (1) : Sample (0);

		const PlotRecord fields{static_cast<float> (y), static_cast<float> (a),
		                        static_cast<float> (m), static_cast<float> (o),
		                        static_cast<float> (overflow)};
		std::memcpy (record, &fields, kPlotRecordSize);

		s.x2 = s.x1;
		s.y2 = s.y1;
		s.x1 = static_cast<double> (x);
		s.y1 = static_cast<double> (y);
		return merge ? sum : o;
	}

	const Envelope& envelope;
	double gain;
	bool bypass;
	bool merge;
};

// Where one channel reads and writes in a block.
template <typename Sample> struct ChannelBuffers
{
	const Sample* main;
	const Sample* aux;
	Sample* out; // null: the output bus has no such channel
	uint8_t* records;
};

// One channel of one block, sample after sample: the plain form of the kernel.
template <typename Sample, typename Envelope>
void duckChannel (const DuckingStep<Sample, Envelope>& step, ChannelState& state,
                  const ChannelBuffers<Sample>& io, int64_t numSamples)
{
	ChannelState s = state; // kept in registers: record and output stores cannot alias it
	for (int64_t n = 0; n < numSamples; ++n)
	{
		const Sample output =
		    step (s, io.aux[n], io.main[n], io.records + n * int64_t (kPlotRecordSize));
		if (io.out)
			io.out[n] = output;
	}
	state = s;
}

// Two channels of one block, their samples interleaved: the envelope is a recursion, so one
// channel alone waits on its own previous sample; two independent chains overlap. Every
// channel's arithmetic is that of duckChannel. Only for channels whose outputs overwrite no
// input of the other channel (see canInterleave).
template <typename Sample, typename Envelope>
void duckChannelPair (const DuckingStep<Sample, Envelope>& step, ChannelState& state0,
                      ChannelState& state1, const ChannelBuffers<Sample>& io0,
                      const ChannelBuffers<Sample>& io1, int64_t numSamples)
{
	ChannelState s0 = state0;
	ChannelState s1 = state1;
	for (int64_t n = 0; n < numSamples; ++n)
	{
		const int64_t offset = n * int64_t (kPlotRecordSize);
		const Sample output0 = step (s0, io0.aux[n], io0.main[n], io0.records + offset);
		const Sample output1 = step (s1, io1.aux[n], io1.main[n], io1.records + offset);
		if (io0.out)
			io0.out[n] = output0;
		if (io1.out)
			io1.out[n] = output1;
	}
	state0 = s0;
	state1 = s1;
}

// Channel by channel, the first channel's outputs would be written before the second reads
// its inputs: interleaving gives the same results only when they do not share memory.
template <typename Sample>
bool canInterleave (const ChannelBuffers<Sample>& first, const ChannelBuffers<Sample>& second)
{
	const auto overwrites = [] (const Sample* out, const ChannelBuffers<Sample>& other)
	{ return out && (out == other.main || out == other.aux); };
	return !overwrites (first.out, second) && !overwrites (second.out, first) &&
	       !(first.out && first.out == second.out);
}

} // namespace ozu

// The per-channel envelope and ducking loop, for 32- and 64-bit samples.
//
// Sample is the width of the level, the envelope, the ducked and merged samples: float in the
// 32-bit kernel, double in the 64-bit one. The gain product and the filter sums are always formed
// in double and rounded to Sample, so the two instantiations give exactly the widths the signal
// path is specified to.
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

// One channel of one block: output (when out is not null), plot records from `records` on, and
// the channel's state. Both inputs are read before the output is written, so out may be main.
template <typename Sample, typename Envelope>
void duckChannel (const Envelope& envelope, double gain, bool bypass, bool merge, ChannelState& s,
                  const Sample* main, const Sample* aux, Sample* out, int64_t numSamples,
                  uint8_t* records)
{
	for (int64_t n = 0; n < numSamples; ++n)
	{
		const Sample a = aux[n];
		const Sample m = main[n];
		const Sample x = sideChainLevel (a, gain);
		const Sample y = envelope (s, x);
		const Sample o = bypass ? m : (Sample (1) - y) * m;
		const Sample sum = o + a;
		const Sample magnitude = std::abs (sum);
		const Sample overflow = magnitude > Sample (1) ? magnitude - Sample (1) : Sample (0);

		const PlotRecord record{static_cast<float> (y), static_cast<float> (a),
		                        static_cast<float> (m), static_cast<float> (o),
		                        static_cast<float> (overflow)};
		std::memcpy (records + n * static_cast<int64_t> (kPlotRecordSize), &record,
		             kPlotRecordSize);
		if (out)
			out[n] = merge ? sum : o;

		s.x2 = s.x1;
		s.y2 = s.y1;
		s.x1 = static_cast<double> (x);
		s.y1 = static_cast<double> (y);
	}
}

} // namespace ozu

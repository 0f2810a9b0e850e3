// The envelope and ducking loop written out sample by sample, one function per width, reading
// every setting anew for each sample: the oracle the processor's kernels must match bit for bit.
#pragma once

#include "plotblock.h"
#include "vornkernel.h"

#include <cmath>
#include <vector>

namespace ozu
{
namespace test
{

// Settings read afresh for every sample; every field is passed by value into each step.
struct ReferenceSettings
{
	Coefficients coefficients;
	// When set, the main sample m goes to o unducked, while the envelope and history still
	// advance.
	bool bypass{false};
	// When set, the returned output is o + a; otherwise it is o alone.
	bool merge{false};
};

struct ReferenceResult32
{
	float output;
	PlotRecord record;
};

// Advances the channel history s by one sample. The step scales a by the gain, then folds it to a
// level x in [0, 1]. It turns x into an envelope y, reduces m by the factor (1 - y), and then
// shifts the history.
inline ReferenceResult32 referenceStep32 (const ReferenceSettings& p, ChannelState& s, float a,
                                          float m)
{
	const Coefficients& k = p.coefficients;
	// The product is formed in double and rounded to float once, so the result is only a float.
	const float g = static_cast<float> (static_cast<double> (a) * k.linearGain);
	// A NaN or a magnitude of 1 or more both give x = 1, since the comparison is false for either.
	// For example, a = -0.5 at gain 1 gives x = 0.5.
	const float x = std::fabs (g) < 1.0f ? std::fabs (g) : 1.0f;
	float y;
	// Kind 1 is a biquad whose coefficients are divided through by lpfCoefs[3]. Any other kind
	// uses the one-pole attack/release follower.
	if (k.filterKind == 1)
	{
		const double r = 1.0 / k.lpfCoefs[3];
		// The terms are added in a fixed order, because floating-point sums depend on their order
		// and the result must match the kernel bit for bit.
		double t = (r * k.lpfCoefs[1]) * s.x1 + (r * k.lpfCoefs[0]) * static_cast<double> (x);
		t = t + (r * k.lpfCoefs[2]) * s.x2;
		t = t - (r * k.lpfCoefs[4]) * s.y1;
		t = t - (r * k.lpfCoefs[5]) * s.y2;
		y = static_cast<float> (t);
		// Written as a negated comparison, so a NaN result is also clamped to 1.
		if (!(y < 1.0f))
			y = 1.0f;
		// Peak hold: a rise above the filtered value is followed at once. Overwriting s.y1 here
		// also makes y2 receive x in the shift below, not the older y1.
		if (x > y)
		{
			s.y1 = x;
			y = x;
		}
	}
	else
	{
		// Attack while x is above the last envelope, release otherwise. With the default attack
		// coefficient of 1, for example, y1 = 0 and x = 0.5 give y = 0.5 at once.
		const double coefficient = static_cast<double> (x) > s.y1 ? k.attackCoef : k.releaseCoef;
		y = static_cast<float> (s.y1 + (static_cast<double> (x) - s.y1) * coefficient);
	}
	// For example, y = 1 silences m, and y = 0.25 keeps three quarters of it.
	const float o = p.bypass ? m : (1.0f - y) * m;
	const float sum = o + a;
	// How far the merged sum goes past full scale. For example, sum = -1.25 gives 0.25. The value
	// is recorded whether or not merge is on.
	const float overflow = std::fabs (sum) > 1.0f ? std::fabs (sum) - 1.0f : 0.0f;
	// The history shifts only after both filter paths have read the old values. y2 must take y1
	// before y1 is replaced.
	s.x2 = s.x1;
	s.y2 = s.y1;
	s.x1 = x;
	s.y1 = y;
	// The plot record always carries o, not the merged output.
	return {p.merge ? sum : o, {y, a, m, o, overflow}};
}

struct ReferenceResult64
{
	double output;
	PlotRecord record;
};

// The same step in double throughout. The envelope clamp also turns NaN into 1. Only the plot
// record is narrowed to float.
inline ReferenceResult64 referenceStep64 (const ReferenceSettings& p, ChannelState& s, double a,
                                          double m)
{
	const Coefficients& k = p.coefficients;
	const double g = a * k.linearGain;
	const double x = std::fabs (g) < 1.0 ? std::fabs (g) : 1.0;
	double y;
	if (k.filterKind == 1)
	{
		const double r = 1.0 / k.lpfCoefs[3];
		double t = (r * k.lpfCoefs[1]) * s.x1 + (r * k.lpfCoefs[0]) * x;
		t = t + (r * k.lpfCoefs[2]) * s.x2;
		t = t - (r * k.lpfCoefs[4]) * s.y1;
		t = t - (r * k.lpfCoefs[5]) * s.y2;
		y = t < 1.0 ? t : 1.0;
		if (x > y)
		{
			s.y1 = x;
			y = x;
		}
	}
	else
	{
		const double coefficient = x > s.y1 ? k.attackCoef : k.releaseCoef;
		y = s.y1 + (x - s.y1) * coefficient;
	}
	const double o = p.bypass ? m : (1.0 - y) * m;
	const double sum = o + a;
	const double overflow = std::fabs (sum) > 1.0 ? std::fabs (sum) - 1.0 : 0.0;
	s.x2 = s.x1;
	s.y2 = s.y1;
	s.x1 = x;
	s.y1 = y;
	return {p.merge ? sum : o,
	        {static_cast<float> (y), static_cast<float> (a), static_cast<float> (m),
	         static_cast<float> (o), static_cast<float> (overflow)}};
}

// These overloads choose the width by the sample type, so code templated on float or double can
// call a single name.
inline auto referenceStep (const ReferenceSettings& p, ChannelState& s, float a, float m)
{
	return referenceStep32 (p, s, a, m);
}
inline auto referenceStep (const ReferenceSettings& p, ChannelState& s, double a, double m)
{
	return referenceStep64 (p, s, a, m);
}

} // namespace test
} // namespace ozu

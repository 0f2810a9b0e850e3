// A synthetic kick-ducked pad laid out as the processor's plot blocks: a stereo chord pad as the
// main input, a decaying 55 Hz kick every half second as the side-chain, a one-pole envelope
// follower on the side-chain and the pad ducked by (1 − envelope).
#pragma once

#include "plotblockbuilder.h"

#include <cmath>
#include <cstdint>

namespace ozu::test
{

class DuckingSignal
{
public:
	static constexpr uint64_t kSampleRate = 44100;
	static constexpr int64_t kChannels = 2;

	// The next block of the signal.
	PlotBlockBuilder nextBlock (int64_t numSamples)
	{
		PlotBlockBuilder block (kSampleRate, kChannels, numSamples);
		for (int64_t n = 0; n < numSamples; ++n, ++position)
		{
			const double t = static_cast<double> (position) / kSampleRate;
			const double aux = kick (t);
			const double rectified = std::fabs (aux) > 1.0 ? 1.0 : std::fabs (aux);
			const double coefficient = rectified > envelope ? kAttack : kRelease;
			envelope += coefficient * (rectified - envelope);
			for (int64_t c = 0; c < kChannels; ++c)
			{
				const double input = pad (t, c);
				const double output = input * (1.0 - envelope);
				const double sum = std::fabs (output + aux);
				block.set (c, n,
				           {static_cast<float> (envelope), static_cast<float> (aux),
				            static_cast<float> (input), static_cast<float> (output),
				            static_cast<float> (sum > 1.0 ? sum - 1.0 : 0.0)});
			}
		}
		return block;
	}

private:
	static constexpr double kPi = 3.14159265358979323846;
	static constexpr double kAttack = 0.05;    // about half a millisecond
	static constexpr double kRelease = 0.0003; // about 75 ms

	// A minor chord, each channel a little detuned.
	static double pad (double t, int64_t channel)
	{
		const double detune = channel == 0 ? 1.0 : 1.003;
		return 0.25 *
		       (std::sin (2 * kPi * 220.0 * detune * t) + std::sin (2 * kPi * 261.63 * detune * t) +
		        std::sin (2 * kPi * 329.63 * detune * t));
	}

	// Starts 0.1 s in, then every 0.5 s, each hit opening on a click at full swing; loud enough
	// to overflow when merged.
	static double kick (double t)
	{
		if (t < 0.1)
			return 0.0;
		const double since = std::fmod (t - 0.1, 0.5);
		return 1.2 * std::exp (-since * 18.0) * std::cos (2 * kPi * 55.0 * since);
	}

	int64_t position{0};
	double envelope{0.0};
};

} // namespace ozu::test

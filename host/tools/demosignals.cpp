/*
 * Synthesises two stereo test signals from closed-form formulas, so every run gives identical
 * samples. The pad sums detuned harmonics per channel, fades its ends and is scaled to a fixed
 * peak. The kick repeats one decaying, pitch-swept burst at each beat.
 */
#include "demosignals.h"

#include <algorithm>
#include <cmath>

namespace ozu::demo
{

namespace
{

constexpr double kTwoPi = 6.283185307179586;

size_t frameCount (double sampleRate, double seconds)
{
	// Rounded, not truncated: 48000 Hz for 10 s gives 480000 frames.
	return static_cast<size_t> (std::lround (sampleRate * seconds));
}

void scaleToPeak (cli::AudioData& data, double peak)
{
	double maxAbs = 0.0;
	for (const auto& channel : data.channels)
		for (double s : channel)
			maxAbs = std::max (maxAbs, std::abs (s));
	// Silence is left as it is instead of dividing by zero.
	if (maxAbs == 0.0)
		return;
	for (auto& channel : data.channels)
		for (double& s : channel)
			s *= peak / maxAbs;
}

} // namespace

cli::AudioData sustainedPad (double sampleRate, double seconds)
{
	const double chord[] = {110.0, 130.8127826502993, 164.8137784564349, 220.0};
	const double detune[] = {0.998, 1.002}; // left a little flat, right a little sharp
	const double fade = 0.2;
	const size_t frames = frameCount (sampleRate, seconds);

	cli::AudioData pad;
	pad.sampleRate = sampleRate;
	pad.channels.assign (2, std::vector<double> (frames, 0.0));
	for (size_t c = 0; c < 2; ++c)
	{
		for (size_t n = 0; n < frames; ++n)
		{
			const double t = static_cast<double> (n) / sampleRate;
			double s = 0.0;
			for (double f : chord)
				for (int h = 1; h <= 6; ++h)
					s += std::sin (kTwoPi * f * detune[c] * h * t + 0.7 * h) / h;
			const double swell = 1.0 + 0.1 * std::sin (kTwoPi * 0.25 * t);
			// A 0.2 s linear fade at each end; max with 0 guards the last sample past `seconds`.
			const double edge = std::min ({1.0, t / fade, (seconds - t) / fade});
			pad.channels[c][n] = s * swell * std::max (edge, 0.0);
		}
	}
	scaleToPeak (pad, 0.5);
	return pad;
}

cli::AudioData fourOnTheFloorKick (double sampleRate, double seconds, double beatsPerMinute)
{
	const double beat = 60.0 / beatsPerMinute;
	const double sweep = 0.03;
	const double decay = 0.15;
	const size_t frames = frameCount (sampleRate, seconds);

	std::vector<double> kick (frames, 0.0);
	for (size_t n = 0; n < frames; ++n)
	{
		// Time since the last beat: at 120 BPM a beat lasts 0.5 s, so the burst restarts every
		// 24000 frames at 48 kHz.
		const double t = std::fmod (static_cast<double> (n) / sampleRate, beat);
		// Frequency 50 + 100 e^(-t/sweep) Hz, integrated to a phase.
		const double phase = kTwoPi * (50.0 * t + 100.0 * sweep * (1.0 - std::exp (-t / sweep)));
		// Starts at 150 Hz when t is 0 and tends to 50 Hz; amplitude 0.9 decays by e every 150 ms.
		kick[n] = 0.9 * std::exp (-t / decay) * std::sin (phase);
	}

	cli::AudioData data;
	data.sampleRate = sampleRate;
	data.channels.assign (2, kick);
	return data;
}

} // namespace ozu::demo

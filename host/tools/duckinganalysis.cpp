/*
 * Compares an effect's output with its input under each side-chain hit. All three signals are cut
 * into 10 ms windows of mean power. Hits are found in the side-chain's powers with a threshold and
 * re-arm rule. Then each window from one hit to the next gives an output/input ratio in dB.
 */
#include "duckinganalysis.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ozu::demo
{

namespace
{

// Mean square over all channels of each window; a short last window is dropped.
std::vector<double> windowPowers (const cli::AudioData& data, size_t window)
{
	const size_t frames = static_cast<size_t> (data.frameCount ());
	std::vector<double> powers;
	for (size_t start = 0; start + window <= frames; start += window)
	{
		double sum = 0.0;
		for (const auto& channel : data.channels)
			for (size_t n = start; n < start + window; ++n)
				sum += channel[n] * channel[n];
		powers.push_back (sum / static_cast<double> (window * data.channels.size ()));
	}
	return powers;
}

std::vector<size_t> hitWindows (const std::vector<double>& powers)
{
	const double peak = powers.empty () ? 0.0 : *std::max_element (powers.begin (), powers.end ());
	std::vector<size_t> hits;
	// Hysteresis: after a hit, the level must fall below 1% of peak power before another hit can
	// count, so one kick is never counted twice.
	bool armed = true;
	for (size_t i = 0; i < powers.size () && peak > 0.0; ++i)
	{
		// Compared as powers: half and a tenth of the peak level.
		if (armed && powers[i] > 0.25 * peak)
		{
			hits.push_back (i);
			armed = false;
		}
		else if (powers[i] < 0.01 * peak)
			armed = true;
	}
	return hits;
}

double levelDb (double outPower, double inPower)
{
	constexpr double kFloorDb = -120.0;
	if (inPower <= 0.0)
		return 0.0;
	if (outPower <= 0.0)
		return kFloorDb;
	// Example: output power one hundredth of input gives -20 dB.
	return std::max (kFloorDb, 10.0 * std::log10 (outPower / inPower));
}

} // namespace

std::vector<DuckedHit> measureDucking (const cli::AudioData& in, const cli::AudioData& sidechain,
                                       const cli::AudioData& out)
{
	if (in.channelCount () != out.channelCount () || in.frameCount () != out.frameCount ())
		throw std::runtime_error ("input and output differ in channels or length");
	// 480 frames at 48 kHz.
	const size_t window = static_cast<size_t> (std::lround (in.sampleRate * 0.01));
	if (window == 0)
		throw std::runtime_error ("sample rate too low to measure");

	const auto inPowers = windowPowers (in, window);
	const auto outPowers = windowPowers (out, window);
	const auto hits = hitWindows (windowPowers (sidechain, window));

	std::vector<DuckedHit> result;
	for (size_t h = 0; h < hits.size (); ++h)
	{
		// The last hit runs to the end of the input.
		const size_t end = h + 1 < hits.size () ? hits[h + 1] : inPowers.size ();
		DuckedHit hit{static_cast<double> (hits[h] * window) / in.sampleRate, 0.0, 0.0};
		double sum = 0.0;
		size_t count = 0;
		// A hit past the input's end, when the side-chain is longer, gets count 0 and both values
		// stay 0.
		for (size_t i = hits[h]; i < end && i < inPowers.size (); ++i)
		{
			const double db = levelDb (outPowers[i], inPowers[i]);
			// Starts from 0, so a hit that only got louder still reports 0 as its deepest value.
			hit.deepestDb = std::min (hit.deepestDb, db);
			sum += db;
			++count;
		}
		hit.averageDb = count ? sum / static_cast<double> (count) : 0.0;
		result.push_back (hit);
	}
	return result;
}

} // namespace ozu::demo

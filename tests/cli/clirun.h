// Runs vorn-host in a scratch folder and collects its exit code and output.
#pragma once

#include "audiofile.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace clitest
{

using ozu::test::readText;
using ozu::test::RunResult;

// The environment for runs that open an editor: the module's pango and fontconfig caches outlive
// its unloading, and a sanitizer build's leak report of them would only hide the exit code.
const std::string kNoLeakReport = "ASAN_OPTIONS=detect_leaks=0 ";

// A scratch folder in which vorn-host runs.
class ScratchFolder : public ozu::test::ScratchFolder
{
public:
	RunResult run (const std::vector<std::string>& args, const std::string& environment = "") const
	{
		return ozu::test::ScratchFolder::run (VORN_HOST_PATH, args, environment);
	}
};

inline ozu::cli::AudioData makeAudio (int channels, size_t frames, double rate,
                                      double (*f) (int, size_t))
{
	ozu::cli::AudioData d;
	d.sampleRate = rate;
	d.channels.assign (static_cast<size_t> (channels), std::vector<double> (frames));
	for (int c = 0; c < channels; ++c)
		for (size_t n = 0; n < frames; ++n)
			d.channels[static_cast<size_t> (c)][n] = f (c, n);
	return d;
}

inline double rms (const ozu::cli::AudioData& d, size_t from, size_t to)
{
	double sum = 0.0;
	for (const auto& channel : d.channels)
		for (size_t n = from; n < to; ++n)
			sum += channel[n] * channel[n];
	return std::sqrt (sum / static_cast<double> (d.channels.size () * (to - from)));
}

} // namespace clitest

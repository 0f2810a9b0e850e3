// Runs vorn-host in a scratch folder and collects its exit code and output.
#pragma once

#include "audiofile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace clitest
{

struct RunResult
{
	int exitCode;
	std::string out;
	std::string err;
};

inline std::string readText (const std::string& path)
{
	std::ifstream file (path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf ();
	return text.str ();
}

// A folder of its own per test, removed afterwards.
class ScratchFolder
{
public:
	ScratchFolder ()
	{
		char pattern[] = "/tmp/vorn-cli-XXXXXX";
		const char* made = mkdtemp (pattern);
		EXPECT_NE (made, nullptr);
		folder = made ? made : "/tmp";
	}
	~ScratchFolder () { std::system (("rm -rf '" + folder + "'").c_str ()); }

	std::string path (const std::string& name) const { return folder + "/" + name; }

	// Arguments are quoted for the shell; none of ours contains a quote. `environment` goes
	// before the command as it is ("env -u DISPLAY ", say).
	RunResult run (const std::vector<std::string>& args, const std::string& environment = "") const
	{
		std::string command = environment + "'" + VORN_HOST_PATH + "'";
		for (const auto& a : args)
			command += " '" + a + "'";
		command += " >'" + path ("stdout.txt") + "' 2>'" + path ("stderr.txt") + "'";
		const int status = std::system (command.c_str ());
		RunResult r;
		r.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
		r.out = readText (path ("stdout.txt"));
		r.err = readText (path ("stderr.txt"));
		return r;
	}

	// Names in the folder that start with `prefix`: a file and whatever was written beside it.
	std::vector<std::string> namesStartingWith (const std::string& prefix) const
	{
		std::vector<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator (folder))
			if (entry.path ().filename ().string ().rfind (prefix, 0) == 0)
				names.push_back (entry.path ().filename ().string ());
		return names;
	}

private:
	std::string folder;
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

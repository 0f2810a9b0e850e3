// Reading and writing audio files (WAV and whatever else libsndfile knows) as planar samples.
#pragma once

#include <string>
#include <vector>

namespace ozu::cli
{

struct AudioData
{
	double sampleRate{0.0};
	std::vector<std::vector<double>> channels; // channels[c][n]

	int channelCount () const { return static_cast<int> (channels.size ()); }
	long long frameCount () const
	{
		return channels.empty () ? 0 : static_cast<long long> (channels.front ().size ());
	}
};

enum class SampleFormat
{
	float32,
	float64,
	pcm16,
};

// Throws std::runtime_error with a message that names the file.
AudioData readAudioFile (const std::string& path);
void writeAudioFile (const std::string& path, const AudioData& data, SampleFormat format);

} // namespace ozu::cli

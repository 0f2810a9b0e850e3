// Reading and writing audio files (WAV and whatever else libsndfile knows): block by block into
// and out of planar buffers, or whole files as planar samples.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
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

struct SndfileCloser
{
	void operator() (SNDFILE* file) const { sf_close (file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// An audio file read from start to end. Float files keep their values, integer files scale to
// [-1, 1).
class AudioFileReader
{
public:
	// Throws std::runtime_error naming the file when it cannot be read, has no audio channels or
	// holds less audio than its header announces.
	explicit AudioFileReader (const std::string& path);

	double sampleRate () const { return rate; }
	int channelCount () const { return channels; }
	int64_t frameCount () const { return frames; }

	// Reads the next `count` frames or as many as are left, one buffer per channel (a null one is
	// skipped), and answers how many that was: 0 at the end. Throws when the file ends early.
	template <typename Sample> int read (Sample* const* planar, int count);

private:
	std::string name;
	SndfileHandle file;
	double rate{0.0};
	int channels{0};
	int64_t frames{0};
	int64_t position{0};
	std::vector<float> interleaved32;
	std::vector<double> interleaved64;
};

// An audio file written block by block under a temporary name in the target's folder, and renamed
// to the target only by commit (): the target is complete or not there at all. When `path` is a
// symbolic link the target is the file at the end of its chain, and the link stays.
class AudioFileWriter
{
public:
	// Throws std::runtime_error naming the file when it cannot be made (also when `path` is a
	// link into a folder that does not exist).
	AudioFileWriter (const std::string& path, double sampleRate, int channelCount,
	                 SampleFormat format);
	// Without commit () the temporary file is removed.
	~AudioFileWriter ();
	AudioFileWriter (const AudioFileWriter&) = delete;
	AudioFileWriter& operator= (const AudioFileWriter&) = delete;

	// Appends `count` frames, one buffer per channel. Float files are written as they are;
	// integer files clip at full scale. Throws when the file cannot take them.
	template <typename Sample> void write (const Sample* const* planar, int count);

	// Finishes the file and gives it its name. Throws when that fails.
	void commit ();

private:
	void discard ();
	void forgetTemporary ();
	// The output as messages name it: the path given, and the target when that differs.
	std::string described () const;

	std::string name;
	std::string target; // what commit replaces
	std::string temporaryName;
	int signalSlot{-1}; // where InterruptCleanup finds the temporary file; -1: nowhere
	SndfileHandle file;
	int channels{0};
	std::vector<float> interleaved32;
	std::vector<double> interleaved64;
};

// While it lives, SIGINT, SIGTERM and SIGHUP remove the temporary file of every AudioFileWriter
// not yet committed, then end the process as they would have. A signal the process ignores stays
// ignored. One at a time; for a command's run.
class InterruptCleanup
{
public:
	InterruptCleanup ();
	~InterruptCleanup (); // the actions from before
	InterruptCleanup (const InterruptCleanup&) = delete;
	InterruptCleanup& operator= (const InterruptCleanup&) = delete;

private:
	struct Installed;
	std::unique_ptr<Installed> installed;
};

// Throws std::runtime_error with a message that names the file.
AudioData readAudioFile (const std::string& path);
void writeAudioFile (const std::string& path, const AudioData& data, SampleFormat format);

} // namespace ozu::cli

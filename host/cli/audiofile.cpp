#include "audiofile.h"

#include <sndfile.h>

#include <memory>
#include <stdexcept>

namespace ozu::cli
{

namespace
{

struct SndfileCloser
{
	void operator() (SNDFILE* file) const { sf_close (file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

int sndfileSubtype (SampleFormat format)
{
	switch (format)
	{
	case SampleFormat::float32:
		return SF_FORMAT_FLOAT;
	case SampleFormat::float64:
		return SF_FORMAT_DOUBLE;
	case SampleFormat::pcm16:
		return SF_FORMAT_PCM_16;
	}
	return SF_FORMAT_FLOAT;
}

} // namespace

AudioData readAudioFile (const std::string& path)
{
	SF_INFO info{};
	SndfileHandle file (sf_open (path.c_str (), SFM_READ, &info));
	if (!file)
		throw std::runtime_error ("cannot read '" + path + "': " + sf_strerror (nullptr));
	if (info.channels < 1 || info.samplerate < 1)
		throw std::runtime_error ("'" + path + "' has no audio channels");

	std::vector<double> interleaved (static_cast<size_t> (info.frames) *
	                                 static_cast<size_t> (info.channels));
	// No normalisation: float files keep their values, integer files scale to [-1, 1).
	sf_command (file.get (), SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
	const sf_count_t got = sf_readf_double (file.get (), interleaved.data (), info.frames);
	if (got != info.frames)
		throw std::runtime_error ("'" + path + "' ended early: " + sf_strerror (file.get ()));

	AudioData data;
	data.sampleRate = info.samplerate;
	data.channels.assign (static_cast<size_t> (info.channels),
	                      std::vector<double> (static_cast<size_t> (info.frames)));
	for (size_t n = 0; n < static_cast<size_t> (info.frames); ++n)
		for (size_t c = 0; c < data.channels.size (); ++c)
			data.channels[c][n] = interleaved[n * data.channels.size () + c];
	return data;
}

void writeAudioFile (const std::string& path, const AudioData& data, SampleFormat format)
{
	SF_INFO info{};
	info.samplerate = static_cast<int> (data.sampleRate);
	info.channels = data.channelCount ();
	info.format = SF_FORMAT_WAV | sndfileSubtype (format);
	if (!sf_format_check (&info))
		throw std::runtime_error ("cannot write '" + path + "': unsupported format");
	SndfileHandle file (sf_open (path.c_str (), SFM_WRITE, &info));
	if (!file)
		throw std::runtime_error ("cannot write '" + path + "': " + sf_strerror (nullptr));

	const size_t frames = static_cast<size_t> (data.frameCount ());
	const size_t channels = data.channels.size ();
	std::vector<double> interleaved (frames * channels);
	for (size_t n = 0; n < frames; ++n)
		for (size_t c = 0; c < channels; ++c)
			interleaved[n * channels + c] = data.channels[c][n];
	// Float files are written as they are; integer files clip at full scale.
	sf_command (file.get (), SFC_SET_CLIPPING, nullptr, SF_TRUE);
	if (sf_writef_double (file.get (), interleaved.data (), static_cast<sf_count_t> (frames)) !=
	    static_cast<sf_count_t> (frames))
		throw std::runtime_error ("cannot write '" + path + "': " + sf_strerror (file.get ()));
}

} // namespace ozu::cli

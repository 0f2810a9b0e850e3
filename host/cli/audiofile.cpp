#include "audiofile.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <stdexcept>
#include <type_traits>

namespace ozu::cli
{

namespace
{

// Frames moved per libsndfile call by the whole-file helpers.
constexpr int kChunkFrames = 4096;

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

// Bytes per sample of the fixed-width encodings; 0 for the others.
int bytesPerSample (int format)
{
	switch (format & SF_FORMAT_SUBMASK)
	{
	case SF_FORMAT_PCM_S8:
	case SF_FORMAT_PCM_U8:
	case SF_FORMAT_ULAW:
	case SF_FORMAT_ALAW:
		return 1;
	case SF_FORMAT_PCM_16:
		return 2;
	case SF_FORMAT_PCM_24:
		return 3;
	case SF_FORMAT_PCM_32:
	case SF_FORMAT_FLOAT:
		return 4;
	case SF_FORMAT_DOUBLE:
		return 8;
	}
	return 0;
}

// The frames a WAV file's data chunk announces; -1 when unknown. libsndfile reads a file that was
// cut short as a shorter file, but its data chunk still says how long it was.
int64_t announcedFrames (SNDFILE* file, const SF_INFO& info)
{
	const int width = bytesPerSample (info.format);
	SF_CHUNK_INFO wanted{};
	std::strcpy (wanted.id, "data");
	wanted.id_size = 4;
	SF_CHUNK_ITERATOR* chunk = width > 0 ? sf_get_chunk_iterator (file, &wanted) : nullptr;
	SF_CHUNK_INFO data{};
	if (!chunk || sf_get_chunk_size (chunk, &data) != SF_ERR_NO_ERROR)
		return -1;
	// Streaming writers leave the length open as 0 or all ones.
	if (data.datalen == 0 || data.datalen == 0xffffffffu)
		return -1;
	return static_cast<int64_t> (data.datalen) / (width * info.channels);
}

sf_count_t readFrames (SNDFILE* file, float* interleaved, sf_count_t frames)
{
	return sf_readf_float (file, interleaved, frames);
}
sf_count_t readFrames (SNDFILE* file, double* interleaved, sf_count_t frames)
{
	return sf_readf_double (file, interleaved, frames);
}
sf_count_t writeFrames (SNDFILE* file, const float* interleaved, sf_count_t frames)
{
	return sf_writef_float (file, interleaved, frames);
}
sf_count_t writeFrames (SNDFILE* file, const double* interleaved, sf_count_t frames)
{
	return sf_writef_double (file, interleaved, frames);
}

template <typename Sample>
Sample* scratch (std::vector<float>& buffer32, std::vector<double>& buffer64, size_t size)
{
	auto& buffer = [&]() -> auto&
	{
		if constexpr (std::is_same_v<Sample, float>)
			return buffer32;
		else
			return buffer64;
	}
	();
	if (buffer.size () < size)
		buffer.resize (size);
	return buffer.data ();
}

// Links followed at most, as the kernel does.
constexpr int kMaxLinkHops = 40;

// The file that writing `path` replaces: `path` itself or, when it is a symbolic link, the end
// of its chain, which need not exist.
std::string finalTarget (const std::string& path)
{
	namespace fs = std::filesystem;
	fs::path current = path;
	for (int hop = 0; hop < kMaxLinkHops; ++hop)
	{
		std::error_code error;
		if (!fs::is_symlink (fs::symlink_status (current, error)))
			return current.string ();
		const fs::path next = fs::read_symlink (current, error);
		if (error)
			throw std::runtime_error ("cannot write '" + path + "': " + error.message ());
		current = current.parent_path () / next; // an absolute `next` stays as it is
	}
	throw std::runtime_error ("cannot write '" + path + "': " + std::strerror (ELOOP));
}

// The temporary files of the writers in progress, where a signal handler can read them: fixed
// slots of lock-free atomics and plain characters, absolute paths (a module may change the
// working folder).
enum SlotState : int
{
	kFree,
	kNaming,
	kArmed,
};
struct TemporarySlot
{
	std::atomic<int> state{kFree};
	char path[PATH_MAX];
};
static_assert (std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");
constexpr int kTemporarySlots = 8;
TemporarySlot temporarySlots[kTemporarySlots];

// Answers the slot that now names `path`, or -1 when there is none free (or the name is too
// long to be opened anyway).
int armTemporary (const std::string& path)
{
	std::error_code error;
	const std::string absolute = std::filesystem::absolute (path, error).string ();
	if (error || absolute.size () >= PATH_MAX)
		return -1;
	for (int i = 0; i < kTemporarySlots; ++i)
	{
		TemporarySlot& slot = temporarySlots[i];
		int expected = kFree;
		if (!slot.state.compare_exchange_strong (expected, kNaming))
			continue;
		std::memcpy (slot.path, absolute.c_str (), absolute.size () + 1);
		slot.state.store (kArmed);
		return i;
	}
	return -1;
}

void disarmTemporary (int slot)
{
	if (slot >= 0)
		temporarySlots[slot].state.store (kFree);
}

// Only async-signal-safe calls: unlink, signal, raise. The signal is blocked while the handler
// runs, so the raised one ends the process, with the default action, once it returns.
void removeTemporariesAndEnd (int signalNumber)
{
	for (TemporarySlot& slot : temporarySlots)
		if (slot.state.load () == kArmed)
			unlink (slot.path);
	signal (signalNumber, SIG_DFL);
	raise (signalNumber);
}

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};

struct TemporaryFile
{
	std::string name;
	int signalSlot;
};

// A new, empty file beside `path`, named for the signal handler before it exists. The process
// ID in the name means that a name found taken is no other running writer's, so the handler
// never removes another's file. Not mkstemp: its mode 0600 would stay with the renamed file,
// where a new file gets 0666 less the umask.
TemporaryFile makeTemporaryBeside (const std::string& path, const std::string& described)
{
	std::random_device random;
	const std::string stem = path + ".partial-" + std::to_string (getpid ()) + "-";
	int error = 0;
	for (int attempt = 0; attempt < 100; ++attempt)
	{
		const std::string name = stem + std::to_string (random ());
		const int slot = armTemporary (name);
		const int fd = open (name.c_str (), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		error = errno;
		if (fd >= 0)
		{
			close (fd);
			return {name, slot};
		}
		disarmTemporary (slot);
		if (error != EEXIST)
			break;
	}
	throw std::runtime_error ("cannot write " + described + ": " + std::strerror (error));
}

} // namespace

//------------------------------------------------------------------------
AudioFileReader::AudioFileReader (const std::string& path) : name (path)
{
	SF_INFO info{};
	file.reset (sf_open (path.c_str (), SFM_READ, &info));
	if (!file)
		throw std::runtime_error ("cannot read '" + path + "': " + sf_strerror (nullptr));
	if (info.channels < 1 || info.samplerate < 1)
		throw std::runtime_error ("'" + path + "' has no audio channels");
	if (info.frames < 0 || info.frames == SF_COUNT_MAX)
		throw std::runtime_error ("cannot read '" + path + "': its length is unknown");
	rate = info.samplerate;
	channels = info.channels;
	frames = info.frames;
	const int64_t announced = announcedFrames (file.get (), info);
	if (announced > frames)
		throw std::runtime_error ("'" + path + "' is truncated: it holds " +
		                          std::to_string (frames) + " of the " +
		                          std::to_string (announced) + " frames its header announces");
	// Integer files scale to [-1, 1); float files keep their values.
	sf_command (file.get (), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
	sf_command (file.get (), SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
}

template <typename Sample> int AudioFileReader::read (Sample* const* planar, int count)
{
	count = static_cast<int> (std::min<int64_t> (count, frames - position));
	if (count <= 0)
		return 0;
	// A mono file needs no de-interleaving: it goes straight into its channel.
	Sample* target = channels == 1 && planar[0]
	                     ? planar[0]
	                     : scratch<Sample> (interleaved32, interleaved64,
	                                        static_cast<size_t> (count) * channels);
	const sf_count_t got = readFrames (file.get (), target, count);
	if (got != count)
	{
		const int error = sf_error (file.get ());
		throw std::runtime_error ("'" + name + "' ended early, after " +
		                          std::to_string (position + std::max<sf_count_t> (got, 0)) +
		                          " of " + std::to_string (frames) + " frames" +
		                          (error ? std::string (": ") + sf_error_number (error) : ""));
	}
	position += count;
	if (target == planar[0])
		return count;
	for (int c = 0; c < channels; ++c)
	{
		Sample* out = planar[c];
		if (!out)
			continue;
		const Sample* in = target + c;
		for (int n = 0; n < count; ++n, in += channels)
			out[n] = *in;
	}
	return count;
}

template int AudioFileReader::read<float> (float* const*, int);
template int AudioFileReader::read<double> (double* const*, int);

//------------------------------------------------------------------------
AudioFileWriter::AudioFileWriter (const std::string& path, double sampleRate, int channelCount,
                                  SampleFormat format)
    : name (path), channels (channelCount)
{
	SF_INFO info{};
	info.samplerate = static_cast<int> (sampleRate);
	info.channels = channelCount;
	info.format = SF_FORMAT_WAV | sndfileSubtype (format);
	if (!sf_format_check (&info))
		throw std::runtime_error ("cannot write '" + path + "': unsupported format");
	target = finalTarget (path);
	// Beside the target, so that the rename stays on its file system.
	TemporaryFile temporary = makeTemporaryBeside (target, described ());
	temporaryName = temporary.name;
	signalSlot = temporary.signalSlot;
	file.reset (sf_open (temporaryName.c_str (), SFM_WRITE, &info));
	if (!file)
	{
		const std::string why = sf_strerror (nullptr);
		discard ();
		throw std::runtime_error ("cannot write " + described () + ": " + why);
	}
	sf_command (file.get (), SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

AudioFileWriter::~AudioFileWriter ()
{
	discard ();
}

void AudioFileWriter::discard ()
{
	file.reset ();
	if (!temporaryName.empty ())
		std::remove (temporaryName.c_str ());
	forgetTemporary ();
}

void AudioFileWriter::forgetTemporary ()
{
	disarmTemporary (signalSlot);
	signalSlot = -1;
	temporaryName.clear ();
}

std::string AudioFileWriter::described () const
{
	const std::string quoted = "'" + name + "'";
	return target == name ? quoted : quoted + " (a link to '" + target + "')";
}

template <typename Sample> void AudioFileWriter::write (const Sample* const* planar, int count)
{
	if (count <= 0)
		return;
	if (!file)
		throw std::runtime_error ("cannot write '" + name + "': the file is finished");
	Sample* interleaved =
	    scratch<Sample> (interleaved32, interleaved64, static_cast<size_t> (count) * channels);
	for (int c = 0; c < channels; ++c)
	{
		const Sample* in = planar[c];
		Sample* out = interleaved + c;
		for (int n = 0; n < count; ++n, out += channels)
			*out = in ? in[n] : Sample (0);
	}
	if (writeFrames (file.get (), interleaved, count) != count)
		throw std::runtime_error ("cannot write '" + name + "': " + sf_strerror (file.get ()));
}

template void AudioFileWriter::write<float> (const float* const*, int);
template void AudioFileWriter::write<double> (const double* const*, int);

void AudioFileWriter::commit ()
{
	if (!file)
		throw std::runtime_error ("cannot write '" + name + "': the file is finished");
	const int closed = sf_close (file.release ());
	if (closed != SF_ERR_NO_ERROR)
		throw std::runtime_error ("cannot write '" + name + "': " + sf_error_number (closed));
	if (std::rename (temporaryName.c_str (), target.c_str ()) != 0)
		throw std::runtime_error ("cannot write " + described () + ": " + std::strerror (errno));
	forgetTemporary ();
}

//------------------------------------------------------------------------
struct InterruptCleanup::Installed
{
	struct sigaction previous[std::size (kInterruptions)];
	bool replaced[std::size (kInterruptions)]{};
};

InterruptCleanup::InterruptCleanup () : installed (std::make_unique<Installed> ())
{
	struct sigaction action = {};
	action.sa_handler = removeTemporariesAndEnd;
	sigemptyset (&action.sa_mask);
	for (int signalNumber : kInterruptions)
		sigaddset (&action.sa_mask, signalNumber); // one cleanup at a time
	for (size_t i = 0; i < std::size (kInterruptions); ++i)
	{
		struct sigaction& previous = installed->previous[i];
		if (sigaction (kInterruptions[i], nullptr, &previous) != 0 ||
		    previous.sa_handler == SIG_IGN) // nohup, or a shell's background job
			continue;
		installed->replaced[i] = sigaction (kInterruptions[i], &action, nullptr) == 0;
	}
}

InterruptCleanup::~InterruptCleanup ()
{
	for (size_t i = 0; i < std::size (kInterruptions); ++i)
		if (installed->replaced[i])
			sigaction (kInterruptions[i], &installed->previous[i], nullptr);
}

//------------------------------------------------------------------------
AudioData readAudioFile (const std::string& path)
{
	AudioFileReader reader (path);
	AudioData data;
	data.sampleRate = reader.sampleRate ();
	data.channels.assign (static_cast<size_t> (reader.channelCount ()),
	                      std::vector<double> (static_cast<size_t> (reader.frameCount ())));
	std::vector<double*> planar (data.channels.size ());
	for (size_t done = 0;;)
	{
		for (size_t c = 0; c < planar.size (); ++c)
			planar[c] = data.channels[c].data () + done;
		const int got = reader.read (planar.data (), kChunkFrames);
		if (got == 0)
			return data;
		done += static_cast<size_t> (got);
	}
}

void writeAudioFile (const std::string& path, const AudioData& data, SampleFormat format)
{
	AudioFileWriter writer (path, data.sampleRate, data.channelCount (), format);
	std::vector<const double*> planar (data.channels.size ());
	const auto frames = static_cast<size_t> (data.frameCount ());
	for (size_t done = 0; done < frames; done += kChunkFrames)
	{
		for (size_t c = 0; c < planar.size (); ++c)
			planar[c] = data.channels[c].data () + done;
		writer.write (planar.data (),
		              static_cast<int> (std::min<size_t> (kChunkFrames, frames - done)));
	}
	writer.commit ();
}

} // namespace ozu::cli

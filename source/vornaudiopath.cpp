// The processor's audio path, VornProcessor::process: parameter step, the silent, pass-through and
// processing paths, and the plot block that the processing path builds and queues.
#include "vornprocessor.h"

#include "integerconversion.h"
#include "vornfloatmode.h"
#include "vornids.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ozu
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Plot messages queued at most: about one second of blocks at the current rate and block size,
// which outlasts any pause of the UI thread's 10 ms drain that a scope could still show. Kept
// within bounds, as a host may claim any rate and block size: the queue holds at most a second
// of 384 kHz audio, and at least a few blocks however long they are.
constexpr double kMaxPlotRate = 384000.0;
constexpr size_t kMinQueuedPlots = 16;
constexpr size_t kMaxQueuedPlots = 8192;

size_t plotQueueCapacity (double sampleRate, int32 numSamples)
{
	const double rate = sampleRate < kMaxPlotRate ? sampleRate : kMaxPlotRate;
	const double blocksPerSecond = std::ceil (rate / numSamples);
	return std::clamp (truncateToInteger (blocksPerSecond, kSaturate<size_t>), kMinQueuedPlots,
	                   kMaxQueuedPlots);
}

int32 channelCount (const AudioBusBuffers& bus)
{
	return bus.numChannels > 0 ? bus.numChannels : 0;
}

void** channelBuffers (const AudioBusBuffers& bus, int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? reinterpret_cast<void**> (bus.channelBuffers32)
	                                       : reinterpret_cast<void**> (bus.channelBuffers64);
}

size_t bytesPerSample (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? sizeof (float) : sizeof (double);
}

// Whether every buffer the kernel reads is there: a host that announces channels without
// their buffers gets the pass-through, which copies what exists.
bool readable (const AudioBusBuffers& in, const AudioBusBuffers& aux, int32 sampleSize)
{
	void** inBuffers = channelBuffers (in, sampleSize);
	void** auxBuffers = channelBuffers (aux, sampleSize);
	if (channelCount (in) > 0 && !inBuffers)
		return false;
	for (int32 c = 0; c < channelCount (in); ++c)
		if (!inBuffers[c] || !auxBuffers[c < aux.numChannels ? c : 0])
			return false;
	return true;
}

uint64 channelBit (int32 channel)
{
	return channel < 64 ? uint64 (1) << channel : 0;
}

// The bits of every channel from `first` on.
uint64 channelBitsFrom (int32 first)
{
	return first < 64 ? ~uint64 (0) << first : 0;
}

// Fills output channel `c` with zeros unless it has no buffer or its buffer is one of the main
// input's (in place). Answers whether it did.
bool zeroOutput (void** outBuffers, int32 c, const AudioBusBuffers& in, int32 sampleSize,
                 size_t channelBytes)
{
	void* buffer = outBuffers[c];
	if (!buffer)
		return false;
	if (void** inBuffers = channelBuffers (in, sampleSize))
		for (int32 i = 0; i < channelCount (in); ++i)
			if (inBuffers[i] == buffer)
				return false;
	std::memset (buffer, 0, channelBytes);
	return true;
}

// Zero-fills the output channels from `first` on, none in place. Answers the silence-flag bits
// of the channels filled.
uint64 zeroOutputs (const AudioBusBuffers& in, AudioBusBuffers& out, int32 first, int32 sampleSize,
                    size_t channelBytes)
{
	void** outBuffers = channelBuffers (out, sampleSize);
	if (!outBuffers)
		return 0;
	uint64 filled = 0;
	for (int32 c = first; c < channelCount (out); ++c)
		if (zeroOutput (outBuffers, c, in, sampleSize, channelBytes))
			filled |= channelBit (c);
	return filled;
}

// Copies each main input channel into its output channel, unless the two are one buffer; an
// input channel without a buffer gives zeros. Answers the silence-flag bits of those.
uint64 copyInputs (const AudioBusBuffers& in, AudioBusBuffers& out, int32 sampleSize,
                   size_t channelBytes)
{
	void** inBuffers = channelBuffers (in, sampleSize);
	void** outBuffers = channelBuffers (out, sampleSize);
	if (!outBuffers)
		return 0;
	uint64 zeroed = 0;
	const int32 channels = inBuffers ? std::min (channelCount (in), channelCount (out)) : 0;
	for (int32 c = 0; c < channels; ++c)
	{
		if (inBuffers[c] && outBuffers[c] && inBuffers[c] != outBuffers[c])
			std::memcpy (outBuffers[c], inBuffers[c], channelBytes);
		else if (!inBuffers[c] && zeroOutput (outBuffers, c, in, sampleSize, channelBytes))
			zeroed |= channelBit (c);
	}
	return zeroed;
}
} // namespace

tresult PLUGIN_API VornProcessor::process (ProcessData& data)
{
	// A restored state and this block's changes share one coefficient update.
	bool update = coefficientsStale.load (std::memory_order_relaxed) &&
	              coefficientsStale.exchange (false, std::memory_order_acq_rel);
	update |= applyParameterChanges (data.inputParameterChanges);
	if (update)
		updateCoefficients ();

	if (data.numOutputs <= 0 || !data.outputs || data.numSamples <= 0)
		return kResultOk;

	// Without an input bus every output channel is one without a source.
	const AudioBusBuffers noInput;
	const bool hasInput = data.numInputs > 0 && data.inputs;
	const AudioBusBuffers& in = hasInput ? data.inputs[0] : noInput;
	AudioBusBuffers& out = data.outputs[0];
	// The buffers follow the block's own sample size, whatever the setup said.
	const int32 sampleSize = data.symbolicSampleSize;
	const size_t channelBytes = bytesPerSample (sampleSize) * static_cast<size_t> (data.numSamples);
	// Output channels beyond the main input's have no source: each path leaves them silent.
	const int32 sources = channelBuffers (in, sampleSize) ? channelCount (in) : 0;

	out.silenceFlags = in.silenceFlags;
	if (in.silenceFlags != 0)
	{
		const uint64 zeroed = zeroOutputs (in, out, 0, sampleSize, channelBytes);
		out.silenceFlags |= zeroed & channelBitsFrom (sources);
		return kResultOk;
	}
	if (!hasInput || !hasSideChain (data) || !readable (in, data.inputs[1], sampleSize))
		out.silenceFlags |= copyInputs (in, out, sampleSize, channelBytes);
	else
		processBlock (data);
	out.silenceFlags |= zeroOutputs (in, out, sources, sampleSize, channelBytes);
	return kResultOk;
}

bool VornProcessor::hasSideChain (const ProcessData& data)
{
	AudioBus* bus = getAudioInput (1);
	return bus && bus->isActive () && data.numInputs >= 2 && data.inputs[1].numChannels >= 1 &&
	       channelBuffers (data.inputs[1], data.symbolicSampleSize);
}

void VornProcessor::processBlock (ProcessData& data)
{
	AudioBusBuffers& in = data.inputs[0];
	AudioBusBuffers& aux = data.inputs[1];
	AudioBusBuffers& out = data.outputs[0];
	const int32 sampleSize = data.symbolicSampleSize;

	const int64_t numIn = channelCount (in);
	const int64_t numOut = channelBuffers (out, sampleSize) ? channelCount (out) : 0;

	const uint64_t blockSize = kPlotHeaderSize + kPlotRecordSize * static_cast<uint64_t> (numIn) *
	                                                 static_cast<uint64_t> (data.numSamples);
	if (plotBuffer.size () < blockSize)
		plotBuffer.resize (blockSize);

	// The rate truncated toward zero; rates a uint64 cannot hold saturate, NaN and negative ones
	// give 0.
	const PlotHeader header{truncateToInteger (sampleRate, kSaturate<uint64_t>), numIn,
	                        data.numSamples};
	std::memcpy (plotBuffer.data (), &header, sizeof (header));

	const bool merge = mergeAux.load (relaxed);
	{
		// Only the kernel runs flushed: the host's code called below keeps the caller's mode.
		const ScopedFlushDenormals flushDenormals;
		if (sampleSize == kSample32)
			processSamples32 (in.channelBuffers32, numIn, aux.channelBuffers32, aux.numChannels,
			                  out.channelBuffers32, numOut, data.numSamples, merge,
			                  plotBuffer.data ());
		else
			processSamples64 (in.channelBuffers64, numIn, aux.channelBuffers64, aux.numChannels,
			                  out.channelBuffers64, numOut, data.numSamples, merge,
			                  plotBuffer.data ());
	}

	if (viewOpen.load (std::memory_order_relaxed))
		sendPlotBlock (blockSize, plotQueueCapacity (sampleRate, data.numSamples));
}

// Builds the message outside the lock; the lock covers the append alone. A full queue (no drain
// for a while) drops the block before anything is allocated.
void VornProcessor::sendPlotBlock (uint64_t blockSize, size_t queueCapacity)
{
	if (blockSize > UINT32_MAX)
		return; // the attribute's size is 32 bits: a cut block would lie about its records
	if (queuedMessages.load (std::memory_order_acquire) >= queueCapacity)
		return;
	IPtr<IMessage> message = owned (allocateMessage ());
	if (!message)
		return;
	message->setMessageID (kPlotEventMsgId);
	IAttributeList* attributes = message->getAttributes ();
	if (!attributes)
		return;
	if (attributes->setBinary (kPlotDataAttrId, plotBuffer.data (),
	                           static_cast<uint32> (blockSize)) != kResultOk)
		return;
	// The reference moves into the queue: once the message is visible to the UI thread, the
	// audio thread no longer touches its reference count.
	std::lock_guard<std::mutex> lock (queueMutex);
	messageQueue.push_back (std::move (message));
	queuedMessages.fetch_add (1, std::memory_order_release);
}

void VornProcessor::processSamples32 (float** in, int64_t numIn, float** aux, int64_t numAux,
                                      float** out, int64_t numOut, int64_t numSamples, bool merge,
                                      uint8_t* plot)
{
	processSamples (in, numIn, aux, numAux, out, numOut, numSamples, merge, plot);
}

void VornProcessor::processSamples64 (double** in, int64_t numIn, double** aux, int64_t numAux,
                                      double** out, int64_t numOut, int64_t numSamples, bool merge,
                                      uint8_t* plot)
{
	processSamples (in, numIn, aux, numAux, out, numOut, numSamples, merge, plot);
}

template <typename Sample>
void VornProcessor::processSamples (Sample** in, int64_t numIn, Sample** aux, int64_t numAux,
                                    Sample** out, int64_t numOut, int64_t numSamples, bool merge,
                                    uint8_t* plot)
{
	if (channelStates.size () != static_cast<size_t> (numIn))
		channelStates.resize (static_cast<size_t> (numIn));

	PlotHeader header;
	std::memcpy (&header, plot, sizeof (header));
	const int64_t recordsPerChannel = header.numSamples;

	const Coefficients k = coefficients;
	const bool bypassed = bypass.load (relaxed);
	if (k.filterKind == 1)
	{
		const LowPassEnvelope lowPass (k);
		duckChannels (DuckingStep<Sample, LowPassEnvelope>{lowPass, k.linearGain, bypassed, merge},
		              in, numIn, aux, numAux, out, numOut, numSamples, plot, recordsPerChannel);
	}
	else
	{
		const FollowerEnvelope follower (k);
		duckChannels (
		    DuckingStep<Sample, FollowerEnvelope>{follower, k.linearGain, bypassed, merge}, in,
		    numIn, aux, numAux, out, numOut, numSamples, plot, recordsPerChannel);
	}
}

template <typename Sample, typename Envelope>
void VornProcessor::duckChannels (const DuckingStep<Sample, Envelope>& step, Sample** in,
                                  int64_t numIn, Sample** aux, int64_t numAux, Sample** out,
                                  int64_t numOut, int64_t numSamples, uint8_t* plot,
                                  int64_t recordsPerChannel)
{
	const auto buffersOf = [&] (int64_t c)
	{
		return ChannelBuffers<Sample>{
		    in[c], aux[c < numAux ? c : 0], c < numOut ? out[c] : nullptr,
		    plot + plotRecordOffset (size_t (c), 0, size_t (recordsPerChannel))};
	};
	int64_t c = 0;
	while (c < numIn)
	{
		const ChannelBuffers<Sample> first = buffersOf (c);
		if (c + 1 < numIn)
		{
			const ChannelBuffers<Sample> second = buffersOf (c + 1);
			if (canInterleave (first, second))
			{
				duckChannelPair (step, channelStates[size_t (c)], channelStates[size_t (c + 1)],
				                 first, second, numSamples);
				c += 2;
				continue;
			}
		}
		duckChannel (step, channelStates[size_t (c)], first, numSamples);
		++c;
	}
}

} // namespace ozu

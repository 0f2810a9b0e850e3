#include "offlinerender.h"

#include "host/parameterchanges.h"
#include "host/processdata.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace ozu::cli
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

struct BusLayout
{
	int32 mainInput{-1};
	int32 auxInput{-1};
	int32 mainOutput{-1};
	int32 inputCount{0};
	int32 outputCount{0};
};

BusLayout findBuses (IComponent* component)
{
	BusLayout layout;
	layout.inputCount = component->getBusCount (kAudio, kInput);
	layout.outputCount = component->getBusCount (kAudio, kOutput);
	for (int32 i = 0; i < layout.inputCount; ++i)
	{
		BusInfo info{};
		if (component->getBusInfo (kAudio, kInput, i, info) != kResultOk)
			continue;
		if (info.busType == kMain && layout.mainInput < 0)
			layout.mainInput = i;
		else if (info.busType == kAux && layout.auxInput < 0)
			layout.auxInput = i;
	}
	for (int32 i = 0; i < layout.outputCount; ++i)
	{
		BusInfo info{};
		if (component->getBusInfo (kAudio, kOutput, i, info) == kResultOk && info.busType == kMain)
		{
			layout.mainOutput = i;
			break;
		}
	}
	return layout;
}

SpeakerArrangement arrangementFor (int channels, const std::string& what)
{
	switch (channels)
	{
	case 1:
		return SpeakerArr::kMono;
	case 2:
		return SpeakerArr::kStereo;
	}
	throw std::runtime_error ("wrong channel count: " + what + " has " + std::to_string (channels) +
	                          " channels; mono and stereo files are supported");
}

// Asks the effect for mono or stereo on the buses we feed; keeps the others as they are.
void arrangeBuses (IComponent* component, IAudioProcessor* processor, const BusLayout& layout,
                   int mainChannels, int sidechainChannels)
{
	std::vector<SpeakerArrangement> inputs (static_cast<size_t> (layout.inputCount));
	std::vector<SpeakerArrangement> outputs (static_cast<size_t> (layout.outputCount));
	for (int32 i = 0; i < layout.inputCount; ++i)
		processor->getBusArrangement (kInput, i, inputs[static_cast<size_t> (i)]);
	for (int32 i = 0; i < layout.outputCount; ++i)
		processor->getBusArrangement (kOutput, i, outputs[static_cast<size_t> (i)]);

	inputs[static_cast<size_t> (layout.mainInput)] = arrangementFor (mainChannels, "the main file");
	outputs[static_cast<size_t> (layout.mainOutput)] =
	    arrangementFor (mainChannels, "the main file");
	if (sidechainChannels > 0)
		inputs[static_cast<size_t> (layout.auxInput)] =
		    arrangementFor (sidechainChannels, "the side-chain file");

	processor->setBusArrangements (inputs.data (), layout.inputCount, outputs.data (),
	                               layout.outputCount);
	SpeakerArrangement granted = 0;
	processor->getBusArrangement (kInput, layout.mainInput, granted);
	BusInfo info{};
	component->getBusInfo (kAudio, kInput, layout.mainInput, info);
	if (granted != inputs[static_cast<size_t> (layout.mainInput)])
		throw std::runtime_error ("wrong channel count: the effect's main input takes " +
		                          std::to_string (info.channelCount) +
		                          " channels, the main file has " + std::to_string (mainChannels));
	if (sidechainChannels > 0)
	{
		processor->getBusArrangement (kInput, layout.auxInput, granted);
		if (granted != inputs[static_cast<size_t> (layout.auxInput)])
			throw std::runtime_error ("wrong channel count: the effect's aux input does not take " +
			                          std::to_string (sidechainChannels) + " channels");
	}
}

std::vector<int32> channelCounts (IAudioProcessor* processor, BusDirection direction, int32 count)
{
	std::vector<int32> channels;
	for (int32 i = 0; i < count; ++i)
	{
		SpeakerArrangement arr = 0;
		processor->getBusArrangement (direction, i, arr);
		channels.push_back (SpeakerArr::getChannelCount (arr));
	}
	return channels;
}

// Frames [start, start + count) of `source` into an input bus; beyond its end stays silence.
template <typename Sample>
void fillInput (host::HostProcessData& buffers, int32 bus, const AudioData& source, int64_t start,
                int count)
{
	for (size_t c = 0; c < source.channels.size (); ++c)
	{
		Sample* out = buffers.input<Sample> (bus, static_cast<int32> (c));
		if (!out)
			continue;
		const auto& in = source.channels[c];
		const int64_t available = static_cast<int64_t> (in.size ()) - start;
		for (int n = 0; n < count && n < available; ++n)
			out[n] = static_cast<Sample> (in[static_cast<size_t> (start + n)]);
	}
}

template <typename Sample>
AudioData processBlocks (IAudioProcessor* processor, const BusLayout& layout, const AudioData& main,
                         const AudioData* sidechain, const RenderSettings& settings)
{
	host::HostProcessData buffers (std::is_same_v<Sample, double> ? kSample64 : kSample32,
	                               settings.blockSize,
	                               channelCounts (processor, kInput, layout.inputCount),
	                               channelCounts (processor, kOutput, layout.outputCount));
	buffers.setProcessMode (kOffline);

	host::ParameterChanges firstChanges;
	for (const auto& p : settings.parameters)
		firstChanges.add (p.id, 0, p.value);
	host::ParameterChanges noChanges;

	AudioData result;
	result.sampleRate = main.sampleRate;
	result.channels.assign (main.channels.size (),
	                        std::vector<double> (static_cast<size_t> (main.frameCount ())));

	const int64_t total = main.frameCount ();
	for (int64_t start = 0; start < total; start += settings.blockSize)
	{
		const int count = static_cast<int> (std::min<int64_t> (settings.blockSize, total - start));
		buffers.clear ();
		buffers.setNumSamples (count);
		fillInput<Sample> (buffers, layout.mainInput, main, start, count);
		if (sidechain)
			fillInput<Sample> (buffers, layout.auxInput, *sidechain, start, count);
		buffers.setInputParameterChanges (start == 0 ? &firstChanges : &noChanges);
		if (processor->process (buffers.data ()) != kResultOk)
			throw std::runtime_error ("the effect failed to process the block at frame " +
			                          std::to_string (start));

		for (size_t c = 0; c < result.channels.size (); ++c)
		{
			const Sample* out = buffers.output<Sample> (layout.mainOutput, static_cast<int32> (c));
			if (!out)
				continue;
			for (int n = 0; n < count; ++n)
				result.channels[c][static_cast<size_t> (start + n)] = out[n];
		}
		if (settings.progress)
			settings.progress (start + count);
	}
	return result;
}

} // namespace

AudioData renderOffline (EffectSession& session, const AudioData& main, const AudioData* sidechain,
                         const RenderSettings& settings)
{
	IComponent* component = session.component ();
	IAudioProcessor* processor = session.processor ();
	if (settings.blockSize < 1)
		throw std::runtime_error ("the block size must be at least 1");
	if (main.channelCount () < 1)
		throw std::runtime_error ("the main file has no channels");
	if (sidechain && sidechain->sampleRate != main.sampleRate)
		throw std::runtime_error (
		    "sample-rate mismatch: the main file runs at " +
		    std::to_string (static_cast<long> (main.sampleRate)) + " Hz, the side-chain at " +
		    std::to_string (static_cast<long> (sidechain->sampleRate)) + " Hz");

	const BusLayout layout = findBuses (component);
	if (layout.mainInput < 0 || layout.mainOutput < 0)
		throw std::runtime_error ("the effect has no main audio input and output");
	if (sidechain && layout.auxInput < 0)
		throw std::runtime_error ("the effect has no aux input for a side-chain");
	arrangeBuses (component, processor, layout, main.channelCount (),
	              sidechain ? sidechain->channelCount () : 0);

	const int32 sampleSize = settings.doublePrecision ? kSample64 : kSample32;
	if (processor->canProcessSampleSize (sampleSize) != kResultTrue)
		throw std::runtime_error (settings.doublePrecision
		                              ? "the effect cannot process 64-bit samples"
		                              : "the effect cannot process 32-bit samples");
	if (session.instance ().setupProcessing (sampleSize, settings.blockSize, main.sampleRate,
	                                         kOffline) != kResultOk)
		throw std::runtime_error ("the effect refused the processing setup");

	// Buses are switched while the effect is inactive.
	if (sidechain)
		component->activateBus (kAudio, kInput, layout.auxInput, true);
	if (session.instance ().activate () != kResultOk)
		throw std::runtime_error ("the effect refused to activate");

	AudioData result;
	try
	{
		result = settings.doublePrecision
		             ? processBlocks<double> (processor, layout, main, sidechain, settings)
		             : processBlocks<float> (processor, layout, main, sidechain, settings);
	}
	catch (...)
	{
		session.instance ().deactivate ();
		throw;
	}
	session.instance ().deactivate ();
	if (sidechain)
		component->activateBus (kAudio, kInput, layout.auxInput, false);
	return result;
}

} // namespace ozu::cli

/*
 * Runs a VST 3 effect's processor over a main audio file and an optional side-chain, offline.
 * renderOffline does the checks first. It then finds the first main input, aux input and main
 * output buses, asks for mono or stereo arrangements that match the files, and checks the sample
 * size. Next it sets up processing, activates the aux bus when a side-chain is given, and
 * activates the component. processBlocks sizes the host buffers to the arrangements the effect
 * granted and loops read, process, write once per block. Parameter changes go with the first block
 * only, and the component is deactivated whether the render succeeds or throws.
 */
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

// Bus indexes the render uses, each -1 when the effect has no bus of that kind, plus the number of
// audio buses in each direction.
struct BusLayout
{
	int32 mainInput{-1};
	int32 auxInput{-1};
	int32 mainOutput{-1};
	int32 inputCount{0};
	int32 outputCount{0};
};

// Takes the first main and the first aux input and the first main output; a bus whose getBusInfo
// fails is skipped. For inputs [main, aux, aux] this gives mainInput 0 and auxInput 1.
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

// Maps 1 channel to mono and 2 to stereo; any other count throws, with `what` naming the file in
// the message.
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
	// Starts from the effect's current arrangements, so buses the render does not feed keep
	// theirs, because setBusArrangements takes every bus at once.
	std::vector<SpeakerArrangement> inputs (static_cast<size_t> (layout.inputCount));
	std::vector<SpeakerArrangement> outputs (static_cast<size_t> (layout.outputCount));
	for (int32 i = 0; i < layout.inputCount; ++i)
		processor->getBusArrangement (kInput, i, inputs[static_cast<size_t> (i)]);
	for (int32 i = 0; i < layout.outputCount; ++i)
		processor->getBusArrangement (kOutput, i, outputs[static_cast<size_t> (i)]);

	// Indexing relies on mainInput and mainOutput being non-negative, which renderOffline checks
	// before calling. The output gets the main file's layout because the output file takes the
	// main file's channels.
	inputs[static_cast<size_t> (layout.mainInput)] = arrangementFor (mainChannels, "the main file");
	outputs[static_cast<size_t> (layout.mainOutput)] =
	    arrangementFor (mainChannels, "the main file");
	// The aux bus is only touched with a side-chain, and renderOffline has then made sure auxInput
	// is not -1.
	if (sidechainChannels > 0)
		inputs[static_cast<size_t> (layout.auxInput)] =
		    arrangementFor (sidechainChannels, "the side-chain file");

	// Whether the request was taken is judged by reading the input arrangements back below, not by
	// this call's result.
	processor->setBusArrangements (inputs.data (), layout.inputCount, outputs.data (),
	                               layout.outputCount);
	SpeakerArrangement granted = 0;
	processor->getBusArrangement (kInput, layout.mainInput, granted);
	BusInfo info{};
	// Read only for the channel count in the error message.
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

// Channel counts of the arrangements the effect holds now, after arrangeBuses; the host buffers
// are sized from them, so buses that are not fed still get buffers of their own width.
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

// Writable pointers to the first `count` channels of `bus`, which the reader fills directly.
// `count` is the file's, which arrangeBuses made equal to the bus width.
template <typename Sample>
std::vector<Sample*> inputChannels (host::HostProcessData& buffers, int32 bus, int count)
{
	std::vector<Sample*> channels;
	for (int32 c = 0; c < count; ++c)
		channels.push_back (buffers.input<Sample> (bus, c));
	return channels;
}

// Read-only pointers into the output bus, which the writer copies from.
template <typename Sample>
std::vector<const Sample*> outputChannels (host::HostProcessData& buffers, int32 bus, int count)
{
	std::vector<const Sample*> channels;
	for (int32 c = 0; c < count; ++c)
		channels.push_back (buffers.output<Sample> (bus, c));
	return channels;
}

template <typename Sample>
void processBlocks (IAudioProcessor* processor, const BusLayout& layout, AudioFileReader& main,
                    AudioFileReader* sidechain, AudioFileWriter& out,
                    const RenderSettings& settings)
{
	// The buffers' sample size follows Sample: double gives kSample64, float gives kSample32.
	host::HostProcessData buffers (std::is_same_v<Sample, double> ? kSample64 : kSample32,
	                               settings.blockSize,
	                               channelCounts (processor, kInput, layout.inputCount),
	                               channelCounts (processor, kOutput, layout.outputCount));
	buffers.setProcessMode (kOffline);
	const auto mainIn = inputChannels<Sample> (buffers, layout.mainInput, main.channelCount ());
	const auto sidechainIn =
	    sidechain ? inputChannels<Sample> (buffers, layout.auxInput, sidechain->channelCount ())
	              : std::vector<Sample*>{};
	const auto mainOut = outputChannels<Sample> (buffers, layout.mainOutput, main.channelCount ());

	// firstChanges holds every assignment at sample offset 0; noChanges is empty, so each value
	// reaches the processor exactly once.
	host::ParameterChanges firstChanges;
	for (const auto& p : settings.parameters)
		firstChanges.add (p.id, 0, p.value);
	host::ParameterChanges noChanges;

	const int64_t total = main.frameCount ();
	for (int64_t start = 0; start < total; start += settings.blockSize)
	{
		// The last block may be shorter: 1000 frames with a block size of 512 give blocks of 512
		// and 488.
		const int count = static_cast<int> (std::min<int64_t> (settings.blockSize, total - start));
		buffers.clear (); // what the side-chain no longer fills stays silent
		buffers.setNumSamples (count);
		main.read (mainIn.data (), count);
		if (sidechain)
			sidechain->read (sidechainIn.data (), count);
		buffers.setInputParameterChanges (start == 0 ? &firstChanges : &noChanges);
		// A failure throws with the frame where the block starts; renderOffline then deactivates
		// the effect and rethrows.
		if (processor->process (buffers.data ()) != kResultOk)
			throw std::runtime_error ("the effect failed to process the block at frame " +
			                          std::to_string (start));
		out.write (mainOut.data (), count);
		// Receives the frames done including this block, e.g. 512 and then 1000.
		if (settings.progress)
			settings.progress (start + count);
	}
	// Runs before renderOffline deactivates, so the effect is still active here.
	if (settings.finished)
		settings.finished ();
}

} // namespace

// Every check that needs no change to the effect comes first: block size, matching sample rates,
// and the buses that are required. The later steps follow the order an effect expects:
// arrangements while inactive, then setupProcessing, then aux bus activation, then activate.
void renderOffline (EffectSession& session, AudioFileReader& main, AudioFileReader* sidechain,
                    AudioFileWriter& out, const RenderSettings& settings)
{
	IComponent* component = session.component ();
	IAudioProcessor* processor = session.processor ();
	if (settings.blockSize < 1)
		throw std::runtime_error ("the block size must be at least 1");
	if (sidechain && sidechain->sampleRate () != main.sampleRate ())
		throw std::runtime_error (
		    "sample-rate mismatch: the main file runs at " +
		    std::to_string (static_cast<long> (main.sampleRate ())) + " Hz, the side-chain at " +
		    std::to_string (static_cast<long> (sidechain->sampleRate ())) + " Hz");

	const BusLayout layout = findBuses (component);
	if (layout.mainInput < 0 || layout.mainOutput < 0)
		throw std::runtime_error ("the effect has no main audio input and output");
	if (sidechain && layout.auxInput < 0)
		throw std::runtime_error ("the effect has no aux input for a side-chain");
	arrangeBuses (component, processor, layout, main.channelCount (),
	              sidechain ? sidechain->channelCount () : 0);

	// The sample size must be confirmed before setupProcessing, which takes the same value.
	const int32 sampleSize = settings.doublePrecision ? kSample64 : kSample32;
	if (processor->canProcessSampleSize (sampleSize) != kResultTrue)
		throw std::runtime_error (settings.doublePrecision
		                              ? "the effect cannot process 64-bit samples"
		                              : "the effect cannot process 32-bit samples");
	// The processing rate is the main file's; the side-chain was checked to match it above.
	if (session.instance ().setupProcessing (sampleSize, settings.blockSize, main.sampleRate (),
	                                         kOffline) != kResultOk)
		throw std::runtime_error ("the effect refused the processing setup");

	// Buses are switched while the effect is inactive.
	if (sidechain)
		component->activateBus (kAudio, kInput, layout.auxInput, true);
	if (session.instance ().activate () != kResultOk)
		throw std::runtime_error ("the effect refused to activate");

	// Any exception from processing deactivates the effect before being rethrown, so the caller
	// never gets it back still active.
	try
	{
		if (settings.doublePrecision)
			processBlocks<double> (processor, layout, main, sidechain, out, settings);
		else
			processBlocks<float> (processor, layout, main, sidechain, out, settings);
	}
	catch (...)
	{
		session.instance ().deactivate ();
		throw;
	}
	session.instance ().deactivate ();
	// The aux bus is switched off only after deactivate, keeping bus changes to the inactive
	// state.
	if (sidechain)
		component->activateBus (kAudio, kInput, layout.auxInput, false);
}

} // namespace ozu::cli

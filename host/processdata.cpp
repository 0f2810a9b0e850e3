/*
 * Owns the sample storage behind a VST 3 ProcessData. Each Bus keeps per-channel vectors and an
 * array of raw channel pointers, and each AudioBusBuffers entry points at that pointer array.
 * Changing a pointer in the array, as shareBuffers does, therefore changes what process sees
 * without touching ProcessData. No vector is resized after construction, which keeps every stored
 * pointer valid for the object's lifetime.
 */
#include "host/processdata.h"

#include <algorithm>

namespace ozu
{
namespace host
{

using namespace Steinberg;
using Vst::AudioBusBuffers;

HostProcessData::HostProcessData (int32 symbolicSampleSize, int32 maxSamples,
                                  std::vector<int32> inputChannels,
                                  std::vector<int32> outputChannels)
    : capacity (std::max<int32> (maxSamples, 0)), inputBuses (inputChannels.size ()),
      outputBuses (outputChannels.size ()), inputBuffers (inputChannels.size ()),
      outputBuffers (outputChannels.size ())
{
	// capacity was clamped to zero or more, so a negative maxSamples gives zero-length channels;
	// only kSample64 selects double storage, and any other value stores floats.
	const bool is64 = symbolicSampleSize == Vst::kSample64;
	for (size_t i = 0; i < inputChannels.size (); ++i)
		allocate (inputBuses[i], inputChannels[i], capacity, is64);
	for (size_t i = 0; i < outputChannels.size (); ++i)
		allocate (outputBuses[i], outputChannels[i], capacity, is64);

	processData.processMode = Vst::kRealtime;
	processData.symbolicSampleSize = symbolicSampleSize;
	processData.numSamples = capacity;
	processData.numInputs = static_cast<int32> (inputBuffers.size ());
	processData.numOutputs = static_cast<int32> (outputBuffers.size ());
	// Empty bus lists give null arrays instead of pointers into empty vectors.
	processData.inputs = inputBuffers.empty () ? nullptr : inputBuffers.data ();
	processData.outputs = outputBuffers.empty () ? nullptr : outputBuffers.data ();
	point (inputBuses, inputBuffers);
	point (outputBuses, outputBuffers);
}

void HostProcessData::allocate (Bus& bus, int32 channels, int32 samples, bool is64)
{
	// A negative channel count becomes zero channels.
	const auto count = static_cast<size_t> (std::max<int32> (channels, 0));
	const auto length = static_cast<size_t> (samples);
	if (is64)
	{
		bus.store64.assign (count, std::vector<double> (length, 0.0));
		for (auto& channel : bus.store64)
			bus.channels64.push_back (channel.data ());
	}
	else
	{
		bus.store32.assign (count, std::vector<float> (length, 0.f));
		for (auto& channel : bus.store32)
			bus.channels32.push_back (channel.data ());
	}
}

void HostProcessData::point (std::vector<Bus>& buses, std::vector<AudioBusBuffers>& buffers)
{
	for (size_t i = 0; i < buses.size (); ++i)
	{
		auto& bus = buses[i];
		// Only the buffer member that matches the sample size is written.
		if (processData.symbolicSampleSize == Vst::kSample64)
		{
			buffers[i].numChannels = static_cast<int32> (bus.channels64.size ());
			buffers[i].channelBuffers64 =
			    bus.channels64.empty () ? nullptr : bus.channels64.data ();
		}
		else
		{
			buffers[i].numChannels = static_cast<int32> (bus.channels32.size ());
			buffers[i].channelBuffers32 =
			    bus.channels32.empty () ? nullptr : bus.channels32.data ();
		}
	}
}

void HostProcessData::setNumSamples (int32 numSamples)
{
	// With capacity 512, a request of 1024 gives 512 and a request of -5 gives 0.
	processData.numSamples = std::clamp<int32> (numSamples, 0, capacity);
}

void HostProcessData::setInputParameterChanges (Vst::IParameterChanges* changes)
{
	processData.inputParameterChanges = changes;
}

void HostProcessData::setOutputParameterChanges (Vst::IParameterChanges* changes)
{
	processData.outputParameterChanges = changes;
}

void HostProcessData::setProcessContext (Vst::ProcessContext* context)
{
	processData.processContext = context;
}

// Null for an index outside the list, so the silence setters ignore unknown buses.
AudioBusBuffers* HostProcessData::busAt (std::vector<AudioBusBuffers>& list, int32 index)
{
	if (index < 0 || index >= static_cast<int32> (list.size ()))
		return nullptr;
	return &list[static_cast<size_t> (index)];
}

void HostProcessData::setInputSilence (int32 bus, uint64 flags)
{
	if (auto* b = busAt (inputBuffers, bus))
		b->silenceFlags = flags;
}

uint64 HostProcessData::silenceOf (const std::vector<AudioBusBuffers>& list, int32 count,
                                   int32 index)
{
	// The bounds come from numInputs and numOutputs, which the constructor set to the list sizes.
	return index >= 0 && index < count ? list[static_cast<size_t> (index)].silenceFlags : 0;
}

uint64 HostProcessData::inputSilence (int32 bus) const
{
	return silenceOf (inputBuffers, processData.numInputs, bus);
}

void HostProcessData::setOutputSilence (int32 bus, uint64 flags)
{
	if (auto* b = busAt (outputBuffers, bus))
		b->silenceFlags = flags;
}

uint64 HostProcessData::outputSilence (int32 bus) const
{
	return silenceOf (outputBuffers, processData.numOutputs, bus);
}

void HostProcessData::shareBuffers (int32 inputBus, int32 outputBus)
{
	// Both buses must exist, or nothing changes.
	if (!busAt (inputBuffers, inputBus) || !busAt (outputBuffers, outputBus))
		return;
	auto& in = inputBuses[static_cast<size_t> (inputBus)];
	auto& out = outputBuses[static_cast<size_t> (outputBus)];
	// Channels are paired by index up to the smaller count, so a stereo input and a mono output
	// share only channel 0. Only the loop for the constructed sample type copies anything, because
	// the other pointer list is empty.
	for (size_t c = 0; c < std::min (in.channels32.size (), out.channels32.size ()); ++c)
		out.channels32[c] = in.channels32[c];
	for (size_t c = 0; c < std::min (in.channels64.size (), out.channels64.size ()); ++c)
		out.channels64[c] = in.channels64[c];
}

void HostProcessData::clear ()
{
	// Zeroing the stores also zeroes shared output channels, since they point into the input
	// store.
	for (auto* buses : {&inputBuses, &outputBuses})
		for (auto& bus : *buses)
		{
			for (auto& channel : bus.store32)
				std::fill (channel.begin (), channel.end (), 0.f);
			for (auto& channel : bus.store64)
				std::fill (channel.begin (), channel.end (), 0.0);
		}
	for (auto& b : inputBuffers)
		b.silenceFlags = 0;
	for (auto& b : outputBuffers)
		b.silenceFlags = 0;
}

} // namespace host
} // namespace ozu

// A ProcessData with its own audio buffers: any number of input and output buses (main and aux),
// 32- or 64-bit samples, silence flags, in-place buses and parameter changes.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <type_traits>
#include <vector>

namespace ozu
{
namespace host
{

class HostProcessData
{
public:
	// One channel count per bus, in bus order. Buffers hold `maxSamples` zeroed samples per
	// channel.
	HostProcessData (Steinberg::int32 symbolicSampleSize, Steinberg::int32 maxSamples,
	                 std::vector<Steinberg::int32> inputChannels,
	                 std::vector<Steinberg::int32> outputChannels);
	HostProcessData (const HostProcessData&) = delete;
	HostProcessData& operator= (const HostProcessData&) = delete;

	// What process() is given. numSamples starts at maxSamples.
	Steinberg::Vst::ProcessData& data () { return processData; }

	void setNumSamples (Steinberg::int32 numSamples);
	void setProcessMode (Steinberg::int32 mode) { processData.processMode = mode; }
	void setInputParameterChanges (Steinberg::Vst::IParameterChanges* changes);
	void setOutputParameterChanges (Steinberg::Vst::IParameterChanges* changes);
	void setProcessContext (Steinberg::Vst::ProcessContext* context);

	// Channel buffers; null for a bus or channel that does not exist or a sample type that is not
	// the one the data was made for.
	template <typename Sample> Sample* input (Steinberg::int32 bus, Steinberg::int32 channel);
	template <typename Sample> Sample* output (Steinberg::int32 bus, Steinberg::int32 channel);

	void setInputSilence (Steinberg::int32 bus, Steinberg::uint64 flags);
	Steinberg::uint64 inputSilence (Steinberg::int32 bus) const;
	void setOutputSilence (Steinberg::int32 bus, Steinberg::uint64 flags);
	Steinberg::uint64 outputSilence (Steinberg::int32 bus) const;

	// In place: the output bus's channels become the input bus's buffers (as many as both have).
	void shareBuffers (Steinberg::int32 inputBus, Steinberg::int32 outputBus);

	// Zeroes every buffer and every silence flag.
	void clear ();

	Steinberg::int32 maxSamples () const { return capacity; }
	Steinberg::int32 sampleSize () const { return processData.symbolicSampleSize; }

private:
	struct Bus
	{
		std::vector<std::vector<float>> store32;
		std::vector<std::vector<double>> store64;
		std::vector<float*> channels32;
		std::vector<double*> channels64;
	};

	static void allocate (Bus& bus, Steinberg::int32 channels, Steinberg::int32 samples, bool is64);
	void point (std::vector<Bus>& buses, std::vector<Steinberg::Vst::AudioBusBuffers>& buffers);
	static Steinberg::Vst::AudioBusBuffers*
	busAt (std::vector<Steinberg::Vst::AudioBusBuffers>& list, Steinberg::int32 index);
	// The silence flags of bus `index` among the first `count` of `list`; 0 for any other index.
	static Steinberg::uint64 silenceOf (const std::vector<Steinberg::Vst::AudioBusBuffers>& list,
	                                    Steinberg::int32 count, Steinberg::int32 index);
	template <typename Sample>
	static Sample* channelOf (std::vector<Bus>& buses, Steinberg::int32 bus,
	                          Steinberg::int32 channel);

	Steinberg::int32 capacity;
	std::vector<Bus> inputBuses;
	std::vector<Bus> outputBuses;
	std::vector<Steinberg::Vst::AudioBusBuffers> inputBuffers;
	std::vector<Steinberg::Vst::AudioBusBuffers> outputBuffers;
	Steinberg::Vst::ProcessData processData;
};

template <typename Sample>
Sample* HostProcessData::channelOf (std::vector<Bus>& buses, Steinberg::int32 bus,
                                    Steinberg::int32 channel)
{
	static_assert (std::is_same<Sample, float>::value || std::is_same<Sample, double>::value,
	               "32- or 64-bit samples");
	if (bus < 0 || bus >= static_cast<Steinberg::int32> (buses.size ()) || channel < 0)
		return nullptr;
	auto& list = [&]() -> auto&
	{
		if constexpr (std::is_same<Sample, float>::value)
			return buses[static_cast<size_t> (bus)].channels32;
		else
			return buses[static_cast<size_t> (bus)].channels64;
	}
	();
	if (channel >= static_cast<Steinberg::int32> (list.size ()))
		return nullptr;
	return list[static_cast<size_t> (channel)];
}

template <typename Sample>
Sample* HostProcessData::input (Steinberg::int32 bus, Steinberg::int32 channel)
{
	return channelOf<Sample> (inputBuses, bus, channel);
}

template <typename Sample>
Sample* HostProcessData::output (Steinberg::int32 bus, Steinberg::int32 channel)
{
	return channelOf<Sample> (outputBuses, bus, channel);
}

} // namespace host
} // namespace ozu

// One block in the processor's bus layout, on the host library's process data: main input,
// side-chain input and main output, of Sample float or double.
#pragma once

#include "host/processdata.h"

#include <vector>

namespace ozu::test
{

// One channel's samples where the block holds them.
template <typename Sample> struct Channel
{
	Sample* first;
	size_t count;

	Sample* begin () const { return first; }
	Sample* end () const { return first + count; }
	Sample* data () const { return first; }
	size_t size () const { return count; }
	Sample& operator[] (size_t n) const { return first[n]; }
	// A copy of the samples as they are now.
	std::vector<Sample> values () const { return std::vector<Sample> (begin (), end ()); }
};

template <typename Sample> class SideChainBlock : public host::HostProcessData
{
public:
	SideChainBlock (Steinberg::int32 mainChannels, Steinberg::int32 auxChannels,
	                Steinberg::int32 outChannels, Steinberg::int32 samples)
	    : HostProcessData (sizeof (Sample) == 4 ? Steinberg::Vst::kSample32
	                                            : Steinberg::Vst::kSample64,
	                       samples, {mainChannels, auxChannels}, {outChannels})
	{
	}

	Channel<Sample> main (Steinberg::int32 c) { return channel (input<Sample> (0, c)); }
	Channel<Sample> aux (Steinberg::int32 c) { return channel (input<Sample> (1, c)); }
	Channel<Sample> out (Steinberg::int32 c) { return channel (output<Sample> (0, c)); }
	Steinberg::Vst::AudioBusBuffers& mainBus () { return data ().inputs[0]; }
	Steinberg::Vst::AudioBusBuffers& auxBus () { return data ().inputs[1]; }
	Steinberg::Vst::AudioBusBuffers& outBus () { return data ().outputs[0]; }

	// Every output channel is its main input channel.
	void makeInPlace () { shareBuffers (0, 0); }
	void withoutSideChainBus () { data ().numInputs = 1; }

private:
	Channel<Sample> channel (Sample* first) { return {first, static_cast<size_t> (maxSamples ())}; }
};

} // namespace ozu::test

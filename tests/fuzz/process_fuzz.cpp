// process with whatever a host might hand it: parameter changes (in range or not), block sizes,
// bus and channel counts, 32- or 64-bit samples, silence flags, in-place and missing buffers,
// set-ups and activation between blocks. With finite input, parameters in [0, 1] and real
// sample rates all along (a refused setup keeps the rate before it), every output channel is
// written with finite samples, and a channel that no input channel feeds is silent and flagged
// so.
#include "fuzzinput.h"
#include "fuzzplugin.h"

#include "host/attributelist.h"
#include "vornids.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cmath>
#include <limits>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace ozu::fuzz;

constexpr int32 kMaxChannels = 8;
constexpr int32 kMaxSamples = 1024;
constexpr double kSampleRates[] = {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0};

// Parameter queues of any ID with up to three points each.
class Changes : public IParameterChanges
{
public:
	struct Queue final : IParamValueQueue
	{
		ParamID PLUGIN_API getParameterId () override { return id; }
		int32 PLUGIN_API getPointCount () override { return static_cast<int32> (values.size ()); }
		tresult PLUGIN_API getPoint (int32 index, int32& offset, ParamValue& value) override
		{
			if (index < 0 || index >= getPointCount ())
				return kResultFalse;
			offset = index;
			value = values[size_t (index)];
			return kResultOk;
		}
		tresult PLUGIN_API addPoint (int32, ParamValue, int32&) override { return kResultFalse; }
		tresult PLUGIN_API queryInterface (const TUID, void** obj) override
		{
			*obj = nullptr;
			return kNoInterface;
		}
		uint32 PLUGIN_API addRef () override { return 1; }
		uint32 PLUGIN_API release () override { return 1; }

		ParamID id{0};
		std::vector<ParamValue> values;
	};

	int32 PLUGIN_API getParameterCount () override { return static_cast<int32> (queues.size ()); }
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
	{
		return index >= 0 && index < getParameterCount () ? &queues[size_t (index)] : nullptr;
	}
	IParamValueQueue* PLUGIN_API addParameterData (const ParamID&, int32&) override
	{
		return nullptr;
	}
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }

	std::vector<Queue> queues;
};

// Buffers of one bus, for either sample size.
struct Bus
{
	std::vector<std::vector<float>> samples32;
	std::vector<std::vector<double>> samples64;
	std::vector<void*> pointers;
	AudioBusBuffers buffers;
};

class Block
{
public:
	Block (FuzzInput& input, int32 sampleSize) : sampleSize (sampleSize)
	{
		numSamples = static_cast<int32> (input.takeBelow (kMaxSamples + 1));
		if (input.takeBelow (16) == 0)
			numSamples = -numSamples;
		for (auto* bus : {&main, &aux, &out})
			makeBus (input, *bus);
		if (input.takeBool ())
			for (size_t c = 0; c < out.pointers.size () && c < main.pointers.size (); ++c)
				out.pointers[c] = main.pointers[c]; // in place
		main.buffers.silenceFlags = input.takeBelow (4) == 0 ? input.take<uint64> () : 0;
		aux.buffers.silenceFlags = input.take<uint8_t> ();
		inputs[0] = main.buffers;
		inputs[1] = aux.buffers;

		data.processMode = kRealtime;
		data.symbolicSampleSize = sampleSize;
		data.numSamples = numSamples;
		data.numInputs = static_cast<int32> (input.takeBelow (3));
		data.numOutputs = input.takeBelow (8) != 0 ? 1 : 0;
		data.inputs = inputs;
		data.outputs = &out.buffers;
		data.inputParameterChanges = &changes;
		takeChanges (input);
	}

	bool parametersInRange () const { return inRange; }

	// Every output channel with a buffer holds finite samples; one that no input channel feeds
	// (or every one, without an input bus) holds zeros and has its silence flag set.
	void check () const
	{
		if (numSamples <= 0 || data.numOutputs == 0 || !out.buffers.channelBuffers32)
			return;
		const bool hasInput = data.numInputs > 0;
		const int32 sources =
		    hasInput && main.buffers.channelBuffers32 ? main.buffers.numChannels : 0;
		for (int32 c = 0; c < out.buffers.numChannels; ++c)
		{
			if (!out.pointers[size_t (c)])
				continue;
			const bool sourceless = c >= sources && !isMainBuffer (out.pointers[size_t (c)]);
			for (int32 n = 0; n < numSamples; ++n)
			{
				const double v = sample (c, n);
				require (std::isfinite (v), "an output sample is not finite");
				if (sourceless)
					require (v == 0.0, "an output channel without a source is not silent");
			}
			if (sourceless && c < 64)
				require (out.buffers.silenceFlags & (uint64 (1) << c),
				         "an output channel without a source is not flagged silent");
		}
	}

	ProcessData data{};

private:
	void makeBus (FuzzInput& input, Bus& bus)
	{
		const int32 channels = static_cast<int32> (input.takeBelow (kMaxChannels + 1));
		const size_t length = numSamples > 0 ? size_t (numSamples) : 0;
		const bool noArray = input.takeBelow (16) == 0;
		for (int32 c = 0; c < channels; ++c)
		{
			const bool missing = input.takeBelow (32) == 0;
			bus.samples32.emplace_back (length, std::numeric_limits<float>::quiet_NaN ());
			bus.samples64.emplace_back (length, std::numeric_limits<double>::quiet_NaN ());
			if (&bus != &out)
				for (size_t n = 0; n < length; ++n)
				{
					const double v = input.take<int16_t> () / 8192.0; // -4 to 4
					bus.samples32.back ()[n] = static_cast<float> (v);
					bus.samples64.back ()[n] = v;
				}
			void* buffer = sampleSize == kSample32
			                   ? static_cast<void*> (bus.samples32.back ().data ())
			                   : static_cast<void*> (bus.samples64.back ().data ());
			bus.pointers.push_back (missing ? nullptr : buffer);
		}
		bus.buffers.numChannels = channels;
		bus.buffers.channelBuffers32 =
		    noArray ? nullptr : reinterpret_cast<Sample32**> (bus.pointers.data ());
	}

	void takeChanges (FuzzInput& input)
	{
		for (uint32_t q = input.takeBelow (5); q > 0; --q)
		{
			Changes::Queue queue;
			queue.id = input.takeBelow (8) ? ozu::kMergeAuxId - 1 + input.takeBelow (11)
			                               : input.take<ParamID> ();
			for (uint32_t p = input.takeBelow (4); p > 0; --p)
			{
				const bool raw = input.takeBelow (8) == 0;
				const double value = raw ? input.take<double> () : input.takeUnit ();
				inRange = inRange && value >= 0.0 && value <= 1.0;
				queue.values.push_back (value);
			}
			changes.queues.push_back (queue);
		}
	}

	bool isMainBuffer (const void* buffer) const
	{
		if (data.numInputs <= 0 || !main.buffers.channelBuffers32)
			return false;
		for (const void* p : main.pointers)
			if (p == buffer)
				return true;
		return false;
	}

	double sample (int32 c, int32 n) const
	{
		const void* p = out.pointers[size_t (c)];
		return sampleSize == kSample32 ? static_cast<const float*> (p)[n]
		                               : static_cast<const double*> (p)[n];
	}

	int32 sampleSize;
	int32 numSamples{0};
	Bus main, aux, out;
	AudioBusBuffers inputs[2];
	Changes changes;
	bool inRange{true};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	FuzzInput input (data, size);
	FuzzPlugin plugin;
	int32 sampleSize = kSample32;
	// Both hold for the rest of the input: parameters keep their values from block to block,
	// and an arbitrary rate that the processor takes (a few hertz, a denormal) can drive the
	// envelope memory out of bounds. Rates it refuses (NaN, infinite, not positive) leave the
	// previous setup in place.
	bool onlyRealRates = true;
	bool parametersInRange = true;
	for (int count = 0; count < 16 && !input.empty (); ++count)
	{
		switch (input.takeBelow (6))
		{
		case 0:
		{
			sampleSize = input.takeBool () ? kSample64 : kSample32;
			const bool real = input.takeBelow (8) != 0;
			const double rate = real ? kSampleRates[input.takeBelow (6)] : input.take<double> ();
			ProcessSetup setup{kRealtime, sampleSize, kMaxSamples, rate};
			const bool refused = plugin.processor->setupProcessing (setup) == kInvalidArgument;
			onlyRealRates = onlyRealRates && (real || refused);
			plugin.component->setActive (true);
			break;
		}
		case 1:
			plugin.component->activateBus (kAudio, kInput, 1, input.takeBool ());
			break;
		case 2:
		{
			auto message = owned (new ozu::host::Message);
			message->setMessageID (ozu::kViewOpenMsgId);
			const uint8_t open = input.take<uint8_t> ();
			message->getAttributes ()->setBinary (ozu::kViewOpenStateAttrId, &open, 1);
			plugin.processorPoint ()->notify (message);
			break;
		}
		case 3:
			plugin.loop->advance (10);
			break;
		default:
		{
			Block block (input, sampleSize);
			parametersInRange = parametersInRange && block.parametersInRange ();
			require (plugin.processor->process (block.data) == kResultOk, "process failed");
			if (onlyRealRates && parametersInRange)
				block.check ();
			break;
		}
		}
	}
	return 0;
}

/*
 * Keeps an audio processor's setup and its lists of audio and event buses, and answers the host's
 * bus, sample-size and setup queries from them. Buses are added by the add calls and looked up by
 * index through audioBusAt and eventBusAt. Both return null outside the list or for a bus of the
 * other kind. The processor takes part in the module's timer run loop from a successful initialize
 * until terminate or destruction.
 */
#include "public.sdk/source/vst/vstaudioeffect.h"

#include "base/source/timer.h"

namespace Steinberg {
namespace Vst {

// These values stand until the host's first setupProcessing.
AudioEffect::AudioEffect ()
{
	processSetup.processMode = kRealtime;
	processSetup.symbolicSampleSize = kSample32;
	processSetup.maxSamplesPerBlock = 1024;
	processSetup.sampleRate = 44100.0;
}

AudioEffect::~AudioEffect ()
{
	TimerRunLoop::withdraw (this); // released without terminate
}

static AudioBus* audioBusAt (BusList& list, int32 index)
{
	if (index < 0 || index >= static_cast<int32> (list.size ()))
		return nullptr;
	// FCast gives null when the bus at that index is not of the asked kind.
	return FCast<AudioBus> (list.at (index).get ());
}

static EventBus* eventBusAt (BusList& list, int32 index)
{
	if (index < 0 || index >= static_cast<int32> (list.size ()))
		return nullptr;
	return FCast<EventBus> (list.at (index).get ());
}

AudioBus* AudioEffect::addAudioInput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                      int32 flags)
{
	auto* bus = new AudioBus (name, busType, flags, arr);
	// The false keeps IPtr from adding a reference, so the bus's creation reference becomes the
	// list's; the returned pointer stays valid as long as the list holds the bus.
	audioInputs.push_back (IPtr<Bus> (bus, false)); // the list owns it
	return bus;
}

AudioBus* AudioEffect::addAudioOutput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                       int32 flags)
{
	auto* bus = new AudioBus (name, busType, flags, arr);
	audioOutputs.push_back (IPtr<Bus> (bus, false)); // the list owns it
	return bus;
}

// Null for any index outside the list.
AudioBus* AudioEffect::getAudioInput (int32 index) { return audioBusAt (audioInputs, index); }
AudioBus* AudioEffect::getAudioOutput (int32 index) { return audioBusAt (audioOutputs, index); }

EventBus* AudioEffect::addEventInput (const TChar* name, int32 channels, BusType busType,
                                      int32 flags)
{
	auto* bus = new EventBus (name, busType, flags, channels);
	eventInputs.push_back (IPtr<Bus> (bus, false)); // the list owns it
	return bus;
}

EventBus* AudioEffect::addEventOutput (const TChar* name, int32 channels, BusType busType,
                                       int32 flags)
{
	auto* bus = new EventBus (name, busType, flags, channels);
	eventOutputs.push_back (IPtr<Bus> (bus, false)); // the list owns it
	return bus;
}

EventBus* AudioEffect::getEventInput (int32 index) { return eventBusAt (eventInputs, index); }
EventBus* AudioEffect::getEventOutput (int32 index) { return eventBusAt (eventOutputs, index); }

tresult PLUGIN_API AudioEffect::initialize (FUnknown* context)
{
	const tresult result = Component::initialize (context);
	// The timer run loop is offered only when the base initialize succeeded, so a failed
	// initialize leaves nothing to withdraw.
	if (result == kResultOk)
		TimerRunLoop::offer (context, this);
	return result;
}

tresult PLUGIN_API AudioEffect::terminate ()
{
	// The host may destroy its run loop once terminate returns.
	TimerRunLoop::withdraw (this);
	return Component::terminate ();
}

tresult PLUGIN_API AudioEffect::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
	if (numIns < 0 || numOuts < 0)
		return kInvalidArgument;
	// A count without its array would be read through a null pointer.
	if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
		return kInvalidArgument;
	// More arrangements than buses refuses the whole call before any bus changes. Fewer
	// arrangements change only the leading buses: with two input buses and numIns 1, only bus 0 is
	// set.
	if (numIns > static_cast<int32> (audioInputs.size ()) ||
	    numOuts > static_cast<int32> (audioOutputs.size ()))
		return kResultFalse;

	for (int32 i = 0; i < numIns; ++i)
		if (auto* bus = audioBusAt (audioInputs, i))
			bus->setArrangement (inputs[i]);
	for (int32 i = 0; i < numOuts; ++i)
		if (auto* bus = audioBusAt (audioOutputs, i))
			bus->setArrangement (outputs[i]);
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement (BusDirection dir, int32 busIndex,
                                                   SpeakerArrangement& arr)
{
	BusList* list = getBusList (kAudio, dir);
	// A direction with no audio list, or an index outside it, is an invalid argument; a non-audio
	// bus at that index gives kResultFalse.
	if (!list || busIndex < 0 || busIndex >= static_cast<int32> (list->size ()))
		return kInvalidArgument;
	auto* bus = FCast<AudioBus> (list->at (busIndex).get ());
	if (!bus)
		return kResultFalse;
	arr = bus->getArrangement ();
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize (int32 symbolicSampleSize)
{
	// Only kSample32 is accepted, so setupProcessing refuses kSample64.
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing (ProcessSetup& setup)
{
	// Mode, block size and rate are taken even when the sample size is refused.
	processSetup.processMode = setup.processMode;
	processSetup.maxSamplesPerBlock = setup.maxSamplesPerBlock;
	processSetup.sampleRate = setup.sampleRate;

	// On refusal symbolicSampleSize keeps its previous value.
	if (canProcessSampleSize (setup.symbolicSampleSize) != kResultTrue)
		return kResultFalse;
	processSetup.symbolicSampleSize = setup.symbolicSampleSize;
	return kResultOk;
}

// Processing state is not tracked here; both this call and process answer kNotImplemented.
tresult PLUGIN_API AudioEffect::setProcessing (TBool /*state*/) { return kNotImplemented; }

tresult PLUGIN_API AudioEffect::process (ProcessData& /*data*/) { return kNotImplemented; }

uint32 PLUGIN_API AudioEffect::getProcessContextRequirements ()
{
	// The flags built on processContextRequirements with its need calls; 0 asks the host for no
	// context fields.
	return processContextRequirements.flags;
}

} // namespace Vst
} // namespace Steinberg

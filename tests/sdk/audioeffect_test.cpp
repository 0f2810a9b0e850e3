// AudioEffect: buses, arrangements, processing setup, defaults and the interfaces it answers.
#include "public.sdk/source/vst/vstaudioeffect.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Steinberg
{
namespace Vst
{
namespace
{

// Two stereo inputs (main, aux) and one stereo output, as a side-chain effect has.
class SideChainEffect : public AudioEffect
{
public:
	// Adds In as input 0, Out as output 0 and Aux as input 1; the Aux bus gets type kAux and flags
	// 0, which getBusInfo reports back below.
	explicit SideChainEffect (bool takes64 = false) : takes64 (takes64)
	{
		addAudioInput (STR16 ("In"), SpeakerArr::kStereo);
		addAudioOutput (STR16 ("Out"), SpeakerArr::kStereo);
		addAudioInput (STR16 ("Aux"), SpeakerArr::kStereo, kAux, 0);
	}
	tresult PLUGIN_API canProcessSampleSize (int32 size) override
	{
		// && binds tighter than ||, so 32-bit samples are always accepted and 64-bit ones only
		// when the effect was built with takes64.
		return size == kSample32 || (takes64 && size == kSample64) ? kResultTrue : kResultFalse;
	}
	// Exposes the protected processSetup so tests can read what setupProcessing stored.
	const ProcessSetup& setup () const { return processSetup; }
	bool takes64;
};

// Passes takes64 to T's constructor, so T must take a bool; owned adopts the new object's
// reference so the IPtr releases it.
template <typename T> IPtr<T> make (bool takes64 = false)
{
	return owned (new T (takes64));
}

// arr starts at 0 and is returned as the call leaves it; the EXPECT records whether the index was
// accepted.
SpeakerArrangement arrangementOf (AudioEffect& effect, BusDirection dir, int32 index)
{
	SpeakerArrangement arr = 0;
	EXPECT_EQ (effect.getBusArrangement (dir, index, arr), kResultTrue);
	return arr;
}

TEST (AudioEffect, StartsWithTheProcessingDefaults)
{
	auto effect = make<SideChainEffect> ();
	EXPECT_EQ (effect->setup ().processMode, kRealtime);
	EXPECT_EQ (effect->setup ().symbolicSampleSize, kSample32);
	EXPECT_EQ (effect->setup ().maxSamplesPerBlock, 1024);
	EXPECT_EQ (effect->setup ().sampleRate, 44100.0);
	EXPECT_EQ (effect->getProcessContextRequirements (), 0u);
	EXPECT_EQ (effect->getLatencySamples (), 0u);
	EXPECT_EQ (effect->getTailSamples (), 0u);
	// The base does not implement setProcessing, whichever state is asked for.
	EXPECT_EQ (effect->setProcessing (true), kNotImplemented);
	EXPECT_EQ (effect->setProcessing (false), kNotImplemented);
}

TEST (AudioEffect, AddsAndFindsBuses)
{
	auto effect = make<SideChainEffect> ();
	// Two audio inputs, one output and no event buses, as the constructor added.
	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 2);
	EXPECT_EQ (effect->getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (effect->getBusCount (kEvent, kInput), 0);
	ASSERT_NE (effect->getAudioInput (1), nullptr);
	// Buses start inactive; kDefaultActive only tells the host what to activate.
	EXPECT_FALSE (effect->getAudioInput (0)->isActive ());
	// Index 1 is Aux, the second input added.
	EXPECT_EQ (effect->activateBus (kAudio, kInput, 1, true), kResultTrue);
	EXPECT_TRUE (effect->getAudioInput (1)->isActive ());
	// Out-of-range indices in either direction, and output 1 of a single output, give nullptr
	// rather than failing.
	EXPECT_EQ (effect->getAudioInput (2), nullptr);
	EXPECT_EQ (effect->getAudioInput (-1), nullptr);
	EXPECT_EQ (effect->getAudioOutput (1), nullptr);
	BusInfo info{};
	ASSERT_EQ (effect->getBusInfo (kAudio, kInput, 1, info), kResultTrue);
	EXPECT_EQ (info.busType, kAux);
	EXPECT_EQ (info.flags, 0u);
	EXPECT_EQ (info.channelCount, 2);
}

// numIns and numOuts are given apart from the vectors so a case can pass a negative count with a
// non-empty array.
struct ArrangementCase
{
	const char* name;
	std::vector<SpeakerArrangement> inputs;
	int32 numIns;
	std::vector<SpeakerArrangement> outputs;
	int32 numOuts;
	tresult expected;
};

void PrintTo (const ArrangementCase& c, std::ostream* os)
{
	*os << c.name;
}

class SetBusArrangements : public ::testing::TestWithParam<ArrangementCase>
{
};

TEST_P (SetBusArrangements, FollowsTheBusRules)
{
	const auto& c = GetParam ();
	auto effect = make<SideChainEffect> ();
	// Copies, because setBusArrangements takes non-const pointers.
	auto inputs = c.inputs;
	auto outputs = c.outputs;
	EXPECT_EQ (effect->setBusArrangements (inputs.data (), c.numIns, outputs.data (), c.numOuts),
	           c.expected);

	// Stored only on success, whatever the channel count; buses beyond the given ones keep theirs.
	for (int32 i = 0; i < 2; ++i)
	{
		// With numIns of 1, input 1 is checked against the stereo arrangement the constructor set.
		bool given = c.expected == kResultTrue && i < c.numIns;
		EXPECT_EQ (arrangementOf (*effect, kInput, i), given ? c.inputs[i] : SpeakerArr::kStereo)
		    << "input " << i;
	}
	bool outputGiven = c.expected == kResultTrue && c.numOuts > 0;
	EXPECT_EQ (arrangementOf (*effect, kOutput, 0),
	           outputGiven ? c.outputs[0] : SpeakerArr::kStereo);
}

using namespace SpeakerArr;
// Only two inputs and one output exist, so three inputs or two outputs fail with kResultFalse; a
// negative count gives kInvalidArgument, and NegativeAndTooMany shows it wins over too many.
INSTANTIATE_TEST_SUITE_P (
    AudioEffect, SetBusArrangements,
    ::testing::Values (
        ArrangementCase{"MonoInMonoOut", {kMono}, 1, {kMono}, 1, kResultTrue},
        ArrangementCase{"SurroundOnBothInputs", {k51, k71Music}, 2, {k51}, 1, kResultTrue},
        ArrangementCase{"NothingGiven", {}, 0, {}, 0, kResultTrue},
        ArrangementCase{"EmptyArrangement", {kEmpty}, 1, {kMono}, 1, kResultTrue},
        ArrangementCase{"OnlyOutputs", {}, 0, {kMono}, 1, kResultTrue},
        ArrangementCase{"TooManyInputs", {kMono, kMono, kMono}, 3, {kMono}, 1, kResultFalse},
        ArrangementCase{"TooManyOutputs", {kMono}, 1, {kMono, kMono}, 2, kResultFalse},
        ArrangementCase{"NegativeInputs", {kMono}, -1, {kMono}, 1, kInvalidArgument},
        ArrangementCase{"NegativeOutputs", {kMono}, 1, {kMono}, -1, kInvalidArgument},
        ArrangementCase{
            "NegativeAndTooMany", {kMono, kMono, kMono}, 3, {kMono}, -1, kInvalidArgument}),
    [] (const ::testing::TestParamInfo<ArrangementCase>& info) { return info.param.name; });

TEST (AudioEffect, SetBusArrangementsRefusesMissingArrays)
{
	auto effect = make<SideChainEffect> ();
	SpeakerArrangement mono = kMono;
	// A null array with a non-zero count is refused, while both null with zero counts succeed, as
	// NothingGiven does with empty vectors.
	EXPECT_EQ (effect->setBusArrangements (nullptr, 1, &mono, 1), kInvalidArgument);
	EXPECT_EQ (effect->setBusArrangements (&mono, 1, nullptr, 1), kInvalidArgument);
	EXPECT_EQ (effect->setBusArrangements (nullptr, 0, nullptr, 0), kResultTrue);
}

TEST (AudioEffect, GetBusArrangementChecksTheIndex)
{
	auto effect = make<SideChainEffect> ();
	// 123 is preset so the last check proves a refused index leaves the output untouched.
	SpeakerArrangement arr = 123;
	EXPECT_EQ (effect->getBusArrangement (kInput, 2, arr), kInvalidArgument);
	EXPECT_EQ (effect->getBusArrangement (kOutput, -1, arr), kInvalidArgument);
	EXPECT_EQ (arr, 123u);
}

TEST (AudioEffect, TheBaseTakesOnly32BitSamples)
{
	// Plain overrides nothing, so it shows the base's own answer.
	struct Plain : AudioEffect
	{
	};
	auto effect = owned (new Plain);
	EXPECT_EQ (effect->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (effect->canProcessSampleSize (kSample64), kResultFalse);
}

TEST (AudioEffect, SetupProcessingStoresAnAcceptedSetupWhole)
{
	auto effect = make<SideChainEffect> (true);
	// Fields in order: process mode, symbolic sample size, max samples per block, sample rate.
	ProcessSetup setup{kOffline, kSample64, 512, 48000.0};
	EXPECT_EQ (effect->setupProcessing (setup), kResultOk);
	EXPECT_EQ (effect->setup ().processMode, kOffline);
	EXPECT_EQ (effect->setup ().symbolicSampleSize, kSample64);
	EXPECT_EQ (effect->setup ().maxSamplesPerBlock, 512);
	EXPECT_EQ (effect->setup ().sampleRate, 48000.0);
}

TEST (AudioEffect, RefusedSetupKeepsTheSampleSizeButTakesTheRest)
{
	auto effect = make<SideChainEffect> (true);
	ProcessSetup first{kRealtime, kSample64, 256, 44100.0};
	ASSERT_EQ (effect->setupProcessing (first), kResultOk);

	// 2 is neither kSample32 nor kSample64, so canProcessSampleSize refuses it; the call returns
	// kResultFalse yet mode, block size and rate are still taken.
	ProcessSetup refused{kPrefetch, 2, 128, 96000.0};
	EXPECT_EQ (effect->setupProcessing (refused), kResultFalse);
	EXPECT_EQ (effect->setup ().symbolicSampleSize, kSample64);
	EXPECT_EQ (effect->setup ().processMode, kPrefetch);
	EXPECT_EQ (effect->setup ().maxSamplesPerBlock, 128);
	EXPECT_EQ (effect->setup ().sampleRate, 96000.0);
}

TEST (AudioEffect, AnswersExactlyItsInterfaces)
{
	auto effect = make<SideChainEffect> ();
	// Each listed interface answers with the object's own pointer for it.
	auto query = [&] (const TUID iid)
	{
		void* obj = nullptr;
		EXPECT_EQ (effect->queryInterface (iid, &obj), kResultOk);
		// queryInterface adds a reference on success, so it is released at once; the pointer is
		// only compared.
		if (obj)
			static_cast<FUnknown*> (obj)->release ();
		return obj;
	};
	// Comparisons use casts from AudioEffect so each answer must be the matching base subobject,
	// not the object's start address.
	AudioEffect* e = effect;
	EXPECT_EQ (query (IAudioProcessor::iid), static_cast<IAudioProcessor*> (e));
	EXPECT_EQ (query (IProcessContextRequirements::iid),
	           static_cast<IProcessContextRequirements*> (e));
	EXPECT_EQ (query (IComponent::iid), static_cast<IComponent*> (e));
	// The cast goes through ComponentBase to name which IPluginBase base is expected.
	EXPECT_EQ (query (IPluginBase::iid),
	           static_cast<IPluginBase*> (static_cast<ComponentBase*> (e)));
	EXPECT_EQ (query (IConnectionPoint::iid), static_cast<IConnectionPoint*> (e));
	// FUnknown is likewise named through FObject.
	EXPECT_EQ (query (FUnknown::iid), static_cast<FUnknown*> (static_cast<FObject*> (e)));
	EXPECT_EQ (query (IDependent::iid), static_cast<IDependent*> (e));
	EXPECT_EQ (query (FObject::iid), static_cast<FObject*> (e));

	for (const TUID* other : {&IEditController::iid.toTUID (), &IMessage::iid.toTUID (),
	                          &IPluginFactory::iid.toTUID ()})
	{
		// obj starts non-null so the check below proves a refused query clears it.
		void* obj = &obj;
		EXPECT_EQ (effect->queryInterface (*other, &obj), kNoInterface);
		EXPECT_EQ (obj, nullptr);
	}
}

TEST (AudioEffect, IsAnAudioEffect)
{
	auto effect = make<SideChainEffect> ();
	EXPECT_STREQ (effect->isA (), "AudioEffect");
	EXPECT_TRUE (effect->isA ("AudioEffect"));
	EXPECT_FALSE (effect->isA ("Component")); // isA names the class itself, isTypeOf its bases too
	EXPECT_TRUE (effect->isTypeOf ("Component"));
	EXPECT_TRUE (effect->isTypeOf ("AudioEffect"));
	EXPECT_FALSE (effect->isA ("EditController"));
}

TEST (AudioEffect, InitializeAndTerminateAsAComponent)
{
	auto effect = make<SideChainEffect> ();
	struct Context : FObject
	{
	};
	auto context = owned (new Context);
	EXPECT_EQ (effect->initialize (context), kResultOk);
	// A second initialize without terminate is refused.
	EXPECT_EQ (effect->initialize (context), kResultFalse);
	EXPECT_EQ (effect->terminate (), kResultOk);
	// terminate removes the buses the constructor added, and the effect can be initialised again,
	// even with a null context.
	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 0);
	EXPECT_EQ (effect->initialize (nullptr), kResultOk);
}

} // namespace
} // namespace Vst
} // namespace Steinberg

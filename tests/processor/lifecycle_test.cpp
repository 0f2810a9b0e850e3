// Construction, buses, initialize/terminate, sample sizes, setup and activation.
#include "support/streams.h"
#include "support/testhost.h"
#include "support/text.h"
#include "vornids.h"
#include "vornprocessor.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ozu
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace test;

// Fills the caller's info and returns its name as ASCII. A failed query counts as a non-fatal
// expectation, so the caller's own checks still run.
std::string busName (VornProcessor& p, BusDirection dir, int32 index, BusInfo& info)
{
	EXPECT_EQ (kResultOk, p.getBusInfo (kAudio, dir, index, info));
	return toAscii (info.name);
}

// Serializes the whole state into a new memory stream, so that states can be compared byte for
// byte.
std::vector<uint8_t> stateOf (VornProcessor& p)
{
	auto stream = owned (new MemoryStream);
	EXPECT_EQ (kResultOk, p.getState (stream));
	return bytesOf (*stream);
}

// Each test gets its own host and a processor that is not yet initialized.
struct Lifecycle : ::testing::Test
{
	TestHost host;
	IPtr<VornProcessor> processor = owned (new VornProcessor);
};

// Buses appear only with initialize, but the controller class is known from construction on.
TEST_F (Lifecycle, ConstructedWithoutBusesButWithControllerClass)
{
	EXPECT_EQ (0, processor->getBusCount (kAudio, kInput));
	EXPECT_EQ (0, processor->getBusCount (kAudio, kOutput));
	TUID cid;
	EXPECT_EQ (kResultOk, processor->getControllerClassId (cid));
	EXPECT_EQ (FUID::fromTUID (cid), kControllerUID);
}

// Initialize creates two stereo audio inputs, main and aux, one stereo output, and no event buses.
TEST_F (Lifecycle, BusesAfterInitialize)
{
	ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
	ASSERT_EQ (2, processor->getBusCount (kAudio, kInput));
	ASSERT_EQ (1, processor->getBusCount (kAudio, kOutput));
	EXPECT_EQ (0, processor->getBusCount (kEvent, kInput));
	EXPECT_EQ (0, processor->getBusCount (kEvent, kOutput));

	// One row per bus. Only the main buses are active by default.
	const struct
	{
		BusDirection dir;
		int32 index;
		const char* name;
		BusType type;
		uint32 flags;
	} table[] = {{kInput, 0, "Stereo In", kMain, BusInfo::kDefaultActive},
	             {kInput, 1, "Stereo Aux In", kAux, 0},
	             {kOutput, 0, "Stereo Out", kMain, BusInfo::kDefaultActive}};
	for (const auto& row : table)
	{
		BusInfo info{};
		EXPECT_EQ (row.name, busName (*processor, row.dir, row.index, info));
		EXPECT_EQ (row.type, info.busType) << row.name;
		EXPECT_EQ (row.flags, info.flags) << row.name;
		EXPECT_EQ (2, info.channelCount) << row.name;
		SpeakerArrangement arr = 0;
		EXPECT_EQ (kResultTrue, processor->getBusArrangement (row.dir, row.index, arr));
		EXPECT_EQ (SpeakerArr::kStereo, arr) << row.name;
	}
	processor->terminate ();
}

// A refused second initialize must not add a second set of buses.
TEST_F (Lifecycle, SecondInitializeIsRefused)
{
	ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
	EXPECT_EQ (kResultFalse, processor->initialize (host.context ()));
	EXPECT_EQ (2, processor->getBusCount (kAudio, kInput));
	EXPECT_EQ (1, processor->getBusCount (kAudio, kOutput));
	processor->terminate ();
}

TEST_F (Lifecycle, DefaultStateBeforeAndAfterInitialize)
{
	// State layout: 4-byte switches and 8-byte doubles at offsets 0, 4, 8, 16, 24, 28, 32, 40 and
	// 44, 52 bytes in all. The other tests poke these same offsets.
	const std::vector<uint8_t> expected = {
	    0,    0,    0,    0,                            // mergeAux
	    0,    0,    0,    0,                            // bypass
	    0,    0,    0,    0,    0,    0,    0,    0x80, // attack: negative zero
	    0x2b, 0x29, 0x2b, 0x60, 0x78, 0x0f, 0xe2, 0x3f, // release 0.5643884542744549
	    1,    0,    0,    0,                            // sync
	    0,    0,    0,    0,                            // view2
	    0,    0,    0,    0,    0,    0,    0,    0,    // gain
	    1,    0,    0,    0,                            // filter type
	    0x35, 0x24, 0xe6, 0xed, 0x0c, 0x89, 0xe9, 0x3f, // lpfQ 0.7979797979797981
	};
	// These checks tie the hex bytes to the named doubles, so the table cannot silently drift from
	// them and a platform with another double layout fails here first.
	double release = 0.5643884542744549, q = 0.7979797979797981;
	ASSERT_EQ (0, std::memcmp (&release, expected.data () + 16, 8));
	ASSERT_EQ (0, std::memcmp (&q, expected.data () + 44, 8));
	EXPECT_EQ (expected, stateOf (*processor));
	// A null context is accepted as well, and it leaves the defaults as they were.
	ASSERT_EQ (kResultOk, processor->initialize (nullptr));
	EXPECT_EQ (expected, stateOf (*processor));
	processor->terminate ();
}

TEST_F (Lifecycle, TerminateAndInitializeKeepSwitchesAndResetTheRest)
{
	ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
	// Every stored value except mergeAux and view2 is moved away from its default before the round
	// trip.
	std::vector<uint8_t> custom = stateOf (*processor);
	custom[4] = 1;  // bypass on
	custom[24] = 0; // sync off
	const double attack = 0.3, gain = 0.7, q = 0.1;
	std::memcpy (custom.data () + 8, &attack, 8);
	std::memcpy (custom.data () + 32, &gain, 8);
	custom[40] = 0; // naive follower
	std::memcpy (custom.data () + 44, &q, 8);
	ASSERT_EQ (kResultOk, processor->setState (streamOf (custom)));

	// After terminate the buses are gone again.
	processor->terminate ();
	EXPECT_EQ (0, processor->getBusCount (kAudio, kInput));
	ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
	EXPECT_EQ (2, processor->getBusCount (kAudio, kInput));
	EXPECT_EQ (1, processor->getBusCount (kAudio, kOutput));

	// A new processor supplies the defaults. Only bypass and sync are expected to survive
	// terminate and initialize; attack, gain, filter type and Q return to them.
	auto fresh = owned (new VornProcessor);
	std::vector<uint8_t> expected = stateOf (*fresh);
	expected[4] = 1;
	expected[24] = 0;
	EXPECT_EQ (expected, stateOf (*processor));
	processor->terminate ();
}

// Only the two sample sizes are accepted; any other value, negative included, is refused.
TEST_F (Lifecycle, SampleSizes)
{
	EXPECT_EQ (kResultTrue, processor->canProcessSampleSize (kSample32));
	EXPECT_EQ (kResultTrue, processor->canProcessSampleSize (kSample64));
	EXPECT_EQ (kResultFalse, processor->canProcessSampleSize (2));
	EXPECT_EQ (kResultFalse, processor->canProcessSampleSize (-1));
}

// The coefficients come from the default rate first. A setup alone leaves them unchanged, and the
// next activation recomputes them at 48000 Hz.
TEST_F (Lifecycle, ActivationTakesTheSetupsRate)
{
	ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
	processor->setActive (true);
	const Coefficients at44100 = processor->coefficientsForTest ();

	ProcessSetup setup{kRealtime, kSample64, 512, 48000.0};
	EXPECT_EQ (kResultOk, processor->setupProcessing (setup));
	EXPECT_DOUBLE_EQ (at44100.releaseCoef, processor->coefficientsForTest ().releaseCoef);
	EXPECT_EQ (kResultOk, processor->setActive (true));
	const Coefficients at48000 = processor->coefficientsForTest ();
	// Exact equality: the release coefficient is recomputed from the same normalized default, now
	// at the new rate.
	EXPECT_EQ (1.0 - std::exp (-5652.233674034092 / 48000.0 / normalizedToMs (0.5643884542744549)),
	           at48000.releaseCoef);
	EXPECT_NE (at44100.releaseCoef, at48000.releaseCoef);
	processor->terminate ();
}

// A setup refused for its sample size still stores its rate. The next activation matches a
// processor that was given a valid 48000 Hz setup.
TEST_F (Lifecycle, RefusedSetupStillChangesTheRate)
{
	ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
	ProcessSetup setup{kRealtime, 2, 512, 48000.0};
	EXPECT_EQ (kResultFalse, processor->setupProcessing (setup));
	processor->setActive (true);
	ProcessSetup good{kRealtime, kSample32, 512, 48000.0};
	auto reference = owned (new VornProcessor);
	reference->setupProcessing (good);
	reference->setActive (true);
	EXPECT_EQ (reference->coefficientsForTest ().releaseCoef,
	           processor->coefficientsForTest ().releaseCoef);
	processor->terminate ();
}

// The base's answers are left as they are: no latency, no tail and no context requirements.
TEST_F (Lifecycle, BaseAnswers)
{
	EXPECT_EQ (kNotImplemented, processor->setProcessing (true));
	EXPECT_EQ (0u, processor->getLatencySamples ());
	EXPECT_EQ (0u, processor->getTailSamples ());
	EXPECT_EQ (0u, processor->getProcessContextRequirements ());
}

TEST_F (Lifecycle, BusArrangements)
{
	ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
	SpeakerArrangement mono = SpeakerArr::kMono;
	// One mono input and one mono output are accepted, and the first input bus takes the new
	// arrangement.
	EXPECT_EQ (kResultTrue, processor->setBusArrangements (&mono, 1, &mono, 1));
	SpeakerArrangement arr = 0;
	processor->getBusArrangement (kInput, 0, arr);
	EXPECT_EQ (SpeakerArr::kMono, arr);
	SpeakerArrangement three[] = {SpeakerArr::kStereo, SpeakerArr::kStereo, SpeakerArr::kStereo};
	// Three input arrangements for two input buses are refused.
	EXPECT_EQ (kResultFalse, processor->setBusArrangements (three, 3, three, 1));
	processor->terminate ();
}

TEST_F (Lifecycle, Interfaces)
{
	const FUID* offered[] = {&IAudioProcessor::iid,
	                         &IComponent::iid,
	                         &IPluginBase::iid,
	                         &IConnectionPoint::iid,
	                         &IProcessContextRequirements::iid,
	                         &FUnknown::iid};
	for (auto* iid : offered)
	{
		void* obj = nullptr;
		// Each successful query adds a reference, which is released at once to keep the count
		// balanced.
		EXPECT_EQ (kResultOk, processor->queryInterface (iid->toTUID (), &obj));
		ASSERT_NE (nullptr, obj);
		static_cast<FUnknown*> (obj)->release ();
	}
	// The pointer is preset to a non-null value, so the test shows that a failed query clears it.
	void* obj = reinterpret_cast<void*> (1);
	EXPECT_EQ (kNoInterface, processor->queryInterface (IEditController::iid, &obj));
	EXPECT_EQ (nullptr, obj);
	EXPECT_STREQ ("AudioEffect", processor->isA ());
}

// The factory's object and its audio-processor interface share one address. It holds two
// references, the creation and the query, so it is released twice.
TEST_F (Lifecycle, CreateInstanceHandsOutTheAudioProcessor)
{
	FUnknown* unknown = VornProcessor::createInstance (nullptr);
	IAudioProcessor* audio = nullptr;
	ASSERT_EQ (kResultOk,
	           unknown->queryInterface (IAudioProcessor::iid, reinterpret_cast<void**> (&audio)));
	EXPECT_EQ (static_cast<void*> (unknown), static_cast<void*> (audio));
	audio->release ();
	unknown->release ();
}

} // namespace
} // namespace ozu

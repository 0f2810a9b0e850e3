// Layouts other than stereo in and out, as a host sets them through the loaded module: output
// channels that no input channel feeds come out silent instead of holding the host's old samples.
#include "host/hostcontext.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/runloop.h"
#include "vornmodule.h"

#include "vornids.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// One block length serves as the maximum block size given to setupProcessing, the size of every
// buffer in data, and the loop bound in process and outputIs.
constexpr int32 kBlock = 128;

// The processor is given a mono main input, a stereo second input and one stereo output. Each test
// activates the processor itself, so a test can switch on input bus 1 first.
struct MonoInStereoOut : ::testing::Test
{
	void SetUp () override
	{
		module = moduletest::loadVorn ();
		ASSERT_TRUE (module);
		std::string error;
		const TUID processorClass = INLINE_UID_FROM_FUID (ozu::kProcessorUID);
		effect = ozu::host::PluginInstance::create (module->factory (), processorClass, context,
		                                            *loop, error);
		ASSERT_TRUE (effect) << error;
		SpeakerArrangement inputs[] = {SpeakerArr::kMono, SpeakerArr::kStereo};
		SpeakerArrangement outputs[] = {SpeakerArr::kStereo};
		// kResultTrue means the processor accepts this layout rather than answering with one of
		// its own.
		ASSERT_EQ (effect->processor ()->setBusArrangements (inputs, 2, outputs, 1), kResultTrue);
		ASSERT_EQ (effect->setupProcessing (kSample32, kBlock, 48000.0), kResultOk);
	}

	// One block with a steady main input and stale samples in both outputs.
	void process ()
	{
		for (int32 n = 0; n < kBlock; ++n)
		{
			data.input<float> (0, 0)[n] = 0.5f;
			// The second input gets a full-scale 1.0 on both channels, twice the main level, so it
			// has a clear effect once its bus is active.
			data.input<float> (1, 0)[n] = data.input<float> (1, 1)[n] = 1.0f;
			// Both outputs start at 7.0, a value the processor never writes here, so any sample it
			// leaves untouched shows up in outputIs.
			data.output<float> (0, 0)[n] = data.output<float> (0, 1)[n] = 7.0f;
		}
		// Clearing output bus 0's silence flags before the call means the flags read afterwards
		// are the ones the processor set.
		data.setOutputSilence (0, 0);
		ASSERT_EQ (effect->processor ()->process (data.data ()), kResultOk);
	}
	bool outputIs (int32 channel, float value)
	{
		const float* out = data.output<float> (0, channel);
		// Exact float comparison: a pass-through has to copy 0.5 bit for bit, and a silenced
		// channel has to hold exactly 0.0.
		return std::all_of (out, out + kBlock, [=] (float v) { return v == value; });
	}

	std::unique_ptr<ozu::host::Module> module;
	IPtr<ozu::host::ManualRunLoop> loop = owned (new ozu::host::ManualRunLoop);
	IPtr<ozu::host::HostContext> context = owned (new ozu::host::HostContext (loop));
	std::unique_ptr<ozu::host::PluginInstance> effect;
	// The channel counts {1, 2} for inputs and {2} for the output match the arrangements set in
	// SetUp.
	ozu::host::HostProcessData data{kSample32, kBlock, {1, 2}, {2}};
};

TEST_F (MonoInStereoOut, PassThroughSilencesTheSecondChannel)
{
	ASSERT_EQ (effect->activate (), kResultOk);
	process ();
	EXPECT_TRUE (outputIs (0, 0.5f));
	EXPECT_TRUE (outputIs (1, 0.0f));
	// Bit n stands for output channel n, so 0b10 marks only channel 1 as silent while channel 0
	// carries signal.
	EXPECT_EQ (data.outputSilence (0), 0b10u);
}

TEST_F (MonoInStereoOut, DuckingSilencesTheSecondChannel)
{
	ASSERT_EQ (effect->component ()->activateBus (kAudio, kInput, 1, true), kResultOk);
	ASSERT_EQ (effect->activate (), kResultOk);
	process ();
	// Only the last sample is checked, because the level can still be near 0.5 at the start of the
	// block and falls as the 1.0 side input takes effect.
	EXPECT_LT (data.output<float> (0, 0)[kBlock - 1], 0.5f);
	EXPECT_TRUE (outputIs (1, 0.0f));
	EXPECT_EQ (data.outputSilence (0), 0b10u);
}

TEST_F (MonoInStereoOut, WithoutAnInputBusBothChannelsAreSilent)
{
	ASSERT_EQ (effect->activate (), kResultOk);
	// With no input buses the processor has nothing to copy, so both channels become zero and both
	// silence bits are set (0b11).
	data.data ().numInputs = 0;
	process ();
	EXPECT_TRUE (outputIs (0, 0.0f));
	EXPECT_TRUE (outputIs (1, 0.0f));
	EXPECT_EQ (data.outputSilence (0), 0b11u);
}

} // namespace

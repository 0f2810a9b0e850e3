// Processing setups through the real module: a setup the processor cannot use is refused whole,
// and the next activation runs on the setup before it.
#include "host/classinfo.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/parameterchanges.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/runloop.h"
#include "vornids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ozu
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr int32 kBlock = 512;
constexpr int kBlocks = 12;
constexpr double kRate = 48000.0;

// Normalised values of the filter type: each envelope derives its coefficients from the rate.
const struct
{
	const char* name;
	double value;
} kFilters[] = {{"10Hz LPF", 1.0}, {"Naive filter", 0.0}};

// Every channel of every block, one after the other.
using Output = std::vector<float>;

class ThroughModule : public ::testing::Test
{
protected:
	void SetUp () override
	{
		std::string error;
		module = host::Module::load (VORN_BUNDLE_PATH, error);
		ASSERT_TRUE (module) << error;
		const auto classes = host::listClasses (module->factory ());
		const host::ClassInfo* found = host::findClass (classes, kVstAudioEffectClass);
		ASSERT_TRUE (found);
		effect = *found;
	}

	// A new instance, set up for 32-bit blocks of kBlock samples at kRate.
	std::unique_ptr<host::PluginInstance> setUpInstance ()
	{
		std::string error;
		auto instance =
		    host::PluginInstance::create (module->factory (), effect.cid, context, *loop, error);
		EXPECT_TRUE (instance) << error;
		if (instance)
		{
			EXPECT_EQ (kResultOk, instance->setupProcessing (kSample32, kBlock, kRate));
		}
		return instance;
	}

	// Activates with the side-chain on and runs a tone ducked by side-chain pulses, with the
	// filter type set in the first block.
	static Output run (host::PluginInstance& instance, double filterType)
	{
		instance.component ()->activateBus (kAudio, kInput, 1, true);
		EXPECT_EQ (kResultOk, instance.activate ());
		host::HostProcessData data (kSample32, kBlock, {2, 2}, {2});
		host::ParameterChanges filter;
		filter.add (kFilterTypeId, 0, filterType);
		host::ParameterChanges none;
		Output out;
		for (int b = 0; b < kBlocks; ++b)
		{
			data.clear ();
			data.setNumSamples (kBlock);
			data.setInputParameterChanges (b == 0 ? &filter : &none);
			for (int32 c = 0; c < 2; ++c)
				for (int32 n = 0; n < kBlock; ++n)
				{
					const int frame = b * kBlock + n;
					data.input<float> (0, c)[n] = 0.5f * std::sin (0.05f * float (frame + c));
					data.input<float> (1, c)[n] = frame % 2400 < 300 ? 0.8f : 0.0f;
				}
			EXPECT_EQ (kResultOk, instance.processor ()->process (data.data ()));
			for (int32 c = 0; c < 2; ++c)
				out.insert (out.end (), data.output<float> (0, c),
				            data.output<float> (0, c) + kBlock);
		}
		instance.deactivate ();
		return out;
	}

	static bool sameBits (const Output& a, const Output& b)
	{
		return a.size () == b.size () &&
		       std::memcmp (a.data (), b.data (), a.size () * sizeof (float)) == 0;
	}
	static bool allFinite (const Output& out)
	{
		for (float v : out)
			if (!std::isfinite (v))
				return false;
		return true;
	}

	std::unique_ptr<host::Module> module;
	IPtr<host::ManualRunLoop> loop = owned (new host::ManualRunLoop);
	IPtr<host::HostContext> context = owned (new host::HostContext (loop));
	host::ClassInfo effect;
};

TEST_F (ThroughModule, UnusableSetupIsRefusedAndThePreviousOneHolds)
{
	constexpr double kInf = std::numeric_limits<double>::infinity ();
	// Each differs from the previous setup in every field, so nothing of it may stay.
	const struct
	{
		const char* what;
		double rate;
		int32 maxSamples;
	} table[] = {
	    {"NaN rate", std::numeric_limits<double>::quiet_NaN (), 4096},
	    {"+inf rate", kInf, 4096},
	    {"-inf rate", -kInf, 4096},
	    {"zero rate", 0.0, 4096},
	    {"negative rate", -48000.0, 4096},
	    {"no samples per block", 96000.0, 0},
	    {"negative samples per block", 96000.0, -1},
	};
	for (const auto& filter : kFilters)
	{
		SCOPED_TRACE (filter.name);
		auto reference = setUpInstance ();
		ASSERT_TRUE (reference);
		const Output expected = run (*reference, filter.value);
		ASSERT_TRUE (allFinite (expected));
		for (const auto& row : table)
		{
			SCOPED_TRACE (row.what);
			auto instance = setUpInstance ();
			ASSERT_TRUE (instance);
			EXPECT_EQ (kInvalidArgument,
			           instance->setupProcessing (kSample64, row.maxSamples, row.rate, kOffline));
			const Output out = run (*instance, filter.value);
			EXPECT_TRUE (allFinite (out));
			EXPECT_TRUE (sameBits (expected, out));
		}
	}
}

TEST_F (ThroughModule, TinyPositiveRateIsTaken)
{
	for (const auto& filter : kFilters)
	{
		SCOPED_TRACE (filter.name);
		auto reference = setUpInstance ();
		ASSERT_TRUE (reference);
		const Output at48000 = run (*reference, filter.value);

		auto instance = setUpInstance ();
		ASSERT_TRUE (instance);
		EXPECT_EQ (kResultOk, instance->setupProcessing (
		                          kSample32, kBlock, std::numeric_limits<double>::denorm_min ()));
		const Output out = run (*instance, filter.value);
		EXPECT_TRUE (allFinite (out));
		EXPECT_FALSE (sameBits (at48000, out));
	}
}

} // namespace
} // namespace ozu

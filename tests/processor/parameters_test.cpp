// The parameter step of process and the coefficients it derives.
#include "support/countingchanges.h"
#include "support/streams.h"
#include "support/testhost.h"
#include "vornids.h"
#include "vornprocessor.h"

#include "host/parameterchanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace ozu
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace test;

// Used to feed not-a-number as a parameter value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

struct Parameters : ::testing::Test
{
	// Activation computes the coefficients at the default rate of 44100 Hz.
	void SetUp () override
	{
		ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
		processor->setActive (true);
	}
	void TearDown () override
	{
		processor->setActive (false);
		processor->terminate ();
	}

	// A block without audio that carries only the changes.
	void apply (IParameterChanges& changes)
	{
		ProcessData data{};
		data.inputParameterChanges = &changes;
		EXPECT_EQ (kResultOk, processor->process (data));
	}
	void apply (ParamID id, double value)
	{
		host::ParameterChanges changes;
		changes.add (id, 0, value);
		apply (changes);
	}
	// Reactivates, because a new rate reaches the coefficients only on activation.
	void setRate (double rate)
	{
		ProcessSetup setup{kRealtime, kSample32, 512, rate};
		processor->setupProcessing (setup);
		processor->setActive (true);
	}
	std::vector<uint8_t> state ()
	{
		auto stream = owned (new MemoryStream);
		processor->getState (stream);
		return bytesOf (*stream);
	}
	// A reference into the processor, read again after each apply.
	const Coefficients& coefs () { return processor->coefficientsForTest (); }

	TestHost host;
	IPtr<VornProcessor> processor = owned (new VornProcessor);
};

// Attack and release share one mapping, so one normalized value gives both the same coefficient.
// Zero gives 1, an envelope that follows at once.
TEST_F (Parameters, FollowerCoefficientsAt44100)
{
	const struct
	{
		double v, coefficient;
	} table[] = {{0.0, 1.0},
	             {0.25, 0.010893550779975891},
	             {0.5, 0.002339336560968297},
	             {0.5643884542744549, 0.0016008243620554419},
	             {1.0, 0.00012816035079754595}};
	for (const auto& row : table)
	{
		apply (kAttackId, row.v);
		apply (kReleaseId, row.v);
		EXPECT_EQ (row.coefficient, coefs ().attackCoef) << row.v;
		EXPECT_EQ (row.coefficient, coefs ().releaseCoef) << row.v;
	}
	// The table's own digits.
	apply (kReleaseId, 0.5643884542744549);
	EXPECT_NEAR (0.0016008, coefs ().releaseCoef, 1e-7);
	apply (kReleaseId, 1.0);
	EXPECT_NEAR (0.00012816, coefs ().releaseCoef, 1e-8);
}

TEST_F (Parameters, FollowerCoefficientsAt48000)
{
	setRate (48000.0);
	const struct
	{
		double v, coefficient;
	} table[] = {{0.25, 0.010012896512972214},
	             {0.5, 0.0021494698944364288},
	             {0.5643884542744549, 0.001470853086355306},
	             {1.0, 0.00011774793537666639}};
	for (const auto& row : table)
	{
		apply (kReleaseId, row.v);
		EXPECT_EQ (row.coefficient, coefs ().releaseCoef) << row.v;
	}
}

TEST_F (Parameters, DefaultAttackGivesCoefficientOne)
{
	EXPECT_EQ (1.0, coefs ().attackCoef);
	// A NaN attack also gives a coefficient of 1.
	apply (kAttackId, kNaN);
	EXPECT_EQ (1.0, coefs ().attackCoef);
}

TEST_F (Parameters, LowPassCoefficients)
{
	// The order is b0, b1, b2, then the divisor at index 3, then the two feedback terms, as the
	// reference step reads them. A change of rate recomputes them.
	const double at44100[] = {5.074841620267279e-07, 1.0149683240534557e-06, 5.074841620267279e-07,
	                          1.0008904738068927,    -1.999997970063352,     0.9991095261931073};
	const double at48000[] = {4.2836818542335564e-07, 8.567363708467113e-07, 4.2836818542335564e-07,
	                          1.0008181228532338,     -1.9999982865272583,   0.9991818771467663};
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ (at44100[i], coefs ().lpfCoefs[i]) << i;
	EXPECT_NEAR (5.0748e-7, coefs ().lpfCoefs[0], 1e-11);
	EXPECT_NEAR (1.00089047, coefs ().lpfCoefs[3], 1e-8);
	setRate (48000.0);
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ (at48000[i], coefs ().lpfCoefs[i]) << i;
}

TEST_F (Parameters, GainAndFilterKind)
{
	EXPECT_EQ (1.0, coefs ().linearGain);
	EXPECT_EQ (1, coefs ().filterKind);
	apply (kGainId, 1.0);
	// Compared exactly, with the exponent as it is rounded in double.
	EXPECT_EQ (std::pow (10.0, 0.6000000000000001), coefs ().linearGain);
	const struct
	{
		double v;
		int32_t kind;
	} table[] = {{0.49, 0}, {0.5, 1}, {0.0, 0}, {1.0, 1}, {1.5, 2}, {kNaN, INT32_MIN}};
	for (const auto& row : table)
	{
		apply (kFilterTypeId, row.v);
		EXPECT_EQ (row.kind, coefs ().filterKind) << row.v;
	}
}

TEST_F (Parameters, SwitchThreshold)
{
	const struct
	{
		double v;
		uint8_t on;
	} table[] = {{1.0, 1}, {0.5, 0}, {0.75, 1}, {kNaN, 0}, {0.5000000000000001, 1}, {0.0, 0}};
	for (const auto& row : table)
	{
		host::ParameterChanges changes;
		// All four switches take the same value in one block. Their state bytes sit at offsets 0,
		// 4, 24 and 28.
		for (ParamID id : {kMergeAuxId, kBypassId, kSyncId, kView2Id})
			changes.add (id, 0, row.v);
		apply (changes);
		const auto bytes = state ();
		EXPECT_EQ (row.on, bytes[0]) << row.v;
		EXPECT_EQ (row.on, bytes[4]) << row.v;
		EXPECT_EQ (row.on, bytes[24]) << row.v;
		EXPECT_EQ (row.on, bytes[28]) << row.v;
	}
}

TEST_F (Parameters, LastPointWinsAndLaterQueueWins)
{
	CountingChanges changes;
	// Only the last point, 0.25, is applied, which matches the 0.25 row at 44100 Hz. The count of
	// one fetch shows the earlier points are never read.
	changes.add (kReleaseId, {0.1, 0.9, 0.25});
	changes.add (kGainId, {1.0});
	// With two queues for one ID, the later queue wins.
	changes.add (kGainId, {0.5});
	apply (changes);
	EXPECT_EQ (0.010893550779975891, coefs ().releaseCoef);
	EXPECT_EQ (normalizedToLinearGain (0.5), coefs ().linearGain);
	EXPECT_EQ (1, changes.queues[0]->pointsFetched);
}

// IDs 99 and 109 fall outside the known ones and are skipped unread, as are a missing queue and an
// empty one. Bypass stays off, and a later valid queue still applies.
TEST_F (Parameters, UnknownIdsSkippedWithoutFetching)
{
	CountingChanges changes;
	auto& below = changes.add (99, {1.0});
	auto& above = changes.add (109, {1.0});
	changes.addMissingQueue ();
	auto& empty = changes.add (kBypassId, {});
	changes.add (kGainId, {1.0});
	apply (changes);
	EXPECT_EQ (0, below.pointsFetched);
	EXPECT_EQ (0, above.pointsFetched);
	EXPECT_EQ (0, empty.pointsFetched);
	EXPECT_EQ (normalizedToLinearGain (1.0), coefs ().linearGain);
	EXPECT_EQ (0, state ()[4]);
}

// The failed fetch leaves the gain at 1, while the queue after it still turns bypass on.
TEST_F (Parameters, FailedFetchChangesNothing)
{
	CountingChanges changes;
	changes.add (kGainId, {1.0}).failFetch = true;
	changes.add (kBypassId, {1.0});
	apply (changes);
	EXPECT_EQ (1.0, coefs ().linearGain);
	EXPECT_EQ (1, state ()[4]);
}

// Out-of-range values are stored as given, and the gain coefficient comes from the unclamped
// value.
TEST_F (Parameters, ValuesStoredUnclamped)
{
	apply (kGainId, 1.5);
	apply (kLpfQId, -3.0);
	const auto bytes = state ();
	double gain = 0, q = 0;
	std::memcpy (&gain, bytes.data () + 32, 8);
	std::memcpy (&q, bytes.data () + 44, 8);
	EXPECT_EQ (1.5, gain);
	EXPECT_EQ (-3.0, q);
	EXPECT_EQ (normalizedToLinearGain (1.5), coefs ().linearGain);
}

} // namespace
} // namespace ozu

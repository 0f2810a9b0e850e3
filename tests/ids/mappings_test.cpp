// The value mappings and switch tests shared by processor and controller.
#include "vornids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace ozu
{
namespace
{

// NaN and infinity are inputs for the edge-case tests below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();
constexpr double kInf = std::numeric_limits<double>::infinity ();

// Compares bit patterns, so it tells -0.0 from 0.0 and requires exact results where == would
// accept either zero.
bool sameBits (double a, double b)
{
	return std::memcmp (&a, &b, sizeof (double)) == 0;
}

// Within the digits the worked-value table shows.
void expectNear (double expected, double actual, int digits)
{
	// The tolerance is one unit in the given significant digit: for 54.72431 with 7 digits,
	// floor(log10) is 1, so the scale is 10^(1 − 7 + 1) = 1e-5. An expected value of 0 would give
	// a scale of 0, which is why zero rows are checked separately.
	const double scale =
	    std::pow (10.0, std::floor (std::log10 (std::fabs (expected))) - digits + 1);
	EXPECT_NEAR (expected, actual, scale) << "expected " << expected;
}

struct WorkedValue
{
	double v, ms, db, gain, q;
	int32_t kind;
	bool processorOn, controllerOn;
};

TEST (Mappings, WorkedValues)
{
	// Columns are v, ms, dB, gain, Q, filter kind, processor switch and controller switch. At
	// exactly 0.5 the processor switch is still off while the controller switch is on.
	const WorkedValue table[] = {
	    {0, 0, 0, 1, 0.01, 0, false, false},
	    {0.06666666666666667, 2.769867, 0.8, 1.096478, 0.076, 0, false, true},
	    {0.25, 11.70134, 3, 1.412538, 0.2575, 0, false, true},
	    {0.5, 54.72431, 6, 1.995262, 0.505, 1, false, true},
	    {0.5643884542744549, 80.00000, 6.772661, 2.180887, 0.5687446, 1, true, true},
	    {0.75, 235.9259, 9, 2.818383, 0.7525, 1, true, true},
	    {0.7979797979797981, 311.4805, 9.575758, 3.011535, 0.8000000000000002, 1, true, true},
	    {1, 1000, 12, 3.981072, 1, 1, true, true},
	};
	for (const auto& row : table)
	{
		SCOPED_TRACE (row.v);
		// Zero expectations use exact equality, because expectNear cannot scale around zero.
		if (row.ms == 0)
			EXPECT_EQ (0.0, normalizedToMs (row.v));
		else
			expectNear (row.ms, normalizedToMs (row.v), 7);
		if (row.db == 0)
			EXPECT_EQ (0.0, normalizedToDb (row.v));
		else
			expectNear (row.db, normalizedToDb (row.v), 7);
		expectNear (row.gain, normalizedToLinearGain (row.v), 7);
		expectNear (row.q, normalizedToQ (row.v), 7);
		EXPECT_EQ (row.kind, normalizedToFilterKind (row.v));
		EXPECT_EQ (row.processorOn, processorSwitchOn (row.v));
		EXPECT_EQ (row.controllerOn, controllerSwitchOn (row.v));
	}
}

TEST (Mappings, ExactValues)
{
	// These results must match to the bit. At 0.5 the gain equals 1.9952623149688797 but not
	// pow(10, 6/20), so the mapping is not computed as that expression; at 1.0 it matches pow(10,
	// 0.6000000000000001).
	EXPECT_TRUE (sameBits (1000.0, normalizedToMs (1.0)));
	EXPECT_TRUE (sameBits (0.8000000000000002, normalizedToQ (0.7979797979797981)));
	EXPECT_TRUE (sameBits (1.9952623149688797, normalizedToLinearGain (0.5)));
	EXPECT_TRUE (sameBits (0.5643884542744549, msToNormalized (80.0)));
	EXPECT_TRUE (sameBits (0.9999999999999982, msToNormalized (1000.0)));
	EXPECT_TRUE (sameBits (std::pow (10.0, 0.6000000000000001), normalizedToLinearGain (1.0)));
	EXPECT_FALSE (sameBits (std::pow (10.0, 6.0 / 20.0), normalizedToLinearGain (0.5)));
}

TEST (Mappings, ZeroMillisecondsIsNegativeZero)
{
	// 0 ms maps to negative zero, which still compares equal to 0.0; mapping it back gives
	// positive zero bits.
	const double attack = msToNormalized (0.0);
	EXPECT_EQ (0.0, attack);
	EXPECT_TRUE (std::signbit (attack));
	EXPECT_TRUE (sameBits (0.0, normalizedToMs (attack)));
	EXPECT_TRUE (sameBits (0.0, normalizedToMs (0.0)));
}

TEST (Mappings, MsToNormalizedTable)
{
	const struct
	{
		double ms, v;
	} table[] = {{1, 0.007475133}, {10, 0.2265102}, {100, 0.6024688}};
	for (const auto& row : table)
		expectNear (row.v, msToNormalized (row.ms), 7);
	// The round trip through 80 ms stays within 80e-15.
	EXPECT_NEAR (80.0, normalizedToMs (msToNormalized (80.0)), 80e-15);
}

TEST (Mappings, TimesNearZeroAndOutsideRange)
{
	EXPECT_EQ (0.0, normalizedToMs (1e-18)); // 10^(v × −2.5) rounds to 1
	EXPECT_NEAR (0.086, normalizedToMs (1e-17), 0.001);
	EXPECT_NEAR (0.26, normalizedToMs (1e-6), 0.01);
	EXPECT_NEAR (0.61, normalizedToMs (0.001), 0.01);
	// Inputs above 1 extrapolate past 1000 ms, and a negative input gives NaN.
	EXPECT_GT (normalizedToMs (1.1), 1000.0);
	EXPECT_TRUE (std::isnan (normalizedToMs (-0.1)));
}

TEST (Mappings, TimeRisesMonotonically)
{
	// Over 1001 evenly spaced steps from 0 to 1, each time must be strictly greater than the one
	// before.
	double previous = normalizedToMs (0.0);
	for (int i = 1; i <= 1000; ++i)
	{
		const double ms = normalizedToMs (i / 1000.0);
		EXPECT_GT (ms, previous) << i;
		previous = ms;
	}
}

// Plain comparisons would give the opposite for these two.
TEST (Mappings, NaNGivesZeroMillisecondsAndSwitchesOff)
{
	// NaN maps to positive zero milliseconds, and both switches read off.
	EXPECT_TRUE (sameBits (0.0, normalizedToMs (kNaN)));
	EXPECT_FALSE (processorSwitchOn (kNaN));
	EXPECT_FALSE (controllerSwitchOn (kNaN));
}

TEST (Mappings, SwitchThresholds)
{
	// The controller switch is on for any non-zero value, including negatives and 1e-300. The
	// processor switch is on only above 0.5. Both zeros are off for both switches.
	const struct
	{
		double v;
		bool processorOn, controllerOn;
	} table[] = {{0.0, false, false},   {-0.0, false, false},
	             {0.5, false, true},    {0.5000000000000001, true, true},
	             {1e-300, false, true}, {-1.0, false, true},
	             {kInf, true, true}};
	for (const auto& row : table)
	{
		EXPECT_EQ (row.processorOn, processorSwitchOn (row.v)) << row.v;
		EXPECT_EQ (row.controllerOn, controllerSwitchOn (row.v)) << row.v;
	}
}

// Halves round away from zero: 0.5 gives 1 and -0.5 gives -1, while the largest doubles just below
// each half round toward zero. Fractions within the int32 range at either end round back to
// INT32_MAX or INT32_MIN.
TEST (Mappings, FilterKindRoundsHalvesAwayFromZero)
{
	const struct
	{
		double v;
		int32_t kind;
	} table[] = {{0.49999999999999994, 0},
	             {0.5, 1},
	             {1.4999999999999998, 1},
	             {1.5, 2},
	             {-0.5, -1},
	             {-0.49999999999999994, 0},
	             {-0.0, 0},
	             {7.0, 7},
	             {2147483647.0, INT32_MAX},
	             {2147483647.4, INT32_MAX},
	             {-2147483648.0, INT32_MIN},
	             {-2147483648.4, INT32_MIN}};
	for (const auto& row : table)
		EXPECT_EQ (row.kind, normalizedToFilterKind (row.v)) << row.v;
}

TEST (Mappings, FilterKindOutsideInt32IsMinimum)
{
	// NaN, both infinities, and anything that rounds outside int32 give INT32_MIN, large positive
	// values included; for example, 2147483647.5 rounds to 2^31.
	for (double v : {kNaN, -kNaN, kInf, -kInf, 2147483647.5, 2147483648.0, -2147483648.5, 1e300})
		EXPECT_EQ (INT32_MIN, normalizedToFilterKind (v)) << v;
}

TEST (Identifiers, TextsAndIds)
{
	EXPECT_STREQ ("PlotEvent", kPlotEventMsgId);
	EXPECT_STREQ ("Data", kPlotDataAttrId);
	EXPECT_STREQ ("ViewOpen", kViewOpenMsgId);
	EXPECT_STREQ ("ViewOpenState", kViewOpenStateAttrId);
	// The nine parameter IDs must be consecutive from 100 in exactly this order, and the processor
	// and controller UIDs must differ.
	const Steinberg::Vst::ParamID ids[] = {kMergeAuxId, kBypassId,     kAttackId,
	                                       kReleaseId,  kSyncId,       kView2Id,
	                                       kGainId,     kFilterTypeId, kLpfQId};
	for (int i = 0; i < 9; ++i)
		EXPECT_EQ (100u + i, ids[i]);
	EXPECT_FALSE (kProcessorUID == kControllerUID);
}

} // namespace
} // namespace ozu

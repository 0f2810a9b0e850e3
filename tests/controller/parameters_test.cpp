// The parameter set as a host lists it, and initialize / terminate around it.
#include "controllerhost.h"

#include "vornids.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// One expected ParameterInfo, listed in the order of getParameterInfo's indices.
struct ParameterRow
{
	ParamID id;
	const char* title;
	const char* units;
	int32 stepCount;
	ParamValue defaultValue;
	// These are VST3 ParameterFlags: 1 is kCanAutomate, Bypass adds kIsBypass (0x10000), and
	// Filter Type adds kIsList (8).
	int32 flags;
};

// Index order is not id order: Bypass (101) comes before MergeAux (100), and Filter Type (107)
// comes last, after LPFQ (108).
const std::vector<ParameterRow> kRows = {
    {101, "Bypass", "", 1, 0.0, 0x10001}, {100, "MergeAux", "", 1, 0.0, 1},
    {102, "Attack", "ms", 0, -0.0, 1},    {103, "Release", "ms", 0, 0.5643884542744549, 1},
    {104, "Sync", "", 1, 1.0, 0},         {105, "View2", "", 1, 0.0, 0},
    {106, "Gain", "dB", 0, 0.0, 1},       {108, "LPFQ", "dB", 0, 0.06666666666666667, 1},
    {107, "Filter Type", "", 1, 0.0, 9},
};

// Returns a double's raw bits, because EXPECT_EQ on doubles treats -0.0 and 0.0 as equal.
uint64_t bitsOf (double value)
{
	uint64_t bits;
	std::memcpy (&bits, &value, sizeof (bits));
	return bits;
}

// Every row as the host sees it, and each parameter's current value at its default (bit for bit,
// so Attack's -0.0 keeps its sign).
void expectParameterSetAtDefaults (IEditController& controller)
{
	// The count must equal the table's nine rows, so no extra parameter is listed.
	ASSERT_EQ (controller.getParameterCount (), static_cast<int32> (kRows.size ()));
	for (size_t index = 0; index < kRows.size (); ++index)
	{
		const ParameterRow& row = kRows[index];
		SCOPED_TRACE (row.title);
		ParameterInfo info{};
		ASSERT_EQ (controller.getParameterInfo (static_cast<int32> (index), info), kResultOk);
		EXPECT_EQ (info.id, row.id);
		EXPECT_EQ (toAscii (info.title), row.title);
		EXPECT_EQ (toAscii (info.units), row.units);
		// No parameter has a short title.
		EXPECT_EQ (toAscii (info.shortTitle), "");
		EXPECT_EQ (info.stepCount, row.stepCount);
		EXPECT_EQ (bitsOf (info.defaultNormalizedValue), bitsOf (row.defaultValue));
		EXPECT_EQ (info.flags, row.flags);
		EXPECT_EQ (info.unitId, kRootUnitId);
		// The current value, looked up by id, must equal the default bit for bit, so every
		// parameter starts at its default.
		EXPECT_EQ (bitsOf (controller.getParamNormalized (row.id)), bitsOf (row.defaultValue));
	}
}

TEST (ControllerParameters, HostSeesTheNineRowsInIndexOrder)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	expectParameterSetAtDefaults (*host.controller);
}

TEST (ControllerParameters, AttackDefaultIsNegativeZero)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	ParameterInfo info{};
	ASSERT_EQ (host.controller->getParameterInfo (2, info), kResultOk);
	// 0.0 == -0.0 holds, so only signbit shows that the zero is negative.
	EXPECT_EQ (info.defaultNormalizedValue, 0.0);
	EXPECT_TRUE (std::signbit (info.defaultNormalizedValue));
}

TEST (ControllerParameters, IndexOutsideTheSetIsRefused)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	// -1 lies below the set, 9 is one past the last index and 1000 is far beyond it.
	for (int32 index : {-1, 9, 1000})
	{
		ParameterInfo info{};
		info.id = 4711;
		EXPECT_EQ (host.controller->getParameterInfo (index, info), kResultFalse) << index;
		// A refused index must leave info as it was; 4711 only marks the untouched value.
		EXPECT_EQ (info.id, 4711u);
	}
}

TEST (ControllerParameters, NoParametersBeforeInitialize)
{
	ControllerHost host;
	// Before initialize the controller lists no parameters at all.
	EXPECT_EQ (host.controller->getParameterCount (), 0);
	ParameterInfo info{};
	EXPECT_EQ (host.controller->getParameterInfo (0, info), kResultFalse);
}

TEST (ControllerParameters, SecondInitializeIsRefusedAndKeepsValues)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	ASSERT_EQ (host.controller->setParamNormalized (kGainId, 0.25), kResultOk);

	// A second initialize returns kResultFalse and neither rebuilds the set nor resets Gain's
	// 0.25.
	EXPECT_EQ (host.initialize (), kResultFalse);
	EXPECT_EQ (host.controller->getParameterCount (), 9);
	EXPECT_EQ (host.controller->getParamNormalized (kGainId), 0.25);
}

TEST (ControllerParameters, SecondInitializeWithoutContextIsRefusedToo)
{
	ControllerHost host;
	// initialize with a null context succeeds, and a second one is refused in the same way.
	ASSERT_EQ (host.controller->initialize (nullptr), kResultOk);
	EXPECT_EQ (host.controller->initialize (nullptr), kResultFalse);
	EXPECT_EQ (host.controller->getParameterCount (), 9);
}

TEST (ControllerParameters, InitializeAfterTerminateRebuildsTheSetAtDefaults)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	ASSERT_EQ (host.controller->setParamNormalized (kReleaseId, 0.9), kResultOk);
	ASSERT_EQ (host.controller->setParamNormalized (kFilterTypeId, 1.0), kResultOk);

	// terminate empties the set, so the values set above must not come back with the next
	// initialize.
	EXPECT_EQ (host.controller->terminate (), kResultOk);
	EXPECT_EQ (host.controller->getParameterCount (), 0);

	ASSERT_EQ (host.initialize (), kResultOk);
	expectParameterSetAtDefaults (*host.controller);
}

// Whatever value a host hands in, Filter Type's plain value is one of its two entry indices.
TEST (ControllerParameters, FilterTypePlainValueIsAnEntryIndex)
{
	constexpr double kInf = std::numeric_limits<double>::infinity ();
	// Plain 0 is expected below 0.5 and for NaN; plain 1 from 0.5 up, including values above 1 and
	// +infinity.
	const struct
	{
		ParamValue normalized;
		ParamValue plain;
	} cases[] = {{0.0, 0.0},  {0.49, 0.0},  {0.5, 1.0},
	             {1.0, 1.0},  {-0.5, 0.0},  {2.0, 1.0},
	             {kInf, 1.0}, {-kInf, 0.0}, {std::numeric_limits<double>::quiet_NaN (), 0.0}};
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	// The cast reaches the SDK's Parameter object, whose toPlain must agree with the controller's
	// normalizedParamToPlain for every case.
	auto* controller = dynamic_cast<EditController*> (host.controller.get ());
	ASSERT_TRUE (controller);
	Parameter* list = controller->getParameterObject (kFilterTypeId);
	ASSERT_TRUE (list);
	for (const auto& c : cases)
	{
		EXPECT_EQ (host.controller->normalizedParamToPlain (kFilterTypeId, c.normalized), c.plain)
		    << c.normalized;
		EXPECT_EQ (list->toPlain (c.normalized), c.plain) << c.normalized;
	}
}

} // namespace
} // namespace ozu::test

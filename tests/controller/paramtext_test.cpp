// Display texts of parameter values, and reading values back from texts.
#include "controllerhost.h"

#include "vornids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// NaN appears in the table to show which text a non-number falls back to.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

// One getParamStringByValue call: an id and a normalised value go in, and the expected text comes
// out.
struct TextCase
{
	ParamID id;
	ParamValue value;
	const char* text;
};

// Attack shows "0.00 ms" for 0, -0.0 and NaN, and 1.0 shows 1000 ms for Attack and Release alike.
// LPFQ's texts carry no unit, although its units field is "dB". Bypass turns On only above 0.5:
// 0.5 is still Off and 0.51 is On.
const std::vector<TextCase> kTexts = {
    {kReleaseId, 0.5643884542744549, "80.00 ms"},
    {kAttackId, 0.0, "0.00 ms"},
    {kAttackId, -0.0, "0.00 ms"},
    {kAttackId, kNaN, "0.00 ms"},
    {kAttackId, 0.25, "11.70 ms"},
    {kAttackId, 0.5, "54.72 ms"},
    {kAttackId, 0.75, "235.93 ms"},
    {kAttackId, 1.0, "1000.00 ms"},
    {kReleaseId, 1.0, "1000.00 ms"},
    {kGainId, 0.0, "0.00 dB"},
    {kGainId, 0.5, "6.00 dB"},
    {kGainId, 1.0, "12.00 dB"},
    {kLpfQId, 0.0, "0.01"},
    {kLpfQId, 0.06666666666666667, "0.08"},
    {kLpfQId, 0.7979797979797981, "0.80"},
    {kLpfQId, 1.0, "1.00"},
    {kBypassId, 0.5, "Off"},
    {kBypassId, 0.51, "On"},
    {kSyncId, 1.0, "On"},
    {kView2Id, kNaN, "Off"},
    {kFilterTypeId, 0.49, "Naive filter"},
    {kFilterTypeId, 0.5, "10Hz LPF"},
    {kFilterTypeId, 1.0, "10Hz LPF"},
    // Outside [0, 1] the list keeps the split at 0.5; NaN selects the first entry.
    {kFilterTypeId, -1.0, "Naive filter"},
    {kFilterTypeId, 2.0, "10Hz LPF"},
    {kFilterTypeId, 1e300, "10Hz LPF"},
    {kFilterTypeId, -1e300, "Naive filter"},
    {kFilterTypeId, kNaN, "Naive filter"},
};

// A text buffer with guard units after the host's 128, all filled with a marker.
struct GuardedText
{
	// Every guard unit keeps this marker unless something writes over it.
	static constexpr TChar kMarker = u'#';
	// 160 units: the 128 of a String128 plus 32 guard units that catch any write past its end.
	std::array<TChar, 160> units;

	GuardedText () { units.fill (kMarker); }
	TChar* data () { return units.data (); }
	// True when every unit from first to the end still holds the marker.
	bool untouchedFrom (size_t first) const
	{
		return std::all_of (units.begin () + first, units.end (),
		                    [] (TChar c) { return c == kMarker; });
	}
};

TEST (ControllerParamText, TextsOfTheTable)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	for (const TextCase& c : kTexts)
	{
		// The buffer is zero-filled, so a text that was not written reads as empty.
		String128 text{};
		EXPECT_EQ (host.controller->getParamStringByValue (c.id, c.value, text), kResultOk)
		    << c.id << " at " << c.value;
		EXPECT_EQ (toAscii (text), c.text) << c.id << " at " << c.value;
	}
}

TEST (ControllerParamText, OwnTextsNeedNoParameters)
{
	ControllerHost host;
	String128 text{};
	// Release's text works without initialize while Bypass's is refused, so only Bypass's text
	// depends on the parameter set.
	EXPECT_EQ (host.controller->getParamStringByValue (kReleaseId, 0.5643884542744549, text),
	           kResultOk);
	EXPECT_EQ (toAscii (text), "80.00 ms");
	EXPECT_EQ (host.controller->getParamStringByValue (kBypassId, 1.0, text), kResultFalse);
}

TEST (ControllerParamText, UnknownIdLeavesTheBufferUntouched)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	GuardedText text;
	EXPECT_EQ (host.controller->getParamStringByValue (99, 0.5, text.data ()), kResultFalse);
	// An unknown id writes nothing, not even a terminator at unit 0.
	EXPECT_TRUE (text.untouchedFrom (0));
}

TEST (ControllerParamText, LongTextIsCutAt127Units)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	for (ParamID id : {kGainId, kLpfQId})
	{
		GuardedText text;
		// 1e300 is far outside the range, and it gives Gain and LPFQ a text of hundreds of digits.
		EXPECT_EQ (host.controller->getParamStringByValue (id, 1e300, text.data ()), kResultOk);
		const std::string shown = toAscii (text.data ());
		// 127 units plus the terminator fill exactly the 128 units of a String128.
		EXPECT_EQ (shown.size (), 127u);
		// Some 300 digits come before the point: the cut keeps only digits.
		EXPECT_EQ (shown.find_first_not_of ("0123456789"), std::string::npos) << shown;
		// Units 128 and later must keep the marker, so nothing is written past the String128.
		EXPECT_TRUE (text.untouchedFrom (128));
	}
}

TEST (ControllerParamText, NullBufferIsRefused)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	// A null buffer gives kInvalidArgument for a plain parameter and for Bypass alike.
	EXPECT_EQ (host.controller->getParamStringByValue (kGainId, 0.5, nullptr), kInvalidArgument);
	EXPECT_EQ (host.controller->getParamStringByValue (kBypassId, 0.5, nullptr), kInvalidArgument);
}

// One getParamValueByString call: an id and a text go in, and the expected result and out value
// come out.
struct ValueCase
{
	const char* name;
	ParamID id;
	std::u16string text;
	tresult result;
	ParamValue value; // what the out value holds afterwards; it starts at kUntouched
};

// The out value starts here, and every refused text must leave it here.
constexpr ParamValue kUntouched = 0.123;

// Filter Type's entry names read back as 1.0 and 0.0. An unknown name, a non-number, an unknown id
// and any text with an unpaired UTF-16 surrogate are refused.
const std::vector<ValueCase> kValues = {
    // A plain parameter's text is read as the normalised value itself, units ignored.
    {"release in ms", kReleaseId, u"80.00 ms", kResultOk, 80.0},
    {"gain as number", kGainId, u"0.25", kResultOk, 0.25},
    {"list entry", kFilterTypeId, u"10Hz LPF", kResultOk, 1.0},
    {"first list entry", kFilterTypeId, u"Naive filter", kResultOk, 0.0},
    {"no such entry", kFilterTypeId, u"12Hz LPF", kResultFalse, kUntouched},
    {"not a number", kGainId, u"loud", kResultFalse, kUntouched},
    {"unknown id", 99, u"0.5", kResultFalse, kUntouched},
    {"lone high surrogate", kGainId, std::u16string (u"0.5") + char16_t (0xD800), kResultFalse,
     kUntouched},
    {"lone low surrogate", kGainId, std::u16string (1, char16_t (0xDC00)), kResultFalse,
     kUntouched},
};

TEST (ControllerParamText, ValuesFromTextsAreTheBasesReading)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	for (const ValueCase& c : kValues)
	{
		std::u16string text = c.text;
		ParamValue value = kUntouched;
		EXPECT_EQ (host.controller->getParamValueByString (c.id, text.data (), value), c.result)
		    << c.name;
		// The values are compared exactly, so Release's 80.0 must come back as 80.0 and not as a
		// value in [0, 1].
		EXPECT_EQ (value, c.value) << c.name;
	}
}

TEST (ControllerParamText, ReleaseTextIsNotMappedBackToItsNormalisedValue)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	std::u16string text = u"80.00 ms";
	ParamValue value = 0.0;
	host.controller->getParamValueByString (kReleaseId, text.data (), value);
	// The 80.0 read back differs from msToNormalized (80.0), so a Release text does not round-trip
	// to its normalised value.
	EXPECT_NE (value, msToNormalized (80.0));
}

TEST (ControllerParamText, NullTextIsRefused)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	ParamValue value = kUntouched;
	EXPECT_EQ (host.controller->getParamValueByString (kGainId, nullptr, value), kInvalidArgument);
	// A null text gives kInvalidArgument and leaves the value as it was.
	EXPECT_EQ (value, kUntouched);
}

} // namespace
} // namespace ozu::test

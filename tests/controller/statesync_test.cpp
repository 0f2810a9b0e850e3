// The controller shows the processor's state stream: every field as its parameter, in stream
// order, with the processor's fallbacks for the last three.
#include "controllerhost.h"

#include "statestream.h"
#include "vornids.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstring>
#include <utility>
#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

using Call = std::pair<ParamID, ParamValue>;

// Keeps every value that reaches setParamNormalized, as given.
class RecordingController : public VornController
{
public:
	// Records the tag and value before passing them on to the real setParamNormalized, so the
	// order and values of the calls can be checked.
	tresult PLUGIN_API setParamNormalized (ParamID tag, ParamValue value) override
	{
		calls.emplace_back (tag, value);
		return VornController::setParamNormalized (tag, value);
	}
	// Every call in order, including those made during initialize until the test clears them.
	std::vector<Call> calls;
};

// A 52-byte stream with a value in every field that differs from every default and fallback.
std::vector<char> fullStream ()
{
	ProcessorState s;
	s.mergeAux = 1;
	s.bypass = 0;
	s.attack = 0.25;
	s.release = 1.5; // outside [0, 1]: passed on as it is
	// sync 5 and view2 -1 both arrive as 1.0 in kFromStream below, so any nonzero flag is shown as
	// on.
	s.sync = 5;
	s.view2 = -1;
	s.gain = 0.5;
	// filterType 7 is passed on as 7.0, not held to the list's two entries.
	s.filterType = 7;
	s.lpfQ = 0.125;
	auto stream = owned (new MemoryStream);
	writeProcessorState (*stream, s);
	// Copies the written bytes out so that each case can cut or pad them.
	return std::vector<char> (stream->getData (), stream->getData () + stream->getSize ());
}

// What reaches setParamNormalized from the full stream, field by field.
const std::vector<Call> kFromStream = {{kMergeAuxId, 1.0}, {kBypassId, 0.0},     {kAttackId, 0.25},
                                       {kReleaseId, 1.5},  {kSyncId, 1.0},       {kView2Id, 1.0},
                                       {kGainId, 0.5},     {kFilterTypeId, 7.0}, {kLpfQId, 0.125}};
// The fallbacks that are set when the stream ends before gain, filterType or lpfQ respectively.
const Call kGainFallback{kGainId, 0.0};
const Call kFilterTypeFallback{kFilterTypeId, 0.0};
const Call kLpfQFallback{kLpfQId, 0.7979797979797981};

// One stream length: the number of bytes kept from the full stream, the expected result and the
// calls that must follow.
struct StreamCase
{
	size_t bytes;
	tresult result;
	std::vector<Call> calls;
};

// The first n calls of the full stream, followed by the calls in then.
std::vector<Call> firstFields (size_t n, std::vector<Call> then = {})
{
	std::vector<Call> calls (kFromStream.begin (), kFromStream.begin () + n);
	calls.insert (calls.end (), then.begin (), then.end ());
	return calls;
}

std::vector<StreamCase> streamCases ()
{
	const auto fallbacks = std::vector<Call>{kGainFallback, kFilterTypeFallback, kLpfQFallback};
	// The cuts give the field widths: mergeAux, bypass, sync, view2 and filterType take 4 bytes
	// each, and attack, release, gain and lpfQ take 8, 52 in all. A part-read field is never set:
	// 15 bytes set only two fields. Below 32 bytes the stream is refused after its whole fields
	// are set; from 32 bytes on it is accepted, with fallbacks for the missing trailing fields.
	return {
	    {0, kResultFalse, {}},
	    {3, kResultFalse, {}},
	    {4, kResultFalse, firstFields (1)},
	    {8, kResultFalse, firstFields (2)},
	    {15, kResultFalse, firstFields (2)},
	    {16, kResultFalse, firstFields (3)},
	    {24, kResultFalse, firstFields (4)},
	    {28, kResultFalse, firstFields (5)},
	    {31, kResultFalse, firstFields (5)},
	    {32, kResultOk, firstFields (6, fallbacks)},
	    {39, kResultOk, firstFields (6, fallbacks)},
	    {40, kResultOk, firstFields (7, {kFilterTypeFallback, kLpfQFallback})},
	    {44, kResultOk, firstFields (8, {kLpfQFallback})},
	    {51, kResultOk, firstFields (8, {kLpfQFallback})},
	    {52, kResultOk, kFromStream},
	    {60, kResultOk, kFromStream},
	};
}

class StreamLength : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P (StreamLength, SetsTheFieldsPresentAndTheFallbacksOfTheMissingTrailingOnes)
{
	const auto& c = GetParam ();
	auto controller = Steinberg::owned (new RecordingController);
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	// Clearing drops the calls made by initialize, so only those of setComponentState are
	// compared.
	controller->calls.clear ();

	auto bytes = fullStream ();
	// Lengths above 52 are padded with 0x55; the 60-byte case shows that bytes past the last field
	// are ignored.
	bytes.resize (c.bytes, 0x55);
	auto stream =
	    Steinberg::owned (new MemoryStream (bytes.data (), static_cast<TSize> (bytes.size ())));
	EXPECT_EQ (controller->setComponentState (stream), c.result);
	// ASSERT rather than EXPECT, so the loop below never indexes past the recorded calls.
	ASSERT_EQ (controller->calls.size (), c.calls.size ());
	for (size_t i = 0; i < c.calls.size (); ++i)
	{
		SCOPED_TRACE ("call " + std::to_string (i));
		EXPECT_EQ (controller->calls[i].first, c.calls[i].first);
		// Bit for bit: the values are handed on as read.
		EXPECT_EQ (std::memcmp (&controller->calls[i].second, &c.calls[i].second, sizeof (double)),
		           0)
		    << controller->calls[i].second << " != " << c.calls[i].second;
	}
	controller->terminate ();
}

// Each case is named by its byte count, for example "52bytes".
INSTANTIATE_TEST_SUITE_P (Bytes, StreamLength, ::testing::ValuesIn (streamCases ()),
                          [] (const auto& info)
                          { return std::to_string (info.param.bytes) + "bytes"; });

TEST (ComponentState, NullStreamChangesNothing)
{
	auto controller = Steinberg::owned (new RecordingController);
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	controller->calls.clear ();
	// A null stream is refused before any parameter is set.
	EXPECT_EQ (controller->setComponentState (nullptr), kResultFalse);
	EXPECT_TRUE (controller->calls.empty ());
	controller->terminate ();
}

TEST (ComponentState, ParametersKeepTheValuesOfAFailedStreamsLeadingFields)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	auto bytes = fullStream ();
	bytes.resize (20); // mergeAux, bypass and attack
	auto stream =
	    Steinberg::owned (new MemoryStream (bytes.data (), static_cast<TSize> (bytes.size ())));
	const double releaseBefore = host.controller->getParamNormalized (kReleaseId);
	EXPECT_EQ (host.controller->setComponentState (stream), kResultFalse);
	EXPECT_EQ (host.controller->getParamNormalized (kMergeAuxId), 1.0);
	EXPECT_EQ (host.controller->getParamNormalized (kAttackId), 0.25);
	// The cut falls inside release, so Release keeps its earlier value while the fields read
	// before the failure stay applied.
	EXPECT_EQ (host.controller->getParamNormalized (kReleaseId), releaseBefore);
	host.controller->terminate ();
}

} // namespace
} // namespace ozu::test

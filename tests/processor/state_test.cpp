// The 52-byte state stream.
#include "support/streams.h"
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

// Builds a state stream field by field.
struct StateBytes
{
	// Fields in stream order at byte offsets 0, 4, 8, 16, 24, 28, 32, 40 and 44; the sizes add up
	// to 4+4+8+8+4+4+8+4+8 = 52.
	int32_t mergeAux = 0, bypass = 0;
	double attack = 0, release = 0;
	int32_t sync = 0, view2 = 0;
	double gain = 0;
	int32_t filterType = 0;
	double lpfQ = 0;

	std::vector<uint8_t> bytes () const
	{
		std::vector<uint8_t> out;
		auto put = [&out] (const auto& v)
		{
			// Appends each field's raw bytes in host byte order, with no padding between fields.
			const auto* p = reinterpret_cast<const uint8_t*> (&v);
			out.insert (out.end (), p, p + sizeof (v));
		};
		put (mergeAux);
		put (bypass);
		put (attack);
		put (release);
		put (sync);
		put (view2);
		put (gain);
		put (filterType);
		put (lpfQ);
		return out;
	}
};

// The processor is never initialised or activated; tests call setState, getState and process on it
// directly.
struct State : ::testing::Test
{
	std::vector<uint8_t> state ()
	{
		// A fresh stream each call, so the result holds exactly what one getState wrote.
		auto stream = owned (new MemoryStream);
		EXPECT_EQ (kResultOk, processor->getState (stream));
		return bytesOf (*stream);
	}
	void emptyBlock ()
	{
		// A zeroed ProcessData: no samples, no buses and no parameter changes.
		ProcessData data{};
		processor->process (data);
	}

	IPtr<VornProcessor> processor = owned (new VornProcessor);
};

TEST_F (State, RoundTripIsBitExact)
{
	StateBytes s;
	s.mergeAux = 1;
	s.attack = 0.1234567890123456;
	// NaN release and -0.0 gain are compared as bytes, so their exact bit patterns must survive
	// both round trips.
	s.release = std::numeric_limits<double>::quiet_NaN ();
	s.view2 = 1;
	s.gain = -0.0;
	s.filterType = 0;
	s.lpfQ = 1.7;
	ASSERT_EQ (kResultOk, processor->setState (streamOf (s.bytes ())));
	EXPECT_EQ (s.bytes (), state ());

	// A second processor restored from the first one's output must write the same bytes again.
	auto other = owned (new VornProcessor);
	ASSERT_EQ (kResultOk, other->setState (streamOf (state ())));
	auto stream = owned (new MemoryStream);
	other->getState (stream);
	EXPECT_EQ (s.bytes (), bytesOf (*stream));
}

TEST_F (State, ShortStreams)
{
	StateBytes s;
	s.mergeAux = 1;
	s.bypass = 1;
	s.attack = 0.25;
	s.release = 0.75;
	s.sync = 0;
	s.view2 = 1;
	s.gain = 0.5;
	s.filterType = 1;
	s.lpfQ = 0.2;
	std::vector<uint8_t> full = s.bytes ();
	// Eight extra bytes after the 52, so the 60-byte row has a tail that must stay unread.
	full.insert (full.end (), {1, 2, 3, 4, 5, 6, 7, 8});

	// Expected states when the stream ends early: a field cut partway, as at 36 or 39 bytes,
	// counts as missing, and every field from the first missing one onward takes the value set
	// here.
	StateBytes missingGain = s, missingType = s, missingQ = s;
	missingGain.gain = 0.0;
	missingGain.filterType = 0;
	missingGain.lpfQ = 0.7979797979797981;
	missingType.filterType = 0;
	missingType.lpfQ = 0.7979797979797981;
	missingQ.lpfQ = 0.7979797979797981;

	// The default state; streams shorter than 32 bytes must be refused and leave it unchanged.
	const std::vector<uint8_t> before = state ();
	const struct
	{
		size_t length;
		tresult result;
		std::vector<uint8_t> expected;
	} table[] = {{0, kResultFalse, before},
	             {31, kResultFalse, before},
	             {32, kResultOk, missingGain.bytes ()},
	             {36, kResultOk, missingGain.bytes ()},
	             {39, kResultOk, missingGain.bytes ()},
	             {40, kResultOk, missingType.bytes ()},
	             {43, kResultOk, missingType.bytes ()},
	             {44, kResultOk, missingQ.bytes ()},
	             {51, kResultOk, missingQ.bytes ()},
	             {52, kResultOk, s.bytes ()},
	             {60, kResultOk, s.bytes ()}};
	for (const auto& row : table)
	{
		// A fresh processor for each row, so every row starts from the defaults.
		processor = owned (new VornProcessor);
		auto stream = streamOf (std::vector<uint8_t> (full.begin (), full.begin () + row.length));
		EXPECT_EQ (row.result, processor->setState (stream)) << row.length;
		EXPECT_EQ (row.expected, state ()) << row.length;
		int64 position = 0;
		stream->tell (&position);
		if (row.length >= 52)
		{
			EXPECT_EQ (52, position) << "bytes after the 52nd stay unread";
		}
	}
}

TEST_F (State, SwitchesReadAnyNonZeroAsOn)
{
	StateBytes s;
	s.mergeAux = 2;
	s.bypass = -1;
	s.sync = 0x100;
	s.view2 = INT32_MIN;
	ASSERT_EQ (kResultOk, processor->setState (streamOf (s.bytes ())));
	const auto bytes = state ();
	// Offsets of the four switches. Each must come back as 1 with a zero second byte, so 0x100,
	// whose low byte is 0, and -1 are checked as well.
	for (size_t offset : {0, 4, 24, 28})
	{
		EXPECT_EQ (1, bytes[offset]) << offset;
		EXPECT_EQ (0, bytes[offset + 1]) << offset;
	}
}

TEST_F (State, FilterTypeTravelsAsKind)
{
	StateBytes s;
	s.filterType = 7;
	ASSERT_EQ (kResultOk, processor->setState (streamOf (s.bytes ())));
	// Offset 40 is the filter type; 7 is kept as written, not clamped, and reaches the
	// coefficients' filterKind after one block.
	EXPECT_EQ (7, state ()[40]);
	emptyBlock ();
	EXPECT_EQ (7, processor->coefficientsForTest ().filterKind);

	// A normalised 0.3 is written as 0, 0.5 as 1.
	for (const auto& [v, kind] : {std::pair<double, uint8_t>{0.3, 0}, {0.5, 1}})
	{
		host::ParameterChanges changes;
		changes.add (kFilterTypeId, 0, v);
		ProcessData data{};
		data.inputParameterChanges = &changes;
		processor->process (data);
		EXPECT_EQ (kind, state ()[40]) << v;
	}
}

TEST_F (State, NaNFilterTypeIsWrittenAsInt32Min)
{
	host::ParameterChanges changes;
	changes.add (kFilterTypeId, 0, std::numeric_limits<double>::quiet_NaN ());
	ProcessData data{};
	data.inputParameterChanges = &changes;
	processor->process (data);
	const auto bytes = state ();
	const std::vector<uint8_t> field (bytes.begin () + 40, bytes.begin () + 44);
	// INT32_MIN in little-endian byte order.
	EXPECT_EQ ((std::vector<uint8_t>{0, 0, 0, 0x80}), field);
}

TEST_F (State, RestoredValuesReachTheCoefficientsBeforeTheNextBlock)
{
	StateBytes s;
	s.gain = 1.0;
	s.attack = 0.25;
	s.filterType = 1;
	ASSERT_EQ (kResultOk, processor->setState (streamOf (s.bytes ())));
	// One empty block is all it takes for the restored gain and attack to reach the coefficients.
	emptyBlock ();
	EXPECT_EQ (normalizedToLinearGain (1.0), processor->coefficientsForTest ().linearGain);
	EXPECT_EQ (0.010893550779975891, processor->coefficientsForTest ().attackCoef);
}

TEST_F (State, NullStream)
{
	const auto before = state ();
	// Both calls must refuse a null stream, and the state must stay as it was.
	EXPECT_EQ (kResultFalse, processor->getState (nullptr));
	EXPECT_EQ (kResultFalse, processor->setState (nullptr));
	EXPECT_EQ (before, state ());
}

} // namespace
} // namespace ozu

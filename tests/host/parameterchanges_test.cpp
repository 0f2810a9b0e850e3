/*
 * Checks the host's parameter-change containers: a per-parameter queue of (sample offset, value)
 * points, and a collection of such queues, one per parameter ID. pointsOf reads a queue back only
 * through its interface, so each test can compare a queue's whole contents in one expectation.
 */
#include "host/parameterchanges.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Each read must answer kResultTrue. The -1 starting values would show up in the result if
// getPoint left its outputs untouched.
std::vector<std::pair<int32, ParamValue>> pointsOf (IParamValueQueue* queue)
{
	std::vector<std::pair<int32, ParamValue>> points;
	for (int32 i = 0; i < queue->getPointCount (); ++i)
	{
		int32 offset = -1;
		ParamValue value = -1;
		EXPECT_EQ (queue->getPoint (i, offset, value), kResultTrue);
		points.emplace_back (offset, value);
	}
	return points;
}

// Offsets 10, 0, 20 and 10 return indexes 0, 0 (inserted before 10), 2 and 1. The last one
// replaces the value at offset 10 rather than adding a fourth point.
TEST (ParamValueQueue, KeepsPointsInOffsetOrderAndReplacesEqualOffsets)
{
	ParamValueQueue queue (42);
	int32 index = -1;
	queue.addPoint (10, 0.1, index);
	EXPECT_EQ (index, 0);
	queue.addPoint (0, 0.0, index);
	EXPECT_EQ (index, 0);
	queue.addPoint (20, 0.2, index);
	EXPECT_EQ (index, 2);
	queue.addPoint (10, 0.15, index);
	EXPECT_EQ (index, 1);
	EXPECT_EQ (queue.getParameterId (), 42u);
	EXPECT_EQ (pointsOf (&queue),
	           (std::vector<std::pair<int32, ParamValue>>{{0, 0.0}, {10, 0.15}, {20, 0.2}}));
}

// A negative index or one past the end answers kResultFalse and leaves both output arguments
// unchanged.
TEST (ParamValueQueue, RefusesPointsOutOfRange)
{
	ParamValueQueue queue (1);
	int32 offset = 7;
	ParamValue value = 0.7;
	EXPECT_EQ (queue.getPoint (0, offset, value), kResultFalse);
	EXPECT_EQ (queue.getPoint (-1, offset, value), kResultFalse);
	EXPECT_EQ (offset, 7);
	EXPECT_EQ (value, 0.7);
}

// A queue is created the first time its ID is used, so ID 5 gets index 0 even though 3 is smaller.
// addParameterData with an ID that already has a queue returns that queue and its index.
TEST (ParameterChanges, OneQueuePerParameterInOrderOfFirstUse)
{
	ParameterChanges changes;
	changes.add (5, 0, 0.5);
	changes.add (3, 4, 0.3);
	changes.add (5, 8, 0.6);
	ASSERT_EQ (changes.getParameterCount (), 2);
	EXPECT_EQ (changes.getParameterData (0)->getParameterId (), 5u);
	EXPECT_EQ (changes.getParameterData (1)->getParameterId (), 3u);
	EXPECT_EQ (changes.getParameterData (0)->getPointCount (), 2);
	EXPECT_EQ (changes.getParameterData (2), nullptr);
	EXPECT_EQ (changes.getParameterData (-1), nullptr);

	int32 index = -1;
	IParamValueQueue* again = changes.addParameterData (3, index);
	EXPECT_EQ (index, 1);
	EXPECT_EQ (again, changes.getParameterData (1));
}

// After clear the count is zero, and a parameter added afterwards holds only its new point, with
// nothing left over from before.
TEST (ParameterChanges, ClearEmptiesAndReusesQueues)
{
	ParameterChanges changes;
	changes.add (1, 0, 1.0);
	changes.add (2, 0, 1.0);
	changes.clear ();
	EXPECT_EQ (changes.getParameterCount (), 0);
	changes.add (9, 3, 0.9);
	ASSERT_EQ (changes.getParameterCount (), 1);
	EXPECT_EQ (changes.getParameterData (0)->getParameterId (), 9u);
	EXPECT_EQ (pointsOf (changes.getParameterData (0)),
	           (std::vector<std::pair<int32, ParamValue>>{{3, 0.9}}));
}

} // namespace
} // namespace host
} // namespace ozu

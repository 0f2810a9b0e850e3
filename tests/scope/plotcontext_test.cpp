/*
 * Checks the state a PlotContext starts in: a sized one holds that many zeroed points with
 * writeIndex at its end, and a default one is empty; both count as a finished sweep.
 */
#include "plotcontext.h"

#include <gtest/gtest.h>

namespace ozu
{
namespace
{

TEST (PlotContext, NewContextHoldsZeroedPointsWithItsSweepFinished)
{
	const PlotContext context (458);
	ASSERT_EQ (context.numPoints (), 458u);
	// In both tests a finished sweep goes with writeIndex equal to the point count.
	EXPECT_EQ (context.writeIndex, 458u);
	EXPECT_TRUE (context.sweepFinished ());
	for (const PlotPoint& p : context.points)
	{
		EXPECT_EQ (p.maxEnvelope, 0.f);
		EXPECT_EQ (p.maxAux, 0.f);
		EXPECT_EQ (p.meanAux, 0.f);
		EXPECT_EQ (p.maxInput, 0.f);
		EXPECT_EQ (p.meanInput, 0.f);
		EXPECT_EQ (p.maxOutput, 0.f);
		EXPECT_EQ (p.meanOutput, 0.f);
		EXPECT_EQ (p.maxOverflow, 0.f);
	}
}

TEST (PlotContext, EmptyContextCountsAsFinished)
{
	const PlotContext context;
	EXPECT_EQ (context.numPoints (), 0u);
	EXPECT_EQ (context.writeIndex, 0u);
	EXPECT_TRUE (context.sweepFinished ());
}

} // namespace
} // namespace ozu

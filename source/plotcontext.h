// The points of one sweep of the scope and the position of the next point to write.
#pragma once

#include "plotpoint.h"

#include <cstdint>
#include <vector>

namespace ozu
{

struct PlotContext
{
	// n zeroed points with the sweep finished; n = 0 is the empty context of a new view.
	explicit PlotContext (uint64_t n = 0) : writeIndex (n), points (n) {}

	uint64_t numPoints () const { return points.size (); }
	bool sweepFinished () const { return writeIndex >= points.size (); }

	uint64_t writeIndex;
	std::vector<PlotPoint> points; // sized once, never resized
};

} // namespace ozu

#include "plotdamage.h"

#include <algorithm>
#include <cmath>

namespace ozu
{

void PlotDamage::addPoints (uint64_t first, uint64_t last)
{
	firstPoint = std::min (firstPoint, first);
	lastPoint = std::max (lastPoint, last);
}

VSTGUI::CRect PlotDamage::take (const PlotLayout& layout)
{
	const bool partial = !whole && requested && layout == last && firstPoint <= lastPoint &&
	                     layout.scaleFactor > 0. && std::isfinite (layout.scaleFactor);
	const VSTGUI::CRect rect = partial ? columns (layout, firstPoint, lastPoint) : layout.size;
	whole = false;
	firstPoint = UINT64_MAX;
	lastPoint = 0;
	requested = true;
	last = layout;
	return rect;
}

// Point j lies at x = (j + 2) / s (plain) or j / s + s (overflow view), its lines reach from the
// previous point's x to the next one's, and the cursor at index j lies at x = j / s; no stroke is
// wider than max (s, 1). A line width, a view unit and a device pixel more on each side cover all
// of them, with the rounding to whole device pixels.
VSTGUI::CRect PlotDamage::columns (const PlotLayout& layout, uint64_t first, uint64_t last)
{
	const double s = layout.scaleFactor;
	const double margin = s + 1. + 1. / s;
	VSTGUI::CRect rect (
	    layout.size.left + static_cast<double> (first) / s - margin, layout.size.top,
	    layout.size.left + (static_cast<double> (last) + 3.) / s + s + margin, layout.size.bottom);
	return rect.bound (layout.size);
}

} // namespace ozu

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
// previous point's x to the next one's, and the cursor at index j lies at x = j / s: from j / s to
// at most max ((j + 3) / s, j / s + s). No stroke is wider than max (s, 1); 3/4 of that (square
// caps) and a view unit for the aliasing offset and the rounding to device pixels are added on
// each side.
VSTGUI::CRect PlotDamage::columns (const PlotLayout& layout, uint64_t first, uint64_t last)
{
	const double s = layout.scaleFactor;
	const double margin = 0.75 * std::max (s, 1.) + 1.;
	const double from = static_cast<double> (first) / s;
	const double to =
	    std::max ((static_cast<double> (last) + 3.) / s, static_cast<double> (last) / s + s);
	VSTGUI::CRect rect (layout.size.left + from - margin, layout.size.top,
	                    layout.size.left + to + margin, layout.size.bottom);
	return rect.bound (layout.size);
}

} // namespace ozu

// What of the scope view must be redrawn: the columns of the points and cursor positions that
// changed since the last redraw was requested, or the whole view.
#pragma once

#include "vstgui/lib/crect.h"

#include <cstdint>

namespace ozu
{

// What the drawing depends on besides the points and the cursor.
struct PlotLayout
{
	VSTGUI::CRect size;     // in the parent's coordinates
	double scaleFactor{0.}; // device pixels per view unit
	bool view2{false};
	float alpha{0.f};

	bool operator== (const PlotLayout& other) const
	{
		return size == other.size && scaleFactor == other.scaleFactor && view2 == other.view2 &&
		       alpha == other.alpha;
	}
	bool operator!= (const PlotLayout& other) const { return !(*this == other); }
};

class PlotDamage
{
public:
	// Points first to last (indices, both included) changed, or the cursor moved among them.
	void addPoints (uint64_t first, uint64_t last);
	// Something else changed: the next request covers the whole view.
	void addWholeView () { whole = true; }

	// The part of a view of `layout` to redraw, in the parent's coordinates: the changed columns
	// when only points changed under the layout of the previous request, else the whole view.
	// Starts over with nothing damaged.
	VSTGUI::CRect take (const PlotLayout& layout);

	// Something was recorded since the last request.
	bool pending () const { return whole || firstPoint <= lastPoint; }

	// True when a layout was requested before and `layout` differs from it.
	bool layoutChanged (const PlotLayout& layout) const { return requested && layout != last; }

private:
	static VSTGUI::CRect columns (const PlotLayout& layout, uint64_t first, uint64_t last);

	bool whole{true};
	uint64_t firstPoint{UINT64_MAX};
	uint64_t lastPoint{0};
	bool requested{false};
	PlotLayout last;
};

} // namespace ozu

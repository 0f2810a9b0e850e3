/*
 * Builds a rounded rectangle as a closed polygon of four quarter-circle arcs and draws it through
 * CDrawContext. For stroked styles it insets the outline by half the line width, so the stroke
 * stays inside the rectangle the way drawRect keeps it.
 */
#include "roundrect.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CDrawContext::PointList roundRectPolygon (const CRect& rect, CCoord radius)
{
	// The radius is clamped to half the shorter side: a 20×10 rectangle with radius 8 uses 5.
	radius = std::min (radius, std::min (rect.getWidth (), rect.getHeight ()) / 2.);
	CDrawContext::PointList points;
	constexpr int kStepsPerCorner = 8;
	const CPoint centres[4] = {{rect.right - radius, rect.top + radius},
	                           {rect.right - radius, rect.bottom - radius},
	                           {rect.left + radius, rect.bottom - radius},
	                           {rect.left + radius, rect.top + radius}};
	// Corners run clockwise from the top right. Each arc starts at -π/2 + corner·π/2 and sweeps a
	// quarter turn in 9 points, giving 36 points before the closing one.
	for (int corner = 0; corner < 4; ++corner)
	{
		double start = -M_PI / 2. + corner * M_PI / 2.;
		for (int i = 0; i <= kStepsPerCorner; ++i)
		{
			double a = start + (M_PI / 2.) * i / kStepsPerCorner;
			points.emplace_back (centres[corner].x + radius * std::cos (a),
			                     centres[corner].y + radius * std::sin (a));
		}
	}
	// The first point is repeated so that a stroked outline closes.
	points.push_back (points.front ());
	return points;
}

void drawRoundRect (CDrawContext* context, const CRect& rect, CCoord radius, CDrawStyle style)
{
	if (radius <= 0.)
	{
		context->drawRect (rect, style);
		return;
	}
	CRect r (rect);
	// For strokes, the rectangle is inset by half the line width and the radius shrinks by the
	// same amount, which keeps the curve concentric: width 2 and radius 6 give an inset of 1 and a
	// radius of 5.
	if (style != kDrawFilled)
	{
		// Keep the frame inside the rectangle, as drawRect does.
		CCoord half = context->getLineWidth () / 2.;
		// Filled-and-stroked fills the full shape first, then strokes the inset outline over it.
		if (style == kDrawFilledAndStroked)
			context->drawPolygon (roundRectPolygon (r, radius), kDrawFilled);
		r.inset (half, half);
		context->drawPolygon (roundRectPolygon (r, std::max (0., radius - half)), kDrawStroked);
		return;
	}
	context->drawPolygon (roundRectPolygon (r, radius), kDrawFilled);
}

} // namespace VSTGUI

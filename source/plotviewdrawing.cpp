// PlotView::draw: background, the points of the sweep in one of two modes, and the sweep cursor.
#include "plotcolors.h"
#include "plotview.h"

#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cgraphicstransform.h"

#include <algorithm>
#include <cmath>

namespace ozu
{

using VSTGUI::CColor;
using VSTGUI::CPoint;

namespace
{

constexpr CColor kBackgroundFill{0, 0, 0, 255};
constexpr CColor kBackgroundFrame{127, 127, 127, 255};
constexpr CColor kOutputPeakLine{0, 200, 0, 255};
constexpr CColor kEnvelopeLine{255, 255, 255, 255};
constexpr CColor kOverflowMark{255, 0, 0, 255};
constexpr CColor kSweepCursor{255, 255, 255, 255};

// 1 − a point field, formed in 32 bits before it enters a coordinate.
double complement (float field)
{
	return static_cast<double> (1.f - field);
}

void verticalLine (VSTGUI::CDrawContext* drawContext, double x, double y0, double y1)
{
	drawContext->drawLine (CPoint (x, y0), CPoint (x, y1));
}

} // namespace

void PlotView::draw (VSTGUI::CDrawContext* drawContext)
{
	// A new layout shows in the whole view at once, not only in the columns being redrawn.
	if (damage.layoutChanged (layout ()))
		invalidRect (damage.take (layout ()));

	const std::shared_ptr<PlotContext> sweep = context;
	const double s = scaleFactor;
	const VSTGUI::CRect& rect = getViewSize ();
	const double height = rect.bottom - rect.top;

	drawContext->setLineWidth (s);
	drawContext->setFillColor (kBackgroundFill);
	drawContext->setFrameColor (kBackgroundFrame);
	drawContext->drawRect (rect, VSTGUI::kDrawFilledAndStroked);

	VSTGUI::CDrawContext::Transform toView (
	    *drawContext, VSTGUI::CGraphicsTransform ().translate (rect.left, rect.top));
	if (view2)
		drawOverflow (drawContext, *sweep);
	else
		drawPlain (drawContext, *sweep);

	if (!sweep->sweepFinished ())
	{
		const double x = static_cast<double> (sweep->writeIndex) / s;
		drawContext->setFrameColor (kSweepCursor);
		verticalLine (drawContext, x, s, height - s);
	}
	setDirty (false);
}

// Inputs rise from the midline towards the top; aux and envelope fall from it towards the bottom.
void PlotView::drawPlain (VSTGUI::CDrawContext* drawContext, const PlotContext& sweep)
{
	const double s = scaleFactor;
	const VSTGUI::CRect& rect = getViewSize ();
	const double height = rect.bottom - rect.top;
	const double half = 0.5 * height;
	const double mid = half + s;
	const double low = height - mid - s;

	for (uint64_t j = 0; j < sweep.numPoints (); ++j)
	{
		const PlotPoint& p = sweep.points[j];
		const double x = (static_cast<double> (j) + 2.0) / s;
		drawContext->setLineWidth (1.0);
		drawContext->setFrameColor (inputColor (p.meanInput));
		verticalLine (drawContext, x, mid, complement (p.maxInput) * half + s);
		drawContext->setFrameColor (auxColor (p.meanAux));
		verticalLine (drawContext, x, mid, static_cast<double> (p.maxAux) * low + mid);
		if (j == 0)
			continue;

		const PlotPoint& q = sweep.points[j - 1];
		const double xp = (static_cast<double> (j) + 1.0) / s;
		drawContext->setLineWidth (s);
		drawContext->setFrameColor (kOutputPeakLine);
		drawContext->drawLine (CPoint (xp, complement (q.maxOutput) * half + s),
		                       CPoint (x, complement (p.maxOutput) * half + s));
		drawContext->setFrameColor (kEnvelopeLine);
		drawContext->drawLine (CPoint (xp, static_cast<double> (q.maxEnvelope) * low + mid),
		                       CPoint (x, static_cast<double> (p.maxEnvelope) * low + mid));
	}
}

// Output bars rise from the bottom, aux bars fall from the top with a red overflow mark at the tip.
void PlotView::drawOverflow (VSTGUI::CDrawContext* drawContext, const PlotContext& sweep)
{
	const double s = scaleFactor;
	const VSTGUI::CRect& rect = getViewSize ();
	const double plotHeight = rect.bottom - rect.top - 4.0 * s;

	for (uint64_t j = 0; j < sweep.numPoints (); ++j)
	{
		const PlotPoint& p = sweep.points[j];
		const double x = static_cast<double> (j) / s + s;
		drawContext->setFrameColor (outputColor (p.meanOutput));
		verticalLine (drawContext, x, plotHeight + s, complement (p.maxOutput) * plotHeight + s);

		const double a = static_cast<double> (p.maxAux) * plotHeight;
		drawContext->setFrameColor (auxColor (p.meanAux));
		verticalLine (drawContext, x, s, a + s);

		const double c = static_cast<double> (p.maxOverflow) * plotHeight;
		if (c == 0.0 || std::isnan (c))
			continue;
		const double length = std::min (std::max (s, c), a);
		drawContext->setFrameColor (kOverflowMark);
		verticalLine (drawContext, x, a + s - length, a + s);
	}
}

} // namespace ozu

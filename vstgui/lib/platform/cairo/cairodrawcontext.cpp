/*
 * Implements the offscreen draw context on a cairo context bound to an image surface, with text
 * handed to pango. Each drawing call first runs prepare, which rebuilds clip, transform and
 * antialiasing from the current state so that later geometry is given in view units; when it
 * returns false, nothing is drawn. Paths are built, then filled and stroked through finishPath or
 * applyStroke, which take colour, width, caps, joins and dashes from the state. Line drawing skips
 * lists whose strokes cannot touch the clip, and aliased odd-width lines are shifted onto pixel
 * centres.
 */
#include "cairodrawcontext.h"

#include "cairobitmap.h"
#include "pangotext.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{
namespace Cairo
{

DrawContext::DrawContext (cairo_surface_t* surface, const CPoint& surfaceSize, double scaleFactor,
                          CBitmap* bmp)
    : COffscreenContext (CRect (CPoint (0, 0), surfaceSize)), cr (cairo_create (surface)),
      scaleFactor (scaleFactor)
{
	bitmap = bmp;
	init ();
}

DrawContext::~DrawContext () noexcept
{
	// Flush so the surface memory holds everything drawn before cr goes away.
	cairo_surface_flush (cairo_get_target (cr));
	cairo_destroy (cr);
}

void DrawContext::endDraw ()
{
	// Readers of the bitmap's pixels, such as a paint that copies them to a window, see the
	// drawing only after this flush.
	cairo_surface_flush (cairo_get_target (cr));
}

bool DrawContext::prepare ()
{
	const auto& state = getCurrentState ();
	// An empty clip means nothing can show, so callers return without building a path.
	if (state.clipRect.isEmpty ())
		return false;
	// Reset first, because cairo_clip only intersects and the previous call's matrix would
	// otherwise scale the new clip.
	cairo_identity_matrix (cr);
	cairo_reset_clip (cr);
	cairo_new_path (cr);
	// The clip is set while the matrix is identity, so it is in device pixels. At scale 2, a clip
	// of 10,10 to 20,20 becomes 20,20 to 40,40.
	cairo_rectangle (cr, state.clipRect.left * scaleFactor, state.clipRect.top * scaleFactor,
	                 state.clipRect.getWidth () * scaleFactor,
	                 state.clipRect.getHeight () * scaleFactor);
	cairo_clip (cr);
	const auto& t = getCurrentTransform ();
	cairo_matrix_t m;
	// The state's transform is multiplied by the scale factor so that later coordinates are in
	// view units. cairo takes the terms in the order xx, yx, xy, yy, x0, y0.
	cairo_matrix_init (&m, t.m11 * scaleFactor, t.m21 * scaleFactor, t.m12 * scaleFactor,
	                   t.m22 * scaleFactor, t.dx * scaleFactor, t.dy * scaleFactor);
	cairo_set_matrix (cr, &m);
	// The integral flag is dropped, so only the choice between aliasing and antialiasing counts.
	bool antialias = state.drawMode.modeIgnoringIntegralMode () == kAntiAliasing;
	cairo_set_antialias (cr, antialias ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
	// Every call starts from OVER, whatever operator an earlier call set.
	cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
	return true;
}

void DrawContext::setSourceColor (const CColor& color)
{
	// Global alpha multiplies the colour's own alpha: 0.5 with a global 0.5 gives 0.25.
	cairo_set_source_rgba (cr, color.normRed<double> (), color.normGreen<double> (),
	                       color.normBlue<double> (),
	                       color.normAlpha<double> () * getCurrentState ().globalAlpha);
}

void DrawContext::applyStroke ()
{
	const auto& state = getCurrentState ();
	// The width is in view units, and the matrix set by prepare scales it to pixels.
	cairo_set_line_width (cr, state.frameWidth);
	const auto& style = state.lineStyle;
	switch (style.getLineCap ())
	{
	case CLineStyle::kLineCapButt:
		cairo_set_line_cap (cr, CAIRO_LINE_CAP_BUTT);
		break;
	case CLineStyle::kLineCapRound:
		cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
		break;
	case CLineStyle::kLineCapSquare:
		cairo_set_line_cap (cr, CAIRO_LINE_CAP_SQUARE);
		break;
	}
	switch (style.getLineJoin ())
	{
	case CLineStyle::kLineJoinMiter:
		cairo_set_line_join (cr, CAIRO_LINE_JOIN_MITER);
		break;
	case CLineStyle::kLineJoinRound:
		cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND);
		break;
	case CLineStyle::kLineJoinBevel:
		cairo_set_line_join (cr, CAIRO_LINE_JOIN_BEVEL);
		break;
	}
	// Dash lengths are in line widths.
	std::vector<double> dashes;
	for (auto length : style.getDashLengths ())
		dashes.push_back (length * state.frameWidth);
	cairo_set_dash (cr, dashes.data (), static_cast<int> (dashes.size ()),
	                style.getDashPhase () * state.frameWidth);
	// The frame colour is set last, replacing any fill colour that finishPath set just before the
	// stroke.
	setSourceColor (state.frameColor);
}

double DrawContext::lineOffset () const
{
	const auto& state = getCurrentState ();
	// Only aliased drawing is shifted; antialiased lines keep their exact position.
	if (state.drawMode.modeIgnoringIntegralMode () != kAliasing)
		return 0.;
	// Rounding happens in device pixels. Width 1 at scale 2 is 2 pixels, which is even, so there
	// is no shift. Width 1 at scale 1 is odd, so the shift is 0.5 units, which puts the line on
	// pixel centres.
	auto deviceWidth = std::lround (state.frameWidth * scaleFactor);
	return (deviceWidth % 2 == 1) ? 0.5 / scaleFactor : 0.;
}

void DrawContext::finishPath (CDrawStyle style)
{
	const auto& state = getCurrentState ();
	if (style == kDrawFilled || style == kDrawFilledAndStroked)
	{
		setSourceColor (state.fillColor);
		// fill_preserve keeps the path for the stroke that follows.
		if (style == kDrawFilledAndStroked)
			cairo_fill_preserve (cr);
		else
			cairo_fill (cr);
	}
	if (style == kDrawStroked || style == kDrawFilledAndStroked)
	{
		applyStroke ();
		cairo_stroke (cr);
	}
	// Leaves an empty path even when the style matched neither branch above.
	cairo_new_path (cr);
}

void DrawContext::drawLine (const LinePair& line)
{
	strokeLines (&line, 1);
}

void DrawContext::drawLines (const LineList& lines)
{
	// Both line entry points go through strokeLines, so a single line and a list get the same clip
	// test.
	strokeLines (lines.data (), lines.size ());
}

// Lines whose strokes cannot reach the clip rectangle are not stroked: they would change no
// pixel, and a view that draws many of them while only a sliver of it is redrawn costs little.
// A list is stroked whole or not at all, as cairo's rasterization of one path may depend on all
// of its parts.
void DrawContext::strokeLines (const LinePair* lines, size_t count)
{
	const LinePair* end = lines + count;
	// all_of over an empty range is true, so an empty list returns without touching cr.
	if (std::all_of (lines, end, [this] (const LinePair& line) { return outsideClip (line); }) ||
	    !prepare ())
		return;
	// The shift is computed once and applied to the whole list.
	double off = lineOffset ();
	for (const LinePair* line = lines; line != end; ++line)
	{
		// Each segment begins with a move, so consecutive segments are not joined to each other.
		cairo_move_to (cr, line->first.x + off, line->first.y + off);
		cairo_line_to (cr, line->second.x + off, line->second.y + off);
	}
	applyStroke ();
	cairo_stroke (cr);
}

// True only when both ends are finite and the segment's box misses the clip rectangle by more
// than the stroke can reach: 3/4 of the line width (square caps reach w/2 × √2) and the aliasing
// offset (at most half a device pixel), stretched by the transform along each axis, and a device
// pixel.
bool DrawContext::outsideClip (const LinePair& line) const
{
	const auto& state = getCurrentState ();
	const auto& t = getCurrentTransform ();
	const CPoint a = t.transform (line.first);
	const CPoint b = t.transform (line.second);
	// Non-finite ends can't be compared with the clip, so such a line counts as visible and is
	// left to cairo.
	if (!std::isfinite (a.x) || !std::isfinite (a.y) || !std::isfinite (b.x) ||
	    !std::isfinite (b.y))
		return false;
	const double pixel = 1. / scaleFactor;
	// Worked example: width 2 at scale 1 gives reach 1.5 + 0.5 = 2. With an identity transform,
	// reachX is 2 + 1 = 3. A line from x 0 to 10 is skipped for clip.left 14, since 13 < 14, but
	// stroked for clip.left 12.
	const double reach = 0.75 * std::abs (state.frameWidth) + 0.5 * pixel;
	// Summing the absolute matrix terms bounds how far the transform stretches a reach along each
	// axis; a 2× scale doubles it.
	const double reachX = reach * (std::abs (t.m11) + std::abs (t.m12)) + pixel;
	const double reachY = reach * (std::abs (t.m21) + std::abs (t.m22)) + pixel;
	const CRect& clip = state.clipRect;
	return std::max (a.x, b.x) + reachX < clip.left || std::min (a.x, b.x) - reachX > clip.right ||
	       std::max (a.y, b.y) + reachY < clip.top || std::min (a.y, b.y) - reachY > clip.bottom;
}

void DrawContext::drawPolygon (const PointList& points, const CDrawStyle drawStyle)
{
	// An empty point list draws nothing.
	if (points.empty () || !prepare ())
		return;
	// Filled-only polygons keep their exact vertices; the shift only aligns strokes.
	double off = drawStyle == kDrawFilled ? 0. : lineOffset ();
	cairo_move_to (cr, points[0].x + off, points[0].y + off);
	for (size_t i = 1; i < points.size (); ++i)
		cairo_line_to (cr, points[i].x + off, points[i].y + off);
	finishPath (drawStyle);
}

void DrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	if (!prepare ())
		return;
	CRect r (rect);
	// normalize swaps reversed edges so that width and height are not negative.
	r.normalize ();
	const auto& state = getCurrentState ();
	if (drawStyle != kDrawStroked)
	{
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		setSourceColor (state.fillColor);
		cairo_fill (cr);
	}
	if (drawStyle != kDrawFilled)
	{
		// The frame lies inside the rectangle.
		double half = state.frameWidth / 2.;
		CRect f (r);
		// A 10×10 rectangle with width 4 is stroked along a 6×6 path, whose outer edge meets the
		// rectangle. The min keeps thin rectangles from inverting: width 4 on a rectangle 2 units
		// high insets only 1.
		f.inset (std::min (half, r.getWidth () / 2.), std::min (half, r.getHeight () / 2.));
		cairo_rectangle (cr, f.left, f.top, f.getWidth (), f.getHeight ());
		applyStroke ();
		cairo_stroke (cr);
	}
}

void DrawContext::drawArc (const CRect& rect, const float startAngle1, const float endAngle2,
                           const CDrawStyle drawStyle)
{
	// A zero or negative size would make the scale below singular.
	if (!prepare () || rect.getWidth () <= 0 || rect.getHeight () <= 0)
		return;
	CPoint center = rect.getCenter ();
	// A unit circle is scaled into the ellipse. The matrix is restored before finishPath so the
	// line width is not scaled with it.
	cairo_save (cr);
	cairo_translate (cr, center.x, center.y);
	cairo_scale (cr, rect.getWidth () / 2., rect.getHeight () / 2.);
	if (drawStyle != kDrawStroked)
		cairo_move_to (cr, 0, 0);
	// Angles arrive in degrees and are converted to radians for cairo.
	cairo_arc (cr, 0, 0, 1, startAngle1 * M_PI / 180., endAngle2 * M_PI / 180.);
	if (drawStyle != kDrawStroked)
		cairo_close_path (cr);
	cairo_restore (cr);
	finishPath (drawStyle);
}

void DrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	if (!prepare () || rect.getWidth () <= 0 || rect.getHeight () <= 0)
		return;
	CPoint center = rect.getCenter ();
	cairo_save (cr);
	cairo_translate (cr, center.x, center.y);
	cairo_scale (cr, rect.getWidth () / 2., rect.getHeight () / 2.);
	cairo_arc (cr, 0, 0, 1, 0, 2 * M_PI);
	cairo_close_path (cr);
	cairo_restore (cr);
	finishPath (drawStyle);
}

void DrawContext::drawPoint (const CPoint& point, const CColor& color)
{
	if (!prepare ())
		return;
	// The square is one device pixel wide: 1/scaleFactor view units, which is 0.5 at scale 2.
	cairo_rectangle (cr, point.x, point.y, 1. / scaleFactor, 1. / scaleFactor);
	setSourceColor (color);
	cairo_fill (cr);
}

void DrawContext::drawBitmap (CBitmap* bmp, const CRect& dest, const CPoint& offset, float alpha)
{
	if (!bmp || !prepare ())
		return;
	auto platformBitmap = dynamic_cast<Bitmap*> (bmp->getPlatformBitmap ().get ());
	if (!platformBitmap)
		return;
	double bitmapScale = platformBitmap->getScaleFactor ();
	cairo_rectangle (cr, dest.left, dest.top, dest.getWidth (), dest.getHeight ());
	cairo_clip (cr);
	// Translating puts the bitmap pixel at offset onto dest's corner. Shrinking by the bitmap's
	// scale makes a 2× bitmap's 200 pixels cover 100 units.
	cairo_translate (cr, dest.left - offset.x, dest.top - offset.y);
	cairo_scale (cr, 1. / bitmapScale, 1. / bitmapScale);
	cairo_set_source_surface (cr, platformBitmap->getSurface (), 0, 0);
	// pixelRatio is device pixels per bitmap pixel along x. At exactly 1, NEAREST copies pixels
	// unblurred; any other ratio is filtered.
	double pixelRatio = scaleFactor * getCurrentTransform ().m11 / bitmapScale;
	cairo_pattern_set_filter (cairo_get_source (cr),
	                          pixelRatio == 1. ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
	// The clip to dest set above bounds what the paint covers.
	cairo_paint_with_alpha (cr, alpha * getCurrentState ().globalAlpha);
}

void DrawContext::clearRect (const CRect& rect)
{
	if (!prepare ())
		return;
	// CLEAR makes the covered pixels fully transparent whatever the source. OVER is restored
	// afterwards for any drawing in the same call.
	cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
	cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	cairo_fill (cr);
	cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
}

void DrawContext::platformDrawString (UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign,
                                      bool antialias)
{
	if (!prepare ())
		return;
	// pango draws with cr's current source, so the font colour must be set first.
	setSourceColor (getCurrentState ().fontColor);
	Pango::drawTextInRect (cr, *getCurrentState ().font, string, rect, hAlign, antialias);
}

void DrawContext::platformDrawStringAt (UTF8StringPtr string, const CPoint& baseline,
                                        bool antialias)
{
	if (!prepare ())
		return;
	setSourceColor (getCurrentState ().fontColor);
	Pango::drawTextAtBaseline (cr, *getCurrentState ().font, string, baseline, antialias);
}

} // namespace Cairo

SharedPointer<COffscreenContext> createPlatformOffscreenContext (const CPoint& size,
                                                                 double scaleFactor)
{
	auto bitmap = makeOwned<CBitmap> (size, scaleFactor);
	// When the bitmap has no cairo platform side, for example because its creation failed, there
	// is no surface to draw on and null is returned.
	auto platformBitmap = dynamic_cast<Cairo::Bitmap*> (bitmap->getPlatformBitmap ().get ());
	if (!platformBitmap)
		return nullptr;
	return owned<COffscreenContext> (
	    new Cairo::DrawContext (platformBitmap->getSurface (), size, scaleFactor, bitmap));
}

} // namespace VSTGUI

// Draws with cairo on an image surface; text goes through pango.
#pragma once

#include "../../coffscreencontext.h"
#include <cairo.h>

namespace VSTGUI
{
namespace Cairo
{

class DrawContext final : public COffscreenContext
{
public:
	// surfaceSize is in view units; the surface holds surfaceSize × scaleFactor pixels.
	DrawContext (cairo_surface_t* surface, const CPoint& surfaceSize, double scaleFactor,
	             CBitmap* bitmap = nullptr);
	~DrawContext () noexcept override;

	void drawLine (const LinePair& line) override;
	void drawLines (const LineList& lines) override;
	void drawPolygon (const PointList& polygonPointList,
	                  const CDrawStyle drawStyle = kDrawStroked) override;
	void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
	void drawArc (const CRect& rect, const float startAngle1, const float endAngle2,
	              const CDrawStyle drawStyle = kDrawStroked) override;
	void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
	void drawPoint (const CPoint& point, const CColor& color) override;
	void drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint (0, 0),
	                 float alpha = 1.f) override;
	void clearRect (const CRect& rect) override;

	double getScaleFactor () const override { return scaleFactor; }
	void endDraw () override;

	cairo_t* getCairo () const { return cr; }

protected:
	void platformDrawString (UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign,
	                         bool antialias) override;
	void platformDrawStringAt (UTF8StringPtr string, const CPoint& baseline,
	                           bool antialias) override;

private:
	// Sets clip, matrix and antialiasing from the current state; false if nothing can show.
	bool prepare ();
	void setSourceColor (const CColor& color);
	void applyStroke ();
	void strokeLines (const LinePair* lines, size_t count);
	bool outsideClip (const LinePair& line) const;
	// Offset that puts odd-width aliased lines on pixel centres.
	double lineOffset () const;
	void finishPath (CDrawStyle style);

	cairo_t* cr;
	double scaleFactor;
};

} // namespace Cairo
} // namespace VSTGUI

// A draw context that records every line and rectangle with the state it was drawn in.
#pragma once

#include "vstgui/lib/cdrawcontext.h"

#include <vector>

namespace ozu::test
{

// One drawLine call, with the frame colour, line width and transform current when it was made.
struct DrawnLine
{
	VSTGUI::CPoint start;
	VSTGUI::CPoint end;
	VSTGUI::CColor color;
	VSTGUI::CCoord width;
	VSTGUI::CGraphicsTransform transform;
};

// One drawRect call; both colours are kept because the style decides whether fill, frame or both
// were used.
struct DrawnRect
{
	VSTGUI::CRect rect;
	VSTGUI::CDrawStyle style;
	VSTGUI::CColor fill;
	VSTGUI::CColor frame;
	VSTGUI::CCoord width;
	VSTGUI::CGraphicsTransform transform;
};

class RecordingDrawContext : public VSTGUI::CDrawContext
{
public:
	// init sets up the base context's drawing state, so the getters read when recording have
	// values from the start.
	explicit RecordingDrawContext (const VSTGUI::CRect& surface) : CDrawContext (surface)
	{
		init ();
	}

	void drawLine (const LinePair& line) override
	{
		lines.push_back (
		    {line.first, line.second, getFrameColor (), getLineWidth (), getCurrentTransform ()});
	}
	// Each segment goes through drawLine so it is recorded with the same state as a single line.
	void drawLines (const LineList& list) override
	{
		for (const auto& line : list)
			drawLine (line);
	}
	void drawRect (const VSTGUI::CRect& rect, const VSTGUI::CDrawStyle style) override
	{
		rects.push_back ({rect, style, getFillColor (), getFrameColor (), getLineWidth (),
		                  getCurrentTransform ()});
	}
	void drawPolygon (const PointList&, const VSTGUI::CDrawStyle) override { ++otherCalls; }
	void drawArc (const VSTGUI::CRect&, const float, const float, const VSTGUI::CDrawStyle) override
	{
		++otherCalls;
	}
	void drawEllipse (const VSTGUI::CRect&, const VSTGUI::CDrawStyle) override { ++otherCalls; }
	void drawPoint (const VSTGUI::CPoint&, const VSTGUI::CColor&) override { ++otherCalls; }
	void drawBitmap (VSTGUI::CBitmap*, const VSTGUI::CRect&, const VSTGUI::CPoint&, float) override
	{
		++otherCalls;
	}
	void clearRect (const VSTGUI::CRect&) override { ++otherCalls; }

	std::vector<DrawnLine> lines;
	std::vector<DrawnRect> rects;
	// Counts every primitive not recorded as a line or rectangle, clearRect included, so a test
	// can check that nothing else was drawn.
	int otherCalls{0};
};

} // namespace ozu::test

#include "bitmapdrawing.h"
#include "bitmaplayout.h"

#include <cmath>
#include <initializer_list>

namespace ozu
{
namespace bitmaps
{
namespace
{

using VSTGUI::CColor;

void setSource (cairo_t* cr, const CColor& colour)
{
	cairo_set_source_rgba (cr, colour.normRed<double> (), colour.normGreen<double> (),
	                       colour.normBlue<double> (), colour.normAlpha<double> ());
}

// Butt ends and mitred corners keep the lines' ends flush with what they lead into.
void strokeLine (cairo_t* cr, const CColor& colour, std::initializer_list<Point> points)
{
	auto point = points.begin ();
	cairo_move_to (cr, point->x, point->y);
	for (++point; point != points.end (); ++point)
		cairo_line_to (cr, point->x, point->y);
	setSource (cr, colour);
	cairo_set_line_width (cr, kLineWidth);
	cairo_stroke (cr);
}

void fillPolygon (cairo_t* cr, const CColor& colour, std::initializer_list<Point> points)
{
	for (const auto& point : points)
		cairo_line_to (cr, point.x, point.y);
	cairo_close_path (cr);
	setSource (cr, colour);
	cairo_fill (cr);
}

void fillCircle (cairo_t* cr, const CColor& colour, Point centre, double radius)
{
	cairo_new_sub_path (cr);
	cairo_arc (cr, centre.x, centre.y, radius, 0, 2 * M_PI);
	setSource (cr, colour);
	cairo_fill (cr);
}

void fillRoundedBox (cairo_t* cr, const CColor& colour, const Box& box, double radius)
{
	cairo_new_sub_path (cr);
	cairo_arc (cr, box.right - radius, box.top + radius, radius, -M_PI / 2, 0);
	cairo_arc (cr, box.right - radius, box.bottom - radius, radius, 0, M_PI / 2);
	cairo_arc (cr, box.left + radius, box.bottom - radius, radius, M_PI / 2, M_PI);
	cairo_arc (cr, box.left + radius, box.top + radius, radius, M_PI, 3 * M_PI / 2);
	cairo_close_path (cr);
	setSource (cr, colour);
	cairo_fill (cr);
}

void drawTimesJunction (cairo_t* cr)
{
	const auto c = kTimesCentre;
	const auto d = kSignArm / std::sqrt (2.);
	fillCircle (cr, kPanelGrey, c, kCircleRadius);
	strokeLine (cr, kSignWhite, {{c.x - d, c.y - d}, {c.x + d, c.y + d}});
	strokeLine (cr, kSignWhite, {{c.x - d, c.y + d}, {c.x + d, c.y - d}});
}

void drawPlusJunction (cairo_t* cr)
{
	const auto c = kPlusCentre;
	fillCircle (cr, kPanelGrey, c, kCircleRadius);
	strokeLine (cr, kSignWhite, {{c.x - kSignArm, c.y}, {c.x + kSignArm, c.y}});
	strokeLine (cr, kSignWhite, {{c.x, c.y - kSignArm}, {c.x, c.y + kSignArm}});
}

// What both diagrams share: the side-chain into the Gain panel, on to the filter panel.
void drawSideChainPanels (cairo_t* cr)
{
	strokeLine (cr, kSideChainViolet,
	            {{kSideChainX, 0}, {kSideChainX, kSignalY}, {kGainPanel.left, kSignalY}});
	fillRoundedBox (cr, kPanelGrey, kGainPanel, kPanelRadius);
	strokeLine (cr, kConnectorGrey, {{kGainPanel.right, kSignalY}, {kFilterPanel.left, kSignalY}});
	fillRoundedBox (cr, kPanelGrey, kFilterPanel, kPanelRadius);
	fillRoundedBox (cr, kMenuBoxBlack, kMenuBox, kMenuBoxRadius);
}

} // namespace

void drawDiagram (cairo_t* cr)
{
	drawSideChainPanels (cr);
	// The lines run to the junctions' centres; the circles cover their ends.
	strokeLine (cr, kConnectorGrey, {{kFilterPanel.right, kSignalY}, kTimesCentre, kPlusCentre});
	strokeLine (cr, kMainInputGreen, {{kMainInputX, 0}, kTimesCentre});
	strokeLine (cr, kOutputGreen, {kPlusCentre, {kDiagramRight, kOutputY}});
	drawTimesJunction (cr);
	drawPlusJunction (cr);
}

void drawBypassedDiagram (cairo_t* cr)
{
	drawSideChainPanels (cr);
	strokeLine (cr, kMainInputGreen,
	            {{kMainInputX, 0}, {kMainInputX, kOutputY}, {kDiagramRight, kOutputY}});
}

void drawMerge (cairo_t* cr)
{
	strokeLine (cr, kSideChainViolet,
	            {{kSideChainX, 0}, {kSideChainX, kMergeLineY}, {kMergeRight, kMergeLineY}});
}

void drawLogo (cairo_t* cr)
{
	// Three translucent greys overlapping: a diamond, a disc and a triangle. The bottom rows stay
	// empty, as the logo control is a pixel shorter than the bitmap.
	fillPolygon (cr, CColor (210, 210, 210, 200), {{36, 6}, {66, 36}, {36, 66}, {6, 36}});
	fillCircle (cr, CColor (160, 160, 160, 190), {62, 42}, 26);
	fillPolygon (cr, CColor (110, 110, 110, 220), {{30, 74}, {58, 30}, {94, 74}});
}

} // namespace bitmaps
} // namespace ozu

// A rounded rectangle as a polygon, for controls that draw one through CDrawContext.
#pragma once

#include "../cdrawcontext.h"

namespace VSTGUI
{

CDrawContext::PointList roundRectPolygon (const CRect& rect, CCoord radius);
// Draws rect with rounded corners, or a plain rectangle when radius is 0.
void drawRoundRect (CDrawContext* context, const CRect& rect, CCoord radius, CDrawStyle style);

} // namespace VSTGUI

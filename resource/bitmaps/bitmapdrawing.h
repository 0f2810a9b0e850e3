// Draws each of the editor's bitmaps onto a cairo context over a transparent surface.
#pragma once

#include <cairo.h>

namespace ozu
{
namespace bitmaps
{

// "bg": the diagram while Bypass is off, with the multiplication and the plus junctions.
void drawDiagram (cairo_t* cr);
// "bgoff": the diagram while Bypass is on; the main input runs straight to the output.
void drawBypassedDiagram (cairo_t* cr);
// "merge": the side-chain's way to the plus junction.
void drawMerge (cairo_t* cr);
// "qxlogo": the maker's mark.
void drawLogo (cairo_t* cr);

} // namespace bitmaps
} // namespace ozu

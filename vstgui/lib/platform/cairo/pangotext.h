// Text layout and drawing with pango on a cairo context.
#pragma once

#include "../../cdrawdefs.h"
#include "../../cfont.h"
#include "../../crect.h"
#include <cairo.h>

namespace VSTGUI
{
namespace Cairo
{
namespace Pango
{

// The installed families that stand in for a font name ("Arial" → Liberation Sans, else
// DejaVu Sans).
const char* familyFor (const UTF8String& name);

void drawTextInRect (cairo_t* cr, const CFontDesc& font, UTF8StringPtr text, const CRect& rect,
                     CHoriTxtAlign align, bool antialias);
void drawTextAtBaseline (cairo_t* cr, const CFontDesc& font, UTF8StringPtr text,
                         const CPoint& baseline, bool antialias);
CCoord textWidth (const CFontDesc& font, UTF8StringPtr text);

} // namespace Pango
} // namespace Cairo
} // namespace VSTGUI

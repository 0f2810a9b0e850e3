/*
 * Defines the built-in fonts as static CFontDesc objects and publishes pointers to them; all use
 * the family Arial except kSymbolFont. Every user shares the same objects, so changing one through
 * a setter changes it for all; CDrawContext::setFont copies a font before altering size or style.
 */
#include "cfont.h"

namespace VSTGUI
{

namespace
{
// Static objects whose single reference is never given back.
CFontDesc gSystemFont ("Arial", 12);
CFontDesc gNormalFontVeryBig ("Arial", 18);
CFontDesc gNormalFontBig ("Arial", 14);
CFontDesc gNormalFont ("Arial", 12);
CFontDesc gNormalFontSmall ("Arial", 11);
CFontDesc gNormalFontSmaller ("Arial", 10);
CFontDesc gNormalFontVerySmall ("Arial", 9);
CFontDesc gSymbolFont ("Symbol", 13);
} // namespace

// These pointers are set during static initialisation, so reading them from another file's static
// initialisers depends on initialisation order.
const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFontVeryBig = &gNormalFontVeryBig;
const CFontRef kNormalFontBig = &gNormalFontBig;
const CFontRef kNormalFont = &gNormalFont;
const CFontRef kNormalFontSmall = &gNormalFontSmall;
const CFontRef kNormalFontSmaller = &gNormalFontSmaller;
const CFontRef kNormalFontVerySmall = &gNormalFontVerySmall;
const CFontRef kSymbolFont = &gSymbolFont;

} // namespace VSTGUI

// The scope's level colours: each component wraps with the level, so loud and negative means
// cycle through the palette instead of saturating.
#pragma once

#include "vstgui/lib/ccolor.h"

#include <cstdint>

namespace ozu
{

// (trunc (k × v) + 50) modulo 256; a NaN or out-of-range product counts as INT32_MIN.
uint8_t levelComponent (double k, double v);

VSTGUI::CColor inputColor (double v);
VSTGUI::CColor auxColor (double v);
VSTGUI::CColor outputColor (double v);

} // namespace ozu

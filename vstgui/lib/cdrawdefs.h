// Drawing styles, text alignment and draw modes.
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

// How a shape is drawn: outline only, inside only, or both.
enum CDrawStyle
{
	kDrawStroked = 0,
	kDrawFilled,
	kDrawFilledAndStroked
};

enum CHoriTxtAlign
{
	kLeftText = 0,
	kCenterText,
	kRightText
};

// kAliasing or kAntiAliasing may be combined with kNonIntegralMode, which takes the top four bits.
enum CDrawModeFlags : uint32_t
{
	kAliasing = 0,
	kAntiAliasing = 1,
	kNonIntegralMode = 0xF0000000
};

struct CDrawMode
{
	// Converts implicitly from uint32_t, so flag values can be passed where a CDrawMode is
	// expected.
	constexpr CDrawMode (uint32_t mode = kAliasing) : mode (mode) {}
	constexpr CDrawMode (const CDrawMode&) = default;
	CDrawMode& operator= (const CDrawMode&) = default;

	// Strips the top bits: kAntiAliasing | kNonIntegralMode gives 1.
	constexpr uint32_t modeIgnoringIntegralMode () const { return mode & ~kNonIntegralMode; }
	// True when none of the top four bits is set, so a plain kAliasing or kAntiAliasing mode is
	// integral.
	constexpr bool integralMode () const { return !(mode & kNonIntegralMode); }
	constexpr bool operator== (const CDrawMode& m) const { return mode == m.mode; }
	constexpr bool operator!= (const CDrawMode& m) const { return mode != m.mode; }

private:
	uint32_t mode;
};

} // namespace VSTGUI

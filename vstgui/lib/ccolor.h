// An 8-bit RGBA colour and the built-in colours.
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI
{

// The channels are public bytes from 0 to 255; every field starts at 255, so a default-constructed
// colour is opaque white.
struct CColor
{
	constexpr CColor () = default;
	constexpr CColor (uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
	    : red (red), green (green), blue (blue), alpha (alpha)
	{
	}

	// Sets all four channels in one call and returns *this for chaining; fromString uses it to
	// apply a parsed colour only after every digit pair was valid.
	CColor& operator() (uint8_t r, uint8_t g, uint8_t b, uint8_t a)
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}

	constexpr bool operator== (const CColor& c) const
	{
		return red == c.red && green == c.green && blue == c.blue && alpha == c.alpha;
	}
	constexpr bool operator!= (const CColor& c) const { return !(*this == c); }

	// Divides in T, so 255 gives 1 and 128 about 0.502 for a floating T; with an integer T the
	// division truncates and only 255 gives 1.
	template <typename T> T normRed () const { return static_cast<T> (red) / static_cast<T> (255); }
	template <typename T> T normGreen () const
	{
		return static_cast<T> (green) / static_cast<T> (255);
	}
	template <typename T> T normBlue () const
	{
		return static_cast<T> (blue) / static_cast<T> (255);
	}
	template <typename T> T normAlpha () const
	{
		return static_cast<T> (alpha) / static_cast<T> (255);
	}
	// Each normalised setter goes through toByte, so values outside 0 to 1 are clamped instead of
	// wrapping.
	template <typename T> void setNormRed (T v) { red = toByte (v); }
	template <typename T> void setNormGreen (T v) { green = toByte (v); }
	template <typename T> void setNormBlue (T v) { blue = toByte (v); }
	template <typename T> void setNormAlpha (T v) { alpha = toByte (v); }

	// "#RRGGBB" or "#RRGGBBAA"; false (and unchanged) for anything else.
	bool fromString (UTF8StringPtr str);
	std::string toString () const;

	uint8_t red{255};
	uint8_t green{255};
	uint8_t blue{255};
	uint8_t alpha{255};

private:
	// !(v > 0) also catches NaN as well as zero and negatives; in range the value is rounded to
	// nearest, so 0.5 gives 127.5 + 0.5 = 128.
	template <typename T> static uint8_t toByte (T v)
	{
		if (!(v > 0))
			return 0;
		if (v >= 1)
			return 255;
		return static_cast<uint8_t> (v * 255 + static_cast<T> (0.5));
	}
};

// Its defaults give opaque black, unlike the CColor default constructor, which gives opaque white.
constexpr CColor MakeCColor (uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 255)
{
	return CColor (r, g, b, a);
}

// Transparent is white with zero alpha, so under == it differs from a zero-alpha black.
constexpr const CColor kTransparentCColor = CColor (255, 255, 255, 0);
constexpr const CColor kBlackCColor = CColor (0, 0, 0, 255);
constexpr const CColor kWhiteCColor = CColor (255, 255, 255, 255);
constexpr const CColor kGreyCColor = CColor (127, 127, 127, 255);
constexpr const CColor kRedCColor = CColor (255, 0, 0, 255);
constexpr const CColor kGreenCColor = CColor (0, 255, 0, 255);
constexpr const CColor kBlueCColor = CColor (0, 0, 255, 255);
constexpr const CColor kYellowCColor = CColor (255, 255, 0, 255);
constexpr const CColor kMagentaCColor = CColor (255, 0, 255, 255);
constexpr const CColor kCyanCColor = CColor (0, 255, 255, 255);

} // namespace VSTGUI

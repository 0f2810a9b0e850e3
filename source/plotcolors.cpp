#include "plotcolors.h"

#include <limits>

namespace ozu
{

namespace
{

// Truncation toward zero to a 32-bit integer, with the x86 "integer indefinite" result for
// NaN and out-of-range values made explicit, so the conversion is always defined.
int32_t truncateToInt32 (double value)
{
	if (value > -2147483649.0 && value < 2147483648.0)
		return static_cast<int32_t> (value);
	return std::numeric_limits<int32_t>::min ();
}

VSTGUI::CColor levelColor (double red, double green, double blue, double v)
{
	return VSTGUI::CColor (levelComponent (red, v), levelComponent (green, v),
	                       levelComponent (blue, v), 255);
}

} // namespace

uint8_t levelComponent (double k, double v)
{
	const auto wrapped = static_cast<uint32_t> (truncateToInt32 (k * v)) + 50u;
	return static_cast<uint8_t> (wrapped & 0xffu);
}

VSTGUI::CColor inputColor (double v)
{
	return levelColor (13, 50, 13, v);
}
VSTGUI::CColor auxColor (double v)
{
	return levelColor (77, 77, 205, v);
}
VSTGUI::CColor outputColor (double v)
{
	return levelColor (77, 205, 77, v);
}

} // namespace ozu

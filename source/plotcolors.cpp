/*
 * Builds the opaque scope colours: each component is trunc (k × v) + 50, wrapped to a byte.
 */
#include "plotcolors.h"

#include "integerconversion.h"

namespace ozu
{

namespace
{

VSTGUI::CColor levelColor (double red, double green, double blue, double v)
{
	return VSTGUI::CColor (levelComponent (red, v), levelComponent (green, v),
	                       levelComponent (blue, v), 255);
}

} // namespace

uint8_t levelComponent (double k, double v)
{
	const int32_t product = truncateToInteger (k * v, kIntegerIndefinite<int32_t>);
	// Unsigned addition wraps instead of overflowing: k 13 and v 20 give 260 + 50 = 310, byte 54;
	// a NaN product gives INT32_MIN, byte 50.
	const auto wrapped = static_cast<uint32_t> (product) + 50u;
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

/*
 * Converts a CColor to and from text made of '#' and two hex digits per channel, in the order red,
 * green, blue, alpha.
 */
#include "ccolor.h"

#include <cstdio>
#include <cstring>

namespace VSTGUI
{

namespace
{
// Accepts upper and lower case; -1 marks a character that is not a hex digit.
int hexDigit (char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}
} // namespace

bool CColor::fromString (UTF8StringPtr str)
{
	if (!str || str[0] != '#')
		return false;
	auto len = std::strlen (str);
	if (len != 7 && len != 9)
		return false;
	uint8_t bytes[4] = {0, 0, 0, 255};
	// (len - 1) / 2 gives 3 pairs for 7 characters or 4 for 9; with 3 pairs bytes[3] keeps 255, so
	// "#ff8000" becomes (255, 128, 0, 255).
	for (size_t i = 0; i < (len - 1) / 2; ++i)
	{
		int hi = hexDigit (str[1 + i * 2]);
		int lo = hexDigit (str[2 + i * 2]);
		if (hi < 0 || lo < 0)
			return false;
		bytes[i] = static_cast<uint8_t> (hi * 16 + lo);
	}
	(*this) (bytes[0], bytes[1], bytes[2], bytes[3]);
	return true;
}

std::string CColor::toString () const
{
	char buffer[10];
	// Ten bytes hold '#', eight digits and the terminator; alpha is always written, so "#ff8000"
	// comes back as "#ff8000ff".
	std::snprintf (buffer, sizeof (buffer), "#%02x%02x%02x%02x", red, green, blue, alpha);
	return buffer;
}

} // namespace VSTGUI

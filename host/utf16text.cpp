/*
 * Converts a zero-terminated or length-limited UTF-16 string to UTF-8. Surrogate pairs are joined
 * into one code point, and each unpaired surrogate becomes U+FFFD.
 */
#include "host/utf16text.h"

namespace ozu::host
{

namespace
{

void appendUtf8 (std::string& out, Steinberg::uint32 code)
{
	if (code < 0x80)
		out += static_cast<char> (code);
	else if (code < 0x800)
	{
		out += static_cast<char> (0xC0 | (code >> 6));
		out += static_cast<char> (0x80 | (code & 0x3F));
	}
	else if (code < 0x10000)
	{
		out += static_cast<char> (0xE0 | (code >> 12));
		out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (code & 0x3F));
	}
	else
	{
		out += static_cast<char> (0xF0 | (code >> 18));
		out += static_cast<char> (0x80 | ((code >> 12) & 0x3F));
		out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (code & 0x3F));
	}
}

} // namespace

std::string utf8FromUtf16 (const Steinberg::char16* text, size_t maxLength)
{
	using namespace Steinberg;
	const size_t N = maxLength;
	std::string out;
	// Stops at the first zero or after maxLength units, whichever comes first.
	for (size_t i = 0; i < N && text[i] != 0; ++i)
	{
		uint32 code = static_cast<uint16> (text[i]);
		// A high surrogate as the last allowed unit has no partner within the limit and falls to
		// U+FFFD below.
		if (code >= 0xD800 && code < 0xDC00 && i + 1 < N)
		{
			const uint32 low = static_cast<uint16> (text[i + 1]);
			if (low >= 0xDC00 && low < 0xE000)
			{
				// Example: D800 followed by DC00 gives 0x10000, encoded as four bytes.
				code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
				++i;
			}
			else
				code = 0xFFFD;
		}
		else if (code >= 0xD800 && code < 0xE000)
			code = 0xFFFD;
		appendUtf8 (out, code);
	}
	return out;
}

} // namespace ozu::host

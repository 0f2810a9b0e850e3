// UTF-16 texts of the VST 3 interfaces, as UTF-8.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <string>

namespace ozu::host
{

// Reads up to `maxLength` units or the first zero; unpaired surrogates become U+FFFD.
std::string utf8FromUtf16 (const Steinberg::char16* text, size_t maxLength);

// A fixed-size UTF-16 field of an info struct.
template <size_t N> std::string utf8FromUtf16 (const Steinberg::char16 (&field)[N])
{
	return utf8FromUtf16 (field, N);
}

} // namespace ozu::host

// UTF-16 texts of the VST 3 interfaces, as UTF-8.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <string>

namespace ozu::cli
{

// Reads up to `maxLength` units or the first zero; unpaired surrogates become U+FFFD.
std::string utf8FromUtf16 (const Steinberg::char16* text, size_t maxLength);

} // namespace ozu::cli

// Text that a plug-in hands the host in UTF-16 (titles, units, value strings), for comparing with
// ASCII literals.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace ozu::test
{

// Up to the terminating zero; a character beyond ASCII becomes '?'.
inline std::string toAscii (const Steinberg::Vst::TChar* text)
{
	std::string ascii;
	for (; *text != 0; ++text)
		ascii.push_back (*text < 0x80 ? static_cast<char> (*text) : '?');
	return ascii;
}

} // namespace ozu::test

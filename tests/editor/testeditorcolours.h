// Colours of the test description's views, as a picture of the editor shows them (0xRRGGBB).
#pragma once

#include <cstdint>

namespace ozu::test
{

constexpr uint32_t kCustomViewBlue = 0x2828a0; // the test controller's custom view
constexpr uint32_t kSwitchOffRed = 0xff0000;   // the switch container's "off" template
constexpr uint32_t kSwitchOnWhite = 0xffffff;  // its "on" template

} // namespace ozu::test

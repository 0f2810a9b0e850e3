// The level colours wrap modulo 256 in both directions.
#include "plotcolors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace ozu
{
namespace
{

using VSTGUI::CColor;

// One row of expected colours: what inputColor, auxColor and outputColor must each return for
// level v.
struct ColorCase
{
	double v;
	CColor input;
	CColor aux;
	CColor output;
};

// Lets gtest print only the level in failure messages instead of the raw bytes of the struct.
void PrintTo (const ColorCase& c, std::ostream* os)
{
	*os << "v = " << c.v;
}

// 0.5 → "v0_5", -1.25 → "vMinus1_25": a test name's letters.
std::string caseName (double v)
{
	std::ostringstream text;
	// The sign is dropped here and spelled out as a word below, since a test name may hold only
	// letters, digits and underscores.
	text << std::fabs (v);
	std::string digits = text.str ();
	std::replace (digits.begin (), digits.end (), '.', '_');
	// Names must stay distinct, so two rows whose levels print the same would clash.
	return (v < 0 ? "vMinus" : "v") + digits;
}

class LevelColors : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P (LevelColors, WrapAsTabulated)
{
	const ColorCase c = GetParam ();
	EXPECT_EQ (inputColor (c.v), c.input);
	EXPECT_EQ (auxColor (c.v), c.aux);
	EXPECT_EQ (outputColor (c.v), c.output);
}

constexpr uint8_t kOpaque = 255;

// In every row the aux and output colours hold the same bytes with green and blue swapped, for
// example {88, 88, 152} and {88, 152, 88} at 0.5; at 0 all three colours are 50 grey.
INSTANTIATE_TEST_SUITE_P (
    Table, LevelColors,
    ::testing::Values (
        ColorCase{0, {50, 50, 50, kOpaque}, {50, 50, 50, kOpaque}, {50, 50, 50, kOpaque}},
        ColorCase{0.5, {56, 75, 56, kOpaque}, {88, 88, 152, kOpaque}, {88, 152, 88, kOpaque}},
        ColorCase{1, {63, 100, 63, kOpaque}, {127, 127, 255, kOpaque}, {127, 255, 127, kOpaque}},
        ColorCase{1.5, {69, 125, 69, kOpaque}, {165, 165, 101, kOpaque}, {165, 101, 165, kOpaque}},
        ColorCase{-0.5, {44, 25, 44, kOpaque}, {12, 12, 204, kOpaque}, {12, 204, 12, kOpaque}},
        ColorCase{-1.25, {34, 244, 34, kOpaque}, {210, 210, 50, kOpaque}, {210, 50, 210, kOpaque}}),
    [] (const auto& info) { return caseName (info.param.v); });

// NaN and products beyond the 32-bit range count as INT32_MIN, whose low byte is 0.
TEST (LevelColors, NaNAndOutOfRangeProductsGiveFifty)
{
	// The colour of level zero, so these inputs give the same colour as v = 0.
	const CColor fifty{50, 50, 50, kOpaque};
	EXPECT_EQ (auxColor (std::numeric_limits<double>::quiet_NaN ()), fifty);
	EXPECT_EQ (auxColor (std::numeric_limits<double>::infinity ()), fifty);
	EXPECT_EQ (auxColor (-std::numeric_limits<double>::infinity ()), fifty);
	EXPECT_EQ (auxColor (1e9), fifty);
	EXPECT_EQ (auxColor (-1e9), fifty);
}

// 255 + 50 is 305, which the uint8_t cast wraps to 49, the byte the largest in-range product must
// give.
TEST (LevelColors, ProductsAtTheEdgesOfTheIntegerRangeStillConvert)
{
	// 2147483647.9 truncates to INT32_MAX (low byte 255); −2147483648.9 to INT32_MIN.
	EXPECT_EQ (levelComponent (1.0, 2147483647.9), static_cast<uint8_t> (255 + 50));
	EXPECT_EQ (levelComponent (1.0, -2147483648.9), 50);
	// 2147483648.0 is one above INT32_MAX, so it is already out of range and falls back to 50.
	EXPECT_EQ (levelComponent (1.0, 2147483648.0), 50);
}

} // namespace
} // namespace ozu

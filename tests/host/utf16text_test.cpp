// UTF-16 fields of the VST 3 info structs read as UTF-8.
#include "host/utf16text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Steinberg::char16;

// name becomes the test's name, units is the field's content, and utf8 is the expected output.
struct TextCase
{
	const char* name;
	std::vector<char16> units; // without a terminator unless the case has one
	std::string utf8;
};

class Utf16Text : public ::testing::TestWithParam<TextCase>
{
};

// The pointer and size are passed separately, so reading stops at the first zero or at the size:
// in "ascii", the 'x' after the zero is ignored.
TEST_P (Utf16Text, ReadsUpToTheFirstZeroOrTheFieldsEnd)
{
	const auto& c = GetParam ();
	EXPECT_EQ (ozu::host::utf8FromUtf16 (c.units.data (), c.units.size ()), c.utf8);
}

// Every lone surrogate is replaced by the same three-byte sequence and the following unit is kept.
// A high surrogate in the last slot has no partner and is treated as unpaired.
INSTANTIATE_TEST_SUITE_P (
    Cases, Utf16Text,
    ::testing::Values (TextCase{"ascii", {'V', 'o', 'r', 'n', 0, 'x'}, "Vorn"},
                       TextCase{"noTerminatorInTheField", {'d', 'B'}, "dB"},
                       TextCase{"twoBytes", {0x00E9}, "\xC3\xA9"},
                       TextCase{"threeBytes", {0x20AC}, "\xE2\x82\xAC"},
                       TextCase{"surrogatePair", {0xD83C, 0xDFB5}, "\xF0\x9F\x8E\xB5"},
                       TextCase{"unpairedHigh",
                                {0xD83C, 'a'},
                                "\xEF\xBF\xBD"
                                "a"},
                       TextCase{"unpairedLow", {0xDFB5}, "\xEF\xBF\xBD"},
                       TextCase{"highAtTheFieldsEnd", {'a', 0xD83C}, "a\xEF\xBF\xBD"}),
    [] (const auto& info) { return std::string (info.param.name); });

// The array overload takes its length, 4, from the field itself, so a field filled with no
// terminator is read in full.
TEST (Utf16TextField, TakesTheFieldsOwnSize)
{
	const char16 field[4] = {'L', 'P', 'F', 'Q'};
	EXPECT_EQ (ozu::host::utf8FromUtf16 (field), "LPFQ");
}

} // namespace

/*
 * Turns a parameter's normalized value into display text for the parameters whose table entry asks
 * for milliseconds, decibels or a Q value. readingOf looks the ID up and converts the value with
 * the matching mapping. formatParamText then prints it with two decimals and copies the ASCII
 * bytes into the host's UTF-16 buffer.
 */
#include "vornparamtext.h"

#include "vornids.h"
#include "vornparameters.h"

#include <cstdio>
#include <optional>

namespace ozu
{
namespace
{

using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

// The number of UTF-16 units in a String128 (128), so the ASCII buffer below maps onto it one byte
// per unit.
constexpr size_t kTextUnits = sizeof (Steinberg::Vst::String128) / sizeof (Steinberg::Vst::TChar);

struct Reading
{
	double number;
	const char* suffix;
};

std::optional<Reading> readingOf (ParamID id, ParamValue value)
{
	const ParameterDefinition* parameter = findParameter (id);
	if (!parameter)
		return std::nullopt;
	switch (parameter->text)
	{
	case ParamText::milliseconds:
		return Reading{normalizedToMs (value), " ms"};
	case ParamText::decibels:
		return Reading{normalizedToDb (value), " dB"};
	case ParamText::q:
		return Reading{normalizedToQ (value), ""};
	case ParamText::base:
		break;
	}
	// Unknown IDs and the base text rule give no reading, and formatParamText then returns false.
	return std::nullopt;
}

} // namespace

bool formatParamText (ParamID id, ParamValue value, Steinberg::Vst::String128 text)
{
	const auto reading = readingOf (id, value);
	if (!reading)
		return false;

	// snprintf cuts the text where the caller's buffer ends: 127 characters and the zero.
	char ascii[kTextUnits];
	std::snprintf (ascii, sizeof (ascii), "%.2f%s", reading->number, reading->suffix);
	for (size_t i = 0; i < kTextUnits; ++i)
	{
		// Each byte is widened through unsigned char so it is not sign-extended. The zero is
		// copied before the loop stops, so it ends the UTF-16 text.
		text[i] = static_cast<unsigned char> (ascii[i]);
		if (ascii[i] == '\0')
			break;
	}
	return true;
}

} // namespace ozu

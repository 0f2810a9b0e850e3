/*
 * Parses "--set ID=VALUE" into a parameter ID and a normalised value, throwing
 * std::invalid_argument with the original text in the message.
 */
#include "parameterassignment.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace ozu::cli
{

ParameterAssignment parseParameterAssignment (const std::string& text)
{
	const auto fail = [&] (const std::string& why)
	{ throw std::invalid_argument ("--set " + text + ": " + why); };
	const size_t equals = text.find ('=');
	// Rejects a missing '=', an empty ID ("=1") or an empty value ("107="). The split is at the
	// first '=', so "1=2=3" gives the value text "2=3", which then fails the number check.
	if (equals == std::string::npos || equals == 0 || equals + 1 == text.size ())
		fail ("expected ID=VALUE, e.g. 107=1");

	const std::string idText = text.substr (0, equals);
	const std::string valueText = text.substr (equals + 1);
	// Digits only, so a sign or a space is rejected here, since strtoull would accept "-1" or
	// leading blanks.
	if (idText.find_first_not_of ("0123456789") != std::string::npos)
		fail ("the parameter ID must be an unsigned number");
	errno = 0;
	char* end = nullptr;
	const unsigned long long id = std::strtoull (idText.c_str (), &end, 10);
	// errno catches overflow of unsigned long long; the bound catches values such as 4294967296.
	if (errno != 0 || id > 0xFFFFFFFFull)
		fail ("the parameter ID must fit in 32 bits");

	errno = 0;
	const double value = std::strtod (valueText.c_str (), &end);
	// `end` must reach the end of the text, so "0.5x" fails; isfinite rejects "nan" and "inf".
	if (errno != 0 || *end != '\0' || !std::isfinite (value))
		fail ("the value must be a number");
	if (value < 0.0 || value > 1.0)
		fail ("the value is normalised and must lie between 0 and 1");
	return {static_cast<Steinberg::Vst::ParamID> (id), value};
}

} // namespace ozu::cli

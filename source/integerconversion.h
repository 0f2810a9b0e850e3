// Double-to-integer conversion that is defined for every double: C++ leaves a conversion whose
// truncated value the integer type cannot hold undefined, so each caller names what NaN and the
// values beyond either end of the range give.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace ozu
{

// The results for doubles that have no truncated value in Int.
template <typename Int> struct OutOfRange
{
	Int notANumber;
	Int below;
	Int above;
};

// The nearest end of the range; NaN gives 0.
template <typename Int>
inline constexpr OutOfRange<Int> kSaturate{0, std::numeric_limits<Int>::min (),
                                           std::numeric_limits<Int>::max ()};

// The lowest value for all of them, as x86's truncating conversion to a signed integer gives
// ("integer indefinite").
template <typename Int>
inline constexpr OutOfRange<Int> kIntegerIndefinite{std::numeric_limits<Int>::min (),
                                                    std::numeric_limits<Int>::min (),
                                                    std::numeric_limits<Int>::min ()};

// `value` truncated toward zero. A caller that rounds otherwise rounds first (std::round,
// std::ceil): the truncation of a whole number is exact.
template <typename Int> Int truncateToInteger (double value, const OutOfRange<Int>& outOfRange)
{
	static_assert (std::is_integral_v<Int> && std::numeric_limits<Int>::digits <= 64,
	               "an integer of at most 64 bits");
	// 2^digits, one past the largest value; the lowest value is its negative or 0. Both exact.
	constexpr double kEnd =
	    2.0 * static_cast<double> (Int (1) << (std::numeric_limits<Int>::digits - 1));
	constexpr double kLowest = std::is_signed_v<Int> ? -kEnd : 0.0;

	const double whole = std::trunc (value);
	if (std::isnan (whole))
		return outOfRange.notANumber;
	if (whole < kLowest)
		return outOfRange.below;
	if (whole >= kEnd)
		return outOfRange.above;
	return static_cast<Int> (whole);
}

} // namespace ozu

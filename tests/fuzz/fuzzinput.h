// Reads a fuzz input as a sequence of values; past its end every value reads as zero.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace ozu::fuzz
{

class FuzzInput
{
public:
	FuzzInput (const uint8_t* data, size_t size) : data (data), size (size) {}

	bool empty () const { return position >= size; }

	template <typename T> T take ()
	{
		static_assert (std::is_trivially_copyable<T>::value, "plain values only");
		T value{};
		const size_t from = std::min (position, size);
		std::memcpy (&value, data + from, std::min (sizeof (T), size - from));
		position += sizeof (T);
		return value;
	}

	bool takeBool () { return take<uint8_t> () & 1; }

	// 0 to count - 1 (0 when count is 0).
	uint32_t takeBelow (uint32_t count) { return count ? take<uint32_t> () % count : 0; }

	// A value in [0, 1], both ends included.
	double takeUnit () { return take<uint16_t> () / 65535.0; }

	// A length below maxLength, then that many bytes.
	std::vector<uint8_t> takeBytes (uint32_t maxLength)
	{
		std::vector<uint8_t> bytes (takeBelow (maxLength));
		for (auto& b : bytes)
			b = take<uint8_t> ();
		return bytes;
	}

	// Everything not read yet.
	std::vector<uint8_t> rest ()
	{
		const size_t from = std::min (position, size);
		position = size;
		return std::vector<uint8_t> (data + from, data + size);
	}

private:
	const uint8_t* data;
	size_t size;
	size_t position{0};
};

} // namespace ozu::fuzz

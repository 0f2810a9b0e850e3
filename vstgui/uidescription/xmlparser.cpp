/*
 * MemoryContentProvider copies the given bytes once at construction and hands them out in order
 * through readRawData, which moves a read position forward; rewind sets that position back to the
 * start.
 */
#include "xmlparser.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI
{
namespace Xml
{

MemoryContentProvider::MemoryContentProvider (const void* bytes, uint32_t dataSize)
{
	// A null pointer or zero size leaves the buffer empty, so every read returns 0.
	if (bytes && dataSize)
	{
		auto begin = static_cast<const int8_t*> (bytes);
		data.assign (begin, begin + dataSize);
	}
}

uint32_t MemoryContentProvider::readRawData (int8_t* buffer, uint32_t size)
{
	// The count is clamped to the bytes left; for example with 10 bytes stored, position 8 and a
	// request for 5, only 2 are copied. At the end the count is 0 and memcpy is skipped.
	size_t count = std::min<size_t> (size, data.size () - position);
	if (count)
		std::memcpy (buffer, data.data () + position, count);
	position += count;
	return static_cast<uint32_t> (count);
}

} // namespace Xml
} // namespace VSTGUI

/*
 * Converts a written MemoryStream back into its raw bytes, and turns bytes into a readable stream
 * through the host library's string-based stateStream.
 */
#include "support/streams.h"

#include "host/statetransfer.h"

#include <string>

namespace ozu::test
{

std::vector<uint8_t> bytesOf (Steinberg::MemoryStream& stream)
{
	const auto* data = reinterpret_cast<const uint8_t*> (stream.getData ());
	return std::vector<uint8_t> (data, data + stream.getSize ());
}

Steinberg::IPtr<Steinberg::IBStream> streamOf (const std::vector<uint8_t>& bytes)
{
	return host::stateStream (std::string (bytes.begin (), bytes.end ()));
}

} // namespace ozu::test

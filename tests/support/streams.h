// State streams as bytes: what a component wrote, and a stream that hands bytes back.
#pragma once

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/smartpointer.h"
#include "public.sdk/source/common/memorystream.h"

#include <cstdint>
#include <vector>

namespace ozu::test
{

// The stream's bytes from its start.
std::vector<uint8_t> bytesOf (Steinberg::MemoryStream& stream);
// A stream holding `bytes`, at its start (the host library's state stream).
Steinberg::IPtr<Steinberg::IBStream> streamOf (const std::vector<uint8_t>& bytes);

} // namespace ozu::test

// The byte layout of a plot block: a header, then channel-major records of five floats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ozu
{

struct PlotHeader
{
	uint64_t sampleRate; // truncated toward zero
	int64_t numChannels;
	int64_t numSamples;
};

struct PlotRecord
{
	float envelope;
	float aux; // raw side-chain sample, signed
	float input;
	float output;   // ducked main sample before the side-chain merge
	float overflow; // |output + aux| − 1 above 1, else 0
};

static_assert (sizeof (PlotHeader) == 24, "PlotHeader is 24 bytes");
static_assert (sizeof (PlotRecord) == 20, "PlotRecord is 20 bytes");

static constexpr size_t kPlotHeaderSize = sizeof (PlotHeader);
static constexpr size_t kPlotRecordSize = sizeof (PlotRecord);

// Byte offset of the record of channel c and sample n in a block of numSamples samples.
constexpr size_t plotRecordOffset (size_t c, size_t n, size_t numSamples)
{
	return kPlotHeaderSize + kPlotRecordSize * (c * numSamples + n);
}

// The header of a block; the block's bytes may be unaligned.
inline PlotHeader readPlotHeader (const void* block)
{
	PlotHeader header;
	std::memcpy (&header, block, sizeof (header));
	return header;
}

// A block of `size` bytes holds its header and every record the header announces.
inline bool isCompletePlotBlock (const void* block, uint64_t size)
{
	if (!block || size < kPlotHeaderSize)
		return false;
	const PlotHeader header = readPlotHeader (block);
	if (header.numChannels < 0 || header.numSamples < 0)
		return false;
	const auto channels = static_cast<uint64_t> (header.numChannels);
	const auto samples = static_cast<uint64_t> (header.numSamples);
	const uint64_t recordRoom = (size - kPlotHeaderSize) / kPlotRecordSize;
	// channels × samples ≤ recordRoom, without forming the product
	return channels == 0 || samples <= recordRoom / channels;
}

} // namespace ozu

// Builds plot blocks in the processor's layout: a header, then channel-major records.
#pragma once

#include "plotblock.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace ozu::test
{

// Lays out one plot block as raw bytes: the header at offset 0, then records at the offsets
// plotRecordOffset gives, so tests can hand data() to the view as the processor would.
class PlotBlockBuilder
{
public:
	// The vector is value-initialised, so every record not later passed to set stays all zero; the
	// record count is numChannels times numSamples.
	PlotBlockBuilder (uint64_t sampleRate, int64_t numChannels, int64_t numSamples)
	    : numSamples (numSamples),
	      bytes (kPlotHeaderSize + kPlotRecordSize * static_cast<size_t> (numChannels * numSamples))
	{
		const PlotHeader header{sampleRate, numChannels, numSamples};
		// The header's bytes are copied as they lie in memory, so the block matches PlotHeader's
		// own layout.
		std::memcpy (bytes.data (), &header, sizeof (header));
	}

	// Returns the builder so calls can be chained; channel and sample must lie inside the counts
	// given to the constructor, since the copy goes wherever the offset points.
	PlotBlockBuilder& set (int64_t channel, int64_t sample, const PlotRecord& record)
	{
		const auto offset =
		    plotRecordOffset (static_cast<size_t> (channel), static_cast<size_t> (sample),
		                      static_cast<size_t> (numSamples));
		std::memcpy (bytes.data () + offset, &record, sizeof (record));
		return *this;
	}

	const void* data () const { return bytes.data (); }
	size_t size () const { return bytes.size (); }

private:
	// Kept because each record's offset depends on the per-channel sample count.
	int64_t numSamples;
	std::vector<unsigned char> bytes;
};

// A block whose every record, in every channel, is the same.
inline PlotBlockBuilder uniformBlock (uint64_t sampleRate, int64_t numChannels, int64_t numSamples,
                                      const PlotRecord& record)
{
	PlotBlockBuilder block (sampleRate, numChannels, numSamples);
	for (int64_t c = 0; c < numChannels; ++c)
		for (int64_t n = 0; n < numSamples; ++n)
			block.set (c, n, record);
	return block;
}

inline PlotRecord envelopeRecord (float envelope)
{
	// Only the first field is set, which the view reads as the envelope; every other field is
	// zero.
	return {envelope, 0.f, 0.f, 0.f, 0.f};
}

} // namespace ozu::test

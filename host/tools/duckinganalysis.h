// Measures how far an effect pulled its main signal down under each hit of its side-chain.
#pragma once

#include "audiofile.h"

#include <vector>

namespace ozu::demo
{

struct DuckedHit
{
	double seconds;   // onset of the hit in the side-chain
	double deepestDb; // lowest output/input level over the hit, 10 ms windows
	double averageDb; // mean of those windows up to the next hit
};

// Hits are where the side-chain's 10 ms level rises above half its peak after having fallen
// below a tenth of it. Throws std::runtime_error when input and output differ in shape.
std::vector<DuckedHit> measureDucking (const cli::AudioData& in, const cli::AudioData& sidechain,
                                       const cli::AudioData& out);

} // namespace ozu::demo

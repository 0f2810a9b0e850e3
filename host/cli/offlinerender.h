// Runs an effect over audio files, block by block as they are read and written, as an offline
// host does.
#pragma once

#include "audiofile.h"
#include "effectsession.h"
#include "parameterassignment.h"

#include <functional>
#include <vector>

namespace ozu::cli
{

struct RenderSettings
{
	int blockSize{512};
	bool doublePrecision{false};
	std::vector<ParameterAssignment> parameters;       // applied in the first block
	std::function<void (int64_t framesDone)> progress; // after each block
	std::function<void ()> finished;                   // after the last block, still active
};

// Sets the bus arrangements, processing setup and activation, processes `main` into `out` (with
// `sidechain` on the first aux input when given; a shorter side-chain is padded with silence, a
// longer one is cut) and deactivates again. `out` takes the main file's channels. Throws
// std::runtime_error with a message for the user.
void renderOffline (EffectSession& session, AudioFileReader& main, AudioFileReader* sidechain,
                    AudioFileWriter& out, const RenderSettings& settings);

} // namespace ozu::cli

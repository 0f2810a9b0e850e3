// Runs an effect over whole files, block by block, as an offline host does.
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
	std::vector<ParameterAssignment> parameters; // applied in the first block
	std::function<void (int64_t framesDone)> progress;
};

// Sets the bus arrangements, processing setup and activation, processes `main` (with `sidechain`
// on the first aux input when given; a shorter side-chain is padded with silence) and
// deactivates again. Throws std::runtime_error with a message for the user.
AudioData renderOffline (EffectSession& session, const AudioData& main, const AudioData* sidechain,
                         const RenderSettings& settings);

} // namespace ozu::cli

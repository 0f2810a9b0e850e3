// Deterministic demo signals: a main signal worth ducking and a side-chain to duck it with.
#pragma once

#include "audiofile.h"

namespace ozu::demo
{

// A stereo A-minor pad of soft sawtooth voices, slightly detuned between the channels, peak 0.5.
cli::AudioData sustainedPad (double sampleRate, double seconds);

// A stereo kick drum on every beat (pitch sweep 150 Hz to 50 Hz, decay 150 ms), peak 0.9.
cli::AudioData fourOnTheFloorKick (double sampleRate, double seconds, double beatsPerMinute);

} // namespace ozu::demo

// The game's two pieces of music, composed and played in code: the calm menu loop and the driving
// in-game loop. Each is an interleaved stereo buffer at the synth rate, a whole number of bars
// long, that loops without a seam.
#pragma once

#include "engine/audio/synth.h"

namespace game::Audio {

// 8 bars at 90 beats a minute (21.3 s): electric piano chords, a plucked tune, soft bass and brushes.
[[nodiscard]] engine::synth::Buffer RenderMenuMusic();
// 16 bars at 128 beats a minute (30 s): four-on-the-floor drums, pumping bass, off-beat chord stabs
// and a saw lead.
[[nodiscard]] engine::synth::Buffer RenderGameMusic();

}  // namespace game::Audio

// SoundBank: every sound of the game, made in code at start-up.
//
// Effects are short mono clips; the two music pieces are stereo loops that wrap seamlessly (the
// reverb and note tails that ring past the loop point are folded onto its start). Each sound is
// rendered in float, cleaned (DC removed, edges faded, peak set below full scale) and registered
// in the audio library as a 16-bit clip under its "Audio/..." path. Nothing is cached on disk.
#pragma once

#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace game::Audio {

class SoundBank {
  public:
    struct Rendered {
        engine::synth::Buffer samples;  // interleaved when stereo
        int channels = 1;
    };

    // Clip names below "Audio/" of every sound the bank makes, effects first, then the music.
    [[nodiscard]] static std::span<const std::string_view> Names();
    // Renders one sound by clip name in float; empty for a name the bank does not make.
    [[nodiscard]] static Rendered Render(std::string_view name);
    // Renders every sound (the music on worker threads) and registers any path not yet registered.
    // Returns the wall seconds it took.
    static double Register();
};

}  // namespace game::Audio

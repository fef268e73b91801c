// SoundBank: every sound of the game, made in code at start-up.
//
// Effects are short mono clips; the two music pieces are stereo loops that wrap seamlessly (the
// reverb and note tails that ring past the loop point are folded onto its start). Each sound is
// rendered in float, cleaned (DC removed, edges faded, peak set below full scale) and registered
// in the audio library as a 16-bit clip under its "Audio/..." path. Nothing is cached on disk.
//
// The music is most of the work (a tenth of a second or more), so start-up makes the effects
// (RegisterEffects), starts the music on worker threads (StartMusic) and lets the menu show; the
// audio manager polls (PollMusic) and starts the music once it is registered. A silent run never
// makes it.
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
    // Renders and registers the effects not yet registered; returns the wall seconds it took.
    static double RegisterEffects();
    // Starts rendering the music pieces not yet registered, on worker threads (in turn, now, where
    // there are none); returns at once. A second call while they render does nothing.
    static void StartMusic();
    // Registers the pieces that have finished; true when no piece is still being made. Waits for
    // nothing and allocates nothing while the pieces render.
    static bool PollMusic();
    // Whether a piece started by StartMusic is still being made or waits for PollMusic.
    [[nodiscard]] static bool MusicPending();
    // Blocks until the started pieces are made, then registers them.
    static void WaitForMusic();
};

}  // namespace game::Audio

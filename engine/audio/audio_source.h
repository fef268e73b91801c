// AudioSource: a component that plays one clip at a time.
//
// Effects and music are both sources: music is a source with Loop set, and a cross-fade is two
// sources whose volumes are moved each frame. Every source has a voice of its own on the backend,
// so sources never steal from each other.
//
// Semantics:
//   - Play starts the clip from the beginning (restarting it if it was playing). A source that is
//     disabled, or whose object is inactive, does not play. Play without a clip does nothing.
//   - Stop ends the play and rewinds. Pause holds the play head; UnPause goes on from it.
//     IsPlaying is false while paused, as it is once a one-shot has run out.
//   - Volume (0..1) applies at once, so fades set it every frame.
//   - Loop is read when a play starts, like pitch.
//   - Pitch is a playback-rate factor (0.25..4, 2 = an octave up, twice as fast). It is read when a
//     play starts: the device plays a resampled copy of the clip made once per clip and pitch, so
//     replaying at a pitch already heard costs nothing. A change during a play applies to the next.
//   - Time is the play head in seconds of the clip (wrapping on a loop); PlayingFor counts every
//     second heard since Play, loops included, without pauses.
//   - Disabling the source or its object stops it.
// Play heads move with the frame's unscaled time (audio does not slow with the time scale).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    // Giving a different clip stops the current play.
    void SetClip(AudioClipPtr clip);
    [[nodiscard]] const AudioClipPtr& Clip() const { return mClip; }
    void SetLoop(bool loop) { mLoop = loop; }
    [[nodiscard]] bool Loop() const { return mLoop; }
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return mVolume; }
    void SetPitch(float pitch);
    [[nodiscard]] float Pitch() const { return mPitch; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    [[nodiscard]] bool IsPlaying() const { return mState == State::Playing; }
    [[nodiscard]] bool IsPaused() const { return mState == State::Paused; }
    // Play head in seconds, 0..clip length.
    [[nodiscard]] float Time() const { return static_cast<float>(mHead); }
    // Seconds heard since the last Play.
    [[nodiscard]] float PlayingFor() const { return static_cast<float>(mHeard); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    // Called by the audio system with the frame's unscaled time.
    void Advance(double seconds);
    void Attach();
    void Detach();

    AudioClipPtr mClip;
    AudioSystem* mSystem = nullptr;
    int mVoice = -1;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    float mPlayPitch = 1.0f;  // the pitch the current play started with
    double mHead = 0.0;
    double mHeard = 0.0;
    State mState = State::Stopped;
    bool mLoop = false;
    bool mPlayLoop = false;  // whether the current play loops
};

}  // namespace engine

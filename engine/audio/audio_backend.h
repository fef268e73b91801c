// AudioBackend: where the sound goes. Two implementations share this interface:
//
//   - the device backend, SDL2_mixer: every audio source has a mixer channel of its own (channels
//     grow as sources are made), so any number of sources sound at once and two music sources can
//     cross-fade. Clips are converted to the device's format once per clip and pitch, at first use.
//   - the silent backend, for headless runs and tests: no device, but it records what was started,
//     with which volume and pitch, and what is sounding now.
//
// The audio system (audio_system.h) keeps every source's play head itself, so both backends report
// the same play time; a backend is told only to start, stop, pause, resume and change volume.
// OpenDeviceBackend never fails: without a device it logs one information line and goes silent.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // True when sound reaches a real device.
    [[nodiscard]] virtual bool HasDevice() const = 0;
    [[nodiscard]] virtual const char* Name() const = 0;

    // A voice is one source's slot, a small index the audio system hands out (0, 1, 2, ...).
    // Start replaces whatever the voice was playing. Volume is 0..1; pitch is a playback-rate
    // factor (2 = an octave up and half as long), fixed for the play.
    virtual void Start(int voice, const AudioClipPtr& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // True once the device has run out of a one-shot it was given. The silent backend never says so:
    // the play head alone decides there.
    [[nodiscard]] virtual bool Finished(int voice) const = 0;
    // Readies a clip for playing at this pitch (the device converts it to its own format), so the
    // first play of a long piece does not stall a frame. Optional; Start prepares on demand.
    virtual void Prepare(const AudioClipPtr& /*clip*/, float /*pitch*/) {}
};

// Records what the game asked to play, for tests and for the trace.
class SilentAudioBackend final : public AudioBackend {
  public:
    struct Started {
        std::string clip;  // the clip's name
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        int voice = -1;
    };

    // Room for the voices and clip names of a busy game, so playing allocates nothing.
    SilentAudioBackend();

    [[nodiscard]] bool HasDevice() const override { return false; }
    [[nodiscard]] const char* Name() const override { return "silent"; }

    void Start(int voice, const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    [[nodiscard]] bool Finished(int /*voice*/) const override { return false; }

    // Plays started since creation (or ClearHistory).
    [[nodiscard]] std::uint64_t StartCount() const { return mStartCount; }
    // The most recent starts, newest last; the history keeps the last kHistory.
    static constexpr std::size_t kHistory = 64;
    [[nodiscard]] std::size_t HistorySize() const;
    // i = 0 is the oldest kept start.
    [[nodiscard]] const Started& History(std::size_t i) const;
    [[nodiscard]] const Started* Last() const { return mStartCount ? &History(HistorySize() - 1) : nullptr; }
    void ClearHistory() { mStartCount = 0; }

    // Voices started and neither stopped nor paused.
    [[nodiscard]] int SoundingCount() const { return mSounding; }
    // The volume a voice was last given (0 for an unknown voice).
    [[nodiscard]] float VoiceVolume(int voice) const;

  private:
    struct Voice {
        bool started = false;
        bool paused = false;
        float volume = 0.0f;
    };
    Voice& At(int voice);
    void Recount();

    std::array<Started, kHistory> mHistory{};
    std::uint64_t mStartCount = 0;
    std::vector<Voice> mVoices;  // grows to the highest voice seen
    int mSounding = 0;
};

// The SDL2_mixer backend, or the silent one when no device opens (logged once, at information
// level). Open at most one device backend at a time.
[[nodiscard]] std::unique_ptr<AudioBackend> OpenDeviceBackend();

}  // namespace engine

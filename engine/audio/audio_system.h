// AudioSystem: the engine-wide frame system that owns the audio backend and moves every source's
// play head.
//
// One lives on the Runtime (`AudioSystem::Install(runtime, ...)`); the windowed game installs it
// with the device, headless runs and tests with the silent backend. A source made while none is
// installed installs a silent one on the current Runtime, so headless code needs no set-up.
// Each frame's BeginFrame advances play heads by the unscaled frame time; Advance does the same on
// demand (tests, tools). Sources attach themselves at Awake and detach at destroy; a frame with no
// new sources allocates nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/scene.h"

namespace engine {

class AudioSource;
class Runtime;

class AudioSystem final : public FrameSystem {
  public:
    enum class Output : std::int32_t { Device, Silent };

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The installed system, or null.
    [[nodiscard]] static AudioSystem* Current() { return sCurrent; }
    // Adds the system to the runtime: the device (falling back to silent) or silent.
    static AudioSystem& Install(Runtime& runtime, Output output);

    [[nodiscard]] AudioBackend& Backend() { return *mBackend; }
    // The silent backend, or null when a device is in use.
    [[nodiscard]] SilentAudioBackend* Silent() { return mSilent; }
    [[nodiscard]] bool IsSilent() const { return mSilent != nullptr; }

    // Readies a clip for the device ahead of its first play (see AudioBackend::Prepare).
    void Prepare(const AudioClipPtr& clip, float pitch = 1.0f) { mBackend->Prepare(clip, pitch); }

    void BeginFrame() override;
    // Moves every playing source on by this many seconds.
    void Advance(float seconds);

    // Sources attached now.
    [[nodiscard]] std::size_t SourceCount() const { return mSourceCount; }

  private:
    friend class AudioSource;
    int Attach(AudioSource* source);
    void Detach(AudioSource* source);

    static inline AudioSystem* sCurrent = nullptr;

    std::unique_ptr<AudioBackend> mBackend;
    SilentAudioBackend* mSilent = nullptr;
    std::vector<AudioSource*> mVoices;  // index is the voice; null marks a free one
    std::size_t mSourceCount = 0;
};

}  // namespace engine

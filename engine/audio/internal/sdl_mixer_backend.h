// The SDL2_mixer device backend (see audio_backend.h). Made only through OpenDeviceBackend.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine::internal {

class SdlMixerBackend final : public AudioBackend {
  public:
    // Null when no device opens; the reason is logged at information level.
    [[nodiscard]] static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    [[nodiscard]] bool HasDevice() const override { return true; }
    [[nodiscard]] const char* Name() const override { return "sdl2_mixer"; }

    void Start(int voice, const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    [[nodiscard]] bool Finished(int voice) const override;
    void Prepare(const AudioClipPtr& clip, float pitch) override;

  private:
    SdlMixerBackend(int rate, unsigned short format, int channels);

    // A clip converted to the device's format at one pitch. The chunk points into pcm.
    struct Converted {
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    void EnsureChannel(int voice);

    int mRate;
    unsigned short mFormat;
    int mChannels;
    int mAllocated = 0;
    // Keyed by clip id and pitch in thousandths; kept until the device closes, since the mixer
    // thread may still be reading a chunk.
    std::map<std::pair<std::uint64_t, int>, Converted> mConverted;
};

}  // namespace engine::internal

/*
 * Plays voices on SDL_mixer channels, with voice n on channel n. Start makes sure the channel
 * exists, gets the clip from ChunkFor already converted to the device's format and pitch, and
 * plays it. Conversions are cached in mConverted, so the work falls on the first use of a clip at
 * a pitch, which Prepare can bring forward. Other calls for a voice that has no channel yet do
 * nothing, and Finished reports such a voice as done.
 */
#include "engine/audio/internal/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/scene/log.h"

namespace engine::internal {

namespace {

constexpr int kPitchSteps = 1000;

// Rounding to thousandths gives the cache an exact integer key: 1.0594 and 1.0591 both become 1059
// and share one conversion.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * kPitchSteps));
}

int MixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("no audio device, sound is silent ({})", SDL_GetError());
        return nullptr;
    }
    // A short buffer keeps effects in step with the picture; 1024 frames is ~23 ms.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("no audio device, sound is silent ({})", Mix_GetError());
        // The subsystem was started above, so a failed open has to give it back; on success the
        // destructor does.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(0);  // channels are made as sources ask for them
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int rate, unsigned short format, int channels)
    : mRate(rate), mFormat(format), mChannels(channels) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback halts first so the mixer no longer reads the chunks being freed. The pcm vectors go
    // after this body, when the device is already closed.
    Mix_HaltChannel(-1);
    Mix_AllocateChannels(0);
    for (auto& [key, c] : mConverted) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::EnsureChannel(int voice) {
    // Voice 0 makes 8 channels, and voice 8 then makes 16. The voice + 1 term covers a voice that
    // lies beyond the doubled count.
    if (voice < mAllocated) return;
    // Doubling keeps re-allocation (which briefly locks the mixer) rare.
    mAllocated = std::max({voice + 1, mAllocated * 2, 8});
    Mix_AllocateChannels(mAllocated);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip, float pitch) {
    const auto key = std::make_pair(clip.Id(), PitchKey(pitch));
    if (auto it = mConverted.find(key); it != mConverted.end()) return it->second.chunk;

    // At pitch 1 SDL converts the clip's own samples; otherwise it is first resampled for pitch
    // (linearly, in float). SDL then converts rate, channels and format for the device.
    const std::size_t channels = static_cast<std::size_t>(clip.Channels());
    // The step comes from the rounded key, not from pitch, so a cached chunk is the same whichever
    // of the pitches sharing the key came first.
    const double step = static_cast<double>(key.second) / kPitchSteps;
    std::vector<float> pitched;
    const void* source = clip.Data();
    std::size_t inBytes = clip.ByteSize();
    SDL_AudioFormat sourceFormat = clip.Format() == SampleFormat::Float32 ? AUDIO_F32SYS : AUDIO_S16SYS;
    if (key.second != kPitchSteps && clip.Frames() > 0) {
        // Output stops at the last source frame: 101 frames at step 2 give floor(100 / 2) + 1 =
        // 51, the last one read at position 100. There i1 is clamped, so nothing is read past the
        // end.
        const std::size_t outFrames = static_cast<std::size_t>(std::floor((clip.Frames() - 1) / step)) + 1;
        pitched.resize(outFrames * channels);
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double pos = f * step;
            const auto i0 = static_cast<std::size_t>(pos);
            const std::size_t i1 = std::min(i0 + 1, clip.Frames() - 1);
            const auto t = static_cast<float>(pos - static_cast<double>(i0));
            for (std::size_t c = 0; c < channels; ++c) {
                const int ch = static_cast<int>(c);
                pitched[f * channels + c] = clip.Sample(i0, ch) * (1.0f - t) + clip.Sample(i1, ch) * t;
            }
        }
        source = pitched.data();
        inBytes = pitched.size() * sizeof(float);
        sourceFormat = AUDIO_F32SYS;
    }

    SDL_AudioCVT cvt;
    Converted conv;
    const int built = SDL_BuildAudioCVT(&cvt, sourceFormat, static_cast<Uint8>(channels), clip.SampleRate(),
                                        mFormat, static_cast<Uint8>(mChannels), mRate);
    // SDL converts in place, and the data can grow on the way by up to len_mult times, so the
    // buffer is sized for that before the copy.
    conv.pcm.resize(std::max<std::size_t>(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 4));
    if (inBytes > 0) std::memcpy(conv.pcm.data(), source, inBytes);
    std::size_t bytes = inBytes;
    // A result of 0 means the formats already match, and the copied bytes are used as they are.
    if (built > 0) {
        cvt.buf = conv.pcm.data();
        cvt.len = static_cast<int>(inBytes);
        if (SDL_ConvertAudio(&cvt) == 0) {
            bytes = static_cast<std::size_t>(cvt.len_cvt);
        } else {
            Log::Warning("audio clip can't be converted for the device: {}", clip.Name());
            // A failed conversion is cached as an empty chunk, so Start plays nothing for it and
            // the warning isn't repeated on each play.
            bytes = 0;
        }
    } else if (built < 0) {
        Log::Warning("audio clip can't be converted for the device: {}", clip.Name());
        bytes = 0;
    }
    conv.pcm.resize(bytes);
    conv.pcm.shrink_to_fit();
    // Mix_QuickLoad_RAW keeps the pointer without copying, so pcm must have its final size and
    // buffer before this call.
    conv.chunk = Mix_QuickLoad_RAW(conv.pcm.data(), static_cast<Uint32>(conv.pcm.size()));
    auto [it, inserted] = mConverted.emplace(key, std::move(conv));
    (void)inserted;
    // The vector's buffer moved with it unchanged, so the chunk still points at it.
    return it->second.chunk;
}

void SdlMixerBackend::Start(int voice, const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    assert(clip && "the audio system starts only sources with a clip");
    EnsureChannel(voice);
    Mix_Chunk* chunk = ChunkFor(*clip, pitch);
    // Halting before the empty-chunk check ends the voice's old sound even when there is nothing
    // new to play. Finished is then true, and the source stops itself on its next step.
    Mix_HaltChannel(voice);
    if (!chunk || chunk->alen == 0) return;
    Mix_Volume(voice, MixerVolume(volume));
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
}

void SdlMixerBackend::Stop(int voice) {
    if (voice < mAllocated) Mix_HaltChannel(voice);
}

void SdlMixerBackend::Pause(int voice) {
    if (voice < mAllocated) Mix_Pause(voice);
}

void SdlMixerBackend::Resume(int voice) {
    if (voice < mAllocated) Mix_Resume(voice);
}

void SdlMixerBackend::SetVolume(int voice, float volume) {
    if (voice < mAllocated) Mix_Volume(voice, MixerVolume(volume));
}

void SdlMixerBackend::Prepare(const AudioClipPtr& clip, float pitch) {
    if (clip) ChunkFor(*clip, pitch);
}

bool SdlMixerBackend::Finished(int voice) const {
    // Mix_Playing also counts a paused channel as playing, so a pause isn't taken for the end of
    // the clip.
    return voice >= mAllocated || Mix_Playing(voice) == 0;
}

}  // namespace engine::internal

namespace engine {

std::unique_ptr<AudioBackend> OpenDeviceBackend() {
    if (auto device = internal::SdlMixerBackend::Open()) return device;
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine

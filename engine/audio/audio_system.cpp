/*
 * Hands out voices to sources and moves their play heads once a frame. A voice is an index into
 * mVoices that stays the same while its source is attached, and the same number addresses the
 * backend. Sources call Attach and Detach themselves; BeginFrame feeds the frame time to Advance,
 * which passes it to each attached source.
 */
#include "engine/audio/audio_system.h"

#include <cassert>

#include "engine/audio/audio_source.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : mBackend(std::move(backend)) {
    assert(mBackend && "an audio system needs a backend");
    assert(!sCurrent && "one audio system at a time");
    sCurrent = this;
    mSilent = dynamic_cast<SilentAudioBackend*>(mBackend.get());
    mVoices.reserve(64);
}

AudioSystem::~AudioSystem() {
    // Sources can outlive the system. Clearing mSystem makes their later Detach return at once
    // instead of reaching a dead object.
    for (AudioSource* s : mVoices) {
        if (!s) continue;
        s->mSystem = nullptr;
        s->mVoice = -1;
        s->mState = AudioSource::State::Stopped;
    }
    if (sCurrent == this) sCurrent = nullptr;
}

AudioSystem& AudioSystem::Install(Runtime& runtime, Output output) {
    std::unique_ptr<AudioBackend> backend =
        output == Output::Device ? OpenDeviceBackend() : std::make_unique<SilentAudioBackend>();
    return runtime.AddSystem<AudioSystem>(std::move(backend));
}

void AudioSystem::BeginFrame() {
    Advance(Time::UnscaledDeltaTime());
}

void AudioSystem::Advance(float seconds) {
    if (seconds <= 0.0f) return;
    for (std::size_t i = 0; i < mVoices.size(); ++i) {
        if (AudioSource* s = mVoices[i]) s->Advance(seconds);
    }
}

int AudioSystem::Attach(AudioSource* source) {
    ++mSourceCount;
    // The first free slot is reused and entries are never shifted, since each source holds its
    // index.
    for (std::size_t i = 0; i < mVoices.size(); ++i) {
        if (!mVoices[i]) {
            mVoices[i] = source;
            return static_cast<int>(i);
        }
    }
    mVoices.push_back(source);
    return static_cast<int>(mVoices.size() - 1);
}

void AudioSystem::Detach(AudioSource* source) {
    const int voice = source->mVoice;
    assert(voice >= 0 && static_cast<std::size_t>(voice) < mVoices.size() && mVoices[voice] == source);
    // The voice is silenced before its slot is freed, so the next owner doesn't inherit a sound.
    mBackend->Stop(voice);
    mVoices[static_cast<std::size_t>(voice)] = nullptr;
    --mSourceCount;
}

}  // namespace engine

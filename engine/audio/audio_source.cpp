/*
 * Keeps a source's play state in step with one voice on the audio system's backend. Awake or Play
 * takes the voice, and Play copies pitch and loop so that later changes wait for the next play.
 * The system then calls Advance to move the head and to end a one-shot. mSystem and mVoice are set
 * and cleared together, so backend calls are made only while mSystem is set.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

AudioSource::~AudioSource() {
    Detach();
}

void AudioSource::Awake() {
    Attach();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    Detach();
}

void AudioSource::Attach() {
    if (mSystem) return;
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        Runtime* runtime = Runtime::Current();
        if (!runtime) return;
        system = &AudioSystem::Install(*runtime, AudioSystem::Output::Silent);
    }
    mSystem = system;
    mVoice = system->Attach(this);
}

void AudioSource::Detach() {
    if (!mSystem) return;
    mSystem->Detach(this);
    mSystem = nullptr;
    mVoice = -1;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == mClip) return;
    Stop();
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (v == mVolume) return;
    mVolume = v;
    // A stopped source only stores the volume; Play hands it to Start.
    if (mSystem && mState != State::Stopped) mSystem->Backend().SetVolume(mVoice, v);
}

void AudioSource::SetPitch(float pitch) {
    mPitch = std::clamp(pitch, 0.25f, 4.0f);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("can't play a disabled audio source on {}", GetGameObject().Name());
        return;
    }
    if (!mClip) return;
    Attach();
    if (!mSystem) return;
    mPlayPitch = mPitch;
    mPlayLoop = mLoop;
    mHead = 0.0;
    mHeard = 0.0;
    mState = State::Playing;
    mSystem->Backend().Start(mVoice, mClip, mVolume, mPlayPitch, mPlayLoop);
}

void AudioSource::Stop() {
    if (mState == State::Stopped) return;
    mState = State::Stopped;
    // mHeard stays, so PlayingFor still tells how long the play lasted after it ends.
    mHead = 0.0;
    if (mSystem) mSystem->Backend().Stop(mVoice);
}

void AudioSource::Pause() {
    if (mState != State::Playing) return;
    mState = State::Paused;
    if (mSystem) mSystem->Backend().Pause(mVoice);
}

void AudioSource::UnPause() {
    if (mState != State::Paused) return;
    mState = State::Playing;
    if (mSystem) mSystem->Backend().Resume(mVoice);
}

void AudioSource::Advance(double seconds) {
    if (mState != State::Playing) return;
    const double length = mClip ? mClip->LengthPrecise() : 0.0;
    mHead += seconds * mPlayPitch;
    mHeard += seconds;
    if (mPlayLoop && length > 0.0) {
        // fmod copes with a step longer than the clip: a head of 5.5 s in a 2 s clip wraps to 1.5
        // s.
        mHead = std::fmod(mHead, length);
        return;
    }
    // An empty clip has length 0 and stops here on its first step, even when looping.
    if (mHead >= length || mSystem->Backend().Finished(mVoice)) Stop();
}

}  // namespace engine

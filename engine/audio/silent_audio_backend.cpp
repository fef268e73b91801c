/*
 * Takes the place of a device by recording what it is asked to play. Start, Stop, Pause and Resume
 * set a voice's flags and then call Recount, which keeps mSounding right. Each start is also
 * written to the mHistory ring, where new entries overwrite the oldest once kHistory of them are
 * held.
 */
#include <cassert>

#include "engine/audio/audio_backend.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend() {
    mVoices.reserve(64);
    for (Started& s : mHistory) s.clip.reserve(48);
}

SilentAudioBackend::Voice& SilentAudioBackend::At(int voice) {
    assert(voice >= 0 && "voices are handed out from 0");
    const auto i = static_cast<std::size_t>(voice);
    // Voices are made on first use. Growing can move the array, so a returned reference holds only
    // until the next call to At.
    if (i >= mVoices.size()) mVoices.resize(i + 1);
    return mVoices[i];
}

void SilentAudioBackend::Recount() {
    int n = 0;
    for (const Voice& v : mVoices) n += (v.started && !v.paused) ? 1 : 0;
    mSounding = n;
}

void SilentAudioBackend::Start(int voice, const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    Voice& v = At(voice);
    v.started = true;
    v.paused = false;
    v.volume = volume;
    Started& s = mHistory[mStartCount % kHistory];
    // assign() reuses the string's buffer, so a warm history allocates nothing.
    s.clip.assign(clip ? clip->Name() : std::string_view{});
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.voice = voice;
    ++mStartCount;
    Recount();
}

void SilentAudioBackend::Stop(int voice) {
    Voice& v = At(voice);
    v.started = false;
    v.paused = false;
    Recount();
}

void SilentAudioBackend::Pause(int voice) {
    At(voice).paused = true;
    Recount();
}

void SilentAudioBackend::Resume(int voice) {
    At(voice).paused = false;
    Recount();
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
    At(voice).volume = volume;
}

float SilentAudioBackend::VoiceVolume(int voice) const {
    const auto i = static_cast<std::size_t>(voice);
    // Reading doesn't create the voice; an unknown one has volume 0.
    return i < mVoices.size() ? mVoices[i].volume : 0.0f;
}

std::size_t SilentAudioBackend::HistorySize() const {
    return mStartCount < kHistory ? static_cast<std::size_t>(mStartCount) : kHistory;
}

const SilentAudioBackend::Started& SilentAudioBackend::History(std::size_t i) const {
    assert(i < HistorySize());
    // The oldest start still held. After kHistory + 2 starts this is 2, so History(0) gives the
    // third start.
    const std::uint64_t first = mStartCount - HistorySize();
    return mHistory[(first + i) % kHistory];
}

}  // namespace engine

/*
 * Plays sound effects from a growing set of sources and background music from a single looping
 * one, with fades worked out by hand. OnAwake loads and prepares the clips and makes the spare
 * sources, so the first plays find them ready. Update then takes late music, sweeps idle sources
 * on a timer and moves the fade one step, in that order. Plain fades and cross-fades share the
 * same timer and start and end volumes, and the flags decide how FadeStep reads them.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "game/audio/sound_bank.h"
#include "game/core/messenger.h"
#include "game/data/user_local_data.h"

namespace game::Audio {

namespace {
constexpr float kIdleSweepInterval = 2.0f;
// Sources the effect set is sized for before it has to grow; a busy moment rarely needs more.
constexpr std::size_t kReservedEffectSources = 24;
// Of those, made while loading: the first hits of a run play on them instead of making sources.
constexpr std::size_t kSpareEffectSources = 20;
constexpr float kGameOverVolume = 0.4f;
constexpr float kGameOverFadeTime = 2.0f;
constexpr float kResetFadeTime = 1.0f;

bool SoundOn() {
    return UserLocalData::Instance().GetSetting(UserLocalDataType::SoundOn);
}
bool MusicOn() {
    return UserLocalData::Instance().GetSetting(UserLocalDataType::MusicOn);
}

// Weight along a fade half: 0 at its start, 1 once `remaining` reaches 0. A zero-length half is
// over at once rather than dividing by zero.
float Progress(float remaining, float length) {
    if (length <= 0.0f) return 1.0f;
    // With 0.5 s left of 2 s this gives 1 - 0.25 = 0.75. The clamp matters for plain fades, whose
    // timer can drop below zero on the last frame.
    return std::clamp(1.0f - remaining / length, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

// ---- creation and frame --------------------------------------------------------------------

void AudioManager::OnAwake() {
    mGameBGMClip = engine::AudioLibrary::Load(mGameBGMPath);
    mMenuBGMClip = engine::AudioLibrary::Load(mMenuBGMPath);
    // Polling goes on only while a piece is missing and the bank still has music to come, so a
    // missing piece alone does not keep Update polling.
    mMusicPending = (!mGameBGMClip || !mMenuBGMClip) && SoundBank::MusicPending();
    if (!BGMAudioSource) BGMAudioSource = GetGameObject().AddComponent<engine::AudioSource>();
    mAudioSourceList.reserve(kReservedEffectSources);
    mSpareSources.reserve(kSpareEffectSources);
    for (std::size_t i = 0; i < kSpareEffectSources; ++i) {
        engine::AudioSource* spare = GetGameObject().AddComponent<engine::AudioSource>();
        // Spares stay off, and outside the effect set, until FreeEffectSource moves them into it.
        spare->SetEnabled(false);
        mSpareSources.emplace_back(spare);
    }

    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        const std::string_view name = SoundClipName(type);
        // A type with an empty name gets no entry, which is how GetClip knows it has no sound.
        if (!name.empty()) mSoundData.emplace(type, SoundData(std::string(name)));
    }
    engine::AudioSystem* system = engine::AudioSystem::Current();
    // GetClip fills the cache for every named type here, so load failures are logged now rather
    // than in the middle of a run.
    for (const auto& [type, data] : mSoundData) {
        const SoundClip* clip = GetClip(type);
        // Readied now so that the first play of each effect converts nothing on the device.
        if (system && clip && clip->Clip) system->Prepare(clip->Clip);
    }
    if (system) {
        system->Prepare(mGameBGMClip);
        system->Prepare(mMenuBGMClip);
    }
}

void AudioManager::OnEnable() {
    Messenger::AddListener<MsgType::OnGameOver>(this, &AudioManager::OnGameOver);
    Messenger::AddListener<MsgType::OnChallengeOver>(this, &AudioManager::OnGameOver);
    Messenger::AddListener<MsgType::OnLevelOver>(this, &AudioManager::OnGameOver);
    Messenger::AddListener<MsgType::OnResetGame>(this, &AudioManager::OnReset);
}

// Mirrors OnEnable line for line; a message added to one needs its counterpart in the other.
void AudioManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGameOver>(this, &AudioManager::OnGameOver);
    Messenger::RemoveListener<MsgType::OnChallengeOver>(this, &AudioManager::OnGameOver);
    Messenger::RemoveListener<MsgType::OnLevelOver>(this, &AudioManager::OnGameOver);
    Messenger::RemoveListener<MsgType::OnResetGame>(this, &AudioManager::OnReset);
}

void AudioManager::Start() {
    // Without this the timer would still be 0 and the first Update would sweep at once.
    audioSourceCheckTimer = kIdleSweepInterval;
}

void AudioManager::TakeReadyMusic() {
    if (!SoundBank::PollMusic()) return;
    mMusicPending = false;
    mGameBGMClip = engine::AudioLibrary::Load(mGameBGMPath);
    mMenuBGMClip = engine::AudioLibrary::Load(mMenuBGMPath);
    if (engine::AudioSystem* system = engine::AudioSystem::Current()) {
        system->Prepare(mGameBGMClip);
        system->Prepare(mMenuBGMClip);
    }
    // The pointer refers to one of the two clip members, so reading it after the reload above
    // yields the new clip. It is cleared first because PlayBG sets the field again itself.
    const engine::AudioClipPtr* waiting = std::exchange(mWaitingMusic, nullptr);
    // Using the source's present volume keeps any fade that ran while the piece was waiting.
    if (waiting && *waiting) PlayBG(MusicVolume(), *waiting);
}

void AudioManager::Update() {
    // Runs before FadeStep, so a piece that starts now gets this frame's fade volume as well.
    if (mMusicPending) TakeReadyMusic();
    const float dt = engine::Time::DeltaTime();
    if (audioSourceCheckTimer > 0.0f) {
        audioSourceCheckTimer -= dt;
    } else {
        audioSourceCheckTimer = kIdleSweepInterval;
        SweepIdleSources();
    }
    FadeStep(dt);
}

// ---- effects -------------------------------------------------------------------------------

const SoundClip* AudioManager::GetClip(SoundType type) {
    // An entry may hold an empty clip, so callers check both the pointer and its Clip. Map entries
    // do not move, so the pointer stays valid as other clips are added.
    if (const auto found = mSoundClips.find(type); found != mSoundClips.end()) return &found->second;
    const auto data = mSoundData.find(type);
    if (data == mSoundData.end()) return nullptr;
    const std::string path = mPathPrefix + data->second.SoundName;
    SoundClip loaded{engine::AudioLibrary::Load(path)};
    if (!loaded.Clip) engine::Log::Warning("audio can't find in path {}", path);
    return &mSoundClips.emplace(type, std::move(loaded)).first->second;
}

// Looks for an idle source in the set, then a spare, then makes a new one. The caller must play on
// the result at once: until then it still counts as idle and would be handed out again.
engine::AudioSource* AudioManager::FreeEffectSource() {
    for (const auto& ref : mAudioSourceList) {
        engine::AudioSource* source = ref.Get();
        if (!source) continue;
        if (!source->Enabled()) {
            source->SetEnabled(true);
            return source;
        }
        // A source that has finished but not yet been swept is still enabled and can be reused
        // directly.
        if (!source->IsPlaying()) return source;
    }
    engine::AudioSource* made = nullptr;
    // Spares whose source no longer exists are dropped along the way.
    while (!made && !mSpareSources.empty()) {
        made = mSpareSources.back().Get();
        mSpareSources.pop_back();
    }
    if (made) {
        made->SetEnabled(true);
    } else {
        made = GetGameObject().AddComponent<engine::AudioSource>();
    }
    mAudioSourceList.emplace_back(made);
    return made;
}

void AudioManager::PlaySoundEffect(SoundType type) {
    PlaySoundEffect(type, SoundEffectVolume);
}

void AudioManager::PlaySoundEffect(SoundType type, float volume) {
    if (!SoundOn()) return;
    const SoundClip* clip = GetClip(type);
    // A clip that failed to load plays nothing, and takes no source for it.
    if (!clip || !clip->Clip) return;
    engine::AudioSource* source = FreeEffectSource();
    // A reused source keeps the settings of its last effect, so clip, loop and volume are all set
    // each time.
    source->SetClip(clip->Clip);
    source->SetLoop(false);
    source->SetVolume(volume);
    source->Play();
}

void AudioManager::ButtonClick(bool isModeButton) {
    if (isModeButton)
        PlaySoundEffect(SoundType::ModeButtonClick, 1.0f);
    else
        PlaySoundEffect(SoundType::ButtonClick);
}

void AudioManager::SweepIdleSources() {
    for (const auto& ref : mAudioSourceList) {
        engine::AudioSource* source = ref.Get();
        if (source && source->Enabled() && !source->IsPlaying()) source->SetEnabled(false);
    }
}

// ---- music ---------------------------------------------------------------------------------

float AudioManager::MusicVolume() const {
    const engine::AudioSource* music = BGMAudioSource.Get();
    return music ? music->Volume() : 0.0f;
}

void AudioManager::SetMusicVolume(float volume) {
    if (engine::AudioSource* music = BGMAudioSource.Get()) music->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void AudioManager::PlayBG() {
    PlayBG(menuBGVolume, mMenuBGMClip);
}
void AudioManager::PlayBG(float volume) {
    PlayBG(volume, mMenuBGMClip);
}

// Leaves the fade flags alone: a running fade goes on and sets the volume again on its next step.
// The cross-fade relies on this when it switches pieces halfway.
void AudioManager::PlayBG(float volume, const engine::AudioClipPtr& clip) {
    if (!MusicOn()) return;
    engine::AudioSource* music = BGMAudioSource.Get();
    if (!music) return;
    // Compares addresses, not contents. Only the two members may be remembered by pointer, since a
    // caller's own clip could be gone by the time the music is ready.
    const bool ours = &clip == &mMenuBGMClip || &clip == &mGameBGMClip;
    // Each request that gets this far replaces the earlier one, so the last piece asked for wins.
    mWaitingMusic = !clip && mMusicPending && ours ? &clip : nullptr;
    music->SetClip(clip);
    music->SetLoop(true);
    music->SetVolume(volume);
    music->Play();
}

void AudioManager::PlayMenuBG() {
    PlayBG(menuBGVolume, mMenuBGMClip);
}
void AudioManager::PlayMenuBG(float volume) {
    PlayBG(volume, mMenuBGMClip);
}
void AudioManager::PlayGameBG() {
    PlayBG(gameBGVolume, mGameBGMClip);
}
void AudioManager::PlayGameBG(float volume) {
    PlayBG(volume, mGameBGMClip);
}

void AudioManager::StopBG() {
    // Otherwise a piece still waiting would start after the stop, once the music is ready.
    mWaitingMusic = nullptr;
    if (engine::AudioSource* music = BGMAudioSource.Get()) music->Stop();
}

void AudioManager::BGMFadeTo(float duration, float to) {
    if (!MusicOn()) return;
    // Dropping a cross-fade during its first half also drops the switch, so the old piece stays
    // on.
    game2menu = menu2game = false;
    isFadeOut = isFadeIn = false;
    isFadeTo = true;
    fadeTimer = duration;
    fadeToDuration = duration;
    // Starting from the volume heard now avoids a jump when this interrupts another fade. A zero
    // duration reaches `to` on the next FadeStep.
    fadeStartVolume = MusicVolume();
    fadeEndVolume = to;
}

void AudioManager::GameBGMFadeIn(float duration) {
    // Only raises or lowers whichever piece is playing; it does not start the game piece.
    BGMFadeTo(duration, gameBGVolume);
}
void AudioManager::MenuBGMFadeIn(float duration) {
    BGMFadeTo(duration, menuBGVolume);
}
void AudioManager::GameBGMFadeOut(float duration, float to) {
    BGMFadeTo(duration, to);
}

void AudioManager::Menu2Game(float outTime, float inTime) {
    StartCrossFade(outTime, inTime, true);
}
void AudioManager::Game2Menu(float outTime, float inTime) {
    StartCrossFade(outTime, inTime, false);
}

void AudioManager::StartCrossFade(float outTime, float inTime, bool toGame) {
    if (!MusicOn()) return;
    isFadeTo = false;
    menu2game = toGame;
    game2menu = !toGame;
    fadeOutTime = outTime;
    fadeInTime = inTime;
    isFadeOut = true;
    isFadeIn = false;
    fadeTimer = outTime;
    fadeStartVolume = MusicVolume();
    fadeEndVolume = 0.0f;
}

// Moves whichever fade is active by one frame. Halfway through a linear fade-out from 0.5 the
// weight is 0.5 and the volume 0.25.
void AudioManager::FadeStep(float dt) {
    if (menu2game || game2menu) {
        // Stopping at 0 makes the last step of a half evaluate its curve at exactly 1.
        const float remaining = std::max(fadeTimer - dt, 0.0f);
        fadeTimer = remaining;
        const float weight = isFadeOut ? fadeOutCurve.Evaluate(Progress(remaining, fadeOutTime))
                                       : fadeInCurve.Evaluate(Progress(remaining, fadeInTime));
        const float volume = std::clamp(Lerp(fadeStartVolume, fadeEndVolume, weight), 0.0f, 1.0f);
        SetMusicVolume(volume);
        if (remaining > 0.0f) return;
        if (isFadeOut) {
            isFadeOut = false;
            isFadeIn = true;
            fadeTimer = fadeInTime;
            // The second half starts from the volume just reached, which need not be 0 if the
            // curve does not end at 1. The new piece starts at that same volume, so the switch
            // makes no jump.
            fadeStartVolume = volume;
            if (menu2game) {
                PlayGameBG(volume);
                fadeEndVolume = gameBGVolume;
            } else {
                PlayMenuBG(volume);
                fadeEndVolume = menuBGVolume;
            }
        } else {
            isFadeIn = false;
            menu2game = game2menu = false;
        }
        return;
    }
    if (isFadeTo) {
        fadeTimer -= dt;
        // The flag is cleared before the volume is set, yet this last step still lands on the end
        // volume, because Progress returns 1 for a timer at or below 0.
        if (fadeTimer <= 0.0f) isFadeTo = false;
        SetMusicVolume(Lerp(fadeStartVolume, fadeEndVolume, Progress(fadeTimer, fadeToDuration)));
    }
}

// ---- bus -----------------------------------------------------------------------------------

void AudioManager::OnGameOver() {
    BGMFadeTo(kGameOverFadeTime, kGameOverVolume);
}

void AudioManager::OnReset() {
    // Must come before the fade, which takes the source's current volume as its start: with the
    // music on, 0 here makes the menu piece rise from silence.
    PlayMenuBG(0.0f);
    MenuBGMFadeIn(kResetFadeTime);
}

}  // namespace game::Audio

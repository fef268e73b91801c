// AudioManager: plays the game's sound effects by SoundType and its one piece of background music,
// the menu or the game piece, with fades between them.
//
// Effects go to a set of sources on the manager's object: the first idle one is reused, a new one
// is added only when every source is busy, so the set grows to the most effects ever heard at
// once. Every 2 s the idle ones are disabled. Music has a source of its own, played looping; its
// volume is moved by hand each frame, either by a plain fade to a volume or by a cross-fade
// (fade out, switch piece, fade in). Only one fade runs at a time: starting one cancels the other.
//
// The stored switches gate everything: with sound off no effect starts; with music off no piece
// starts and no fade begins (a piece already playing goes on until StopBG). The switches are read
// from the settings store on every call, so a toggle counts at once.
//
// Fades run on the frame time. The manager listens to the end of every run (dims the music) and to
// the reset that returns to the menus (the menu music rises from silence).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/tween/animation_curve.h"
#include "game/audio/sound_type.h"
#include "game/core/singleton.h"

namespace game::Audio {

// An entry of the sound list: the clip name below "Audio/".
struct SoundData {
    explicit SoundData(std::string soundName) : SoundName(std::move(soundName)) {}
    std::string SoundName;
};

// A looked-up clip; empty when the load failed, so the failure is not retried.
struct SoundClip {
    engine::AudioClipPtr Clip;
};

class AudioManager : public SingletonScene<AudioManager> {
  public:
    // Effects at SoundEffectVolume, or at the given volume (0..1).
    void PlaySoundEffect(SoundType type);
    void PlaySoundEffect(SoundType type, float volume);
    // ModeButtonClick at volume 1 for a mode button, else ButtonClick.
    void ButtonClick(bool isModeButton);

    // Starts a piece looping: the menu piece at the menu volume unless told otherwise.
    void PlayBG();
    void PlayBG(float volume);
    void PlayBG(float volume, const engine::AudioClipPtr& clip);
    void PlayMenuBG();
    void PlayMenuBG(float volume);
    void PlayGameBG();
    void PlayGameBG(float volume);
    // Stops the music whatever the switch says.
    void StopBG();

    // Fades the current piece from its volume to `to` over `duration` seconds.
    void BGMFadeTo(float duration, float to);
    void GameBGMFadeIn(float duration);
    void MenuBGMFadeIn(float duration);
    void GameBGMFadeOut(float duration, float to);
    // Cross-fades: the current piece to silence over outTime, then the other piece up to its
    // volume over inTime.
    void Menu2Game(float outTime, float inTime);
    void Game2Menu(float outTime, float inTime);

    // Bus handlers: the end of any run dims the music; a reset brings the menu music up.
    void OnGameOver();
    void OnReset();

    // Kept for callers (the snake's speed burst); the game has no sound for them.
    void FadeIn() {}
    void FadeOut() {}
    void PlayInvincible() {}
    void StopInvincible() {}

    // The music source, and the effect sources made so far (tests, tools).
    [[nodiscard]] engine::AudioSource* MusicSource() const { return BGMAudioSource.Get(); }
    [[nodiscard]] std::size_t EffectSourceCount() const { return mAudioSourceList.size(); }
    [[nodiscard]] engine::AudioSource* EffectSource(std::size_t i) const { return mAudioSourceList[i].Get(); }
    [[nodiscard]] bool IsFading() const { return isFadeTo || game2menu || menu2game; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Tuned by the template; the music source may be given there too.
    engine::Ref<engine::AudioSource> BGMAudioSource;
    float SoundEffectVolume = 1.0f;
    float gameBGVolume = 0.5f;
    float menuBGVolume = 0.5f;
    engine::AnimationCurve fadeOutCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve fadeInCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  protected:
    void OnAwake() override;

  private:
    // The type's clip, loading it on first use; null for a type without a sound.
    const SoundClip* GetClip(SoundType type);
    engine::AudioSource* FreeEffectSource();
    void SweepIdleSources();
    void FadeStep(float dt);
    void StartCrossFade(float outTime, float inTime, bool toGame);
    float MusicVolume() const;
    void SetMusicVolume(float volume);

    std::vector<engine::Ref<engine::AudioSource>> mAudioSourceList;
    // Sources made (switched off) while loading, handed to the effect set as it grows.
    std::vector<engine::Ref<engine::AudioSource>> mSpareSources;
    std::string mPathPrefix{kAudioPathPrefix};
    std::string mGameBGMPath{kGameMusicPath};
    std::string mMenuBGMPath{kMenuMusicPath};
    engine::AudioClipPtr mGameBGMClip;
    engine::AudioClipPtr mMenuBGMClip;
    // The music is made after the menu shows: until it is registered, the piece asked for waits
    // here and starts, at the music source's volume, when it is ready.
    void TakeReadyMusic();
    bool mMusicPending = false;
    const engine::AudioClipPtr* mWaitingMusic = nullptr;
    float audioSourceCheckTimer = 0.0f;
    std::map<SoundType, SoundClip> mSoundClips;
    std::map<SoundType, SoundData> mSoundData;
    bool game2menu = false;
    bool menu2game = false;
    float fadeOutTime = 0.0f;
    float fadeInTime = 0.0f;
    float fadeTimer = 0.0f;
    float fadeStartVolume = 0.0f;
    float fadeEndVolume = 0.0f;
    bool isFadeOut = false;
    bool isFadeIn = false;
    bool isFadeTo = false;
    float fadeToDuration = 0.0f;
};

}  // namespace game::Audio

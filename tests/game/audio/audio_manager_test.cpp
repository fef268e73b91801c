/*
 * Drives the audio manager against a silent backend that records what would have been heard, and
 * checks which clips start, at what volume, and how many sources are used. Requests arrive either
 * as direct calls or as broadcast messages, and the sound and music switches are read from the
 * settings store. Time is stepped in eighths of a second so that fades land on exact values. The
 * clip library and the settings store are shared static state, so the fixture fills them before
 * each test and empties them afterwards.
 */
#include "game/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/store/settings_store.h"
#include "game/audio/sound_bank.h"
#include "game/core/messenger.h"
#include "support/scene_fixture.h"

namespace {

using game::Messenger;
using game::MsgType;
using game::Audio::AudioManager;
using game::Audio::SoundType;

// A power-of-two frame so that fade timers count down exactly: 8 frames are 1 s.
constexpr float kDt = 0.125f;

// Makes a quiet sine wave at 8000 samples a second: 0.1 s gives 800 samples and 4 s gives 32000.
// Tests check names, volumes and starts, so the pitch does not matter, only the length.
engine::AudioClipPtr Tone(const std::string& name, float seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 8000.0f));
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * std::sin(static_cast<float>(i) * 0.3f);
    return engine::AudioClip::FromFloat(name, std::move(s), 1, 8000);
}

// The names registered as effects. They need to cover the clips the manager asks for, since a clip
// that cannot be found logs a warning and some tests count those.
const std::vector<std::string> kEffectNames = {"save",  "bump_dead-01",  "bump1",         "bump2",
                                               "bump3", "bump4",         "bump5",         "stone_broken-01",
                                               "click", "pop_up",        "transition",    "win",
                                               "smash", "scissors_snip", "scissors_snip1"};

class AudioManagerTest : public test::SceneTest {
  protected:
    AudioManagerTest() {
        // Output is silent, so plays are kept in a history that the tests can read instead of
        // being sent to a device.
        audio = &engine::AudioSystem::Install(*runtime, engine::AudioSystem::Output::Silent);
        // Effects are shorter than one frame, so a one-shot is over by the next frame.
        for (const auto& name : kEffectNames)
            engine::AudioLibrary::Register("Audio/" + name, Tone(name, 0.1f));
        engine::AudioLibrary::Register("Audio/menu_bgm", Tone("menu_bgm", 4.0f));
        engine::AudioLibrary::Register("Audio/play_bgm", Tone("play_bgm", 4.0f));
        // Both switches are on by default, and tests that need them off change them afterwards.
        SetSwitches(1, 1);
    }
    // The library and the stored switches outlive the scene, so they are cleared here to keep one
    // test from changing the result of the next.
    ~AudioManagerTest() override {
        engine::AudioLibrary::Clear();
        engine::SettingsStore::Main().DeleteKey("SoundOn");
        engine::SettingsStore::Main().DeleteKey("MusicOn");
    }

    static void SetSwitches(int sound, int music) {
        engine::SettingsStore::Main().SetInt("SoundOn", sound);
        engine::SettingsStore::Main().SetInt("MusicOn", music);
    }
    AudioManager& Make() {
        // The component is added and one frame is run before it is handed out, so its start-up
        // work is done and later frame counts are counted from there.
        auto* m = scene->CreateObject("AudioManager")->AddComponent<AudioManager>();
        Step(1, kDt);  // Start: the idle sweep begins counting
        return *m;
    }
    engine::SilentAudioBackend& Silent() { return *audio->Silent(); }
    // Plays of effects (music excluded) since the history was last cleared.
    std::size_t EffectStarts() const {
        // Music loops and effects do not, so the loop flag is enough to tell them apart in the
        // history.
        std::size_t n = 0;
        for (std::size_t i = 0; i < audio->Silent()->HistorySize(); ++i)
            if (!audio->Silent()->History(i).loop) ++n;
        return n;
    }
    float Volume(const AudioManager& m) const { return m.MusicSource()->Volume(); }
    std::string MusicClip(const AudioManager& m) const {
        // Before any piece has been chosen the source has no clip, and an empty name is returned.
        return m.MusicSource()->Clip() ? m.MusicSource()->Clip()->Name() : std::string();
    }

    engine::AudioSystem* audio = nullptr;
};

TEST_F(AudioManagerTest, NothingStartsWhileItsSwitchIsOff) {
    // Only exactly 1 counts as on.
    for (int off : {0, 2, -1}) {
        SCOPED_TRACE(off);
        // The switches are set before the manager is created, so its start-up also runs with them
        // off.
        SetSwitches(off, off);
        AudioManager& m = Make();
        Silent().ClearHistory();

        m.PlaySoundEffect(SoundType::EatFood);
        m.PlaySoundEffect(SoundType::Cutto, 0.6f);
        m.ButtonClick(false);
        m.PlayMenuBG();
        m.PlayGameBG(0.3f);
        m.Menu2Game(1.0f, 1.5f);
        m.BGMFadeTo(1.0f, 0.2f);
        Messenger::Broadcast<MsgType::OnResetGame>();
        Messenger::Broadcast<MsgType::OnGameOver>();
        // Thirty frames are 3.75 s, longer than the 2.5 s cross-fade asked for above, so a delayed
        // start would have shown up by now.
        Step(30, kDt);

        EXPECT_EQ(Silent().StartCount(), 0u);
        // Not even a source may be created for an effect that is switched off.
        EXPECT_EQ(m.EffectSourceCount(), 0u);
        EXPECT_FALSE(m.MusicSource()->IsPlaying());
        EXPECT_FALSE(m.IsFading());
        // The old manager must be gone before the next round, or it would hear that round's
        // broadcasts too.
        scene->Destroy(&m.GetGameObject());
        Step(1, kDt);
    }
}

TEST_F(AudioManagerTest, EachSwitchGatesOnlyItsOwnSide) {
    AudioManager& m = Make();
    m.PlayMenuBG();
    ASSERT_TRUE(m.MusicSource()->IsPlaying());

    // Sound off: effects are silent at once, the music is untouched.
    SetSwitches(0, 1);
    Silent().ClearHistory();
    m.PlaySoundEffect(SoundType::BlockBroken);
    EXPECT_EQ(Silent().StartCount(), 0u);
    m.PlayGameBG();
    EXPECT_EQ(MusicClip(m), "play_bgm");

    // Music off: a playing piece goes on, fades are ignored, only StopBG ends it.
    SetSwitches(1, 0);
    Messenger::Broadcast<MsgType::OnLevelOver>();
    // Three seconds pass, more than the 2 s that the end-of-run dimming takes, so a volume still
    // at 0.5 means the fade was never accepted.
    Step(24, kDt);
    EXPECT_TRUE(m.MusicSource()->IsPlaying());
    EXPECT_FLOAT_EQ(Volume(m), 0.5f);
    m.PlaySoundEffect(SoundType::BlockBroken);
    // The history also holds the start of the game piece, which loops; EffectStarts leaves it out
    // and finds only the effect played after the switch was turned back on.
    EXPECT_EQ(EffectStarts(), 1u);
    m.StopBG();
    EXPECT_FALSE(m.MusicSource()->IsPlaying());
}

TEST_F(AudioManagerTest, ResetRaisesTheMenuMusicAndARunCrossFadesToTheGameMusic) {
    AudioManager& m = Make();
    // The piece is chosen and its volume set to 0 while the message is being delivered, before any
    // frame. It then rises to 0.5 over 1 s, so four frames give 0.25 and eight give the full
    // level.
    Messenger::Broadcast<MsgType::OnResetGame>();
    EXPECT_EQ(MusicClip(m), "menu_bgm");
    EXPECT_TRUE(m.MusicSource()->Loop());
    EXPECT_FLOAT_EQ(Volume(m), 0.0f);
    Step(4, kDt);
    EXPECT_NEAR(Volume(m), 0.25f, 1e-5f);
    Step(4, kDt);
    EXPECT_NEAR(Volume(m), 0.5f, 1e-5f);
    EXPECT_FALSE(m.IsFading());

    // The first argument is the fade-out time and the second the fade-in time: eight frames down,
    // then twelve up, so six frames after the switch the volume is halfway at 0.25.
    m.Menu2Game(1.0f, 1.5f);  // the start of a run
    Step(4, kDt);
    EXPECT_NEAR(Volume(m), 0.25f, 1e-5f);
    EXPECT_EQ(MusicClip(m), "menu_bgm");
    Step(4, kDt);  // the fade-out half is over: the game piece starts from silence
    EXPECT_EQ(MusicClip(m), "play_bgm");
    EXPECT_TRUE(m.MusicSource()->IsPlaying());
    EXPECT_TRUE(Silent().Last()->loop);
    EXPECT_NEAR(Volume(m), 0.0f, 1e-5f);
    Step(6, kDt);
    EXPECT_NEAR(Volume(m), 0.25f, 1e-5f);
    Step(6, kDt);
    EXPECT_NEAR(Volume(m), 0.5f, 1e-5f);
    EXPECT_FALSE(m.IsFading());
    // Another second at the end shows that the finished fade no longer moves the volume.
    Step(8, kDt);
    EXPECT_NEAR(Volume(m), 0.5f, 1e-5f);
}

// Start-up makes the music on worker threads: the menu comes up and asks for its piece before it
// exists, and the piece starts, at the fade's volume, on the frame after it is ready.
TEST_F(AudioManagerTest, TheMenuOpensWhileTheMusicIsMadeAndItStartsWhenReady) {
    // Clearing removes the two music tones made by the fixture, and only the effects are put back.
    // Any music found later must therefore come from SoundBank.
    engine::AudioLibrary::Clear();
    for (const auto& name : kEffectNames) engine::AudioLibrary::Register("Audio/" + name, Tone(name, 0.1f));
    game::Audio::SoundBank::StartMusic();
    AudioManager& m = Make();
    Messenger::Broadcast<MsgType::OnResetGame>();
    Step(2, kDt);
    // This relies on the workers needing longer than the few calls above. Two frames of the fade
    // give 2 / 8 x 0.5 = 0.125, although no clip is playing.
    ASSERT_TRUE(game::Audio::SoundBank::MusicPending()) << "the music was made before the menu opened";
    EXPECT_FALSE(m.MusicSource()->IsPlaying());
    EXPECT_NEAR(Volume(m), 0.125f, 1e-5f) << "the menu's fade-in goes on meanwhile";

    // Blocks until the workers are done, so a single frame is then enough for the manager to find
    // the piece. By that third frame the fade has reached 0.1875.
    game::Audio::SoundBank::WaitForMusic();
    EXPECT_FALSE(game::Audio::SoundBank::MusicPending());
    Step(1, kDt);
    EXPECT_EQ(MusicClip(m), "menu_bgm");
    EXPECT_TRUE(m.MusicSource()->IsPlaying());
    EXPECT_TRUE(m.MusicSource()->Loop());
    EXPECT_NEAR(Volume(m), 0.1875f, 1e-5f);
    // The game piece came with it: a run's cross-fade reaches it.
    m.Menu2Game(0.25f, 0.25f);
    // Each half of this fade lasts two frames, so three frames are past the change of piece.
    Step(3, kDt);
    EXPECT_EQ(MusicClip(m), "play_bgm");
}

TEST_F(AudioManagerTest, ARunStartedDuringTheResetFadeCrossFadesFromWhereItWas) {
    AudioManager& m = Make();
    Messenger::Broadcast<MsgType::OnResetGame>();
    Step(4, kDt);  // halfway up: 0.25
    m.Menu2Game(1.0f, 1.5f);
    // The fade-out starts from the 0.25 reached so far, so half of it leaves 0.125. Starting from
    // the full level would give 0.25 and an audible jump.
    Step(4, kDt);
    EXPECT_NEAR(Volume(m), 0.125f, 1e-5f);
    Step(4, kDt);
    EXPECT_EQ(MusicClip(m), "play_bgm");
    Step(12, kDt);
    EXPECT_NEAR(Volume(m), 0.5f, 1e-5f);

    m.Game2Menu(0.5f, 0.5f);
    Step(4, kDt);
    EXPECT_EQ(MusicClip(m), "menu_bgm");
    Step(4, kDt);
    EXPECT_NEAR(Volume(m), 0.5f, 1e-5f);
}

TEST_F(AudioManagerTest, EveryEndOfRunDimsTheMusicAndARevivesBringsItBack) {
    // The lambdas capture nothing, so they convert to plain function pointers and all three
    // endings go through the same checks.
    const std::vector<void (*)()> ends = {
        [] { Messenger::Broadcast<MsgType::OnGameOver>(); },
        [] { Messenger::Broadcast<MsgType::OnLevelOver>(); },
        [] { Messenger::Broadcast<MsgType::OnChallengeOver>(); },
    };
    AudioManager& m = Make();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        // The previous round ends dimmed at 0.4, and the numbers below need a start from the full
        // 0.5.
        m.PlayGameBG();
        ends[i]();
        Step(8, kDt);  // halfway through the 2 s dimming
        // Dimming goes from 0.5 to 0.4 over 16 frames, so eight give 0.45. The revive then climbs
        // from there and not from the bottom: four of its eight frames give 0.475.
        EXPECT_NEAR(Volume(m), 0.45f, 1e-5f);
        m.GameBGMFadeIn(1.0f);  // a revive
        Step(4, kDt);
        EXPECT_NEAR(Volume(m), 0.475f, 1e-5f);
        Step(4, kDt);
        EXPECT_NEAR(Volume(m), 0.5f, 1e-5f);
        ends[i]();
        Step(16, kDt);
        EXPECT_NEAR(Volume(m), 0.4f, 1e-5f);
        EXPECT_FALSE(m.IsFading());
    }
    // A disabled manager hears nothing.
    m.SetEnabled(false);
    m.PlayGameBG();
    Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_FALSE(m.IsFading());
}

TEST_F(AudioManagerTest, APlainFadeCancelsACrossFade) {
    AudioManager& m = Make();
    m.PlayMenuBG();
    m.Menu2Game(1.0f, 1.0f);
    Step(4, kDt);
    m.BGMFadeTo(1.0f, 0.0f);  // from 0.25 down
    // The cross-fade would have changed pieces eight frames after its start. Sixteen more frames
    // go well past that point, so a surviving cross-fade would show as play_bgm.
    Step(16, kDt);
    EXPECT_EQ(MusicClip(m), "menu_bgm");  // the switch of piece never came
    EXPECT_NEAR(Volume(m), 0.0f, 1e-5f);
}

TEST_F(AudioManagerTest, FinishedSourcesAreReusedAndIdleOnesDisabled) {
    AudioManager& m = Make();
    Silent().ClearHistory();
    for (int i = 0; i < 100; ++i) {
        m.PlaySoundEffect(i % 2 ? SoundType::EatFood : SoundType::BlockBroken);
        // An effect lasts 0.1 s and a frame 0.125 s, so the one source is free again each time and
        // serves both kinds of effect in turn.
        Step(1, kDt);
    }
    EXPECT_EQ(m.EffectSourceCount(), 1u);
    EXPECT_EQ(Silent().StartCount(), 100u);

    // Effects heard together each take a source; the set keeps its size after they end.
    for (int i = 0; i < 3; ++i) m.PlaySoundEffect(SoundType::Bump_V1);
    EXPECT_EQ(m.EffectSourceCount(), 3u);
    EXPECT_EQ(Silent().Last()->clip, "bump1");
    Step(24, kDt);  // past at least one sweep
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(m.EffectSource(i)->Enabled()) << i;

    m.PlaySoundEffect(SoundType::Cutto, 0.6f);
    // A disabled source is taken up again before a new one is made: the count stays at 3 and the
    // first source is switched back on.
    EXPECT_EQ(m.EffectSourceCount(), 3u);
    EXPECT_TRUE(m.EffectSource(0)->Enabled());
    EXPECT_TRUE(m.EffectSource(0)->IsPlaying());
    EXPECT_FLOAT_EQ(Silent().Last()->volume, 0.6f);
    EXPECT_FALSE(Silent().Last()->loop);
    EXPECT_FALSE(m.MusicSource()->IsPlaying());  // effects never touch the music source
}

TEST_F(AudioManagerTest, AMissingClipWarnsOnceAndPlaysNothing) {
    // The clip is removed before the manager exists, and the log capture is also in place first,
    // because the warning is expected during start-up.
    engine::AudioLibrary::Unregister("Audio/win");
    engine::LogCapture log;
    AudioManager& m = Make();  // the start-up sweep loads every clip of the sound list
    Silent().ClearHistory();
    for (int i = 0; i < 3; ++i) m.PlaySoundEffect(SoundType::LevelWin);
    // Types the sound list gives no clip are silent and quiet.
    m.PlaySoundEffect(SoundType::BurnSausage, 0.15f);
    m.PlaySoundEffect(SoundType::ElectricSausage, 0.5f);
    m.ButtonClick(true);
    EXPECT_EQ(Silent().StartCount(), 0u);
    EXPECT_EQ(m.EffectSourceCount(), 0u);
    std::size_t missing = 0;
    for (const auto& e : log.Entries())
        if (e.text.find("audio can't find in path ") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "audio can't find in path Audio/win"));
    // The total number of warnings is 1, so neither the three later plays of the lost clip nor the
    // types without a clip may add another.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    // An ordinary click still plays at the default effect volume, which shows that the silence
    // above was not a general failure.
    m.ButtonClick(false);
    ASSERT_EQ(Silent().StartCount(), 1u);
    EXPECT_EQ(Silent().Last()->clip, "click");
    EXPECT_FLOAT_EQ(Silent().Last()->volume, m.SoundEffectVolume);
}

TEST_F(AudioManagerTest, WarmEffectsAndFadesAllocateNothing) {
    AudioManager& m = Make();
    auto frame = [&](int i) {
        // Steps of 3 taken modulo 13 pass through all thirteen values in 39 frames, so the warm-up
        // meets each of them several times.
        if (i % 3 == 0) m.PlaySoundEffect(static_cast<SoundType>(i % 13));
        if (i % 5 == 0) m.PlaySoundEffect(SoundType::Bump_V2, 0.7f);
        // Cross-fades begin 40 frames apart, about 0.67 s, and each takes at least 2 s, so fades
        // broken off halfway are part of the load.
        if (i % 80 == 0) m.Menu2Game(1.0f, 1.5f);
        if (i % 80 == 40) m.Game2Menu(1.0f, 1.0f);
        if (i % 120 == 100) Messenger::Broadcast<MsgType::OnGameOver>();
        // At 60 frames a second an effect lasts about six frames, so plays overlap and several
        // sources are in use at once, unlike with the longer frame used elsewhere.
        Step(1, 1.0f / 60.0f);
    };
    Messenger::Broadcast<MsgType::OnResetGame>();
    for (int i = 0; i < 300; ++i) frame(i);  // grows the source set and fills the play history
    const std::size_t sources = m.EffectSourceCount();
    const auto before = engine::AllocCounter::Total();
    // The same pattern goes on with a running index. With the sources and the history grown, 600
    // more frames must neither allocate nor add a source.
    for (int i = 300; i < 900; ++i) frame(i);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(m.EffectSourceCount(), sources);
}

}  // namespace

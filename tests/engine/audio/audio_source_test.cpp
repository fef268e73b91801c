/*
 * Plays audio sources on a silent backend whose voices, volumes and starts can be inspected, with
 * time stepped in sixtieths of a second. The fixture installs the audio system before it makes a
 * source, because a source that finds none installs its own. Outside that fixture, two tests open
 * the SDL device backend under a changed environment variable, and others take clips through the
 * library and through files in a folder of their own.
 */
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "support/scene_fixture.h"

namespace {

// The tests count time in these steps: 15 are 0.25 s, 30 are 0.5 s and 600 are 10 s.
constexpr float kFrame = 1.0f / 60.0f;

// Samples are interleaved, so 0.25 s in stereo is 11025 frames and 22050 samples. Rounding keeps a
// product that falls just below a whole number from losing a frame.
engine::AudioClipPtr Tone(const std::string& name, float seconds, int channels = 1) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 44100.0f));
    std::vector<float> s(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    return engine::AudioClip::FromFloat(name, std::move(s), channels, 44100);
}

class AudioTest : public test::SceneTest {
  protected:
    AudioTest() { audio = &engine::AudioSystem::Install(*runtime, engine::AudioSystem::Output::Silent); }

    engine::AudioSource* MakeSource(engine::AudioClipPtr clip, bool loop = false) {
        auto* s = scene->CreateObject("Speaker")->AddComponent<engine::AudioSource>();
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        return s;
    }
    // The dereference relies on the constructor having asked for silent output.
    engine::SilentAudioBackend& Silent() { return *audio->Silent(); }

    engine::AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, LoopingMusicStillPlaysAfterTenSeconds) {
    auto* music = MakeSource(Tone("music", 3.0f), true);
    music->Play();
    Step(600, kFrame);
    EXPECT_TRUE(music->IsPlaying());
    // PlayingFor counts on across loops while Time wraps at the clip's length: 10 s less three
    // rounds of 3 s leaves 1 s. The tolerance is a little more than one frame.
    EXPECT_NEAR(music->PlayingFor(), 10.0f, 0.02f);
    EXPECT_NEAR(music->Time(), 1.0f, 0.02f);  // 10 s into a 3 s loop
    EXPECT_EQ(Silent().SoundingCount(), 1);
    ASSERT_NE(Silent().Last(), nullptr);
    EXPECT_TRUE(Silent().Last()->loop);
    EXPECT_EQ(Silent().Last()->clip, "music");
}

TEST_F(AudioTest, OneShotFinishesAfterItsLengthAndRewinds) {
    auto* fx = MakeSource(Tone("fx", 0.5f));
    fx->Play();
    // 29 frames are 0.483 s, just short of the end, and the two below make 0.517 s, just past it.
    // Frame 30 falls on the end itself, where rounding would decide, so nothing is checked there.
    Step(29, kFrame);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NEAR(fx->Time(), 29 * kFrame, 1e-4f);
    Step(2, kFrame);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->Time(), 0.0f);
    EXPECT_EQ(Silent().SoundingCount(), 0);
    // Played again, it starts over from the beginning.
    fx->Play();
    Step(1, kFrame);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NEAR(fx->Time(), kFrame, 1e-4f);
    // The count covers starts, not sources, so playing the same source again raises it.
    EXPECT_EQ(Silent().StartCount(), 2u);
}

TEST_F(AudioTest, PauseHoldsThePlayHeadAndStopRewinds) {
    auto* fx = MakeSource(Tone("fx", 1.0f));
    fx->Play();
    Step(15, kFrame);
    fx->Pause();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsPaused());
    // A paused voice is still held but does not count as sounding.
    EXPECT_EQ(Silent().SoundingCount(), 0);
    Step(120, kFrame);  // far past the clip's end, but paused
    EXPECT_NEAR(fx->Time(), 0.25f, 1e-4f);
    fx->UnPause();
    EXPECT_TRUE(fx->IsPlaying());
    Step(30, kFrame);
    EXPECT_NEAR(fx->Time(), 0.75f, 1e-4f);
    // The two paused seconds are left out: 15 frames before the pause and 30 after it make 0.75 s.
    EXPECT_NEAR(fx->PlayingFor(), 0.75f, 1e-4f);
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsPaused());
    EXPECT_EQ(fx->Time(), 0.0f);
    fx->UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(AudioTest, LoopIsReadAtPlayAndANewClipStopsThePlay) {
    auto* music = MakeSource(Tone("menu", 0.5f), true);
    music->Play();
    music->SetLoop(false);  // for the next play; this one keeps looping
    // One second is twice the clip's length, so only a play that still loops can be running
    // afterwards.
    Step(60, kFrame);
    EXPECT_TRUE(music->IsPlaying());
    music->SetClip(music->Clip());  // the same clip changes nothing
    EXPECT_TRUE(music->IsPlaying());
    music->SetClip(Tone("game", 0.5f));
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(Silent().SoundingCount(), 0);
    music->Play();
    // The SetLoop(false) made during the first play takes effect with this Play, and 31 frames
    // pass the clip's half second.
    Step(31, kFrame);
    EXPECT_FALSE(music->IsPlaying());  // now a one-shot
}

TEST_F(AudioTest, VolumeIsClampedAndReachesTheVoiceAtOnce) {
    auto* music = MakeSource(Tone("music", 2.0f), true);
    music->SetVolume(0.8f);
    music->Play();
    EXPECT_FLOAT_EQ(Silent().Last()->volume, 0.8f);
    music->SetVolume(0.3f);
    // Last() describes the latest start. Its voice number is used here to ask the backend for the
    // volume that voice has now, without a frame having been stepped in between.
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(Silent().Last()->voice), 0.3f);
    music->SetVolume(2.0f);
    // Volume is held between 0 and 1, so 2 becomes 1 and -1 becomes 0.
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    music->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Silent().VoiceVolume(Silent().Last()->voice), 0.0f);
    EXPECT_TRUE(music->IsPlaying());  // silent is not stopped
}

TEST_F(AudioTest, PitchIsReadAtPlayAndSetsTheRate) {
    auto* fx = MakeSource(Tone("fx", 1.0f));
    fx->SetPitch(2.0f);
    fx->Play();
    EXPECT_FLOAT_EQ(Silent().Last()->pitch, 2.0f);
    fx->SetPitch(1.0f);  // for the next play; this one goes on at 2
    // 15 frames are 0.25 s of real time, which at double rate moves the play head by 0.5 s. Time()
    // therefore counts in the clip's seconds, not in those of the clock.
    Step(15, kFrame);
    EXPECT_NEAR(fx->Time(), 0.5f, 1e-4f);
    Step(16, kFrame);
    EXPECT_FALSE(fx->IsPlaying());  // a 1 s clip at double rate lasts half a second
    fx->Play();
    // The pitch of 1 set earlier applies to this play: 31 frames reach only 0.517 s of the clip,
    // while at the old rate it would have ended.
    Step(31, kFrame);
    EXPECT_TRUE(fx->IsPlaying());
    // Pitch is held between 0.25 and 4. A pitch of zero becomes 0.25, so the play head still moves
    // and a one-shot can end.
    fx->SetPitch(100.0f);
    EXPECT_FLOAT_EQ(fx->Pitch(), 4.0f);
    fx->SetPitch(0.0f);
    EXPECT_FLOAT_EQ(fx->Pitch(), 0.25f);
}

TEST_F(AudioTest, PlayHeadsFollowUnscaledTime) {
    auto* fx = MakeSource(Tone("fx", 1.0f));
    // With the scale at zero scaled time stands still, so the half second reached below can only
    // come from unscaled time.
    engine::Time::SetTimeScale(0.0f);
    fx->Play();
    Step(30, kFrame);
    EXPECT_NEAR(fx->Time(), 0.5f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
    // Moves the play heads without a frame: 0.5 s plus 0.25 s gives 0.75 s.
    audio->Advance(0.25f);  // tools and tests may move time by hand
    EXPECT_NEAR(fx->Time(), 0.75f, 1e-4f);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    engine::LogCapture log;
    auto* fx = MakeSource(Tone("fx", 1.0f));
    fx->SetEnabled(false);
    // Refused with a warning before it reaches the backend, which is why the start count stays at
    // zero.
    fx->Play();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "disabled audio source"));
    EXPECT_EQ(Silent().StartCount(), 0u);

    fx->SetEnabled(true);
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    // Switching off the owning object stops the sound as well, although the source's own enabled
    // flag is still on.
    fx->GetGameObject().SetActive(false);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(Silent().SoundingCount(), 0);
}

TEST_F(AudioTest, PlayWithoutAClipIsSilentAndQuiet) {
    engine::LogCapture log;
    auto* fx = MakeSource(nullptr);
    fx->Play();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(Silent().StartCount(), 0u);
    // Unlike playing a disabled source, playing without a clip logs nothing at any level.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(AudioTest, EachSourceHasItsOwnVoiceAndFreedVoicesAreReused) {
    auto* a = MakeSource(Tone("a", 1.0f), true);
    auto* b = MakeSource(Tone("b", 1.0f), true);
    a->Play();
    const int voiceA = Silent().Last()->voice;
    b->Play();
    const int voiceB = Silent().Last()->voice;
    EXPECT_NE(voiceA, voiceB);
    EXPECT_EQ(Silent().SoundingCount(), 2);
    EXPECT_EQ(audio->SourceCount(), 2u);

    // Both sources loop and would not end by themselves, so the fall from two voices to one comes
    // from the destroyed object.
    scene->Destroy(&a->GetGameObject());
    Step(1, kFrame);
    EXPECT_EQ(Silent().SoundingCount(), 1);
    EXPECT_EQ(audio->SourceCount(), 1u);
    auto* c = MakeSource(Tone("c", 1.0f));
    c->Play();
    // The new source gets the number the destroyed one gave back, not a third one, so voice
    // numbers do not grow with each source ever made.
    EXPECT_EQ(Silent().Last()->voice, voiceA);
}

TEST_F(AudioTest, WarmPlaysAndFadesAllocateNothing) {
    auto clip = Tone("fx", 0.1f);
    auto* music = MakeSource(Tone("music", 2.0f), true);
    std::vector<engine::AudioSource*> fx;
    for (int i = 0; i < 4; ++i) fx.push_back(MakeSource(clip));
    music->Play();
    // Moves the music's volume along a sine between 0 and 1, and on every fifth frame plays one of
    // the four effects in turn: frames 0, 5, 10 and 15 take sources 0 to 3, and frame 20 is back
    // at source 0. An effect thus comes round after 20 frames, long after its 0.1 s clip, about
    // six frames, has ended.
    auto frame = [&](int i) {
        music->SetVolume(0.5f + 0.5f * std::sin(static_cast<float>(i) * 0.1f));
        if (i % 5 == 0) fx[static_cast<std::size_t>(i / 5) % fx.size()]->Play();
        Step(1, kFrame);
    };
    for (int i = 0; i < 200; ++i) frame(i);  // fills the history ring
    // Only the difference counts, since setup and warm-up have allocated already. The measured
    // stretch is 600 frames with 120 effect starts, and whatever is added to the lambda must not
    // allocate either.
    const auto before = engine::AllocCounter::Total();
    for (int i = 200; i < 800; ++i) frame(i);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

TEST(AudioSystemSetup, ASourceWithoutASystemInstallsASilentOne) {
    engine::Time::Reset();
    {
        engine::Runtime runtime;
        auto& scene = runtime.CreateScene("S");
        // Guards the premise: a system left over from another test would hide whether the source
        // installs one.
        ASSERT_EQ(engine::AudioSystem::Current(), nullptr);
        auto* s = scene.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
        ASSERT_NE(engine::AudioSystem::Current(), nullptr);
        EXPECT_NE(engine::AudioSystem::Current()->Silent(), nullptr);
        s->SetClip(Tone("fx", 0.2f));
        s->Play();
        // 13 frames are 0.217 s, just past the 0.2 s clip, so the system installed by the source
        // is also driven by the runtime's frames.
        for (int i = 0; i < 13; ++i) runtime.Frame(kFrame);
        EXPECT_FALSE(s->IsPlaying());
    }
    // The system goes away with the runtime, which the inner scope has just destroyed.
    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
    engine::Time::Reset();
}

// ---- Device backend -------------------------------------------------------------------------------

class ScopedEnv {
  public:
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // the change.
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old, mHad = true;
        setenv(name, value, 1);
    }
    // A variable that was unset is removed again and not set to an empty string; mHad tells the
    // two apart.
    ~ScopedEnv() {
        if (mHad)
            setenv(mName, mOld.c_str(), 1);
        else
            unsetenv(mName);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* mName;
    std::string mOld;
    bool mHad = false;
};

TEST(AudioDevice, NoDeviceFallsBackToSilentWithOneInfoLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    // Failing to open a device still gives a backend that can be used. HasDevice() tells the
    // difference, not a null pointer.
    auto backend = engine::OpenDeviceBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->HasDevice());
    EXPECT_STREQ(backend->Name(), "silent");
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST(AudioDevice, MixerBackendPlaysAndReportsTheEndOfAOneShot) {
    // SDL's dummy driver consumes sound in real time without hardware, so the mixer path runs here.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = engine::OpenDeviceBackend();
    if (!backend->HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_STREQ(backend->Name(), "sdl2_mixer");
    auto shortClip = Tone("short", 0.05f);
    auto longClip =
        engine::AudioClip::FromFloatAsInt16("long", std::vector<float>(22050 * 2, 0.1f), 2, 22050);
    backend->Prepare(longClip, 1.0f);  // 16-bit at another rate: converted straight by SDL
    // At a pitch of 1.5 the 0.05 s clip lasts about 0.033 s.
    backend->Start(0, shortClip, 1.0f, 1.5f, false);
    backend->Start(3, longClip, 0.5f, 1.0f, true);  // a voice far up grows the channels
    EXPECT_FALSE(backend->Finished(0));
    EXPECT_FALSE(backend->Finished(3));
    backend->Pause(3);
    backend->SetVolume(3, 0.2f);
    bool finished = false;
    // The dummy driver runs in real time, so the test has to wait. It stops as soon as the voice
    // is done and gives up after 200 waits of 10 ms, about two seconds, instead of hanging.
    for (int i = 0; i < 200 && !finished; ++i) {
        SDL_Delay(10);
        finished = backend->Finished(0);
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(backend->Finished(3));  // paused loops hold on
    backend->Resume(3);
    backend->Stop(3);
    // Finished also holds for a voice that was stopped, not just for one that played to its end.
    EXPECT_TRUE(backend->Finished(3));
}

// ---- Library and files ------------------------------------------------------------------------------

class AudioFiles : public ::testing::Test {
  protected:
    // A folder per test: CTest runs the tests of this suite side by side.
    AudioFiles()
        : dir(std::filesystem::path(::testing::TempDir()) /
              ("linkrun_audio_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::create_directories(dir / "Sounds");
        // The asset root is shared by the whole process, so it is saved here and put back by the
        // destructor.
        oldRoot = engine::Resources::AssetRoot();
    }
    ~AudioFiles() override {
        engine::Resources::SetAssetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string oldRoot;
};

TEST_F(AudioFiles, LibraryReturnsRegisteredClipsThenAssetFilesThenNull) {
    auto clip = Tone("ding", 0.1f);
    engine::AudioLibrary::Register("Test/Library/ding", clip);
    EXPECT_EQ(engine::AudioLibrary::Load("Test/Library/ding"), clip);
    EXPECT_EQ(engine::AudioLibrary::Load("Test/Library/missing"), nullptr);

    engine::Resources::SetAssetRoot(dir.string());
    ASSERT_TRUE(engine::WriteWav(*Tone("chime", 0.25f, 2), dir / "Sounds" / "chime.wav"));
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioLibrary::Load("Sounds/nothing"), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);  // the caller decides what a missing sound means
    auto loaded = engine::AudioLibrary::Load("Sounds/chime");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Channels(), 2);
    EXPECT_NEAR(loaded->Length(), 0.25f, 1e-4f);
    // The same pointer as before, so the file was not loaded into a second clip.
    EXPECT_EQ(engine::AudioLibrary::Load("Sounds/chime"), loaded);  // kept once found

    // The library outlives the fixture. The chime was never registered by hand, but loading it
    // kept it under its path, so it has to be removed as well or later tests could still find it.
    engine::AudioLibrary::Unregister("Test/Library/ding");
    engine::AudioLibrary::Unregister("Sounds/chime");
    EXPECT_EQ(engine::AudioLibrary::Load("Test/Library/ding"), nullptr);
}

TEST_F(AudioFiles, WavFilesRoundTripInBothFormats) {
    // The same six samples serve as three stereo frames in the float clip and as six mono frames
    // in the 16-bit one.
    std::vector<float> f = {0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 1.0f};
    auto asFloat = engine::AudioClip::FromFloat("f", f, 2, 22050);
    auto asInt = engine::AudioClip::FromFloatAsInt16("i", f, 1, 48000);
    ASSERT_TRUE(engine::WriteWav(*asFloat, dir / "f.wav"));
    ASSERT_TRUE(engine::WriteWav(*asInt, dir / "i.wav"));
    for (const auto& [clip, file] : {std::pair{asFloat, dir / "f.wav"}, std::pair{asInt, dir / "i.wav"}}) {
        auto back = engine::AudioClip::LoadFile(file);
        ASSERT_NE(back, nullptr) << file;
        EXPECT_EQ(back->Format(), clip->Format());
        EXPECT_EQ(back->Channels(), clip->Channels());
        EXPECT_EQ(back->SampleRate(), clip->SampleRate());
        ASSERT_EQ(back->Frames(), clip->Frames());
        for (std::size_t i = 0; i < clip->Frames(); ++i) {
            for (int c = 0; c < clip->Channels(); ++c)
                EXPECT_NEAR(back->Sample(i, c), clip->Sample(i, c), 1e-4f);
        }
    }
    EXPECT_EQ(asInt->Sample(0, 0), 0.0f);
    EXPECT_NEAR(asInt->Peak(), 1.0f, 1e-3f);
}

TEST_F(AudioFiles, OggVorbisFilesDecode) {
    // data/chime.ogg: 0.4 s of a 660 Hz tone, stereo at 22050 Hz, peaking near half scale.
    auto clip =
        engine::AudioClip::LoadFile(std::filesystem::path(__FILE__).parent_path() / "data" / "chime.ogg");
    // The path is built from this source file's own location, so the source tree must be present
    // when the test runs.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "chime");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    // 0.4 s at 22050 Hz is 8820 frames. The peak gets a wider tolerance because Vorbis is lossy.
    EXPECT_NEAR(static_cast<double>(clip->Frames()), 8820.0, 2.0);
    EXPECT_NEAR(clip->Peak(), 0.5f, 0.05f);
}

TEST_F(AudioFiles, UnreadableFilesGiveNullAndAWarning) {
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before LoadFile reads it.
    std::ofstream(dir / "junk.wav") << "not a wave file";
    std::ofstream(dir / "junk.ogg") << "not a vorbis stream";
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioClip::LoadFile(dir / "junk.wav"), nullptr);
    EXPECT_EQ(engine::AudioClip::LoadFile(dir / "junk.ogg"), nullptr);
    EXPECT_EQ(engine::AudioClip::LoadFile(dir / "absent.wav"), nullptr);
    EXPECT_EQ(engine::AudioClip::LoadFile(dir / "music.mp3"), nullptr);
    // One warning for each refusal: wrong content in either format, a missing file and a path
    // ending in .mp3.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

TEST(AudioClipFromFloat, NanAndOverloadAreTamedWhenStoredAs16Bit) {
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so both must be
    // dealt with before the cast. NaN becomes exactly 0, and 3 and -3 are cut to about 1 and -1.
    const float in[] = {std::nanf(""), 3.0f, -3.0f, 0.5f};
    auto clip = engine::AudioClip::FromFloatAsInt16("x", in, 1, 44100);
    EXPECT_EQ(clip->Sample(0, 0), 0.0f);
    EXPECT_NEAR(clip->Sample(1, 0), 1.0f, 1e-3f);
    EXPECT_NEAR(clip->Sample(2, 0), -1.0f, 1e-3f);
    EXPECT_NEAR(clip->Sample(3, 0), 0.5f, 1e-3f);
}

}  // namespace

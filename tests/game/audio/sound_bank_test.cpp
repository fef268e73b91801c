#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>

#include "engine/audio/audio_library.h"
#include "engine/audio/synth.h"
#include "game/audio/sound_bank.h"
#include "game/audio/sound_type.h"

namespace {

using game::Audio::SoundBank;
using game::Audio::SoundType;

const float kMaxPeak = engine::synth::DbToGain(-1.0f);

class SoundBankTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const double seconds = SoundBank::Register();
        std::printf("sound bank rendered and registered in %.3f s\n", seconds);
        // Renders kept for the tests that look at the float signal (before it becomes 16-bit).
        for (std::string_view name : SoundBank::Names())
            sRendered.emplace(std::string(name), SoundBank::Render(name));
    }
    static void TearDownTestSuite() { sRendered.clear(); }
    static inline std::map<std::string, SoundBank::Rendered> sRendered;
};

TEST(SoundTypeTable, TypesMapToTheirClipsAndTheRestAreSilent) {
    const std::map<SoundType, std::string_view> withClip = {
        {SoundType::EatFood, "save"},
        {SoundType::SnakeDeath, "bump_dead-01"},
        {SoundType::Bump, "bump1"},
        {SoundType::Bump_V1, "bump1"},
        {SoundType::Bump_V2, "bump2"},
        {SoundType::Bump_V3, "bump3"},
        {SoundType::Bump_V4, "bump4"},
        {SoundType::Bump_V5, "bump5"},
        {SoundType::BlockBroken, "stone_broken-01"},
        {SoundType::ButtonClick, "click"},
        {SoundType::UIPopUp, "pop_up"},
        {SoundType::Cutto, "transition"},
        {SoundType::LevelWin, "win"},
        {SoundType::Smash, "smash"},
        {SoundType::ScissorsSausage, "scissors_snip"},
        {SoundType::ScissorsSausage1, "scissors_snip1"},
    };
    for (int i = 0; i < game::Audio::kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        const auto it = withClip.find(type);
        const std::string_view expected = it == withClip.end() ? std::string_view{} : it->second;
        EXPECT_EQ(game::Audio::SoundClipName(type), expected) << i;
        EXPECT_EQ(game::Audio::SoundClipPath(type),
                  expected.empty() ? std::string{} : "Audio/" + std::string(expected))
            << i;
    }
    EXPECT_EQ(static_cast<int>(SoundType::DeathBlockBump), 22);
}

TEST_F(SoundBankTest, EverySoundTypeWithAClipHasAPlausibleCleanClip) {
    // Lengths in seconds a player would expect of each kind of sound.
    const std::map<std::string_view, std::pair<float, float>> plausible = {
        {"save", {0.08f, 0.4f}},  {"bump_dead-01", {0.3f, 1.5f}},    {"bump1", {0.1f, 0.5f}},
        {"bump2", {0.1f, 0.5f}},  {"bump3", {0.1f, 0.5f}},           {"bump4", {0.1f, 0.5f}},
        {"bump5", {0.1f, 0.5f}},  {"stone_broken-01", {0.2f, 1.0f}}, {"click", {0.02f, 0.15f}},
        {"pop_up", {0.1f, 0.6f}}, {"transition", {0.3f, 1.5f}},      {"win", {1.0f, 4.0f}},
        {"smash", {0.15f, 0.6f}}, {"scissors_snip", {0.08f, 0.4f}},  {"scissors_snip1", {0.08f, 0.4f}},
    };
    for (int i = 0; i < game::Audio::kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        const std::string_view path = game::Audio::SoundClipPath(type);
        if (path.empty()) continue;
        SCOPED_TRACE(std::string(path));
        auto clip = engine::AudioLibrary::Load(path);
        ASSERT_NE(clip, nullptr);
        const auto range = plausible.at(game::Audio::SoundClipName(type));
        EXPECT_GE(clip->Length(), range.first);
        EXPECT_LE(clip->Length(), range.second);
        EXPECT_LE(clip->Peak(), kMaxPeak);
        EXPECT_GT(clip->Peak(), engine::synth::DbToGain(-12.0f));  // and not too faint to hear
    }
}

TEST_F(SoundBankTest, RendersAreFiniteCenteredAndStartAndEndInSilence) {
    for (const auto& [name, r] : sRendered) {
        SCOPED_TRACE(name);
        const auto& s = r.samples;
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(engine::synth::AllFinite(s));
        EXPECT_LE(engine::synth::Peak(s), kMaxPeak);
        const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
        EXPECT_LT(std::fabs(mean), 1e-4);
        for (int c = 0; c < r.channels; ++c) {
            EXPECT_LT(std::fabs(s[static_cast<std::size_t>(c)]), 1e-3f);
            EXPECT_LT(std::fabs(s[s.size() - static_cast<std::size_t>(r.channels - c)]), 1e-3f);
        }
    }
}

TEST_F(SoundBankTest, MusicLoopsAreLongStereoAndSeamless) {
    for (std::string_view path : {game::Audio::kMenuMusicPath, game::Audio::kGameMusicPath}) {
        SCOPED_TRACE(std::string(path));
        auto clip = engine::AudioLibrary::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 20.0f);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_LE(clip->Peak(), kMaxPeak);
        for (int c = 0; c < 2; ++c) {
            EXPECT_LT(std::fabs(clip->Sample(0, c)), 1e-3f);
            EXPECT_LT(std::fabs(clip->Sample(clip->Frames() - 1, c)), 1e-3f);
        }
    }
}

// Counts rising zero crossings in the first 60 ms: a rough pitch, enough to order the ladder.
float RoughPitch(const engine::synth::Buffer& s) {
    const std::size_t n = std::min(s.size(), engine::synth::Frames(0.06));
    int crossings = 0;
    for (std::size_t i = 1; i < n; ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return static_cast<float>(crossings) / 0.06f;
}

TEST_F(SoundBankTest, BumpLadderRisesInPitch) {
    float last = 0.0f;
    for (std::string_view name : {"bump1", "bump2", "bump3", "bump4", "bump5"}) {
        const float pitch = RoughPitch(sRendered.at(std::string(name)).samples);
        EXPECT_GT(pitch, last) << name;
        last = pitch;
    }
}

TEST_F(SoundBankTest, RegisteringAgainKeepsTheClips) {
    auto before = engine::AudioLibrary::Load("Audio/click");
    SoundBank::Register();
    EXPECT_EQ(engine::AudioLibrary::Load("Audio/click"), before);
}

TEST_F(SoundBankTest, EverySoundWritesToAWavFileThatReadsBack) {
    // The files are left in the test temp folder for listening and measuring.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "linkrun_sounds";
    std::filesystem::create_directories(dir);
    for (std::string_view name : SoundBank::Names()) {
        SCOPED_TRACE(std::string(name));
        auto clip = engine::AudioLibrary::Load("Audio/" + std::string(name));
        ASSERT_NE(clip, nullptr);
        const auto file = dir / (std::string(name) + ".wav");
        ASSERT_TRUE(engine::WriteWav(*clip, file));
        auto back = engine::AudioClip::LoadFile(file);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Frames(), clip->Frames());
        EXPECT_EQ(back->Channels(), clip->Channels());
    }
}

TEST(SoundBankRender, UnknownNameRendersNothing) {
    EXPECT_TRUE(SoundBank::Render("no_such_sound").samples.empty());
}

}  // namespace

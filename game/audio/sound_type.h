// SoundType: the codes the game plays its sound effects by, and the clip each one plays.
//
// Clips live under "Audio/" in the audio library (the sound bank makes them at start-up). A type
// without a clip plays nothing; callers may still ask for it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game::Audio {

enum class SoundType : std::int32_t {
    EatFood,
    SnakeDeath,
    Bump,
    Bump_V1,
    Bump_V2,
    Bump_V3,
    Bump_V4,
    Bump_V5,
    BlockBroken,
    ButtonClick,
    UIPopUp,
    Cutto,
    LevelWin,
    Smash,
    CutSausage,
    CutSausageBG,
    BurnSausage,
    ElectricSausage,
    ScissorsSausage,
    ScissorsSausage1,
    ModeButtonClick,
    DeathBlockBroken,
    DeathBlockBump,
};

inline constexpr int kSoundTypeCount = 23;

inline constexpr std::string_view kAudioPathPrefix = "Audio/";
inline constexpr std::string_view kGameMusicPath = "Audio/play_bgm";
inline constexpr std::string_view kMenuMusicPath = "Audio/menu_bgm";

namespace detail {
struct SoundEntry {
    std::string_view clip;  // name below "Audio/", empty for none
    std::string_view path;  // "Audio/" + clip, empty for none
};
inline constexpr std::array<SoundEntry, kSoundTypeCount> kSoundEntries = {{
    {"save", "Audio/save"},
    {"bump_dead-01", "Audio/bump_dead-01"},
    {"bump1", "Audio/bump1"},
    {"bump1", "Audio/bump1"},
    {"bump2", "Audio/bump2"},
    {"bump3", "Audio/bump3"},
    {"bump4", "Audio/bump4"},
    {"bump5", "Audio/bump5"},
    {"stone_broken-01", "Audio/stone_broken-01"},
    {"click", "Audio/click"},
    {"pop_up", "Audio/pop_up"},
    {"transition", "Audio/transition"},
    {"win", "Audio/win"},
    {"smash", "Audio/smash"},
    {},
    {},
    {},
    {},
    {"scissors_snip", "Audio/scissors_snip"},
    {"scissors_snip1", "Audio/scissors_snip1"},
    {},
    {},
    {},
}};
}  // namespace detail

// The clip name of a type below "Audio/" ("save"), or empty when the type has no sound.
[[nodiscard]] constexpr std::string_view SoundClipName(SoundType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < detail::kSoundEntries.size() ? detail::kSoundEntries[i].clip : std::string_view{};
}

// The clip's resource path ("Audio/save"), or empty when the type has no sound.
[[nodiscard]] constexpr std::string_view SoundClipPath(SoundType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < detail::kSoundEntries.size() ? detail::kSoundEntries[i].path : std::string_view{};
}

}  // namespace game::Audio

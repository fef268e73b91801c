// InterfaceName: which interface the player is on. The screens set it as they open; the game
// controller sends its name to the host as the exit page when the app loses focus.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class InterfaceName : std::int32_t {
    None,
    GuideMainMenu,
    MainMenu,
    GameMenu,
    OverMenu,
    FinishMenu,
    ChallengeMenu,
    SkinMenu,
    AwardAds,
    InterstitialAds,
};

inline constexpr std::array<std::string_view, 10> kInterfaceNames = {
    "None",       "GuideMainMenu", "MainMenu", "GameMenu", "OverMenu",
    "FinishMenu", "ChallengeMenu", "SkinMenu", "AwardAds", "InterstitialAds",
};

// The value's name as text ("OverMenu"); "None" for a value outside the list.
[[nodiscard]] constexpr std::string_view InterfaceNameText(InterfaceName value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kInterfaceNames.size() ? kInterfaceNames[i] : kInterfaceNames[0];
}

}  // namespace game

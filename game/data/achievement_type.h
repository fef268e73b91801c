// AchievementType: which of the player's records an achievement measures.
#pragma once

#include <cstdint>

#include "game/data/enum_info.h"

namespace game {

enum class AchievementType : std::int32_t {
    Challenge,  // challenges won at least once
    PassLevel,  // levels passed
    Revive,     // revives used
    HighScore,  // best score
    Play,       // runs played
    Point,      // points ever spent
};

template <>
struct EnumInfo<AchievementType> {
    static constexpr std::string_view Name = "AchievementType";
    static constexpr std::array<std::string_view, 6> Members{"Challenge", "PassLevel", "Revive",
                                                             "HighScore", "Play",      "Point"};
};

}  // namespace game

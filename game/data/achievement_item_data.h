// AchievementItemData: one row of table "AchievementItemData", a long-term target that earns a skin.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/data/achievement_type.h"
#include "game/data/record_fields.h"

namespace game {

struct AchievementItemData {
    std::int32_t ID = 0;
    AchievementType Type = {};  // which record it measures
    std::int32_t Target = 0;    // value of that record that finishes it
    std::string Content;        // description shown to the player
};

template <>
struct RecordInfo<AchievementItemData> {
    static constexpr std::string_view Name = "AchievementItemData";
    static constexpr std::array Fields{
        LINKRUN_FIELD(AchievementItemData, ID),
        LINKRUN_FIELD(AchievementItemData, Type),
        LINKRUN_FIELD(AchievementItemData, Target),
        LINKRUN_FIELD(AchievementItemData, Content),
    };
};

}  // namespace game

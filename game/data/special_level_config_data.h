// SpecialLevelConfigData: one row of table "SpecialLevelConfigData", overrides for one level number.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/record_fields.h"

namespace game {

struct SpecialLevelConfigData {
    std::int32_t Level = 0;          // the level number it applies to
    float WallProbability = 0;       // chance of a wall per column gap of a block line
    std::int32_t GiftLineCount = 0;  // gift columns of each section
};

template <>
struct RecordInfo<SpecialLevelConfigData> {
    static constexpr std::string_view Name = "SpecialLevelConfigData";
    static constexpr std::array Fields{
        LINKRUN_FIELD(SpecialLevelConfigData, Level),
        LINKRUN_FIELD(SpecialLevelConfigData, WallProbability),
        LINKRUN_FIELD(SpecialLevelConfigData, GiftLineCount),
    };
};

}  // namespace game

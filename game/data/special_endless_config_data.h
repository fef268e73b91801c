// SpecialEndlessConfigData: one row of table "SpecialEndlessConfigData", overrides for the n-th
// endless run. Stage1 to Stage6 are the gift columns of a section by the run's score: up to 20, 40,
// 60, 80, 100, and above 100.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/record_fields.h"

namespace game {

struct SpecialEndlessConfigData {
    std::int32_t PlayCount = 0;  // endless runs started, this one included
    float WallProbability = 0;   // chance of a wall per column gap of a block line
    std::int32_t Stage1 = 0;
    std::int32_t Stage2 = 0;
    std::int32_t Stage3 = 0;
    std::int32_t Stage4 = 0;
    std::int32_t Stage5 = 0;
    std::int32_t Stage6 = 0;
};

template <>
struct RecordInfo<SpecialEndlessConfigData> {
    static constexpr std::string_view Name = "SpecialEndlessConfigData";
    static constexpr std::array Fields{
        LINKRUN_FIELD(SpecialEndlessConfigData, PlayCount),
        LINKRUN_FIELD(SpecialEndlessConfigData, WallProbability),
        LINKRUN_FIELD(SpecialEndlessConfigData, Stage1),
        LINKRUN_FIELD(SpecialEndlessConfigData, Stage2),
        LINKRUN_FIELD(SpecialEndlessConfigData, Stage3),
        LINKRUN_FIELD(SpecialEndlessConfigData, Stage4),
        LINKRUN_FIELD(SpecialEndlessConfigData, Stage5),
        LINKRUN_FIELD(SpecialEndlessConfigData, Stage6),
    };
};

}  // namespace game

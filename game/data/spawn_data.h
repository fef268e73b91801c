// SpawnData: the world generator's tuning as read from table "SpawnData"; the spawn settings copy
// its first row into their table values, where each field's meaning is given.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/record_fields.h"

namespace game {

struct SpawnData {
    std::int32_t CellWidth = 0;
    std::int32_t CellLength = 0;
    std::int32_t BlockLineIntervalMin = 0;
    std::int32_t BlockLineIntervalMax = 0;
    std::int32_t SectionIntervalMin = 0;
    std::int32_t SectionIntervalMax = 0;
    std::int32_t BlockInBlockLineMin = 0;
    std::int32_t BlockInBlockLineMax = 0;
    std::int32_t BlockValueMin = 0;
    std::int32_t BlockValueMax = 0;
    std::int32_t FoodValueMin = 0;
    std::int32_t FoodValueMax = 0;
    float BlockScaleMin = 0;
    float BlockScaleMax = 0;
    std::int32_t Column = 0;
    float Scope = 0;
    float BackScope = 0;
    float FoodProbability = 0;
    float WallProbability = 0;
    float SectionBlockGiftValueRate = 0;
    float BlockLineGiftValueRate = 0;
    std::int32_t FirstSectionInterval = 0;
    std::int32_t FirstSectionFoodCount = 0;
    std::int32_t SecondSectionInterval = 0;
    bool HasWarmSection = false;
    bool SetHole = false;
    bool NoFood = false;
    bool AllowHole = false;
};

template <>
struct RecordInfo<SpawnData> {
    static constexpr std::string_view Name = "SpawnData";
    static constexpr std::array Fields{
        LINKRUN_FIELD(SpawnData, CellWidth),
        LINKRUN_FIELD(SpawnData, CellLength),
        LINKRUN_FIELD(SpawnData, BlockLineIntervalMin),
        LINKRUN_FIELD(SpawnData, BlockLineIntervalMax),
        LINKRUN_FIELD(SpawnData, SectionIntervalMin),
        LINKRUN_FIELD(SpawnData, SectionIntervalMax),
        LINKRUN_FIELD(SpawnData, BlockInBlockLineMin),
        LINKRUN_FIELD(SpawnData, BlockInBlockLineMax),
        LINKRUN_FIELD(SpawnData, BlockValueMin),
        LINKRUN_FIELD(SpawnData, BlockValueMax),
        LINKRUN_FIELD(SpawnData, FoodValueMin),
        LINKRUN_FIELD(SpawnData, FoodValueMax),
        LINKRUN_FIELD(SpawnData, BlockScaleMin),
        LINKRUN_FIELD(SpawnData, BlockScaleMax),
        LINKRUN_FIELD(SpawnData, Column),
        LINKRUN_FIELD(SpawnData, Scope),
        LINKRUN_FIELD(SpawnData, BackScope),
        LINKRUN_FIELD(SpawnData, FoodProbability),
        LINKRUN_FIELD(SpawnData, WallProbability),
        LINKRUN_FIELD(SpawnData, SectionBlockGiftValueRate),
        LINKRUN_FIELD(SpawnData, BlockLineGiftValueRate),
        LINKRUN_FIELD(SpawnData, FirstSectionInterval),
        LINKRUN_FIELD(SpawnData, FirstSectionFoodCount),
        LINKRUN_FIELD(SpawnData, SecondSectionInterval),
        LINKRUN_FIELD(SpawnData, HasWarmSection),
        LINKRUN_FIELD(SpawnData, SetHole),
        LINKRUN_FIELD(SpawnData, NoFood),
        LINKRUN_FIELD(SpawnData, AllowHole),
    };
};

}  // namespace game

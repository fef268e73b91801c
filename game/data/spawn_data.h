// SpawnData: the world generator's tuning values, in one place. The defaults below are the built-in
// tuning (the spawn settings' panel copy); the first row of table "SpawnData" is read into a second
// instance (their table copy), a column the table leaves out keeping its built-in value. Which of
// the two is in force is the settings' UsePanelValue: the built-in values by default, the table's
// when it is false.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/record_fields.h"

namespace game {

struct SpawnData {
    float CellWidth = 1;                    // world units across the track
    float CellLength = 1;                   // world units along it
    std::int32_t BlockLineIntervalMin = 2;  // lines from one block line to the next
    std::int32_t BlockLineIntervalMax = 5;
    std::int32_t SectionIntervalMin = 1;  // block lines between two sections
    std::int32_t SectionIntervalMax = 3;
    std::int32_t BlockInBlockLineMin = 1;  // blocks wanted in an ordinary block line
    std::int32_t BlockInBlockLineMax = 3;
    std::int32_t BlockValueMin = 1;  // value range of a block
    std::int32_t BlockValueMax = 50;
    std::int32_t FoodValueMin = 1;  // value range of a food
    std::int32_t FoodValueMax = 5;
    float BlockScaleMin = 0.5f;  // block height scale from value 0 to the top of the value range
    float BlockScaleMax = 0.7f;
    std::int32_t Column = 5;
    float Scope = 20;                        // how far ahead lines are laid, in cells of a 720 × 1280 screen
    float BackScope = 10;                    // distance behind the camera at which placed objects retire
    float FoodProbability = 0.1f;            // per free cell of a spacer or block line
    float WallProbability = 0.2f;            // per column gap of a block line
    float SectionBlockGiftValueRate = 0.5f;  // cap of a section's gift block, × the snake's length
    float BlockLineGiftValueRate = 0.25f;    // cap of a gift line's blocks, × the snake's length
    std::int32_t FirstSectionInterval = 4;   // lines of the warm-up stretch
    std::int32_t FirstSectionFoodCount = 5;  // foods scattered in it
    std::int32_t SecondSectionInterval = 4;  // empty lines after the first section
    bool HasWarmSection = true;
    bool SetHole = false;  // gift columns and the block lines next to a section stay empty
    bool NoFood = false;
    bool AllowHole = true;  // one block per line whose value comes out 0 is left out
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

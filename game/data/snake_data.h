// SnakeData: the snake's tuning values, in one place. The defaults below are the built-in tuning (the
// snake settings' panel copy); the first row of table "SnakeData" is read into a second instance
// (their table copy), a column the table leaves out keeping its built-in value. Which of the two is
// in force is the settings' UsePanelValue: the built-in values by default, the table's when it is
// false.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/record_fields.h"
#include "game/data/snake_body_forward_mode.h"
#include "game/data/snake_vertical_speed_mode.h"

namespace game {

struct SnakeData {
    std::int32_t DefaultLength = 10;        // bodies of a new snake
    float SnakeBodySpacing = 0.3f;          // gap between bodies, as a fraction of a body's length
    float PathSpacing = 0.3f;               // distance between recorded path points
    float HeadScale = 1.2f;                 // scale of the head body
    float SnakeHorizontalSpeedMax = 10.0f;  // fastest sideways speed, units per second
    bool AlwaysInvincible = false;          // never lose bodies on blocks
    bool IsSuperSpeed = false;              // super speed on
    std::int32_t SuperSpeedLevelCount = 5;  // number of super-speed levels
    std::int32_t SnakeVerticalSpeedAccelerationCount = 50;         // score per speed step (score rule)
    std::int32_t SnakeVerticalSpeedLevelCount = 10;                // number of speed steps (score rule)
    std::int32_t SnakeVerticalSpeedAccelerationLengthMin = 10;     // length where the length rule starts
    std::int32_t SnakeVerticalSpeedAccelerationLengthMax = 80;     // length where it reaches top speed
    std::int32_t SnakeVerticalSpeedAccelerationDistanceMin = 50;   // distance where the distance rule starts
    std::int32_t SnakeVerticalSpeedAccelerationDistanceMax = 500;  // distance where it reaches top speed
    float SnakeVerticalSpeedMin = 4.0f;                            // slowest forward speed, units per second
    float SnakeVerticalSpeedMax = 7.0f;                            // fastest forward speed
    ::game::SnakeVerticalSpeedMode SnakeVerticalSpeedMode = ::game::SnakeVerticalSpeedMode::ComputeByLength;
    ::game::SnakeBodyForwardMode SnakeBodyForwardMode = ::game::SnakeBodyForwardMode::LookPre;
};

template <>
struct RecordInfo<SnakeData> {
    static constexpr std::string_view Name = "SnakeData";
    static constexpr std::array Fields{
        LINKRUN_FIELD(SnakeData, DefaultLength),
        LINKRUN_FIELD(SnakeData, SnakeBodySpacing),
        LINKRUN_FIELD(SnakeData, PathSpacing),
        LINKRUN_FIELD(SnakeData, HeadScale),
        LINKRUN_FIELD(SnakeData, SnakeHorizontalSpeedMax),
        LINKRUN_FIELD(SnakeData, AlwaysInvincible),
        LINKRUN_FIELD(SnakeData, IsSuperSpeed),
        LINKRUN_FIELD(SnakeData, SuperSpeedLevelCount),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedAccelerationCount),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedLevelCount),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedAccelerationLengthMin),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedAccelerationLengthMax),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedAccelerationDistanceMin),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedAccelerationDistanceMax),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedMin),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedMax),
        LINKRUN_FIELD(SnakeData, SnakeVerticalSpeedMode),
        LINKRUN_FIELD(SnakeData, SnakeBodyForwardMode),
    };
};

}  // namespace game

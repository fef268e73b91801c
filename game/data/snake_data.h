// SnakeData: the snake's tuning as read from table "SnakeData"; the snake settings copy its first
// row into their table values.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/record_fields.h"
#include "game/data/snake_body_forward_mode.h"
#include "game/data/snake_vertical_speed_mode.h"

namespace game {

struct SnakeData {
    std::int32_t DefaultLength = 0;         // bodies of a new snake
    float SnakeBodySpacing = 0;             // gap between bodies, as a fraction of a body's length
    float PathSpacing = 0;                  // distance between recorded path points
    float HeadScale = 0;                    // scale of the head body
    float SnakeHorizontalSpeedMax = 0;      // fastest sideways speed, units per second
    bool AlwaysInvincible = false;          // never lose bodies on blocks
    bool IsSuperSpeed = false;              // super speed on
    std::int32_t SuperSpeedLevelCount = 0;  // number of super-speed levels
    std::int32_t SnakeVerticalSpeedAccelerationCount = 0;        // score per speed step (score rule)
    std::int32_t SnakeVerticalSpeedLevelCount = 0;               // number of speed steps (score rule)
    std::int32_t SnakeVerticalSpeedAccelerationLengthMin = 0;    // length where the length rule starts
    std::int32_t SnakeVerticalSpeedAccelerationLengthMax = 0;    // length where it reaches top speed
    std::int32_t SnakeVerticalSpeedAccelerationDistanceMin = 0;  // distance where the distance rule starts
    std::int32_t SnakeVerticalSpeedAccelerationDistanceMax = 0;  // distance where it reaches top speed
    float SnakeVerticalSpeedMin = 0;                             // slowest forward speed, units per second
    float SnakeVerticalSpeedMax = 0;                             // fastest forward speed
    ::game::SnakeVerticalSpeedMode SnakeVerticalSpeedMode = {};
    ::game::SnakeBodyForwardMode SnakeBodyForwardMode = {};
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

// SnakeBodyForwardMode: how each body of the chain turns to face along the path.
#pragma once

#include <cstdint>

#include "game/data/enum_info.h"

namespace game {

enum class SnakeBodyForwardMode : std::int32_t {
    None,          // every body faces straight down the track
    LookPre,       // a body faces the body in front of it
    AloneTangent,  // a body faces along the line from the body behind it to the one in front
};

template <>
struct EnumInfo<SnakeBodyForwardMode> {
    static constexpr std::string_view Name = "SnakeBodyForwardMode";
    static constexpr std::array<std::string_view, 3> Members{"None", "LookPre", "AloneTangent"};
};

}  // namespace game

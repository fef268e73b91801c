// SnakeVerticalSpeedMode: which measure of the run sets the snake's forward speed.
#pragma once

#include <cstdint>

#include "game/data/enum_info.h"

namespace game {

enum class SnakeVerticalSpeedMode : std::int32_t {
    ComputeByScore,     // speeds up one step per span of the snake's score
    ComputeByLength,    // from the slowest speed at one length to the fastest at another
    ComputeByDistance,  // the same over the distance travelled
};

template <>
struct EnumInfo<SnakeVerticalSpeedMode> {
    static constexpr std::string_view Name = "SnakeVerticalSpeedMode";
    static constexpr std::array<std::string_view, 3> Members{"ComputeByScore", "ComputeByLength",
                                                             "ComputeByDistance"};
};

}  // namespace game

// SkinGainWay: how the player comes to own a skin.
#pragma once

#include <cstdint>

#include "game/data/enum_info.h"

namespace game {

enum class SkinGainWay : std::int32_t {
    Buy,          // bought with points; the skin row's Target is the price
    Achievement,  // earned; Target is the achievement's ID
    Free,         // owned from the start
};

template <>
struct EnumInfo<SkinGainWay> {
    static constexpr std::string_view Name = "SkinGainWay";
    static constexpr std::array<std::string_view, 3> Members{"Buy", "Achievement", "Free"};
};

}  // namespace game

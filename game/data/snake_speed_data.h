// SnakeSpeedData: a forward-speed band for one speed level. Declared for tables to come; no table
// is loaded into it yet.
#pragma once

#include <cstdint>

namespace game {

struct SnakeSpeedData {
    std::int32_t level = 0;
    float minSpeed = 0;
    float maxSpeed = 0;
};

}  // namespace game

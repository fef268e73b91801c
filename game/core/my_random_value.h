// MyRandomValue: a tuned range that draws a uniform float, both ends included.
#pragma once

#include "engine/scene/random.h"

namespace game {

struct MyRandomValue {
    float minValue = 0.0f;
    float maxValue = 0.0f;

    [[nodiscard]] float GetRandomValue() const { return engine::Random::Range(minValue, maxValue); }
};

}  // namespace game

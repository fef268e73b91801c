// SausageMesh: the sausage shape, a capsule whose rounded ends draw out into a small tied nub at
// each tip.
#pragma once

#include <memory>

#include "engine/render/shapes.h"

namespace game {

class SausageMesh {
  public:
    // `length` is tip to tip, lying along `axis`.
    [[nodiscard]] static std::shared_ptr<engine::Mesh> Build(float radius, float length,
                                                             engine::Axis axis = engine::Axis::Z,
                                                             int segments = 20);
};

}  // namespace game

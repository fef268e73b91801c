// SetRendererQueue: puts its renderer's materials in the render queues the template asks for, so
// that see-through parts (water, glows, labels) draw in a chosen order.
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

class SetRendererQueue : public engine::Component {
  public:
    // At creation: material i of the renderer on this object goes to m_queues[i], for as many as
    // both lists have. The renderer takes its own copies first, so the shared assets keep theirs.
    void Awake() override;

    std::vector<int> m_queues{engine::RenderQueue::kTransparent};
};

}  // namespace game

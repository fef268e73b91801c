/*
 * Assigns render queues to a renderer's materials by index.
 */
#include "game/core/set_renderer_queue.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace game {

void SetRendererQueue::Awake() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // The shorter list sets the count: 3 materials and 1 queue change only material 0.
    const std::size_t n = std::min(renderer->MaterialCount(), m_queues.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (engine::Material* m = renderer->GetMaterial(i)) m->SetRenderQueue(m_queues[i]);
    }
}

}  // namespace game

// The snake's boat trail: kept in its own unit because the trail's header brings the render
// mesh's bounds, which clash with the physics bounds the rest of the snake uses.
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "game/snake/snake.h"

namespace game::snake_trail {

engine::GameObject* ObjectOf(const engine::Ref<engine::TrailRenderer>& trail) {
    engine::TrailRenderer* t = trail.Get();
    return t ? &t->GetGameObject() : nullptr;
}

void Clear(const engine::Ref<engine::TrailRenderer>& trail) {
    if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

void Build(engine::GameObject& root, Snake& snake) {
    engine::GameObject* go = root.GetScene().CreateObject("BoatTrail", &root.GetTransform());
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->widthStart = 0.5f;
    go->SetActive(false);
    snake.boatTrail = trail;
}

}  // namespace game::snake_trail

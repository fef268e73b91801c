/*
 * Adds an enabled light to the scene's RenderWorld, created on demand, and removes it if that
 * system still exists.
 */
#include "engine/render/light.h"

#include "engine/render/render_world.h"
#include "engine/scene/game_object.h"

namespace engine {

void Light::OnEnable() {
    GetScene().GetOrAddSystem<RenderWorld>().AddLight(this);
}
void Light::OnDisable() {
    if (auto* w = GetScene().GetSystem<RenderWorld>()) w->RemoveLight(this);
}

}  // namespace engine

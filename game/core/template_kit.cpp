/*
 * Builds the pieces of a template: child objects placed in the parent's space, mesh renderers, and
 * lit materials. Materials are kept in a static map keyed by their look, and the map owns a share
 * of each one, so a material outlives the objects that wear it and is still there when a later
 * template asks for the same look.
 */
#include "game/core/template_kit.h"

#include <array>
#include <map>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

engine::GameObject* Child(engine::GameObject& parent, const char* name, const glm::vec3& at) {
    engine::GameObject* o = parent.GetScene().CreateObject(name, &parent.GetTransform());
    o->GetTransform().SetLocalPosition(at);
    return o;
}

engine::MeshRenderer* Draw(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
    auto* r = object.AddComponent<engine::MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetSharedMaterial(std::move(material));
    return r;
}

engine::MeshRenderer* DrawFlat(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material) {
    engine::MeshRenderer* r = Draw(object, std::move(mesh), std::move(material));
    r->castShadows = false;
    return r;
}

std::shared_ptr<engine::Material> Lit(const glm::vec4& color, float gloss, float rim, float glow) {
    // One material per look: every template asking for the same colour and finish shares it, so
    // their renderers instance together.
    using Look = std::array<float, 7>;
    static std::map<Look, std::shared_ptr<engine::Material>> made;
    // Every glow of zero or below becomes 0 in the key, because none of them adds emission: -1 and
    // 0 share one material. Floats are compared exactly, so a rim of 0.35 and one of 0.351 make
    // two materials.
    const Look look{color.r, color.g, color.b, color.a, gloss, rim, glow > 0.0f ? glow : 0.0f};
    auto it = made.find(look);
    if (it != made.end()) return it->second;
    auto m = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit));
    m->SetColor(color);
    m->SetFloat("_Gloss", gloss);
    m->SetFloat("_Rim", rim);
    if (glow > 0.0f) m->SetColor("_EmissionColor", glm::vec4(glm::vec3(color) * glow, 1.0f));
    made.emplace(look, m);
    return m;
}

std::shared_ptr<engine::Material> Lit(const glm::vec3& color, float gloss, float rim, float glow) {
    return Lit(glm::vec4(color, 1.0f), gloss, rim, glow);
}

glm::vec4 Hex(unsigned rgb, float alpha) {
    // Each byte is divided by 255: 0xFF8000 gives red 1, green 128/255 or about 0.502, and blue 0.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace game

// TemplateKit: the few calls every template builder makes: a named child at a local position, a
// mesh drawn with a shared material, and the lit material most of the game's meshes wear.
//
//   engine::GameObject* eye = Child(head, "Eye", {0.1f, 0.2f, 0.3f});
//   Draw(*eye, engine::Shapes::Sphere(0.05f, 10, 8), Lit({1.0f, 1.0f, 1.0f}, 0.8f));
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

// A new object named `name` under `parent`, at `at` in the parent's space.
engine::GameObject* Child(engine::GameObject& parent, const char* name,
                          const glm::vec3& at = glm::vec3(0.0f));

// Adds a renderer drawing `mesh` with the shared `material` to `object`.
engine::MeshRenderer* Draw(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material);

// Draw for pieces that cast no shadow: floors, water, decals and thin trims, whose shadows would
// only speckle the track.
engine::MeshRenderer* DrawFlat(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material);

// The lit material of colour `color`; `glow` > 0 adds an emission of the colour times `glow`.
// Materials are shared by look: the same arguments give the same material, so a caller that
// changes one clones it first (Material::Clone) or changes it through MeshRenderer::GetMaterial.
std::shared_ptr<engine::Material> Lit(const glm::vec4& color, float gloss, float rim = 0.35f,
                                      float glow = 0.0f);
std::shared_ptr<engine::Material> Lit(const glm::vec3& color, float gloss, float rim = 0.35f,
                                      float glow = 0.0f);

// An opaque-by-default colour from 0xRRGGBB.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);

}  // namespace game

/*
 * Works in two steps: entering frees the body of an object on the Cube layer and moves the object
 * to the Dropable layer, and each stay callback then sets the velocity of objects on that layer.
 * The layer alone carries the state between the two handlers.
 */
#include "game/world/test_hole.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"

namespace game {

void TestHole::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.GetGameObject();
    if (o.Layer() != engine::Layers::NameToLayer("Cube")) return;
    if (engine::Rigidbody* body = other.AttachedRigidbody())
        body->SetConstraints(engine::RigidbodyConstraints::None);
    o.SetLayer(engine::Layers::NameToLayer("Dropable"));
}

void TestHole::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& o = other.GetGameObject();
    if (o.Layer() != engine::Layers::NameToLayer("Dropable")) return;
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    const glm::vec3 p = o.GetTransform().Position();
    glm::vec3 d = p - GetTransform().Position();
    d.y = 0.0f;
    const float h = p.y;
    // Near the middle things drop straight down; further out they are drawn in.
    const float t = std::clamp(glm::dot(d, d) / 0.03f, 0.0f, 1.0f);
    const glm::vec3 down{0.0f, -1.0f, 0.0f};
    // From a horizontal distance of about 0.17 (square 0.03) t is 1 and the pull is purely inward;
    // at height 0.3 its speed is 0.8 times the distance.
    body->SetVelocity(0.4f * glm::mix(down * 5.0f, -d * (h / 0.3f + 1.0f), t));
}

}  // namespace game

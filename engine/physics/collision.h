// Collision: what a contact handler is told about the other side of a contact.
//
// Handlers get these by reference, built for the call only: the raw pointers are valid during the
// call and must not be kept (keep a Ref instead). Contacts are delivered after each physics step,
// Enter when a contact starts, Stay every step while it lasts, Exit when it ends (Exit carries no
// points).
//
// Normal convention: every normal points out of the other body toward this one. A sphere running
// along +z into the front face of a block reports, on the block's side, a normal with z > 0; the
// sphere's side reports the same contact with z < 0. A scrape along the block's side wall gives a
// normal mostly along x.
#pragma once

#include <span>

#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class Collider;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, out of the other body toward this one
    float separation = 0.0f;  // distance between the surfaces; negative while they overlap
};

struct Collision {
    GameObject* gameObject = nullptr;  // the other object (the one its collider sits on)
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other's rigid body, or null for a static collider
    // The other body's velocity minus this one's, taken before the step that made the contact,
    // so a hit reports its approach speed: dot(relativeVelocity, normal) > 0 while closing in.
    glm::vec3 relativeVelocity{0.0f};
    std::span<const ContactPoint> contacts;  // empty on Exit

    [[nodiscard]] std::size_t ContactCount() const { return contacts.size(); }
    [[nodiscard]] const ContactPoint& GetContact(std::size_t i) const { return contacts[i]; }
};

}  // namespace engine

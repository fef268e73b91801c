// DebrisBurst: small cubes an effect throws out when it starts, which tumble, fall to the track
// and shrink away. Plain nodes moved by hand, not rigid bodies: a burst of a dozen pieces per
// broken layer must stay cheap, and the pieces need not hit anything.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class DebrisBurst : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    std::vector<engine::Ref<engine::GameObject>> pieces;
    float outSpeedMin = 1.5f, outSpeedMax = 3.5f;  // across the track
    float upSpeedMin = 2.5f, upSpeedMax = 5.0f;
    float gravity = 14.0f;
    float spinSpeed = 600.0f;  // degrees per second
    float restY = 0.06f;       // world height where a piece lands
    float shrinkTime = 0.4f;   // seconds a landed piece takes to vanish

  private:
    struct Piece {
        glm::vec3 velocity{0.0f};
        glm::vec3 axis{0.0f, 1.0f, 0.0f};
        float angle = 0.0f;
        float landed = -1.0f;  // seconds since landing; negative while flying
    };
    std::vector<Piece> mPieces;
};

}  // namespace game

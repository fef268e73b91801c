// TestHole: a pit that frees the machines pushed into it and pulls them down its middle.
// ItemBoard: a marker component without data or behaviour.
#pragma once

#include "engine/scene/component.h"

namespace game {

class TestHole : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

class ItemBoard : public engine::Component {};

}  // namespace game

// KeepOnPosition: pins its object to the world position of another, each frame.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class KeepOnPosition : public engine::Component {
  public:
    void Update() override {
        if (engine::GameObject* t = target.Get()) GetTransform().SetPosition(t->GetTransform().Position());
    }

    engine::Ref<engine::GameObject> target;  // nothing happens while unset
};

}  // namespace game

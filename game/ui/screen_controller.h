// ScreenController: opens the main menu at the first frame of the game scene (the tutorial's
// main menu on a first install).
#pragma once

#include "engine/scene/component.h"

namespace game {

class ScreenController : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game

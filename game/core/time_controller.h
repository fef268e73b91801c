// TimeController: keeps the physics step the game was made with, so a reset can undo any change to
// the time scale or the step.
#pragma once

#include "game/core/singleton.h"

namespace game {

class TimeController : public SingletonScene<TimeController> {
  public:
    // Time scale 1 and the physics step recorded at creation.
    void Reset();

    // The engine's physics step when this controller was made.
    float originFixedDeltaTime = 0.01f;

  protected:
    void OnAwake() override;
};

}  // namespace game

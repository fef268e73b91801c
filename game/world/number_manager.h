// NumberManager: the gap between neighbouring digits, shared by everything that lays digits out.
#pragma once

#include "game/core/singleton.h"

namespace game {

class NumberManager : public SingletonScene<NumberManager> {
  public:
    static constexpr float kDefaultInterval = 0.04f;

    // The scene's gap, or the default when the scene has no manager.
    [[nodiscard]] static float Interval() {
        const NumberManager* m = Instance();
        return m ? m->NumberInterval : kDefaultInterval;
    }

    float NumberInterval = kDefaultInterval;
};

}  // namespace game

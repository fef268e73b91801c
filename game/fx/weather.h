// Weather: a weather effect (falling snow) that travels with the camera.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "game/core/keep_on_position.h"

namespace game {

enum class WeatherType : std::int32_t { Penguin };

class Weather : public engine::Component {
  public:
    // Takes the follower on its object, adding one when the template has none.
    void Awake() override;

    WeatherType type = WeatherType::Penguin;
    // Keeps the effect on the camera's position; the weather manager gives it the camera. It
    // copies the position in its frame step, before the camera rig moves, so snow trails the camera
    // by a frame, which falling snow hides.
    engine::Ref<KeepOnPosition> Follow;
};

}  // namespace game

// HelpMethod: small queries several parts share, on a scene singleton so that they can keep a
// camera between calls.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "game/core/singleton.h"

namespace game {

class HelpMethod : public SingletonScene<HelpMethod> {
  public:
    // Whether the world position projects into the main camera's viewport strictly inside the
    // bounds (viewport units, 0 to 1 left to right and bottom to top). A point behind the camera is
    // never in screen, though its mirrored projection may fall inside. False with no main camera.
    [[nodiscard]] bool CheckInScreen(const glm::vec3& position, float top, float bottom, float left,
                                     float right);

  private:
    engine::Ref<engine::Camera> mCamera;  // the main camera, found on first use
};

}  // namespace game

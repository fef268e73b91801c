// PicFitScreen: stretches a full-screen picture laid out for the 720 x 1280 reference screen so
// that it covers the real one. The UI root scales the interface uniformly; what is left is the
// stretch on the long axis, so x and width take the horizontal factor, y and height the vertical.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace game {

class PicFitScreen : public engine::Component {
  public:
    // At first frame: fits the widget on this object.
    void Start() override;

    // The horizontal and vertical stretch for a screen, in pixels.
    [[nodiscard]] static glm::vec2 ScreenScale(int widthPixels, int heightPixels);
};

}  // namespace game

// CheckInScreen: tells, every few frames, whether its object is inside the main camera's view.
// Spreading the tests over 5 to 9 frames keeps many food animators from projecting every frame.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
}

namespace game {

class CheckInScreen : public engine::Component {
  public:
    [[nodiscard]] bool IsInScreen() const { return mIsInScreen; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Whether a viewport point counts as in view: strictly inside (0, 1) on both axes.
    [[nodiscard]] static bool InViewport(float x, float y) {
        return x > 0.0f && x < 1.0f && y > 0.0f && y < 1.0f;
    }

  protected:
    virtual void EnterScreen() {}
    virtual void ExitScreen() {}
    void DrawInterval();

    bool mIsInScreen = false;
    engine::Ref<engine::Camera> mainCamera;
    int mCheckFrameInterval = 0;
    int mCheckFrameIntervalMin = 5;
    int mCheckFrameIntervalMax = 10;
};

}  // namespace game

/*
 * Counts down a random number of frames, then projects the object's position into the main
 * camera's viewport and keeps the answer until the next test.
 */
#include "game/ui/check_in_screen.h"

#include "engine/render/camera.h"
#include "engine/scene/random.h"
#include "engine/scene/transform.h"

namespace game {

void CheckInScreen::OnEnable() {
    mIsInScreen = false;
}

void CheckInScreen::Start() {
    mainCamera = engine::Camera::Main();
    DrawInterval();
}

void CheckInScreen::DrawInterval() {
    // The upper end is exclusive: 5 to 9 frames with the defaults.
    mCheckFrameInterval = engine::Random::Range(mCheckFrameIntervalMin, mCheckFrameIntervalMax - 1);
}

void CheckInScreen::Update() {
    if (--mCheckFrameInterval > 0) return;
    // Without a camera the last answer stands, and the lookup is tried again when the next
    // countdown ends.
    if (!mainCamera) mainCamera = engine::Camera::Main();
    if (engine::Camera* cam = mainCamera.Get()) {
        const glm::vec3 p = cam->WorldToViewportPoint(GetTransform().Position());
        mIsInScreen = InViewport(p.x, p.y);
    }
    DrawInterval();
}

}  // namespace game

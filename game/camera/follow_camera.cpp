#include "game/camera/follow_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"

namespace game {

void FollowCamera::SetTarget() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("set spawner follow target; can't find main camera");
        return;
    }
    SetTargetNode(&camera->GetTransform());
    // On the camera itself; the offset recorded next is then zero.
    GetTransform().SetPosition(camera->GetTransform().Position());
}

}  // namespace game

/*
 * Objects to highlight are switched to the mask layer while their own layer is kept in a list,
 * which Close uses to put them back after hiding the camera. Open leaves that list alone.
 */
#include "game/modes/guide_camera_controller.h"

#include "engine/scene/layers.h"

namespace game {

void GuideCameraController::OnAwake() {
    mShowGOs.reserve(8);
}

void GuideCameraController::AddShowGO(engine::GameObject* object) {
    if (!object) return;
    const int mask = engine::Layers::NameToLayer("GuideMask");
    // Without the mask layer the object is neither moved nor remembered, so ResetShowGO has
    // nothing to undo.
    if (mask < 0) return;
    mShowGOs.push_back({object, object->Layer()});
    object->SetLayerRecursively(mask);
}

void GuideCameraController::ResetShowGO() {
    for (Shown& shown : mShowGOs) {
        // An object destroyed since it was added is skipped.
        if (engine::GameObject* object = shown.object.Get()) object->SetLayerRecursively(shown.layer);
    }
    mShowGOs.clear();
}

void GuideCameraController::Open() {
    engine::Camera* camera = guideCamera.Get();
    if (!camera) return;
    if (const engine::Camera* main = engine::Camera::Main()) camera->fieldOfView = main->fieldOfView;
    camera->GetGameObject().SetActive(true);
}

void GuideCameraController::Close() {
    if (engine::Camera* camera = guideCamera.Get()) camera->GetGameObject().SetActive(false);
    ResetShowGO();
}

void GuideCameraController::Init() {
    mShowGOs.clear();
}

}  // namespace game

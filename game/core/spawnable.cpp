/*
 * Each frame compares the object's world z with the main camera's and gives the object back once
 * it trails by more than the attached scope's distance, while enabling and disabling it add it to
 * and take it off the registry.
 */
#include "game/core/spawnable.h"

#include "engine/scene/game_object.h"
#include "game/core/spawn_scope.h"
#include "game/core/spawnable_manager.h"

namespace game {

void Spawnable::Start() {
    mainCamera = engine::Camera::Main();
}

engine::Camera* Spawnable::Camera() {
    // An object that came up before the camera existed, or outlived it, would otherwise never
    // retire again.
    engine::Camera* camera = mainCamera.Get();
    if (!camera) {
        camera = engine::Camera::Main();
        mainCamera = camera;
    }
    return camera;
}

float Spawnable::GetCameraZPos() {
    engine::Camera* camera = Camera();
    return camera ? camera->GetTransform().Position().z : 0.0f;
}

void Spawnable::Update() {
    const SpawnScope* scope = SpawnScope::Current();
    engine::Camera* camera = Camera();
    if (!scope || !camera) return;
    // With the camera at z 100 and a back scope of 10, an object at 89.9 goes back and one at
    // exactly 90 stays.
    if (GetTransform().Position().z < camera->GetTransform().Position().z - scope->BackScope()) Destroy();
}

void Spawnable::OnEnable() {
    if (SpawnableManager* manager = SpawnableManager::Instance()) manager->Register(this);
}

void Spawnable::OnDisable() {
    if (SpawnableManager* manager = SpawnableManager::Instance()) manager->UnRegister(this);
}

}  // namespace game

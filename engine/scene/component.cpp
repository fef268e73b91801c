/*
 * Forwards to the owning object and its scene, which must be attached first, and handles enabling
 * and the starting of routines. OnEnable is left to the scene's ActivateComponent, while OnDisable
 * is called directly from SetEnabled.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return mGameObject->GetTransform();
}

Scene& Component::GetScene() const {
    return mGameObject->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && !mDestroyed && mGameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (mGameObject) ChangeWatch::Bump(mGameObject->GetTransform().Watch());
    if (!mGameObject->ActiveInHierarchy() || mDestroyed) return;
    Scene& scene = GetScene();
    if (enabled) {
        scene.ActivateComponent(this);
    } else if (mEnableCalled) {
        // Only a component whose OnEnable ran gets OnDisable; clearing the flag first means code
        // run by the hook already finds the pair closed.
        mEnableCalled = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // The object's active state is tested but not mEnabled, so a disabled component on an active
    // object can still start routines. A refused start returns 0.
    if (!mGameObject->ActiveInHierarchy() || mDestroyed) {
        Log::Warning("Coroutine couldn't be started because the game object '{}' is inactive",
                     mGameObject->Name());
        return 0;
    }
    return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetScene().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAll(this);
}

}  // namespace engine

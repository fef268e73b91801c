/*
 * Carries a debris model from enable to return. Awake fetches the body that later calls move,
 * OnEnable restarts the timer, stills the body and joins the manager's list, and Update destroys
 * the model once the timer reaches LifeTime. OnDisable leaves the list again, which keeps the
 * manager's cap counting current models.
 */
#include "game/fx/base_fx_model.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "game/fx/fx_manager.h"

namespace game {

void BaseFXModel::Awake() {
    mRigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
    if (!initCount) {
        typeCount = static_cast<int>(TypeGO.size());
        initCount = true;
    }
}

void BaseFXModel::ZeroVelocity() {
    if (engine::Rigidbody* rb = mRigidbody.Get(); rb && !rb->IsKinematic()) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void BaseFXModel::OnEnable() {
    lifeTimer = 0.0f;
    ZeroVelocity();
    if (BaseFXModelManager* m = BaseFXModelManager::Instance()) m->Register(this, true);
}

void BaseFXModel::OnDisable() {
    if (BaseFXModelManager* m = BaseFXModelManager::Instance()) m->UnRegister(this);
}

void BaseFXModel::Update() {
    if (!AutoDestroy || IsDestroyInPool()) return;
    lifeTimer += engine::Time::DeltaTime();
    if (lifeTimer >= LifeTime) Destroy();
}

void BaseFXModel::SetShowType(int type) {
    for (auto& ref : TypeGO) {
        if (engine::GameObject* o = ref.Get(); o && o->ActiveSelf()) o->SetActive(false);
    }
    if (TypeGO.empty()) return;
    // With five looks, type 7 shows look 4 and type -2 shows look 0. The empty list has to return
    // first, or the upper bound would be -1, below the lower one.
    const int k = std::clamp(type, 0, static_cast<int>(TypeGO.size()) - 1);
    if (engine::GameObject* o = TypeGO[static_cast<std::size_t>(k)].Get()) o->SetActive(true);
}

void BaseFXModel::DoAfterSnakeDeath() {
    if (!needDoActionAfterSnakeDeath) return;
    if (disableAfterSnakeDeath) {
        if (!IsDestroyInPool()) Destroy();
        return;
    }
    if (engine::Rigidbody* rb = mRigidbody.Get()) rb->SetVelocity(rb->Velocity() * speedUpAfterSnakeDeath);
}

}  // namespace game

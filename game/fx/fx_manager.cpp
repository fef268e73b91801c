/*
 * Keeps the live effects and debris models in two lists that Clear can empty at once. Items join
 * through Register and leave through UnRegister. The model list stays in order of arrival, which
 * lets its front serve as the oldest when the cap is passed, and it also passes the main snake's
 * death on to the models.
 */
#include "game/fx/fx_manager.h"

#include <algorithm>

#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/fx/base_fx.h"
#include "game/fx/base_fx_model.h"

namespace game {

namespace {

template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Get() == item) {
            list.erase(it);
            return;
        }
    }
}

}  // namespace

// ---- FXManager ------------------------------------------------------------------------------------

void FXManager::OnAwake() {
    mFXList.reserve(64);
}

void FXManager::Register(BaseFX* fx) {
    if (fx) mFXList.emplace_back(fx);
}

void FXManager::UnRegister(BaseFX* fx) {
    if (!mIsClear) RemoveFirst(mFXList, fx);
}

void FXManager::Clear() {
    mIsClear = true;
    for (auto& ref : mFXList) {
        if (BaseFX* fx = ref.Get(); fx && !fx->IsDestroyInPool()) fx->Destroy();
    }
    mFXList.clear();
    mIsClear = false;
}

// ---- BaseFXModelManager ---------------------------------------------------------------------------

void BaseFXModelManager::OnAwake() {
    mFXModelList.reserve(static_cast<std::size_t>(ScreenModelLimit) + 8);
}

void BaseFXModelManager::OnEnable() {
    Messenger::AddListener<MsgType::OnMainSnakeDeath>(this, &BaseFXModelManager::OnMainSnakeDeath);
}

void BaseFXModelManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnMainSnakeDeath>(this, &BaseFXModelManager::OnMainSnakeDeath);
}

void BaseFXModelManager::Register(BaseFXModel* model, bool withLimit) {
    if (!model) return;
    mFXModelList.emplace_back(model);
    const SpawnableManager* spawnables = SpawnableManager::Instance();
    // With no SpawnableManager present, the limit stays on.
    const bool limitOn = !spawnables || spawnables->fxModelWithLimit;
    if (!withLimit || !limitOn || static_cast<int>(mFXModelList.size()) <= ScreenModelLimit) return;
    BaseFXModel* oldest = mFXModelList.front().Get();
    // At a limit of 12, the 13th model pushes out the first. An entry already gone or back in its
    // pool will not unregister again, so it is erased by hand.
    if (oldest && !oldest->IsDestroyInPool()) {
        oldest->Destroy();  // unregisters itself
    } else {
        mFXModelList.erase(mFXModelList.begin());
    }
}

void BaseFXModelManager::UnRegister(BaseFXModel* model) {
    if (!mIsClear) RemoveFirst(mFXModelList, model);
}

void BaseFXModelManager::Clear() {
    // A destroyed model calls UnRegister, which would erase from the vector while the loop walks
    // it. The flag turns that call into a no-op until the list is cleared in one go.
    mIsClear = true;
    for (auto& ref : mFXModelList) {
        if (BaseFXModel* m = ref.Get(); m && !m->IsDestroyInPool()) m->Destroy();
    }
    mFXModelList.clear();
    mIsClear = false;
}

void BaseFXModelManager::OnMainSnakeDeath(Snake* /*snake*/) {
    // A model may leave the list as it acts; walk a stable count from the back.
    for (std::size_t i = mFXModelList.size(); i-- > 0;) {
        // If model 2 of three removes itself, models 0 and 1 keep their places and the walk goes
        // on to 1. This check covers a call that removes several.
        if (i >= mFXModelList.size()) continue;
        if (BaseFXModel* m = mFXModelList[i].Get()) m->DoAfterSnakeDeath();
    }
}

}  // namespace game

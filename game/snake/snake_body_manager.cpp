/*
 * Keeps the list of bodies in play, which bodies join in InitInstance and leave in
 * RecycleInstance.
 */
#include "game/snake/snake_body_manager.h"

#include <algorithm>

#include "game/snake/snake_body.h"

namespace game {

void SnakeBodyManager::Register(SnakeBody* body) {
    if (body) mSnakeBodyList.emplace_back(body);
}

void SnakeBodyManager::UnRegister(SnakeBody* body) {
    if (mIsClear || !body) return;
    auto it = std::find_if(mSnakeBodyList.begin(), mSnakeBodyList.end(),
                           [body](const engine::Ref<SnakeBody>& r) { return r.Get() == body; });
    if (it != mSnakeBodyList.end()) mSnakeBodyList.erase(it);
}

void SnakeBodyManager::Clear() {
    // Destroying a body can run its RecycleInstance, which calls UnRegister; the flag keeps that
    // from erasing entries under this loop.
    mIsClear = true;
    for (auto& ref : mSnakeBodyList) {
        if (SnakeBody* b = ref.Get(); b && !b->IsDestroyInPool()) b->Destroy();
    }
    mSnakeBodyList.clear();
    mIsClear = false;
}

}  // namespace game

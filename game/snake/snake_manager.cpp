/*
 * Keeps the list of registered snakes and the reference to the main one, telling listeners when
 * the main snake is set or leaves. Clear empties the body registry first and then destroys the
 * snakes still in use.
 */
#include "game/snake/snake_manager.h"

#include <algorithm>

#include "game/core/messenger.h"
#include "game/snake/snake_body_manager.h"

namespace game {

void SnakeManager::OnAwake() {
    mDefaultSize = 1;
    mSnakeList.reserve(4);
    InstancePrefab = engine::Resources::Load("Prefab/Sausage/" + PrefabName);
}

void SnakeManager::Register(Snake* snake, bool isMainSnake) {
    if (!snake) return;
    if (isMainSnake) {
        if (Snake* old = mMainSnake.Get(); old && old != snake) old->IsMainSnake = false;
        mMainSnake = snake;
        snake->IsMainSnake = true;
        Messenger::Broadcast<MsgType::OnMainSnakeChange>(snake);
    }
    mSnakeList.emplace_back(snake);
}

void SnakeManager::UnRegister(Snake* snake) {
    if (!snake) return;
    if (mMainSnake.Get() == snake) {
        mMainSnake.Reset();
        snake->IsMainSnake = false;
        Messenger::Broadcast<MsgType::OnMainSnakeChange>(snake);
    }
    // While Clear walks the list, a snake that unregisters as it is destroyed must not erase its
    // entry, or the loop's iterators would become invalid. Clear empties the list itself
    // afterwards.
    if (mIsClear) return;
    auto it = std::find_if(mSnakeList.begin(), mSnakeList.end(),
                           [snake](const engine::Ref<Snake>& r) { return r.Get() == snake; });
    if (it != mSnakeList.end()) mSnakeList.erase(it);
}

void SnakeManager::Clear() {
    mIsClear = true;
    if (auto* bodies = SnakeBodyManager::Instance()) bodies->Clear();
    for (auto& ref : mSnakeList) {
        if (Snake* s = ref.Get(); s && !s->IsDestroyInPool()) s->Destroy();
    }
    mSnakeList.clear();
    mIsClear = false;
}

}  // namespace game

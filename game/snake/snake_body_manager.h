// SnakeBodyManager: every body handed out, so that a reset can give them all back.
#pragma once

#include <vector>

#include "game/core/singleton.h"

namespace game {

class SnakeBody;

class SnakeBodyManager : public SingletonScene<SnakeBodyManager> {
  public:
    void Register(SnakeBody* body);
    // Removed, except while clearing.
    void UnRegister(SnakeBody* body);
    // Every listed body goes back to its pool; the list is emptied.
    void Clear();
    [[nodiscard]] std::size_t Count() const { return mSnakeBodyList.size(); }

    std::vector<engine::Ref<SnakeBody>> mSnakeBodyList;
    bool mIsClear = false;

  protected:
    void OnAwake() override { mSnakeBodyList.reserve(128); }
};

}  // namespace game

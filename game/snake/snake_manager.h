// SnakeManager: the pool of snakes, and the one that knows which snake is the main one.
#pragma once

#include <string>
#include <vector>

#include "game/core/pool.h"
#include "game/snake/snake.h"

namespace game {

class SnakeManager : public Pool<Snake, SnakeManager> {
  public:
    // A snake from the pool; it sets itself up as it is enabled.
    Snake* CreateSnake() { return CreatePoolInstance(); }
    // Appends the snake; a main one replaces the previous main snake and broadcasts OnMainSnakeChange.
    void Register(Snake* snake, bool isMainSnake);
    // A main snake leaves its place (broadcasting OnMainSnakeChange); removed unless clearing.
    void UnRegister(Snake* snake);
    // Every listed snake is given back and the body registry emptied (part of the reset).
    void Clear();
    [[nodiscard]] bool HasMainSnake() const { return mMainSnake.Get() != nullptr; }
    [[nodiscard]] Snake* MainSnake() const { return mMainSnake.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<Snake>>& Snakes() const { return mSnakeList; }

    std::string PrefabName = "Snake";
    bool mIsClear = false;
    engine::Ref<Snake> mMainSnake;
    std::vector<engine::Ref<Snake>> mSnakeList;

  protected:
    void OnAwake() override;
};

}  // namespace game

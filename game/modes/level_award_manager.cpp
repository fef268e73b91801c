#include "game/modes/level_award_manager.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"

namespace game {

void LevelAwardManager::OnEnable() {
    Messenger::AddListener<MsgType::OnLoadGame>(this, &LevelAwardManager::OnLoadGame);
    Messenger::AddListener<MsgType::AwardCollision>(this, &LevelAwardManager::OnAwardCollision);
}

void LevelAwardManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnLoadGame>(this, &LevelAwardManager::OnLoadGame);
    Messenger::RemoveListener<MsgType::AwardCollision>(this, &LevelAwardManager::OnAwardCollision);
}

void LevelAwardManager::OnLoadGame() {
    Empty();
}

void LevelAwardManager::Empty() {
    currentAwardProgress = 0.0f;
    isReduce = false;
    Messenger::Broadcast<MsgType::AwardProgressChange>(0.0f);
}

void LevelAwardManager::OnAwardCollision() {
    // Fifty steps of 0.02 add up to just under 1 in float; a gauge that close counts as full, so the
    // tuned number of hits does fill it.
    constexpr float kFullTolerance = 1e-4f;
    currentAwardProgress = std::min(currentAwardProgress + increaseSpeed, 1.0f);
    if (currentAwardProgress >= 1.0f - kFullTolerance) currentAwardProgress = 1.0f;
    Messenger::Broadcast<MsgType::AwardProgressChange>(currentAwardProgress);
    keepTimer = 0.0f;
    isReduce = false;
    if (currentAwardProgress < 1.0f) return;
    SnakeManager* snakes = SnakeManager::Instance();
    if (Snake* snake = snakes ? snakes->MainSnake() : nullptr) {
        snake->StartExpedite();
        Empty();
    }
}

void LevelAwardManager::Update() {
    const float dt = engine::Time::DeltaTime();
    if (isReduce) {
        currentAwardProgress -= reduceSpeed * dt;
        if (currentAwardProgress < 0.0f) {
            currentAwardProgress = 0.0f;
            isReduce = false;
            keepTimer = 0.0f;
        }
        Messenger::Broadcast<MsgType::AwardProgressChange>(currentAwardProgress);
        return;
    }
    // An empty gauge has nothing to drain and stays quiet until the next point.
    if (currentAwardProgress <= 0.0f) return;
    keepTimer += dt;
    if (keepTimer >= keepMaxDuration) isReduce = true;
}

}  // namespace game

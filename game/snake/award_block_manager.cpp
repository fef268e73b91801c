/*
 * Times the wait between award blocks and works out their value. Update adds up running time until
 * the interval has passed, and AwardAvailable combines that with the permission flag and the main
 * snake's boost state. Loading a game clears both timer and count, while ResetTimer leaves the
 * count, so the value keeps its growth.
 */
#include "game/snake/award_block_manager.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/snake/award_block_setting.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"

namespace game {

void AwardBlockManager::OnDestroyed() {
    Messenger::RemoveListener<MsgType::OnLoadGame>(this, &AwardBlockManager::OnLoadGame);
}

void AwardBlockManager::OnEnable() {
    Messenger::AddListener<MsgType::OnLoadGame>(this, &AwardBlockManager::OnLoadGame);
}

void AwardBlockManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnLoadGame>(this, &AwardBlockManager::OnLoadGame);
}

void AwardBlockManager::OnLoadGame() {
    mAwardIntervalTimer = 0.0f;
    mIntervalTimeOut = false;
    mAwardCount = 0;
}

void AwardBlockManager::Update() {
    // Time spent outside a running game does not count towards the interval.
    if (!Game::Instance().IsRunning()) return;
    mAwardIntervalTimer += engine::Time::DeltaTime();
    const AwardBlockSetting* setting = AwardBlockSetting::Instance();
    const float interval = setting ? setting->AwardInterval : 20.0f;
    // The flag stays set while the timer runs on; OnLoadGame or ResetTimer clears it.
    if (mAwardIntervalTimer > interval) mIntervalTimeOut = true;
}

void AwardBlockManager::ResetTimer() {
    mAwardIntervalTimer = 0.0f;
    mIntervalTimeOut = false;
}

bool AwardBlockManager::HasSnakeInAward() const {
    const SnakeManager* snakes = SnakeManager::Instance();
    const Snake* snake = snakes ? snakes->MainSnake() : nullptr;
    return snake && (snake->IsExpedite() || snake->IsInRemainingPower());
}

bool AwardBlockManager::AwardAvailable() const {
    return mHasAwardBlock && mIntervalTimeOut && !HasSnakeInAward();
}

int AwardBlockManager::AwardValue() const {
    const AwardBlockSetting* s = AwardBlockSetting::Instance();
    const int lo = s ? s->AwardBlockValueMin : 25;
    const int hi = s ? s->AwardBlockValueMax : 50;
    const int step = s ? s->AwardBlockValueStep : 5;
    // With 25, 50 and 5, a count of 3 gives 40 and a count of 6 gives 55, cut to 50. std::clamp
    // needs an upper bound no lower than the lower one, hence the max.
    return std::clamp(lo + mAwardCount * step, lo, std::max(lo, hi));
}

}  // namespace game

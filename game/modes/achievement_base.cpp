/*
 * Turns the game's stored records into achievement progress. Init copies the target and text from
 * a table row, and each kind then overrides only Current, which fetches its number anew on every
 * call. The shared methods compare that number with Target, so they serve all kinds unchanged.
 */
#include "game/modes/achievement_base.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/data/game_statistics.h"
#include "game/data/login_manager.h"
#include "game/data/point_manager.h"
#include "game/data/stored_records.h"
#include "game/modes/level_manager.h"

namespace game {

float AchievementBase::GetProgress() const {
    if (Target == 0) return 0.0f;
    // Only the share is clamped: a record of 12 against a target of 10 gives 1 here, while the
    // text still shows 12 / 10.
    const float p = static_cast<float>(Current()) / static_cast<float>(Target);
    return std::clamp(p, 0.0f, 1.0f);
}

std::string AchievementBase::GetProgressText() const {
    return fmt::format("{0} / {1}", Current(), Target);
}

bool AchievementBase::IsFinish() const {
    return Current() >= Target;
}

void AchievementBase::Init(const AchievementItemData& data) {
    ID = data.ID;
    Type = data.Type;
    Target = data.Target;
    Content = data.Content;
}

int AchievementItem_Challenge::Current() const {
    return StoredRecords::GetInt(kFinishChallengeCountKey);
}

int AchievementItem_PassLevel::Current() const {
    // With level 8 to play next, 7 levels are passed.
    return LevelManager::CurrentLevel() - 1;
}

int AchievementItem_Revive::Current() const {
    return StoredRecords::GetInt(kTotalReviveCountKey);
}

int AchievementItem_HighScore::Current() const {
    return LevelManager::LevelBestScore();
}

int AchievementItem_Play::Current() const {
    return StoredRecords::GetInt(GameStatistics::kTotalNumberOfGameKey);
}

int AchievementItem_Point::Current() const {
    return PointManager::GamePointConsume();
}

int AchievementItem_Login::Current() const {
    return StoredRecords::GetInt(LoginManager::kLoginDaysKey);
}

}  // namespace game

/*
 * Builds the achievements from their table and answers questions about them by ID. OnAwake fills
 * the dictionary and only then installs the manager as the progress source, so nobody asks a
 * half-filled one. The lookups all go through GetAchievementByID and turn a missing ID into -1 or
 * an empty string.
 */
#include "game/modes/achievement_manager.h"

#include "game/data/data_manager.h"

namespace game {

std::unique_ptr<AchievementBase> AchievementManager::Make(AchievementType type) {
    switch (type) {
        case AchievementType::Challenge:
            return std::make_unique<AchievementItem_Challenge>();
        case AchievementType::PassLevel:
            return std::make_unique<AchievementItem_PassLevel>();
        case AchievementType::Revive:
            return std::make_unique<AchievementItem_Revive>();
        case AchievementType::HighScore:
            return std::make_unique<AchievementItem_HighScore>();
        case AchievementType::Play:
            return std::make_unique<AchievementItem_Play>();
        case AchievementType::Point:
            return std::make_unique<AchievementItem_Point>();
    }
    // Reached when a table row holds a number outside the enum; OnAwake skips such a row.
    return nullptr;
}

void AchievementManager::OnAwake() {
    achievementDic.Clear();
    if (const auto* table = DataManager::GetAchievementDataByID()) {
        for (const auto& [id, row] : *table) {
            std::unique_ptr<AchievementBase> a = Make(row.Type);
            if (!a) continue;
            a->Init(row);
            // Two rows with the same ID leave one entry, the later row's achievement replacing the
            // earlier one.
            achievementDic.GetOrAdd(row.ID) = std::move(a);
        }
    }
    AchievementProgress::Install(this);
}

void AchievementManager::OnDestroyed() {
    // Steps back only if it is still the installed source; otherwise it would remove another one
    // installed since.
    if (&AchievementProgress::Current() == this) AchievementProgress::Install(nullptr);
}

AchievementBase* AchievementManager::GetAchievementByID(int id) const {
    const std::unique_ptr<AchievementBase>* a = achievementDic.Find(id);
    return a ? a->get() : nullptr;
}

float AchievementManager::Of(int achievementId) const {
    const AchievementBase* a = GetAchievementByID(achievementId);
    return a ? a->GetProgress() : -1.0f;
}

}  // namespace game

namespace game {

std::string AchievementManager::ProgressText(int achievementId) const {
    const AchievementBase* a = GetAchievementByID(achievementId);
    return a ? a->GetProgressText() : std::string();
}

std::string AchievementManager::Content(int achievementId) const {
    const AchievementBase* a = GetAchievementByID(achievementId);
    return a ? a->Content : std::string();
}

}  // namespace game

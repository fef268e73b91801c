/*
 * Passes the track's questions on to LevelManager and GuideManager, so the track needs to know
 * neither. FinishLevel only raises a flag, which LevelManager acts on in its LateUpdate.
 */
#include "game/modes/level_track_rules.h"

#include "game/modes/guide_manager.h"
#include "game/modes/level_manager.h"

namespace game {

int LevelTrackRules::CurrentLevel() const {
    return LevelManager::CurrentLevel();
}

int LevelTrackRules::LevelMaxLine() const {
    return LevelManager::LevelMaxLine();
}

void LevelTrackRules::KeepLevelMaxLine(int lines) {
    if (LevelManager* level = LevelManager::Instance()) level->currentLevelMaxLine = lines;
}

void LevelTrackRules::FinishLevel() {
    if (LevelManager* level = LevelManager::Instance()) level->FinishLevel();
}

SpawnGuideStage LevelTrackRules::GuideStage() const {
    return GuideManager::SpawnStage();
}

void LevelTrackRules::AttachFoodDialog(Food& food) {
    GuideManager::AttachFoodDialog(food);
}

void LevelTrackRules::Install() {
    // Static, because the installed pointer must stay valid after this call returns.
    static LevelTrackRules rules;
    TrackRules::Install(&rules);
}

}  // namespace game

#include "game/core/scene_manager.h"

#include "game/core/game_controller.h"
#include "game/data/stored_records.h"

namespace game {

int SceneManager::CurrentSceneID() { return StoredRecords::GetInt(CurrentSceneID_Key); }

void SceneManager::SetCurrentSceneID(int sceneID) { StoredRecords::SetInt(CurrentSceneID_Key, sceneID); }

void SceneManager::OnAwake() {
    mLevelModeSceneID = CurrentSceneID();
}

void SceneManager::SetLevelModeSceneID(int sceneID) {
    mLevelModeSceneID = sceneID > mLevelModeSceneIDMax ? 0 : sceneID;
}

void SceneManager::ChangeScene(int sceneID) {
    SetCurrentSceneID(sceneID);
    if (GameController* controller = GameController::Instance()) {
        controller->ResetGame();
    } else {
        engine::Log::Warning("scene changed with no game controller to reset the run");
    }
}

}  // namespace game

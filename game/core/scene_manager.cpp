#include "game/core/scene_manager.h"

#include "engine/store/settings_store.h"

namespace game {

int SceneManager::CurrentSceneID() { return engine::SettingsStore::Main().GetInt(kCurrentSceneIDKey, 0); }

void SceneManager::SetCurrentSceneID(int sceneID) { engine::SettingsStore::Main().SetInt(kCurrentSceneIDKey, sceneID); }

void SceneManager::OnAwake() {
    mLevelModeSceneID = CurrentSceneID();
}

void SceneManager::SetLevelModeSceneID(int sceneID) {
    mLevelModeSceneID = sceneID > mLevelModeSceneIDMax ? 0 : sceneID;
}

}  // namespace game

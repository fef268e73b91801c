#include "game/core/scene_manager.h"

#include <algorithm>

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"

namespace game {

// The scene number is checked here rather than in the stored records' table, which sits above the
// core: a number no scene has reads as the first scene, with one warning.
int SceneManager::CurrentSceneID() {
    const int id = engine::SettingsStore::Main().GetInt(kCurrentSceneIDKey, 0);
    if (id >= 0 && id <= kMaxSceneID) return id;
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("stored record '{}' holds {}, out of range (valid: 0 to {}); using 0",
                             kCurrentSceneIDKey, id, kMaxSceneID);
    }
    return 0;
}

void SceneManager::SetCurrentSceneID(int sceneID) {
    engine::SettingsStore::Main().SetInt(kCurrentSceneIDKey, std::clamp(sceneID, 0, kMaxSceneID));
}

void SceneManager::OnAwake() {
    SetLevelModeSceneID(CurrentSceneID());
}

void SceneManager::SetLevelModeSceneID(int sceneID) {
    mLevelModeSceneID = sceneID < 0 || sceneID > mLevelModeSceneIDMax ? 0 : sceneID;
}

}  // namespace game

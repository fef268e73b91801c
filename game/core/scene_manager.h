// SceneManager: the number of the track's look (background, walls, progress-bar sprite) in use,
// stored across launches, and the one for the next level run. GameController::ChangeScene changes
// it and resets the run.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/singleton.h"

namespace game {

class SceneManager : public SingletonScene<SceneManager> {
  public:
    static constexpr std::string_view kCurrentSceneIDKey = "CurrentSceneID";
    // The largest scene number a store may hold (the stored records use the same range).
    static constexpr int kMaxSceneID = 1000;

    // The stored current scene number (0 when never stored).
    [[nodiscard]] static int CurrentSceneID();
    static void SetCurrentSceneID(int sceneID);

    // The scene of the next level run; setting past the maximum stores 0, so level scenes cycle.
    [[nodiscard]] int LevelModeSceneID() const { return mLevelModeSceneID; }
    void SetLevelModeSceneID(int sceneID);

    std::int32_t EndlessModeSceneID = 0;  // the endless and challenge modes' scene; tuned by the template
    std::int32_t mLevelModeSceneID = 0;
    std::int32_t mLevelModeSceneIDMax = 5;

  protected:
    void OnAwake() override;
};

}  // namespace game

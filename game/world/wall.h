// Wall and WallCreator: the walls that split the track into lanes after a block line.
//
// A wall has a fixed size per template: template number length − 1 spans length lines. The creator
// loads, for each scene k, "Scenes/Scene_k/Wall/Wall0" and "…Wall1" until a name is missing, so scene
// k owns templates 2k and 2k+1 and the spawner asks for the template that matches its span.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "game/core/pool.h"
#include "game/core/spawnable.h"

namespace game {

class Wall : public Spawnable {
  public:
    void Awake() override;
    void OnEnable() override;

    glm::vec3 mOriginLocalScale{1.0f};
    std::vector<engine::Ref<engine::GameObject>> needCloseOnLowPhone;  // hidden on weak phones
};

class WallCreator : public Pools<Wall, WallCreator> {
  public:
    // The wall spanning length lines (template length − 1), or null (logged) outside the list.
    Wall* CreateWall(int length);
    Wall* CreateWallOne() { return CreatePoolInstanceType(0); }
    // Tops the current scene's two templates up to TargetPoolSize idle objects.
    void SupplementPool();
    // Remembers the current scene and lets go of the oldest beyond poolRemainSceneCount.
    void AddSceneToRemainList();
    void ReleasePool();

    int mPrefabCount = 0;
    int PreloadPoolSize = 12;
    int TargetPoolSize = 16;                // a long level's walls on screen at once, so play copies none
    std::vector<int> currentRemainSceneID;  // oldest first
    int poolRemainSceneCount = 3;

  protected:
    void OnAwake() override;
};

}  // namespace game

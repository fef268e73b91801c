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

// The spawner asks for walls as long as the spacer stretch after a block line, so the spawn
// settings' longest stretch (BlockLineIntervalMax) says which templates a run can use: those are
// stocked, at creation and by Restock (the tuning panel or a challenge may lengthen the stretch
// between runs), and the others only as far as they have been used.
class WallCreator : public Pools<Wall, WallCreator> {
  public:
    // The wall spanning length lines (template length − 1), or null (logged) outside the list.
    Wall* CreateWall(int length);
    Wall* CreateWallOne() { return CreatePoolInstanceType(0); }
    // Tops the current scene's two templates up to PreloadPoolSize idle objects.
    void SupplementPool();
    // Remembers the current scene and lets go of the oldest beyond poolRemainSceneCount.
    void AddSceneToRemainList();
    void ReleasePool();
    // Every template a run of the current settings can use up to PreloadPoolSize copies, or what
    // it has been seen to need; only inside the loader's work.
    void Restock() override;
    // The longest wall the current spawn settings can ask for, within the templates.
    [[nodiscard]] int LongestWall() const;
    // The stock of template k for a run of the current settings: walls shorter than the shortest
    // stretch come only where a level's end cuts a stretch short, a few at a time.
    [[nodiscard]] int StockFor(int k) const;

    int mPrefabCount = 0;
    // Walls of one length out at once: the bot's 600 s runs peak at 13 (a level of long
    // stretches); Restock adds a quarter over the peak seen.
    int PreloadPoolSize = 14;
    int ShortWallPoolSize = 4;
    std::vector<int> currentRemainSceneID;  // oldest first
    int poolRemainSceneCount = 3;

  protected:
    void OnAwake() override;
};

}  // namespace game

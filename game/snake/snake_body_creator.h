// SnakeBodyCreator: the pool of bodies, one template per skin.
//
// Idle bodies stay parked (not deactivated). The current skin is topped up at every reset so that
// eating never makes a body during play; idle bodies are kept only for the few skins used last.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/pool.h"
#include "game/data/skin_item_data.h"
#include "game/snake/snake_body.h"

namespace game {

class SnakeBodyCreator : public Pools<SnakeBody, SnakeBodyCreator> {
public:
    // A body of the current skin.
    SnakeBody* CreateSnakeBody();
    // A body of that skin's template, or of template 0 when the skin has none.
    SnakeBody* CreateSnakeBodyWithSkinID(int id);
    // Tops the current skin up to TargetPoolSize idle bodies.
    void SupplementPool();
    // Remembers the current skin as used last, trimming the oldest beyond poolRemainSkinCount.
    void AddSkinToRemainList();
    void ReleasePool();
    // Template index of a skin, or -1.
    [[nodiscard]] int PrefabIdOf(int skinId) const;
    [[nodiscard]] static int CurrentSkinID();

    std::string PrefabName = "SnakeBody/Skin_";
    std::string LowPrefabName = "SnakeBody/Low/Skin_";
    std::map<int, SkinItemData> skinItemDic;
    std::map<int, int> skinIdToPrefabId;
    std::vector<int> currentRemainSkinID;
    int poolRemainSkinCount = 4;
    int mPrefabCount = 0;
    int PreloadPoolSize = 5;
    int TargetPoolSize = 27;

protected:
    void OnAwake() override;
};

}  // namespace game

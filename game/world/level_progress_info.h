// LevelProgressInfo and its creator: a dashed text marker laid beside the track.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/text_mesh.h"
#include "game/core/pool_instance.h"
#include "game/world/listed_pool.h"

namespace game {

class LevelProgressInfo : public PoolInstance {
  public:
    // Shows prefix + text.
    void SetText(std::string_view text);

    engine::Ref<engine::TextMesh> progressText;
    std::string prefix = "------------";
};

class LevelProgressInfoCreator : public ListedPool<LevelProgressInfo, LevelProgressInfoCreator> {
  public:
    LevelProgressInfo* CreateProgressInfo() { return CreateListed(); }
    void ClearList() { ClearListed(); }

  protected:
    void OnAwake() override;
};

}  // namespace game

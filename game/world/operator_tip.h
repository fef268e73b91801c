// OperatorTip and its creator: a text tip laid on the track.
#pragma once

#include <string_view>

#include "engine/render/text_mesh.h"
#include "game/core/pool_instance.h"
#include "game/world/listed_pool.h"

namespace game {

class OperatorTip : public PoolInstance {
  public:
    void SetInfo(std::string_view text);

    engine::Ref<engine::TextMesh> levelInfoText;
};

class OperatorTipCreator : public ListedPool<OperatorTip, OperatorTipCreator> {
  public:
    OperatorTip* CreateOperatorTip() { return CreateListed(); }
    void ClearList() { ClearListed(); }

  protected:
    void OnAwake() override;
};

}  // namespace game

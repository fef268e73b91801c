// LevelBeginInfo and its creator: the "LEVEL n" sign laid half a cell before line 0 of every run.
// Its alpha swings between 0.8 and 0.3 while it is out.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tweens.h"
#include "game/core/pool_instance.h"
#include "game/world/listed_pool.h"

namespace game {

class LevelBeginInfo : public PoolInstance {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetInfo(std::string_view text);
    [[nodiscard]] float CurAlpha() const { return curAlpha; }

    engine::Ref<engine::TextMesh> levelInfoText;
    engine::Ref<engine::MeshRenderer> infoRender;
    std::shared_ptr<engine::Material> infoMat;
    engine::Tween infoAlphaTween;
    float curAlpha = 0.8f;

  private:
    void ApplyAlpha();
};

class LevelBeginInfoCreator : public ListedPool<LevelBeginInfo, LevelBeginInfoCreator> {
  public:
    // Hands out a marker (the name is the historical one).
    LevelBeginInfo* CreateFinishLine() { return CreateListed(); }
    void ClearLevelInfoList() { ClearListed(); }

  protected:
    void OnAwake() override;
};

}  // namespace game

// FakeBottom and its creator: a floor patch that grows from one scale to another along a curve.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/tween/animation_curve.h"
#include "game/core/pool.h"
#include "game/core/pool_instance.h"

namespace game {

class FakeBottom : public PoolInstance {
  public:
    void OnEnable() override;
    void Update() override;
    void StartScale();

    engine::Ref<engine::MeshRenderer> BottomRenderer;
    engine::Ref<PoolInstance> block;  // not read
    glm::vec3 fromScale{0.0f};
    glm::vec3 toScale{1.0f};
    float scaleDuration = 0.3f;
    bool isScale = false;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float scaleTimer = 0.0f;
    bool scaleOver = false;
};

class FakeBottomCreator : public Pool<FakeBottom, FakeBottomCreator> {
  public:
    FakeBottom* CreateFakeBottom() { return CreatePoolInstance(); }

  protected:
    void OnAwake() override;
};

}  // namespace game

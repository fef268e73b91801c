// The scrolling ground: a short ring of tiles along z. A tile a full length behind the camera jumps
// to the front of the ring, so a few tiles cover any run. At a level's end the tiles beyond the
// finish go back and a finish tile with a fall checker takes their place; a won level flashes.
//
//   BGPlane                one tile (pooled by type)
//   BGScrolling            the leapfrog of one tile
//   BGScrollingController  the tiles' pool and the ring
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/pool.h"
#include "game/core/pool_instance.h"

namespace game {

class BGPlane : public PoolInstanceWithType {
  public:
    void Awake() override;
    void Start() override;
    // Every water surface takes the river manager's material.
    void ChangeRiverMaterial();

    std::vector<engine::Ref<engine::GameObject>> needCloseOnLowPhone;
    float Width = 10.0f;  // the tile's length along z
    bool hasChangeMaterial = false;
    std::vector<engine::Ref<engine::MeshRenderer>> riverRender;
};

class BGScrolling : public engine::Component {
  public:
    void Start() override;
    void Update() override;

    engine::Ref<BGPlane> bgPlane;
    engine::Ref<engine::GameObject> mTarget;  // the main camera's node
    float mLength = 0.0f;
};

class BGScrollingController : public Pools<BGPlane, BGScrollingController> {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Reset();
    void Init();
    void ResetPosition();
    BGPlane* CreatePlane(int index);
    BGPlane* CreateFinishPlane();
    // Cuts the ring at the finish point and lays the finish tile and the fall checker there.
    void SetDestination(const glm::vec3& finishPos);
    // The won-level flash.
    void Light();

    std::shared_ptr<engine::Material> lightMaterial;
    glm::vec4 originColor{1.0f};
    glm::vec4 lightColor{1.0f};
    bool mIsLight = false;
    float mLightTimer = 0.0f;
    engine::Tween doFadeTweener;
    int PlaneCount = 5;
    int mPrefabCount = 0;
    float bgLength = 0.0f;
    std::vector<engine::Ref<BGPlane>> mBGPlaneList;
    std::vector<engine::Ref<BGPlane>> mFinishPlaneList;
    int finishPlanePrefabIndex = -1;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    void OnResetGame();
};

}  // namespace game

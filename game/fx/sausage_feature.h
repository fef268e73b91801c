// SausageFeature: a small pooled bit of a skin (a chip of its casing, a fleck of its topping) with
// a rigid body, that goes back to its pool LifeTime seconds after being handed out.
//
// SausageFeatureCreator holds up to six features per skin: "FX/SausageFeature/SausageFeature_<j>_<n>"
// for the skin at position j of the skin table and feature number n, where that template exists.
// It preloads nothing, and gives back every feature handed out when a run continues after a
// revive. Nothing in a run takes a feature yet.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/resources.h"
#include "game/core/pool.h"
#include "game/core/pool_instance.h"

namespace game {

class SausageFeature : public PoolInstanceWithType {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    engine::Ref<engine::Rigidbody> mRigidbody;
    bool AutoDestroy = true;
    float LifeTime = 2.0f;
    float lifeTimer = 0.0f;
};

class SausageFeatureCreator : public Pools<SausageFeature, SausageFeatureCreator> {
  public:
    // Feature number `index` of the skin with ID skinID; none when that skin has no such feature.
    SausageFeature* CreateFeature(int index, int skinID);
    // The template at `index`, clamped to the templates there are; none when there are none.
    SausageFeature* CreateFeatureWithIndex(int index);
    // Gives back every feature handed out and not yet back.
    void ClearFeature();

    void OnEnable() override;
    void OnDisable() override;

    static constexpr int kFeaturesPerSkin = 6;
    std::string PrefabName = "FX/SausageFeature/SausageFeature_";
    std::vector<engine::Ref<SausageFeature>> mFeatureList;
    int prefabCount = 0;
    // Skin ID to its position in the skin table.
    std::map<int, int> skinItemDic;
    // Per skin position, feature number to template index.
    std::vector<std::map<int, int>> prefabIndexDic;

  protected:
    void OnAwake() override;

  private:
    void OnGameContinue() { ClearFeature(); }
};

// The template of a feature: a chip of `colour`, a long one (shape 0) or a round fleck (shape 1).
engine::Template::Builder SausageFeatureBuilder(const glm::vec3& colour, int shape);

}  // namespace game

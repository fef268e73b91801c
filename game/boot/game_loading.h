// GameLoading and FakeGameLoading: the loading bar of the loader scene and its twin, the cover the
// game scene shows on top until the bar reaches 100 %.
//
// The loader's bar creeps toward a target that follows the game scene's real load (its progress
// plus 20 points) but stops at a random point from 75 to 88 %; the game scene is let in once the
// bar has settled there. The cover in the game scene starts from the same stored point, counts one
// point a frame to 100 % and switches itself off about ten frames later.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class AsyncSceneLoad;
class UIProgressBar;
class UILabel;
class Transform;
}  // namespace engine

namespace game {

// The stored stop point of the loader's bar, read by the cover.
inline constexpr std::string_view kFakeLoadingTargetKey = "FakeLoadingTarget";
inline constexpr int kFakeLoadingTargetDefault = 80;
// The build index of the game scene.
inline constexpr int kGameSceneIndex = 1;

// Both bars shrink on screens narrower than 9:16 and keep scale 1 otherwise.
[[nodiscard]] float LoadingScale(int screenWidth, int screenHeight);

class GameLoading : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Starts the game scene's background load (once).
    void BeginLoadScene();

    std::shared_ptr<engine::AsyncSceneLoad> async;
    engine::Ref<engine::UIProgressBar> loadProgress;
    engine::Ref<engine::UILabel> progressValueLabel;
    engine::Transform* LogoTS = nullptr;
    float loadSmoothTime = 0.01f;
    float loadSmoothVelocity = 0.0f;
    bool beginLoad = false;
    engine::Transform* LabelTS = nullptr;
    float LabelLeftPosX = -40.0f;
    float LabelRightPosX = 40.0f;
    glm::vec3 labelPosition{0.0f};
    std::int32_t fakeTarget = 0;
    std::int32_t currentFakeTargetMax = 80;

    // The smoothed bar value × 100.
    [[nodiscard]] float Shown() const { return mShown; }

  private:
    engine::Routine BeginLoadAfter(float seconds);
    float mShown = 0.0f;
    int mShownLabel = -1;
};

class FakeGameLoading : public engine::Component {
  public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::UIProgressBar> loadProgress;
    engine::Ref<engine::UILabel> progressValueLabel;
    engine::Transform* LogoTS = nullptr;
    std::int32_t progress = 0;
    engine::Transform* LabelTS = nullptr;
    float LabelLeftPosX = -40.0f;
    float LabelRightPosX = 40.0f;
    glm::vec3 labelPosition{0.0f};

  private:
    int mShownLabel = -1;
};

}  // namespace game

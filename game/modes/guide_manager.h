// GuideManager: the tutorial of the first level after install, a chain of timed stages. While a
// stage is current the spawner lays rows that fit it and the snake shows the matching hint; the
// tutorial ends by itself once the first block row is well in view. The Move and Food stages put
// up their picture hints (GuideMove, GuideEatFood) and the Length stage its tip over the label.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/scene/routine.h"
#include "game/core/singleton.h"
#include "game/modes/mode_host.h"
#include "game/world/track_rules.h"

namespace game {

class Food;

enum class GuideType : std::int32_t { None, Move, Length, PlayMethod, Food, Interval, Block, AwardBlock };

class GuideManager : public SingletonScene<GuideManager> {
  public:
    static constexpr std::int32_t CheckInterval = 10;

    [[nodiscard]] bool IsGuide() const { return mIsInGuide; }
    [[nodiscard]] GuideType CurrentGuideStage() const { return mCurrentGuideStage; }

    // What the spawner lays for the tutorial: the running stage, Inactive when no tutorial runs.
    [[nodiscard]] static SpawnGuideStage SpawnStage();
    // Gives a tutorial food its speech box.
    static void AttachFoodDialog(Food& food);

    // Marks the tutorial active with both first-sight checks cleared, then runs the stage chain.
    void StartGuide();
    // The stage chain from the Move stage on.
    void StartGuide_Move();
    // Each starts the next stage's sequence: Length, PlayMethod, Food and Block.
    void OnGuideMoveConfirm();
    void OnGuideLengthConfirm();
    void OnGuidePlayMethodConfirm();
    void OnGuideFoodConfirm();
    // Ends the tutorial: hints closed, the level lengthened for the rows not laid.
    void OnGuideBlockConfirm();

    void StartGuideAwardBlock();
    void EndGuideAwardBlock();
    // Stored flag (int 1 = true).
    [[nodiscard]] bool HasGuideAwardBlock() const;
    void SetHasGuideAwardBlock(bool has);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool mIsInGuide = false;
    GuideType mCurrentGuideStage = GuideType::None;
    std::int32_t checkInterval = 0;
    bool checkFirstFood = false;
    bool checkFirstBlock = false;
    bool checkAwardBlock = false;
    std::string_view hasGuideAwardBlock_key = "HasGuideAwardBlock_key";
    engine::Ref<engine::Camera> mainCamera;

  private:
    engine::Routine GuideMove();
    engine::Routine GuideLength();
    engine::Routine GuidePlayMethod();
    engine::Routine GuideFood();
    engine::Routine GuideInterval();
    engine::Routine GuideBlock();
    void SetStage(GuideType stage);
    void OnGameOver();
    engine::Camera* Camera();
};

}  // namespace game

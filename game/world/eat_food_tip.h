// EatFoodTip: the "+value" that rises and fades where a food was eaten, keeping pace with the snake.
#pragma once

#include <vector>

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/tween/animation_curve.h"
#include "game/core/pool_instance.h"

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class EatFoodTip : public PoolInstance {
  public:
    void Awake() override;
    void OnEnable() override { isMove = false; }
    void LateUpdate() override;

    void SetText(std::string_view text);
    // "+{0}" with the value; formats only when the value changes.
    void SetValueText(int value);
    void SetStartPosition(const glm::vec3& foodPos) { GetTransform().SetPosition(foodPos); }
    void StartMoveAnim();

    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<engine::MeshRenderer> textRenderer;
    // Dark copies of the text a little apart behind it: an outline, so "+N" reads on the white
    // track. They take the text and the fade with it.
    std::vector<engine::Ref<engine::TextMesh>> outlineMeshes;
    engine::Ref<engine::MeshRenderer> mOutlineRenderer;  // the one whose material the copies share
    engine::Ref<engine::GameObject> showTrans;
    engine::Ref<engine::GameObject> startTrans;
    engine::Ref<engine::GameObject> endTrans;
    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    glm::vec3 startScale{0.0f};
    glm::vec3 endScale{1.0f};
    float moveDuration = 0.5f;
    float moveTimer = 0.0f;
    bool isMove = false;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve moveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // The fade: alpha 1 to 0.2 over moveDuration x 1.2, then back to the pool.
    float fadeTimer = 0.0f;
    float fadeDuration = 0.0f;
    bool isFading = false;

  private:
    void SetAlpha(float alpha);

    int mShownValue = -1;
    std::string mText;
};

}  // namespace game

// GuideMove and GuideEatFood: the tutorial's two confirm views, a short picture hint over play
// (drag to steer; eat the numbered sausages). A press on the confirm area, or 3 s of play after
// opening, raises the confirm action and closes the view. The confirm area only listens: the
// same finger goes on steering the snake.
#pragma once

#include <string_view>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
}

namespace game {

class GuideConfirmView : public BaseView {
  public:
    static constexpr float AutoConfirmSeconds = 3.0f;
    // A press sooner than this does not confirm: the steering finger would otherwise wipe the
    // hint away before it is seen.
    static constexpr float MinShowSeconds = 0.6f;

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    void Update() override;
    void Awake() override;

    void Confirm();
    // Raised when the view confirms; set by whoever opens it.
    UIAction confirmAction;
    engine::Ref<engine::GameObject> confirmGO;

  private:
    void ConfirmPressed(engine::GameObject&, bool) {
        if (mTimer >= MinShowSeconds) Confirm();
    }
    float mTimer = 0.0f;
    bool mOpen = false;
};

class GuideMove : public GuideConfirmView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GuideMove";
    static void Build(engine::GameObject& root);
};

class GuideEatFood : public GuideConfirmView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GuideEatFood";
    static void Build(engine::GameObject& root);
};

}  // namespace game

// GuideMainMenuUIRoot: the main menu of a first install. Entering it sets the level scene (the
// world resets for level 1; the endless scene when the menus start endless runs), records the
// day's login when it is the first menu of the launch, sweeps the hand hint and lays the welcome
// card over it. A finger that goes down on the start area, once the loading cover is gone and the
// UI takes input, starts the run (level 1 runs the tutorial), swaps this menu for the HUD and keeps
// steering as the same drag. The welcome card's confirm does the same. Back opens the quit
// confirmation.
#pragma once

#include <string_view>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UIProgressBar;
}  // namespace engine

namespace game {

class GuideMainMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GuideMainMenuUIRoot";
    static void Build(engine::GameObject& root);

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void Awake() override;
    void Update() override;

    void TouchStartGame(engine::GameObject& go, bool isPress);
    // Starts the level and swaps the menu (and the welcome card) for the HUD.
    void StartGame();

    engine::Ref<engine::GameObject> TouchStartButton;
    engine::Ref<engine::UIProgressBar> HandTween;
    bool isHandMoving = false;
    bool handToLeft = true;
    float handMoveTimer = 0.0f;
    float handMoveInterval = 1.0f;

  private:
    [[nodiscard]] bool CanStart() const;
};

}  // namespace game

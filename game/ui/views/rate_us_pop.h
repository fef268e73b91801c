// RateUsPop: the rating request. The player picks stars on a slider laid over a row of stars
// (one tap is enough: the star under the finger and those left of it light), then rates or closes.
// Three or more stars send the player to the host's rating and record that the player has rated,
// which ends future requests; one or two stars only close, and a later request may come.
//
// For 0.4 s after it opens its buttons do nothing, so a tap meant for the screen below does not
// land on them. While it is up the menus' buttons do nothing and no other pop-up opens by itself
// (the UI manager's IsRateUsPageOn). Opening it restarts the interstitial pacing.
#pragma once

#include <string_view>
#include <vector>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UIButton;
class UISlider;
}  // namespace engine

namespace game {

class RateUsPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/RateUsPop";
    static void Build(engine::GameObject& root);

    // The slider moved: light the chosen stars; the rate button works while at least one is lit.
    void OnRateValueChange();
    // Rate button.
    void Rate();
    // Close button.
    void Quit();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    void Update() override;

    bool CanClick = false;
    float BannedTime = 0.4f;
    float BannedClickTimer = 0.0f;
    engine::Ref<engine::UIButton> rateButton;
    std::vector<engine::Ref<engine::GameObject>> rateStars;  // the lit stars, from the left
    engine::Ref<engine::UISlider> rateSlider;
    int curStarCount = 0;
};

}  // namespace game

// FinishMenuUIRoot: the level-complete (or challenge-over) screen on the pop layer. It celebrates
// (spinning rays, stars popping in, confetti), and after a 2 s pause reveals its continue button;
// continuing leads through the screen transition to whatever the opener attached to OnContinue,
// which is emptied when the screen exits. The back key does nothing here.
//
// PassLevelInfo: a self-closing "level passed" banner on the dialog layer; its tweens play on
// enter and it closes after 3 real seconds.
#pragma once

#include <string_view>
#include <vector>

#include "game/core/multicast.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class TweenAlpha;
class TweenScale;
class TweenRotation;
}  // namespace engine

namespace game {

class FinishMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/FinishMenuUIRoot";
    static void Build(engine::GameObject& root);

    // Continue button: ends the screen (interstitial or rating request, then the transition).
    void Continue();
    void OnStartCutTo();
    // A win celebrates under a green ribbon; a failed challenge shows its verdict on a plain red one.
    void ShowVerdict(bool won);

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    // The back key does nothing here.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void OnEnable() override;
    void Update() override;

    // Room made with the view, so the opener's handler costs nothing at the end of a level.
    Multicast<> OnContinue{2};
    bool isCutToAction = false;
    float cutToActionTimer = 0.0f;
    engine::Ref<engine::UILabel> levelLabel;
    engine::Ref<engine::UILabel> scoreLabel;
    engine::Ref<engine::UILabel> resultLabel;  // "COMPLETED!", or a challenge's verdict
    engine::Ref<engine::UISprite> resultRibbon;
    engine::Ref<engine::GameObject> celebration;  // rays, stars and confetti
    std::vector<engine::Ref<engine::GameObject>> waitShowGOs;
    float waitTimer = 2.0f;
    bool waitGOHasShow = false;
    engine::Ref<engine::UISprite> progressSpr;
    // The openers' say whether an interstitial should follow; cleared on exit, read by nobody.
    bool NeedShowInterstitial = false;
};

class PassLevelInfo : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/PassLevelInfo";
    static void Build(engine::GameObject& root);

    // Replaces the time left before the banner closes itself.
    void SetAutoCloseOption(float closeTime);

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    // The back key does nothing here.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void Awake() override;
    void Update() override;

    std::vector<engine::Ref<engine::TweenAlpha>> alphaTweener;
    std::vector<engine::Ref<engine::TweenScale>> scaleTweener;
    std::vector<engine::Ref<engine::TweenRotation>> rotateTweener;
    engine::Ref<engine::UILabel> infoLabel;
    float duration = 0.5f;
    bool mNeedToClose = false;
    float mCloseTimer = 0.0f;
};

}  // namespace game

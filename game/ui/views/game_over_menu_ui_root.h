// GameOverMenuUIRoot: the screen of a lost run. It shows the run's score against the level best
// (with a growing, pulsing badge for a new best), the level and how far the run got, and for 5 s
// offers one revive for a rewarded video; the restart leads through the screen transition back to
// the main menu. The back key does nothing here.
//
// ChallengeGameOverMenuUIRoot is registered beside it and has nothing of its own.
#pragma once

#include <string_view>

#include "engine/tween/tweens.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
class TweenAlpha;
}  // namespace engine

namespace game {

class GameOverMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GameOverMenuUIRoot";
    // Builds the screen's widgets on root and adds the view (the template's builder).
    static void Build(engine::GameObject& root);

    // Fills the completion line: "{0}% COMPLETED" with ceil(progress x 100) held at 99 (a lost run
    // never reads as done), left as it was when that rounds to 0; the bar takes the progress.
    void SetCompleteProgress(float progress);

    // Revive button: asks for the rewarded video.
    void ContinueGame();
    // Restart button: ends the screen (interstitial or rating request, then the transition).
    void Restart();
    void OnAdsVideoSkip();
    void OnStartCutTo();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    // The back key does nothing here.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void Update() override;
    void OnDisable() override;

    engine::Ref<engine::UILabel> YourScoreText;
    engine::Ref<engine::UILabel> BestScoreText;
    // The crown left of the best score; it follows the text's width so the pair stays centred.
    engine::Ref<engine::UISprite> bestScoreIcon;
    engine::Ref<engine::UILabel> CompleteInfo;
    engine::Ref<engine::UILabel> CurLevelLabel;
    engine::Ref<engine::GameObject> newBestTip;
    bool showNewBestScoreAnim = false;
    float newBestScaleTimer = 0.0f;
    float newBestScaleDuration = 0.3f;
    engine::Tween newBestScaleYoyoTween;
    engine::Ref<engine::UIProgressBar> completeProgressBar;
    engine::Ref<engine::UIProgressBar> WaitRevive;
    engine::Ref<engine::UIButton> ReviveButton;
    engine::Ref<engine::UIButton> RestartButton;
    engine::Ref<engine::GameObject> MoiveButtonGO;
    engine::Ref<engine::GameObject> RestartTextGO;
    engine::Ref<engine::TweenAlpha> fadeinTween;
    float mWaitForReviveTime = 5.0f;
    float mRemainingTime = 0.0f;
    bool mTimerOver = true;
    bool isAddAdsVideoSkipListener = false;
    bool isCutToMainMenu = false;
    float cutToMainMenuTimer = 0.0f;
    engine::Ref<engine::UISprite> progressBarSpr;

  private:
    void EnterScreen();
    void StopVideoSkipListening();
    void SetBadgeScale(float s);
};

class ChallengeGameOverMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/ChallengeGameOverMenuUIRoot";
    static void Build(engine::GameObject& root);
};

}  // namespace game

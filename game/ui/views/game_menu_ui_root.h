// GameMenuUIRoot: the HUD of level and endless runs: the score in large numbers, the level and
// its progress bar (which only ever moves forward during a run), the award gauge, and the hidden
// developer switches of test builds. It prepares itself each time it is enabled, because the main
// menu opens it without an enter step, and closes itself when the run ends.
//
// ChallengeGameMenuUIRoot: the HUD of challenges, one line of goal text and an abandon button.
// Neither HUD reacts to the back key.
#pragma once

#include <string_view>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
class UIToggle;
}  // namespace engine

namespace game {

class GameMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GameMenuUIRoot";
    static void Build(engine::GameObject& root);
    // The HUD's band along the top edge, in UI units of the 720 x 1280 design screen: everything
    // it draws stays within kTopMargin + kTopHeight of the top (under 14 % of a 9:16 screen).
    // Rows added later go inside this band, or the track ahead is covered.
    static constexpr float kTopMargin = 12.0f;
    static constexpr float kTopHeight = 160.0f;
    static constexpr float kScoreWidth = 260.0f;

    void UpdateScoreUI(int score);
    void OnGameOver();
    void OnLevelOver();
    void UpdateLevelProgress(float progress);
    void CloseGameMenuUI();
    void OnAwardProgressChange(float progress);

    // Developer controls.
    void Adjust();
    void UnDeathToggleChange();
    void InvincibleToggleChange();
    void GuideConfirm();

    // The back key does nothing here.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The track paints its own "LEVEL n" sign at the start of a run: while that sign is on the
    // screen the HUD's level label steps aside, so the level never reads twice.
    void Update() override;

    engine::Ref<engine::UILabel> ScoreText;
    engine::Ref<engine::UIToggle> UnDeathToggle;
    engine::Ref<engine::UIToggle> InvincibleToggle;
    engine::Ref<engine::GameObject> cheatsGO;
    engine::Ref<engine::UILabel> CurLevelLabel;
    engine::Ref<engine::UIProgressBar> LevelProgress;
    engine::Ref<engine::UISprite> progressBarSpr;
    engine::Ref<engine::UILabel> awardProgressLabel;
    engine::Ref<engine::UIProgressBar> awardProgressBar;
    // Shown while the award's speed-up runs: a banner and the time it has left.
    engine::Ref<engine::GameObject> boostGO;
    engine::Ref<engine::UIProgressBar> boostTimer;

  private:
    bool mListening = false;
};

class ChallengeGameMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/ChallengeGameMenuUIRoot";
    static void Build(engine::GameObject& root);

    void UpdateInfo();
    void ChallengeOver();
    // Abandon button: stops the challenge and goes back to the main menu.
    void Restart();

    // The back key does nothing here.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::UILabel> InfoText;

  private:
    bool mListening = false;
};

}  // namespace game

// MainMenuUIRoot: the title screen. Entering it resets the world for the next level (the main
// snake stands with the length it carries), shows the level, the carried score and the best
// score, and sweeps a hand hint to invite a drag; when the menus start endless runs it sets up a
// fresh endless run instead. A finger that goes down on the start area starts the run at once and,
// being the game's touch, keeps steering the snake as the same drag. The
// menu also routes to the challenge menu, the skin menu and the settings pop-up, opens the quit
// confirmation on the back key, brings up due pop-ups (the rating request first, then newly won
// skins one at a time) and keeps asking for a banner until one is shown.
//
// GameStartMenuUIRoot: a minimal start view for an endless run; no flow opens it.
#pragma once

#include <string>
#include <string_view>

#include "game/core/game.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UILabel;
class UIProgressBar;
class UIToggle;
}  // namespace engine

namespace game {

class MainMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/MainMenuUIRoot";
    static void Build(engine::GameObject& root);

    void TouchStartGame(engine::GameObject& go, bool isPress);
    void ToChallengeMenu();
    void ToSkinMenu();
    void SettingToggleClick();
    void SoundSettingChange(bool on);
    void ShakeSettingChange(bool on);
    void MusicSettingChange(bool on);
    void ShowAdjust();
    void PlatformTest();
    void StartGame();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    // The back key opens the quit confirmation.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    engine::Ref<engine::GameObject> TouchStartButton;
    engine::Ref<engine::UIProgressBar> HandTween;
    bool handToLeft = true;
    bool isHandMoving = false;
    float handMoveTimer = 0.0f;
    float handMoveInterval = 1.0f;
    engine::Ref<engine::UILabel> levelInfo;
    engine::Ref<engine::UILabel> curScoreLabel;
    engine::Ref<engine::UILabel> highScoreLabel;
    engine::Ref<engine::GameObject> highScoreGO;
    GameMode CurrentChooseMode = GameMode::Level;  // the menus' mode, taken on each enter
    bool isInitVibrate = true;
    bool isInitSound = true;
    bool isInitMusic = true;
    bool mIsShowGainSkin = false;
    bool mIsFirstIn = true;
    bool mIsLevelMode = true;  // the menu prepares a level run (false: an endless one)
    float showBannerAdTimer = 3.0f;

  private:
    void EnterMenu();
    void ShowGainSkin(int skinID);
    static void GainSkinConfirmed(void* self);
    [[nodiscard]] bool CanUseButtons() const;
    bool mFlipHandAfterFrame = false;
};

class GameStartMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GameStartMenuUIRoot";
    static void Build(engine::GameObject& root);
    // Starts an endless run, then swaps this view for the HUD.
    void StartGame();
};

}  // namespace game

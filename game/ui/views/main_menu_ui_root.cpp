/*
 * Runs the main menu, from preparing the chosen mode to leaving for the HUD or another screen.
 * OnEnter calls EnterMenu, which sets scene, chain length and labels for level or endless play.
 * Update then retries the banner, sweeps the hand hint and opens waiting popups, with the rating
 * request ahead of newly gained skins. Button handlers pass through CanUseButtons before they act,
 * while the setting handlers store and apply their value directly. The mIsShowGainSkin flag links
 * ShowGainSkin to its confirm callback, so that queued skins appear one after another.
 */
#include "game/ui/views/main_menu_ui_root.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/data/game_statistics.h"
#include "game/data/user_local_data.h"
#include "game/fx/river_effect_manager.h"
#include "game/host/ads_controller.h"
#include "game/host/platform.h"
#include "game/skins/skin_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/menu_start.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_kit.h"

namespace game {

namespace {
void ButtonClick() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}
}  // namespace

void MainMenuUIRoot::Awake() {
    BaseView::Awake();
    auto* area = TouchStartButton ? TouchStartButton->GetComponent<ViewKit::StartTouchArea>() : nullptr;
    if (area) {
        area->OnPress().Add(this, &MainMenuUIRoot::TouchStartGame);
    } else {
        engine::Log::Warning("can not find touch start button in main menu");
    }
    // Set once per Awake and cleared by the first EnterMenu, so coming back to the same menu
    // object does not record the login again.
    mIsFirstIn = true;
    mIsLevelMode = true;
    // Each of these three flags makes the first call of its setting handler silent: the value is
    // still stored and applied, but the feedback after it is skipped.
    isInitVibrate = true;
    isInitSound = true;
    isInitMusic = true;
    Game::Instance().SetGameMode(Game::Instance().MenuMode());
}

void MainMenuUIRoot::Start() {
    mIsShowGainSkin = false;
}

void MainMenuUIRoot::OnDisable() {
    isHandMoving = false;
    StopAllRoutines();
    BaseView::OnDisable();
}

void MainMenuUIRoot::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    EnterMenu();
}

void MainMenuUIRoot::OnExit(const std::any& parm, const UIAction& exitFinish) {
    BaseView::OnExit(parm, exitFinish);
    StopAllRoutines();
}

void MainMenuUIRoot::Back(const std::any&, const UIAction&) {
    if (!CanUseButtons()) return;
    UIManager::Instance()->ShowUIWithEnter(UIInfo::QuitConfirmPop);
}

void MainMenuUIRoot::EnterMenu() {
    handToLeft = true;
    isHandMoving = true;
    handMoveTimer = 0.0f;
    handMoveInterval = 1.0f;
    mFlipHandAfterFrame = false;
    // Shows the middle of the track until the first Update, which starts the sweep from 0.8.
    if (HandTween) HandTween->SetValue(0.5f);

    CurrentChooseMode = Game::Instance().MenuMode();
    mIsLevelMode = CurrentChooseMode == GameMode::Level;
    if (mIsLevelMode) {
        const int stored = ViewHost::Current().LevelSnakeLength();
        // Zero or less means no saved length, so the default is used; a stored 15 is kept as 15.
        const int length = stored > 0 ? stored : ViewHost::Current().DefaultSnakeLength();
        ViewHost::Current().ChangeScene(ViewHost::Current().LevelModeSceneID());
        ViewHost::Current().SetMainSnakeLength(length);
        // Choosing level play in the menus does not set the game mode here, so the carried score
        // and river speed are applied just when the game is already in level mode.
        if (Game::Instance().GetGameMode() == GameMode::Level) {
            ViewHost::Current().SetMainSnakeScore(ViewHost::Current().LevelSnakeScore());
            if (RiverEffectManager* river = RiverEffectManager::Instance()) river->ChangeRiverSpeed();
        }
    } else {
        // An endless run starts fresh: the endless scene, the default length, no carried score.
        Game::Instance().SetGameMode(GameMode::Normal);
        ViewHost::Current().ChangeScene(ViewHost::Current().EndlessModeSceneID());
        ViewHost::Current().SetMainSnakeLength(ViewHost::Current().DefaultSnakeLength());
    }

    if (SkinManager* skins = SkinManager::Instance()) skins->UpdateAchievementSkinItem();

    if (mIsFirstIn) {
        MenuStart::RecordLogin();
        mIsFirstIn = false;
    }

    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::MainMenu;

    if (!mIsLevelMode) {
        if (levelInfo) levelInfo->SetText("ENDLESS");
        if (highScoreGO) highScoreGO->SetActive(false);
        if (curScoreLabel) curScoreLabel->SetText("0");
        // Endless play has no best score to show, so the level labels below are left alone; the
        // high score object was hidden above.
        return;
    }
    const int best = ViewHost::Current().LevelBestScore();
    if (levelInfo) levelInfo->SetText("LEVEL " + std::to_string(ViewHost::Current().CurLevel()));
    // A best score of 0 hides the whole object, so a new player does not see an empty record.
    if (highScoreGO) highScoreGO->SetActive(best > 0);
    if (curScoreLabel) curScoreLabel->SetText(std::to_string(ViewHost::Current().LevelGameScore()));
    if (highScoreLabel) highScoreLabel->SetText(std::to_string(best));
}

void MainMenuUIRoot::Update() {
    const float dt = engine::Time::DeltaTime();
    Ads::AdsController* ads = Ads::AdsController::Instance();
    // Asks for the banner again after every 3 s of frame time until hasBannerIn is set. The timer
    // is reset after each request, so a failed one is not repeated on the next frame.
    if (ads && !ads->hasBannerIn) {
        showBannerAdTimer -= dt;
        if (showBannerAdTimer <= 0.0f) {
            ads->ShowAdsBanner();
            showBannerAdTimer = 3.0f;
        }
    }

    if (isHandMoving) {
        // The turn waits one frame so that the end of a leg is really shown. With an interval of 1
        // and the timer at 1.02, p is clamped to 1 and the slider reaches 0.2; the next frame
        // flips the direction and starts back from 0.2. Flipping at once would pair the new
        // direction with the old p and make the hand jump to 0.8.
        if (mFlipHandAfterFrame) {
            handToLeft = !handToLeft;
            mFlipHandAfterFrame = false;
        }
        const float p = std::clamp(handMoveTimer / handMoveInterval, 0.0f, 1.0f);
        if (handMoveTimer >= handMoveInterval) {
            handMoveTimer = 0.0f;
            mFlipHandAfterFrame = true;
        }
        const float from = handToLeft ? 0.8f : 0.2f;
        const float to = handToLeft ? 0.2f : 0.8f;
        if (HandTween) HandTween->SetValue(from + (to - from) * p);
        handMoveTimer += dt;
    }

    UIManager* ui = UIManager::Instance();
    if (!ui || ui->IsCutTo) return;
    if (ui->NeedShowRateUsPage) {
        // Cleared before the page is opened, so one request leads to one attempt, even if the page
        // fails to show.
        ui->NeedShowRateUsPage = false;
        ui->ShowUIWithEnter(UIInfo::RateUsPop);
        // Counted only when the request really opened: one that failed to show was never seen.
        if (ui->IsOpen(UIInfo::RateUsPop.name)) {
            if (GameStatistics* stats = GameStatistics::Instance()) stats->AddRateNumberLevel();
        }
        // Ends the frame here so that a gained skin is not opened on top of the rating page.
        return;
    }
    SkinManager* skins = SkinManager::Instance();
    // A queued skin waits until the rating and daily login pages are closed and the previous skin
    // has been confirmed. With two ids queued, the second opens after GainSkinConfirmed clears the
    // flag.
    if (!ui->IsRateUsPageOn && !ui->IsDailyLoginPageOn && !mIsShowGainSkin && skins &&
        !skins->NeedToShowSkinItem.empty()) {
        // The id is copied before the erase, which would leave a reference to the first element
        // dangling.
        const int id = skins->NeedToShowSkinItem.front();
        skins->NeedToShowSkinItem.erase(skins->NeedToShowSkinItem.begin());
        ShowGainSkin(id);
    }
}

void MainMenuUIRoot::ShowGainSkin(int skinID) {
    mIsShowGainSkin = true;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowUIWithEnter(UIInfo::GainSkinConfirmPop);
    // The callback is a plain function pointer, so this object travels beside it as a void pointer
    // and must still exist when the confirm arrives.
    ViewHost::Current().ShowGainSkin(skinID, &MainMenuUIRoot::GainSkinConfirmed, this);
}

void MainMenuUIRoot::GainSkinConfirmed(void* self) {
    // The cast is unchecked: self has to be the MainMenuUIRoot pointer that ShowGainSkin passed
    // on.
    static_cast<MainMenuUIRoot*>(self)->mIsShowGainSkin = false;
}

// Besides blocking input under the loading cover or while the UI refuses it, a true result means
// the manager exists. Back and the button handlers rely on that when they use Instance() without a
// check.
bool MainMenuUIRoot::CanUseButtons() const {
    UIManager* ui = UIManager::Instance();
    return ViewHost::Current().IsFakeLoadingHidden() && ui && ui->CanInteraction();
}

void MainMenuUIRoot::TouchStartGame(engine::GameObject&, bool) {
    if (!CanUseButtons()) return;
    StartGame();
}

void MainMenuUIRoot::StartGame() {
    MenuStart::StartRun();
    // The run is started first, and the HUD is opened from the close callback, which looks the
    // manager up again instead of keeping a pointer to it.
    CloseUI([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIInfo::GameMenuUIRoot);
    });
}

void MainMenuUIRoot::ToChallengeMenu() {
    if (!CanUseButtons()) return;
    ButtonClick();
    UIManager::Instance()->SwitchUI(*this, UIInfo::ChallengeMenuUIRoot);
}

void MainMenuUIRoot::ToSkinMenu() {
    if (!CanUseButtons()) return;
    ButtonClick();
    UIManager::Instance()->SwitchUI(*this, UIInfo::SkinMenuUIRoot);
}

void MainMenuUIRoot::SettingToggleClick() {
    if (!CanUseButtons()) return;
    UIManager::Instance()->ShowUIWithEnter(UIInfo::SettingMenuUIRoot);
    ButtonClick();
}

void MainMenuUIRoot::SoundSettingChange(bool on) {
    UserLocalData::Instance().SetSetting(UserLocalDataType::SoundOn, on);
    ViewHost::Current().SetSoundOn(on);
    // The first call ends here, after the value has been stored and applied, so it makes no click.
    if (isInitSound) {
        isInitSound = false;
        return;
    }
    ButtonClick();
}

void MainMenuUIRoot::ShakeSettingChange(bool on) {
    UserLocalData::Instance().SetSetting(UserLocalDataType::ShakeOn, on);
    ViewHost::Current().SetVibrateOn(on);
    if (isInitVibrate) {
        isInitVibrate = false;
        return;
    }
    // A light pulse lets the player feel the setting just turned on; turning it off gives the
    // click alone.
    if (on) {
        if (VibrateController* v = VibrateController::Instance()) v->LightVibrate();
    }
    ButtonClick();
}

void MainMenuUIRoot::MusicSettingChange(bool on) {
    UserLocalData::Instance().SetSetting(UserLocalDataType::MusicOn, on);
    ViewHost::Current().SetMusicOn(on);
    // Returning here on the first call also keeps the music below from being started or stopped by
    // it.
    if (isInitMusic) {
        isInitMusic = false;
        return;
    }
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) {
        if (on) {
            audio->PlayMenuBG(0.0f);
            // The fade comes after the track has been started and ends at the menu's own volume,
            // menuBGVolume.
            audio->BGMFadeTo(1.0f, audio->menuBGVolume);
        } else {
            audio->StopBG();
        }
    }
    ButtonClick();
}

void MainMenuUIRoot::ShowAdjust() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIInfo::AdjustSettingMenuUIRoot);
}

void MainMenuUIRoot::PlatformTest() {
    Platform::PlatformTest();
}

void GameStartMenuUIRoot::StartGame() {
    // This menu starts its run through StartNormalGame instead of MenuStart, then hands over to
    // the HUD in the same way as the main menu.
    ViewHost::Current().StartNormalGame();
    CloseUI([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIInfo::GameMenuUIRoot);
    });
}

}  // namespace game

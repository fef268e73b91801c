/*
 * Feeds the HUDs of normal runs and of challenges. Messages bring score, progress and the end of
 * the run, and their handlers update a widget or close the view; mListening ties those listeners
 * to the enabled time of the view. Update polls the rest: whether the track's own level sign is on
 * screen, and how much of the snake's speed-up is left. The developer toggles pass their state on
 * to the view host.
 */
#include "game/ui/views/game_menu_ui_root.h"

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/user_local_data.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_kit.h"
#include "game/world/level_begin_info.h"

namespace game {

void GameMenuUIRoot::Awake() {
    BaseView::Awake();
    // Decided once, when the view awakes; enabling the HUD again does not look at the test setting
    // anew.
    if (cheatsGO) cheatsGO->SetActive(ViewHost::Current().ForTest());
}

void GameMenuUIRoot::OnEnable() {
    BaseView::OnEnable();
    if (CurLevelLabel) CurLevelLabel->SetText("LEVEL " + std::to_string(ViewHost::Current().CurLevel()));
    ViewKit::ThemeProgressSprite(progressBarSpr.Get());
    // A second enable with no disable between them would otherwise register the handlers twice.
    // The list here and the one in OnDisable must stay the same: a listener missing there would
    // outlive the enabled view.
    if (!mListening) {
        Messenger::AddListener<MsgType::OnScoreChange>(this, &GameMenuUIRoot::UpdateScoreUI);
        Messenger::AddListener<MsgType::OnGameOver>(this, &GameMenuUIRoot::OnGameOver);
        Messenger::AddListener<MsgType::OnLevelOver>(this, &GameMenuUIRoot::OnLevelOver);
        Messenger::AddListener<MsgType::OnLevelProgressUpdate>(this, &GameMenuUIRoot::UpdateLevelProgress);
        Messenger::AddListener<MsgType::CloseGameMenuUI>(this, &GameMenuUIRoot::CloseGameMenuUI);
        Messenger::AddListener<MsgType::AwardProgressChange>(this, &GameMenuUIRoot::OnAwardProgressChange);
        mListening = true;
    }
    // Written straight to the bar, because UpdateLevelProgress keeps the larger value and could
    // not bring it back from where the last run ended.
    if (LevelProgress) LevelProgress->SetValue(0.0f);
    if (UnDeathToggle)
        UnDeathToggle->SetValue(UserLocalData::Instance().GetSetting(UserLocalDataType::UnDeath));
    if (ViewHost::Current().ForTest() && InvincibleToggle)
        InvincibleToggle->SetValue(ViewHost::Current().Invincible());
    // Fills the label from the current score at once, without waiting for the next OnScoreChange.
    UpdateScoreUI(ViewHost::Current().Score());
    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::GameMenu;
    OnAwardProgressChange(0.0f);
}

void GameMenuUIRoot::OnDisable() {
    if (mListening) {
        Messenger::RemoveListener<MsgType::OnScoreChange>(this, &GameMenuUIRoot::UpdateScoreUI);
        Messenger::RemoveListener<MsgType::OnGameOver>(this, &GameMenuUIRoot::OnGameOver);
        Messenger::RemoveListener<MsgType::OnLevelOver>(this, &GameMenuUIRoot::OnLevelOver);
        Messenger::RemoveListener<MsgType::OnLevelProgressUpdate>(this, &GameMenuUIRoot::UpdateLevelProgress);
        Messenger::RemoveListener<MsgType::CloseGameMenuUI>(this, &GameMenuUIRoot::CloseGameMenuUI);
        Messenger::RemoveListener<MsgType::AwardProgressChange>(this, &GameMenuUIRoot::OnAwardProgressChange);
        mListening = false;
    }
    BaseView::OnDisable();
}

namespace {
// Whether a live level sign of the track shows anywhere on the main camera's screen.
bool TrackLevelSignInView() {
    const LevelBeginInfoCreator* signs = LevelBeginInfoCreator::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    // With no signs or no camera nothing counts as in view, so the HUD label stays shown.
    if (!signs || !camera) return false;
    for (const engine::Ref<LevelBeginInfo>& sign : signs->Listed()) {
        if (!sign || !sign->GetGameObject().ActiveInHierarchy()) continue;
        const glm::vec3 v = camera->WorldToViewportPoint(sign->GetTransform().Position());
        // The z test drops signs behind the camera, whose x and y could still fall in range. The
        // margins count a sign a little before it enters and after it leaves: at x = 1.05 it still
        // hides the HUD label, at x = 1.2 it does not.
        if (v.z > 0.0f && v.x > -0.1f && v.x < 1.1f && v.y > -0.05f && v.y < 1.05f) return true;
    }
    return false;
}
}  // namespace

void GameMenuUIRoot::Update() {
    if (CurLevelLabel) {
        const bool show = !TrackLevelSignInView();
        engine::GameObject& label = CurLevelLabel->GetGameObject();
        // Switches the object only when the wanted state differs, not on each frame.
        if (label.ActiveSelf() != show) label.SetActive(show);
    }
    if (engine::GameObject* boost = boostGO.Get()) {
        const SnakeManager* snakes = SnakeManager::Instance();
        const Snake* snake = snakes && snakes->HasMainSnake() ? snakes->MainSnake() : nullptr;
        // The length test also guards the division below against zero, since the bar is written
        // only when this holds.
        const bool on = snake && snake->IsExpedite() && snake->ExpediteLength() > 0.0f;
        if (boost->ActiveSelf() != on) boost->SetActive(on);
        // With 3 left of a length of 4 the bar stands at 0.75, so it drains towards 0 as the
        // speed-up runs out.
        if (on && boostTimer) boostTimer->SetValue(snake->ExpediteTimeLeft() / snake->ExpediteLength());
    }
}

void GameMenuUIRoot::UpdateScoreUI(int score) {
    if (ScoreText) ScoreText->SetText(std::to_string(score));
}

void GameMenuUIRoot::OnGameOver() {
    CloseUI(UIAction{});
}
void GameMenuUIRoot::OnLevelOver() {
    CloseUI(UIAction{});
}
void GameMenuUIRoot::CloseGameMenuUI() {
    CloseUI(UIAction{});
}

// With the bar at 0.62, a report of 0.60 leaves it there and 0.65 moves it on. The way back to 0
// is OnEnable.
void GameMenuUIRoot::UpdateLevelProgress(float progress) {
    if (!LevelProgress) return;
    // The bar only moves forward in a run: a late or rounded report never pulls it back.
    LevelProgress->SetValue(std::max(progress, LevelProgress->Value()));
}

void GameMenuUIRoot::OnAwardProgressChange(float progress) {
    if (awardProgressLabel)
        awardProgressLabel->SetText(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
    if (awardProgressBar) awardProgressBar->SetValue(progress);
}

void GameMenuUIRoot::Adjust() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIInfo::AdjustSettingMenuUIRoot);
}

// Applies the switch to the running game and also saves it, which is where OnEnable reads it back
// from.
void GameMenuUIRoot::UnDeathToggleChange() {
    if (!UnDeathToggle) return;
    const bool on = UnDeathToggle->Value();
    ViewHost::Current().SetIsUnDeath(on);
    UserLocalData::Instance().SetSetting(UserLocalDataType::UnDeath, on);
}

// Unlike UnDeath this is not written to the saved settings; OnEnable takes it from the view host.
// The always-invincible flag follows the switch in test mode alone.
void GameMenuUIRoot::InvincibleToggleChange() {
    if (!InvincibleToggle) return;
    const bool on = InvincibleToggle->Value();
    ViewHost::Current().SetInvincible(on);
    if (ViewHost::Current().ForTest()) ViewHost::Current().SetAlwaysInvincible(on);
}

void GameMenuUIRoot::Back(const std::any&, const UIAction&) {}

void GameMenuUIRoot::GuideConfirm() {
    Game::Instance().SetGameState(GameState::Running);
}

void ChallengeGameMenuUIRoot::OnEnable() {
    BaseView::OnEnable();
    if (!mListening) {
        Messenger::AddListener<MsgType::OnGoalInfoUpdate>(this, &ChallengeGameMenuUIRoot::UpdateInfo);
        Messenger::AddListener<MsgType::OnChallengeOver>(this, &ChallengeGameMenuUIRoot::ChallengeOver);
        mListening = true;
    }
    // The same value the normal HUD sets, so CurrentInterface does not tell a challenge from a
    // normal run.
    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::GameMenu;
}

void ChallengeGameMenuUIRoot::OnDisable() {
    if (mListening) {
        Messenger::RemoveListener<MsgType::OnGoalInfoUpdate>(this, &ChallengeGameMenuUIRoot::UpdateInfo);
        Messenger::RemoveListener<MsgType::OnChallengeOver>(this, &ChallengeGameMenuUIRoot::ChallengeOver);
        mListening = false;
    }
    BaseView::OnDisable();
}

void ChallengeGameMenuUIRoot::Back(const std::any&, const UIAction&) {}

// The message carries no text, so the host's goal text has to be up to date before
// OnGoalInfoUpdate is sent.
void ChallengeGameMenuUIRoot::UpdateInfo() {
    if (InfoText) InfoText->SetText(ViewHost::Current().GoalInfoText());
}

void ChallengeGameMenuUIRoot::ChallengeOver() {
    CloseUI(UIAction{});
}

void ChallengeGameMenuUIRoot::Restart() {
    ViewHost::Current().StopChallenge();
    // The challenge is stopped first; the main menu is opened from the close's callback, not right
    // beside the HUD.
    CloseUI([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
    });
}

}  // namespace game

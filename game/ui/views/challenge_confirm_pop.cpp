/*
 * Fills the challenge dialogs from the current goal and connects their buttons to actions.
 * ChallengeManager holds that goal, so it must be chosen before a dialog opens. The confirmation
 * only runs the action its opener attached and leaves closing to it, the start dialog begins the
 * run itself, and the notice counts down in Update until it closes.
 */
#include "game/ui/views/challenge_confirm_pop.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_label.h"
#include "game/audio/audio_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/mode_host.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/challenge_menu_ui_root.h"
#include "game/ui/views/view_host.h"

namespace game {

namespace {

void ButtonClick() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}

// Null both without a manager and without a goal; the dialogs then keep whatever text their labels
// already have.
ChallengeGoal_Base* CurrentGoal() {
    const ChallengeManager* manager = ChallengeManager::Instance();
    return manager ? manager->Goal() : nullptr;
}

}  // namespace

// ---- the confirmation ---------------------------------------------------------------------------------

void ChallengeConfirmPop::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    if (ChallengeGoal_Base* goal = CurrentGoal()) {
        if (engine::UILabel* info = challengeInfo.Get()) info->SetText(goal->ChallengeInfo);
        if (engine::UILabel* name = challengeName.Get()) name->SetText(goal->ChallengeName);
    }
    if (engine::GameObject* cheats = CheatsGO.Get()) cheats->SetActive(ViewHost::Current().ForTest());
    BaseView::OnEnter(parm, enterFinish);
}

void ChallengeConfirmPop::OnExit(const std::any& parm, const UIAction& exitFinish) {
    // The opener adds its handler at every opening: left in place, it would run twice on one press
    // the next time this view is used.
    OnConfirm.Clear();
    challengeMenuView = nullptr;
    BaseView::OnExit(parm, exitFinish);
}

void ChallengeConfirmPop::Confirm() {
    ButtonClick();
    OnConfirm.Invoke();
}

void ChallengeConfirmPop::Cancel() {
    ButtonClick();
    CloseUI(UIAction{});
}

void ChallengeConfirmPop::Test_CompletedChallenge() {
    if (ChallengeManager* manager = ChallengeManager::Instance()) manager->TestCompleteChallenge();
    if (auto* menu = dynamic_cast<ChallengeMenuUIRoot*>(challengeMenuView.Get()))
        menu->UpdateChallengeItemState();
}

// ---- the start dialog ---------------------------------------------------------------------------------

void ChallengeConfirmDialog::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    mStarted = false;
    if (ChallengeGoal_Base* goal = CurrentGoal()) {
        if (engine::UILabel* info = ChallengeInfo.Get()) info->SetText(goal->GetMissionText());
    }
    BaseView::OnEnter(parm, enterFinish);
}

void ChallengeConfirmDialog::StartChallenge() {
    // One start per opening: a press and the back key in the same frame start the run once.
    if (mStarted) return;
    mStarted = true;
    ModeHost::Current().StartGame(GameState::Running);
    CloseUI(UIAction{});
}

void ChallengeConfirmDialog::Back(const std::any&, const UIAction&) {
    StartChallenge();
}

// ---- the notice ---------------------------------------------------------------------------------------

void ChallengeInfoDialog::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    // Every entry restarts the default time, so a caller that wants another one must set it after
    // this has run.
    SetAutoCloseTime(kDefaultCloseTime);
    BaseView::OnEnter(parm, enterFinish);
}

void ChallengeInfoDialog::SetChallengeInfo(std::string_view text) {
    if (engine::UILabel* info = InfoLabel.Get()) info->SetText(text);
}

void ChallengeInfoDialog::SetCompletedInfo(std::string_view text) {
    engine::UILabel* label = CompletedInfoLabel.Get();
    if (!label) return;
    label->GetGameObject().SetActive(true);
    label->SetText(text);
}

// Zero still counts as a time: the next Update closes the dialog. A negative value, say -1, leaves
// the flag false and Update returns at once.
void ChallengeInfoDialog::SetAutoCloseTime(float t) {
    mNeedToClose = t >= 0.0f;
    mCloseTimer = t;
}

void ChallengeInfoDialog::Back(const std::any&, const UIAction&) {}

void ChallengeInfoDialog::Update() {
    if (!mNeedToClose) return;
    // Unscaled time keeps the countdown going while the time scale is zero. With the default 2.0
    // and frames of 0.5 seconds, the fourth Update reaches 0 and closes.
    mCloseTimer -= engine::Time::UnscaledDeltaTime();
    if (mCloseTimer <= 0.0f) {
        // Cleared first so that the close is asked for once, even if Update runs again afterwards.
        mNeedToClose = false;
        CloseUI(UIAction{});
    }
}

}  // namespace game

/*
 * Presents a lost run and offers the ways on from it. On enter it stores a new best score, commits
 * progress, lays out the texts and chooses between a timed revive offer and a plain restart.
 * Update then drives three separate clocks: the cut to the main menu, the revive offer and the
 * growth of the new-best badge. The StartCutTo listener lasts from enter to exit, while the
 * video-skip listener is added just for a revive offer and goes with the skip or when the view is
 * disabled.
 */
#include "game/ui/views/game_over_menu_ui_root.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_tweener.h"
#include "engine/widgets/ui_tweens.h"
#include "game/core/messenger.h"
#include "game/data/game_statistics.h"
#include "game/host/ads_controller.h"
#include "game/host/flurry_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_kit.h"

namespace game {

using namespace ViewKit;

void GameOverMenuUIRoot::SetCompleteProgress(float progress) {
    const int percent = static_cast<int>(std::ceil(progress * 100.0f));
    // A progress of 0.421 reads "43% COMPLETED"; 0.995 rounds up to 100 and is held at 99.
    if (percent != 0 && CompleteInfo)
        CompleteInfo->SetText(std::to_string(std::min(percent, 99)) + "% COMPLETED");
    if (completeProgressBar) completeProgressBar->SetValue(progress);
}

void GameOverMenuUIRoot::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    EnterScreen();
}

void GameOverMenuUIRoot::OnExit(const std::any& parm, const UIAction& exitFinish) {
    Messenger::RemoveListener<MsgType::StartCutTo>(this, &GameOverMenuUIRoot::OnStartCutTo);
    BaseView::OnExit(parm, exitFinish);
}

void GameOverMenuUIRoot::Back(const std::any&, const UIAction&) {}

void GameOverMenuUIRoot::EnterScreen() {
    const int score = ViewHost::Current().Score();
    int best = ViewHost::Current().LevelBestScore();
    showNewBestScoreAnim = false;
    if (newBestTip) newBestTip->SetActive(false);
    // Strictly lower, so equalling the old best brings no badge. The old best was read above,
    // before it is overwritten here.
    if (best < score) {
        ViewHost::Current().SetLevelBestScore(score);
        best = score;
        if (newBestTip) newBestTip->SetActive(true);
        showNewBestScoreAnim = true;
        newBestScaleTimer = 0.0f;
        // Starts the badge at nothing, so it does not flash at full size before Update begins to
        // grow it.
        SetBadgeScale(0.0f);
    }
    // The run's records (a new best, the level's carried values put back) on disk before the
    // screen shows them.
    ViewHost::Current().CommitProgress();
    if (YourScoreText) YourScoreText->SetText(std::to_string(score));
    if (BestScoreText) {
        BestScoreText->SetText("Best : " + std::to_string(best));
        if (auto* icon = bestScoreIcon.Get()) {
            // Icon, gap, text: the pair centred on the card.
            const float text = std::min(BestScoreText->Size().x, BestScoreText->PrintedSize().x);
            const float iconW = icon->Size().x;
            constexpr float kGap = 12.0f;
            // Measured after the text is set, since the width depends on it. Positions are taken
            // as centres: with an icon 40 wide and text 148 wide the row is 200, left is -100, the
            // icon sits at -80 and the text at 26, ending at 100.
            const float left = -(iconW + kGap + text) * 0.5f;
            const glm::vec3 at = icon->GetTransform().LocalPosition();
            icon->GetTransform().SetLocalPosition({left + iconW * 0.5f, at.y, at.z});
            const glm::vec3 label = BestScoreText->GetTransform().LocalPosition();
            BestScoreText->GetTransform().SetLocalPosition(
                {left + iconW + kGap + text * 0.5f, label.y, label.z});
        }
    }
    if (CurLevelLabel) CurLevelLabel->SetText("LEVEL " + std::to_string(ViewHost::Current().CurLevel()));
    ViewKit::ThemeProgressSprite(progressBarSpr.Get());

    Ads::AdsController* ads = Ads::AdsController::Instance();
    // The offer needs a revive left and a video ready to play; failing either, or without an ads
    // controller, the player gets the restart straight away.
    if (ViewHost::Current().CanReviveCount() > 0 && ads && ads->IsVideoAdsOK()) {
        FlurryManager::RecordFlurry(Event_Ads::Ads_Show_Success, AdsEventValue::AwardVideoButton);
        mTimerOver = false;
        mRemainingTime = mWaitForReviveTime;
        if (WaitRevive) WaitRevive->SetValue(std::clamp(mRemainingTime / mWaitForReviveTime, 0.0f, 1.0f));
        if (ReviveButton) ReviveButton->SetIsEnabled(true);
        // Restart is locked at first and its text hidden; Update opens both when 2 s remain, which
        // is 3 s into the default 5 s wait.
        if (RestartButton) RestartButton->SetIsEnabled(false);
        if (MoiveButtonGO) MoiveButtonGO->SetActive(true);
        if (RestartTextGO) RestartTextGO->SetActive(false);
        // OnExit does not remove this listener, so the flag keeps a second enter without a disable
        // between from adding it twice.
        if (!isAddAdsVideoSkipListener) {
            Messenger::AddListener<MsgType::OnAdsVideoSkip>(this, &GameOverMenuUIRoot::OnAdsVideoSkip);
            isAddAdsVideoSkipListener = true;
        }
    } else {
        // Marks the offer as finished, so Update leaves the countdown and the buttons alone.
        mTimerOver = true;
        if (RestartButton) RestartButton->SetIsEnabled(true);
        if (MoiveButtonGO) MoiveButtonGO->SetActive(false);
        if (RestartTextGO) RestartTextGO->SetActive(true);
    }
    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::OverMenu;
    if (fadeinTween) {
        fadeinTween->ResetToBeginning();
        fadeinTween->PlayForward();
    }
    Messenger::AddListener<MsgType::StartCutTo>(this, &GameOverMenuUIRoot::OnStartCutTo);
    if (ads) ads->ShowAdsBanner();
}

void GameOverMenuUIRoot::StopVideoSkipListening() {
    // Lets both the skip handler and OnDisable call this: whichever comes second finds the flag
    // down and does nothing.
    if (!isAddAdsVideoSkipListener) return;
    Messenger::RemoveListener<MsgType::OnAdsVideoSkip>(this, &GameOverMenuUIRoot::OnAdsVideoSkip);
    isAddAdsVideoSkipListener = false;
}

void GameOverMenuUIRoot::OnDisable() {
    StopVideoSkipListening();
    BaseView::OnDisable();
}

void GameOverMenuUIRoot::SetBadgeScale(float s) {
    if (newBestTip) newBestTip->GetTransform().SetLocalScale({s, s, 1.0f});
}

void GameOverMenuUIRoot::Update() {
    const float dt = engine::Time::DeltaTime();
    if (isCutToMainMenu) {
        cutToMainMenuTimer -= dt;
        if (cutToMainMenuTimer <= 0.0f) {
            // Lowered before the close so it is requested once; the main menu is opened from the
            // close's callback.
            isCutToMainMenu = false;
            CloseUI([] {
                if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
            });
        }
    }
    if (!mTimerOver) {
        if (mRemainingTime >= 0.0f) {
            mRemainingTime -= dt;
            if (WaitRevive) WaitRevive->SetValue(std::clamp(mRemainingTime / mWaitForReviveTime, 0.0f, 1.0f));
            // The last 2 s show both choices.
            if (mRemainingTime <= 2.0f && RestartTextGO && !RestartTextGO->ActiveSelf()) {
                // The ActiveSelf test above makes this happen once rather than on each of the
                // remaining frames.
                RestartTextGO->SetActive(true);
                if (RestartButton) RestartButton->SetIsEnabled(true);
            }
        }
        // A long frame can fall from 2.5 to below 0 and pass both steps in one update: restart is
        // unlocked above before the revive is withdrawn here.
        if (mRemainingTime < 0.0f) {
            if (ReviveButton) ReviveButton->SetIsEnabled(false);
            if (MoiveButtonGO) MoiveButtonGO->SetActive(false);
            mTimerOver = true;
        }
    }
    if (showNewBestScoreAnim) {
        newBestScaleTimer += dt;
        if (newBestScaleTimer >= newBestScaleDuration) {
            // Held at the duration so the scale written below ends at 1.2 and does not overshoot.
            newBestScaleTimer = newBestScaleDuration;
            showNewBestScoreAnim = false;
            if (newBestTip) {
                // The pulse is created at the first new best and kept alive by SetAutoKill(false),
                // so a later one finds it active and restarts it instead of building another.
                if (!newBestScaleYoyoTween.IsActive()) {
                    if (auto* w = newBestTip->GetComponent<engine::UIWidget>()) {
                        newBestScaleYoyoTween = engine::UITweens::Scale(*w, 1.0f, 0.5f)
                                                    .SetLoops(-1, engine::LoopType::Yoyo)
                                                    .SetAutoKill(false);
                    }
                } else {
                    newBestScaleYoyoTween.Restart();
                }
            }
        }
        // Grows in a straight line: 0.15 s into the default 0.3 s the scale is 0.6. Once the flag
        // is down this stops writing, which leaves the scale to the pulse.
        SetBadgeScale(1.2f * (newBestScaleTimer / newBestScaleDuration));
    }
}

void GameOverMenuUIRoot::ContinueGame() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->CanInteraction()) return;
    // Changed before the video is requested, so whatever reads CurrentInterface during the ad
    // finds AwardAds. The revive itself is not granted here.
    ui->CurrentInterface = InterfaceName::AwardAds;
    if (Ads::AdsController* ads = Ads::AdsController::Instance()) ads->PlayVideoAds();
}

// Brings the screen to the state a run-out countdown leaves: restart open, revive gone. It removes
// its own listener while handling the message, so Messenger has to tolerate removal during a
// dispatch.
void GameOverMenuUIRoot::OnAdsVideoSkip() {
    if (RestartTextGO) RestartTextGO->SetActive(true);
    if (RestartButton) RestartButton->SetIsEnabled(true);
    if (ReviveButton) ReviveButton->SetIsEnabled(false);
    if (MoiveButtonGO) MoiveButtonGO->SetActive(false);
    mTimerOver = true;
    StopVideoSkipListening();
}

void GameOverMenuUIRoot::Restart() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->CanInteraction()) return;
    // Both buttons are shut before leaving, so a second tap cannot start the exit again or ask for
    // a revive on the way out.
    if (ReviveButton) ReviveButton->SetIsEnabled(false);
    if (RestartButton) RestartButton->SetIsEnabled(false);
    ViewKit::LeaveEndScreen();
}

// Only arms the clock; Update does the closing a second later. Another message in that time starts
// the second over.
void GameOverMenuUIRoot::OnStartCutTo() {
    isCutToMainMenu = true;
    cutToMainMenuTimer = 1.0f;
}

}  // namespace game

/*
 * Runs the end-of-level screen on two countdowns driven by Update: one reveals the delayed
 * objects, the other, armed by the StartCutTo message, fires OnContinue and closes the view.
 * Continue does not arm that second countdown itself; it hands over to ViewKit::LeaveEndScreen.
 * The banner view further down replays its tweens on enter and closes itself when its own clock
 * runs out.
 */
#include "game/ui/views/finish_menu_ui_root.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_tweener.h"
#include "game/core/messenger.h"
#include "game/host/ads_controller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/view_kit.h"

namespace game {

namespace {
// Rewinds before playing, so a tween that already ran starts from its beginning when the view is
// entered again.
void Replay(engine::UITweener* t) {
    if (!t) return;
    t->ResetToBeginning();
    t->PlayForward();
}
}  // namespace

void FinishMenuUIRoot::OnEnable() {
    BaseView::OnEnable();
    // Both flags are state from the last showing. If waitGOHasShow stayed true, Update would skip
    // the countdown and the objects hidden below would never come back.
    isCutToAction = false;
    waitGOHasShow = false;
    for (auto& go : waitShowGOs) {
        if (go) go->SetActive(false);
    }
    waitTimer = 2.0f;
    ViewKit::ThemeProgressSprite(progressSpr.Get());
}

void FinishMenuUIRoot::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    Messenger::AddListener<MsgType::StartCutTo>(this, &FinishMenuUIRoot::OnStartCutTo);
    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::FinishMenu;
}

void FinishMenuUIRoot::OnExit(const std::any& parm, const UIAction& exitFinish) {
    Messenger::RemoveListener<MsgType::StartCutTo>(this, &FinishMenuUIRoot::OnStartCutTo);
    NeedShowInterstitial = false;
    BaseView::OnExit(parm, exitFinish);
    // The next opener attaches its own way on.
    OnContinue.Clear();
}

// Overriding with an empty body also means the finish callback passed in is not called.
void FinishMenuUIRoot::Back(const std::any&, const UIAction&) {}

void FinishMenuUIRoot::Update() {
    const float dt = engine::Time::DeltaTime();
    if (!waitGOHasShow) {
        waitTimer -= dt;
        if (waitTimer <= 0.0f) {
            // Set once per enabling, so the reveal and the ad banner request do not repeat each
            // frame.
            waitGOHasShow = true;
            for (auto& go : waitShowGOs) {
                if (go) go->SetActive(true);
            }
            if (Ads::AdsController* ads = Ads::AdsController::Instance()) ads->ShowAdsBanner();
        }
    }
    if (isCutToAction) {
        cutToActionTimer -= dt;
        if (cutToActionTimer <= 0.0f) {
            // Cleared first so the countdown fires once. The handlers must run before the close,
            // because OnExit empties OnContinue.
            isCutToAction = false;
            OnContinue.Invoke();
            CloseUI(UIAction{});
        }
    }
}

void FinishMenuUIRoot::Continue() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->CanInteraction()) return;
    ViewKit::LeaveEndScreen();
}

void FinishMenuUIRoot::ShowVerdict(bool won) {
    if (engine::GameObject* party = celebration.Get()) party->SetActive(won);
    if (engine::UISprite* ribbon = resultRibbon.Get())
        ribbon->SetColor(won ? ViewKit::kGreen : ViewKit::kRed);
}

void FinishMenuUIRoot::OnStartCutTo() {
    // A repeated message sets the wait back to a full second.
    isCutToAction = true;
    cutToActionTimer = 1.0f;
}

void PassLevelInfo::Awake() {
    BaseView::Awake();
    for (auto& t : alphaTweener)
        if (t) t->SetDuration(duration);
    for (auto& t : scaleTweener)
        if (t) t->SetDuration(duration);
    for (auto& t : rotateTweener)
        if (t) t->SetDuration(duration);
}

void PassLevelInfo::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    // Overwrites any time set earlier, so a caller that wants another length has to call
    // SetAutoCloseOption after the enter.
    SetAutoCloseOption(3.0f);
    BaseView::OnEnter(parm, enterFinish);
    for (auto& t : alphaTweener) Replay(t.Get());
    for (auto& t : scaleTweener) Replay(t.Get());
    for (auto& t : rotateTweener) Replay(t.Get());
}

void PassLevelInfo::Back(const std::any&, const UIAction&) {}

void PassLevelInfo::SetAutoCloseOption(float closeTime) {
    mNeedToClose = true;
    mCloseTimer = closeTime;
}

void PassLevelInfo::Update() {
    if (!mNeedToClose) return;
    // Real seconds: the banner closes on time even while the game runs slowed down.
    mCloseTimer -= engine::Time::UnscaledDeltaTime();
    if (mCloseTimer <= 0.0f) {
        // Disarmed before closing, so later updates do not ask for the close again.
        mNeedToClose = false;
        CloseUI(UIAction{});
    }
}

}  // namespace game

/*
 * Closes a tutorial hint on a press or after a timeout. OnEnter arms the view by zeroing mTimer
 * and setting mOpen, Update adds up frame time, and both the timer and the press end in Confirm,
 * which runs the action and then closes the view.
 */
#include "game/ui/views/guide_move.h"

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "game/ui/views/view_kit.h"

namespace game {

void GuideConfirmView::Awake() {
    BaseView::Awake();
    auto* area = confirmGO ? confirmGO->GetComponent<ViewKit::StartTouchArea>() : nullptr;
    if (area) {
        area->OnPress().Add(this, &GuideConfirmView::ConfirmPressed);
    } else {
        engine::Log::Warning("can not find confirm area in tutorial view");
    }
}

void GuideConfirmView::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    mTimer = 0.0f;
    mOpen = true;
    BaseView::OnEnter(parm, enterFinish);
}

void GuideConfirmView::OnExit(const std::any& parm, const UIAction& exitFinish) {
    mOpen = false;
    BaseView::OnExit(parm, exitFinish);
}

void GuideConfirmView::Update() {
    if (!mOpen) return;
    mTimer += engine::Time::DeltaTime();
    if (mTimer >= AutoConfirmSeconds) Confirm();
}

void GuideConfirmView::Confirm() {
    // The press and the timer can meet in one frame; only the first confirms.
    if (!mOpen) return;
    // Cleared before the action runs, so an action that leads back into Confirm returns at once.
    mOpen = false;
    if (confirmAction) confirmAction();
    CloseUI(UIAction{});
}

}  // namespace game

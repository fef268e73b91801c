/*
 * Gives views their default steps: enter, exit, pause and resume report completion at once, while
 * closing and showing are passed to the UI manager. An override has to run its callback or call
 * the base step, or whoever waits on it hears nothing. Without a manager a request is dropped and
 * its callback is not run.
 */
#include "game/ui/base_view.h"

#include "game/ui/ui_manager.h"

namespace game {

void BaseView::OnEnter(const std::any& /*parm*/, const UIAction& enterFinish) {
    if (enterFinish) enterFinish();
}

void BaseView::OnExit(const std::any& /*parm*/, const UIAction& exitFinish) {
    if (exitFinish) exitFinish();
}

void BaseView::OnPause(const std::any& /*parm*/, const UIAction& pauseFinish) {
    if (pauseFinish) pauseFinish();
}

void BaseView::OnResume(const std::any& /*parm*/, const UIAction& resumeFinish) {
    if (resumeFinish) resumeFinish();
}

void BaseView::CloseUI(const UIAction& closeFinish) {
    if (UIManager* m = UIManager::Instance()) m->CloseUI(*this, closeFinish);
}

void BaseView::CloseUI(const UIData& pathData, const UIAction& closeFinish) {
    if (UIManager* m = UIManager::Instance()) m->CloseUI(pathData, closeFinish);
}

// Goes through the virtual CloseUI, so a view that overrides that one changes its back key too.
void BaseView::Back(const std::any& /*parm*/, const UIAction& closeFinish) {
    CloseUI(closeFinish);
}

void BaseView::ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen, const std::any& parm) {
    if (UIManager* m = UIManager::Instance()) m->ShowUI(pathData, delOpen, parm);
}

void BaseView::ShowUIWithEntter(const UIData& pathData, const OnOpenUIDelegate& delOpen,
                                const std::any& parm) {
    if (UIManager* m = UIManager::Instance()) m->ShowUIWithEnter(pathData, delOpen, parm);
}

}  // namespace game

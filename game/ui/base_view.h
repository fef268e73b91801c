// BaseView: the component every view's root carries. The UI manager opens and closes views
// through it: an enter step when a view opens, an exit step before it closes, and the back key
// when it is on top. Each step takes a completion callback; the defaults complete at once, and
// every view of the game completes its steps synchronously.
//
//   class SettingMenu : public game::BaseView {
//       void OnEnter(const std::any& parm, const UIAction& enterFinish) override {
//           Refresh();
//           BaseView::OnEnter(parm, enterFinish);
//       }
//   };
//
// `parm` is the caller's own value, handed through to the enter step and the open callback.
#pragma once

#include <any>
#include <functional>

#include "engine/scene/component.h"
#include "game/ui/ui_data.h"

namespace game {

class BaseView;

// A completion callback; may be empty.
using UIAction = std::function<void()>;
// The open callback: (view, may be null; the caller's parameter). May be empty.
using OnOpenUIDelegate = std::function<void(BaseView* view, const std::any& parm)>;

class BaseView : public engine::Component {
  public:
    [[nodiscard]] virtual bool IsEnable() const { return isEnable; }
    virtual void SetIsEnable(bool enable) { isEnable = enable; }

    virtual void OnEnter(const std::any& parm, const UIAction& enterFinish);
    virtual void OnExit(const std::any& parm, const UIAction& exitFinish);
    // Never called by the manager; kept for views that pause and resume themselves.
    virtual void OnPause(const std::any& parm, const UIAction& pauseFinish);
    virtual void OnResume(const std::any& parm, const UIAction& resumeFinish);
    virtual void DestroySelf() {}
    // Asks the manager to close this view.
    virtual void CloseUI(const UIAction& closeFinish);
    // Asks the manager to close the view of pathData.
    virtual void CloseUI(const UIData& pathData, const UIAction& closeFinish);
    // The back key while this view is on top: closes it by default.
    virtual void Back(const std::any& parm, const UIAction& closeFinish);
    // Once, when the manager makes the view ahead of its first opening (at load, not in play): the
    // place for content that would otherwise be made at that opening.
    virtual void Prebuilt() {}

    // Forward to the manager's ShowUI and ShowUIWithEnter.
    void ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen = {}, const std::any& parm = {});
    void ShowUIWithEntter(const UIData& pathData, const OnOpenUIDelegate& delOpen = {},
                          const std::any& parm = {});

    // The registry entry the manager made this view from; null until then.
    [[nodiscard]] const UIData* CurUIData() const { return mUIData; }
    void SetCurUIData(const UIData* data) { mUIData = data; }

  protected:
    bool isEnable = true;
    const UIData* mUIData = nullptr;  // registry entries outlive every view
};

// A view with a stored exit callback, for views that finish their exit in an animation. No view
// of the game derives from it; its enter and back steps are the base ones.
class AnimationView : public BaseView {
  protected:
    UIAction exitFinish;
};

}  // namespace game

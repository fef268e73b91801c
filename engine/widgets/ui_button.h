// UIButton and UIToggle: the pressable widgets.
//
// Both are sliced-sprite backgrounds that take touches. A press is a finger going down on the
// widget; a click is that finger coming up still over it. Feedback is drawn, not applied to the
// transform: while pressed the button and its children shrink a little and darken; a disabled
// button turns grey, its children fade, and it sends nothing (it still takes the touch, so a tap
// on it does not fall through to the game).
//
// Listeners get the sender, so one handler can serve many buttons; a value bound at build time
// (a row's id) is captured by the listener.
#pragma once

#include "engine/widgets/ui_sprite.h"

namespace engine {

class GameObject;

class UIButton : public UISprite {
  public:
    UIButton();

    // Down (true) and release or cancel (false).
    [[nodiscard]] UIEvent<UIButton&, bool>& OnPress() { return mOnPress; }
    [[nodiscard]] UIEvent<UIButton&>& OnClick() { return mOnClick; }

    [[nodiscard]] bool IsEnabled() const { return mIsEnabled; }
    void SetIsEnabled(bool enabled);
    [[nodiscard]] bool IsPressed() const { return mPressed; }

    // The widget whose colour shows the feedback; the button itself when null. Its colour at the
    // time of the call is its normal colour.
    void SetFeedbackTarget(UIWidget* target);
    void SetPressScale(float s) { Change(mPressScale, s); }
    void SetDisabledColor(const glm::vec4& c) { Change(mDisabledColor, c); }

    void Update() override;
    void OnDisable() override;
    void OnFill(UIDrawContext& ctx) override;
    [[nodiscard]] glm::vec4 ChildTint() const override;
    [[nodiscard]] float VisualScale() const override;
    void OnTouchDown(const UITouch& t) override;
    void OnTouchUp(const UITouch& t, bool inside) override;
    void OnTouchCancel() override;

  protected:
    // What a click does beyond notifying (a toggle flips).
    virtual void Clicked() {}
    [[nodiscard]] glm::vec4 FeedbackColor(const glm::vec4& base) const;

  private:
    void Release();

    UIEvent<UIButton&, bool> mOnPress;
    UIEvent<UIButton&> mOnClick;
    Ref<UIWidget> mFeedbackTarget;
    glm::vec4 mTargetColor{1.0f};
    glm::vec4 mDisabledColor{0.70f, 0.72f, 0.76f, 1.0f};
    float mPressScale = 0.94f;
    float mPressAmount = 0.0f;  // eased 0..1 toward mPressed
    bool mIsEnabled = true;
    bool mPressed = false;
};

// A switch or check box: a click flips the value. Its own sprite takes the on or off colour, the
// checkmark object is shown while on, and the knob slides between its two x positions.
class UIToggle : public UIButton {
  public:
    UIToggle();

    [[nodiscard]] bool Value() const { return mValue; }
    // Notifies the change listeners when the value changes.
    void SetValue(bool value);
    // Runs on every change, and once at start with the value the view gave it, so a view that
    // mirrors a setting gets the initial state the same way as a change.
    [[nodiscard]] UIEvent<UIToggle&, bool>& OnChange() { return mOnChange; }

    void SetColors(const glm::vec4& on, const glm::vec4& off);
    void SetCheckmark(GameObject* checkmark);
    void SetKnob(UIWidget* knob, float offX, float onX);

    void Start() override;
    void Update() override;

  protected:
    void Clicked() override;

  private:
    void ApplyLook(bool instant);

    UIEvent<UIToggle&, bool> mOnChange;
    Ref<GameObject> mCheckmark;
    Ref<UIWidget> mKnob;
    glm::vec4 mOnColor{1.0f}, mOffColor{1.0f};
    float mKnobOff = 0.0f, mKnobOn = 0.0f;
    float mKnobT = 0.0f;
    bool mHasColors = false;
    bool mValue = false;
};

}  // namespace engine

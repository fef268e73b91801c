/*
 * Turns touches into press and click events and works out the press and disabled feedback, with a
 * toggle built on top. Touch down sets mPressed, Update moves mPressAmount towards it frame by
 * frame, and the tints and the scale are computed from that amount. Touch up sends the release
 * first and then, if the click still counts, runs Clicked before the click listeners. The toggle
 * flips its value in Clicked, so those listeners already see the new one.
 */
#include "engine/widgets/ui_button.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

namespace {
constexpr float kFeedbackTime = 0.08f;  // seconds to go fully pressed and back
constexpr float kPressDarken = 0.82f;
constexpr float kKnobTime = 0.12f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// UIButton
// ---------------------------------------------------------------------------------------------

UIButton::UIButton() {
    SetRaycastTarget(true);
    SetType(Type::Sliced);
}

void UIButton::SetIsEnabled(bool enabled) {
    if (mIsEnabled == enabled) return;
    mIsEnabled = enabled;
    MarkLayoutChanged();  // the tint and the children's fade
    // The flag is already off here, so listeners see a disabled button, and the later touch up
    // finds no press and sends no click.
    if (!enabled && mPressed) Release();
}

void UIButton::SetFeedbackTarget(UIWidget* target) {
    // Restoring the old colour must come before reading the new one: setting the same target again
    // in mid-press would otherwise record a darkened colour as its normal one.
    if (UIWidget* old = mFeedbackTarget.Get()) old->SetColor(mTargetColor);
    mFeedbackTarget = target;
    if (target) mTargetColor = target->Color();
    MarkLookChanged();
}

glm::vec4 UIButton::FeedbackColor(const glm::vec4& base) const {
    if (!mIsEnabled) return glm::vec4(glm::vec3(mDisabledColor), base.a * mDisabledColor.a);
    // Half pressed gives 1 - 0.18 * 0.5 = 0.91 of the base colour; alpha stays.
    const float k = 1.0f + (kPressDarken - 1.0f) * mPressAmount;
    return glm::vec4(glm::vec3(base) * k, base.a);
}

void UIButton::Update() {
    // A 16 ms frame moves the amount by 0.016 / 0.08 = 0.2, so a full press takes five such
    // frames.
    const float step = Time::UnscaledDeltaTime() / kFeedbackTime;
    Change(mPressAmount,
           mPressed ? std::min(1.0f, mPressAmount + step) : std::max(0.0f, mPressAmount - step));
    if (UIWidget* t = mFeedbackTarget.Get(); t && t != this) t->SetColor(FeedbackColor(mTargetColor));
}

void UIButton::OnDisable() {
    // Hidden while held (its own press handler may close the view): forget the press silently,
    // so the release that follows neither clicks nor fires again.
    mPressed = false;
    Change(mPressAmount, 0.0f);
}

void UIButton::OnFill(UIDrawContext& ctx) {
    const bool selfTarget = !mFeedbackTarget || mFeedbackTarget.Get() == this;
    if (selfTarget) {
        const glm::vec4 base = ctx.Tint();
        ctx.SetTint(FeedbackColor(base));
    }
    UISprite::OnFill(ctx);
}

glm::vec4 UIButton::ChildTint() const {
    if (!mIsEnabled) return {0.9f, 0.9f, 0.9f, 0.7f};
    const float k = 1.0f + (kPressDarken - 1.0f) * mPressAmount;
    return {k, k, k, 1.0f};
}

float UIButton::VisualScale() const {
    return 1.0f + (mPressScale - 1.0f) * mPressAmount;
}

void UIButton::OnTouchDown(const UITouch&) {
    if (!mIsEnabled) return;
    mPressed = true;
    mOnPress.Invoke(*this, true);
}

void UIButton::Release() {
    // Cleared before the listeners run, so one that disables the button here does not release it a
    // second time.
    mPressed = false;
    mOnPress.Invoke(*this, false);
}

void UIButton::OnTouchUp(const UITouch&, bool inside) {
    if (!mPressed) return;
    Release();
    // Tested after the release, because a press listener may just have disabled or hidden the
    // button.
    if (!inside || !mIsEnabled || !IsActiveAndEnabled()) return;
    Clicked();
    mOnClick.Invoke(*this);
}

void UIButton::OnTouchCancel() {
    if (mPressed) Release();
}

// ---------------------------------------------------------------------------------------------
// UIToggle
// ---------------------------------------------------------------------------------------------

UIToggle::UIToggle() {
    SetPressScale(0.97f);
}

void UIToggle::SetValue(bool value) {
    if (mValue == value) return;
    mValue = value;
    ApplyLook(false);
    mOnChange.Invoke(*this, mValue);
}

void UIToggle::SetColors(const glm::vec4& on, const glm::vec4& off) {
    mOnColor = on;
    mOffColor = off;
    mHasColors = true;
    ApplyLook(true);
}

void UIToggle::SetCheckmark(GameObject* checkmark) {
    mCheckmark = checkmark;
    ApplyLook(true);
}

void UIToggle::SetKnob(UIWidget* knob, float offX, float onX) {
    mKnob = knob;
    mKnobOff = offX;
    mKnobOn = onX;
    ApplyLook(true);
}

void UIToggle::Start() {
    ApplyLook(true);
    mOnChange.Invoke(*this, mValue);
}

void UIToggle::Update() {
    UIButton::Update();
    const float target = mValue ? 1.0f : 0.0f;
    // Exact comparison works because min and max end on the target itself.
    if (mKnobT == target) return;
    const float step = Time::UnscaledDeltaTime() / kKnobTime;
    mKnobT = mKnobT < target ? std::min(target, mKnobT + step) : std::max(target, mKnobT - step);
    if (UIWidget* k = mKnob.Get()) {
        // Eases both ends of the slide: at a quarter of the time e is 0.0625 * 2.5 = 0.156, so a
        // knob going from 0 to 40 stands at 6.25.
        const float e = mKnobT * mKnobT * (3.0f - 2.0f * mKnobT);
        k->SetLocalPosition({mKnobOff + (mKnobOn - mKnobOff) * e, k->LocalPosition().y});
    }
}

void UIToggle::ApplyLook(bool instant) {
    if (instant) mKnobT = mValue ? 1.0f : 0.0f;
    if (mHasColors) SetColor(mValue ? mOnColor : mOffColor);
    if (GameObject* c = mCheckmark.Get()) c->SetActive(mValue);
    if (UIWidget* k = mKnob.Get(); k && instant)
        k->SetLocalPosition({mValue ? mKnobOn : mKnobOff, k->LocalPosition().y});
}

void UIToggle::Clicked() {
    SetValue(!mValue);
}

}  // namespace engine

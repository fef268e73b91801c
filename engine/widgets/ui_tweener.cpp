/*
 * Moves a widget, panel or transform property between two values over time. Play, Sample and
 * ResetToBeginning build the library tween when there is none. While it runs, the tween calls
 * Step, which sets mTime, and ApplyNow turns that into an eased fraction for the kind's Apply.
 * mTime records where the tweener stands apart from the library's clock, so Play can pick up from
 * there after the tween has been built again.
 */
#include "engine/widgets/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/ui_widget.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// UITweener
// ---------------------------------------------------------------------------------------------
//
// The library tween runs a plain clock p from 0 to the duration, linearly; the tweener maps it to
// its own time (p forward, duration - p in reverse) and applies its ease itself, so a reversed
// tween retraces the same curve. The tween is built once and kept (auto-kill off); only a change
// of duration, delay, style or time base builds it again.

void UITweener::SetDuration(float seconds) {
    // Read before the duration changes, so the fraction survives: 0.5 s into 1 s becomes 2 s into
    // 4 s.
    const float progress = Progress();
    mDuration = std::max(0.0f, seconds);
    mTime = progress * mDuration;
    Rebuild();
}

void UITweener::SetDelay(float seconds) {
    mDelay = std::max(0.0f, seconds);
    Rebuild();
}

void UITweener::SetStyle(Style style) {
    mStyle = style;
    Rebuild();
}

void UITweener::SetIgnoreTimeScale(bool ignore) {
    mIgnoreTimeScale = ignore;
    Rebuild();
}

void UITweener::SetTarget(GameObject* target) {
    mTarget = target;
    if (mBuilt) ApplyNow();
}

GameObject* UITweener::Target() const {
    return mTarget ? mTarget.Get() : &GetGameObject();
}

void UITweener::Build() {
    if (mBuilt && mTween.IsActive()) return;
    // End value and length are both mDuration, so the linear value p equals the seconds run. It is
    // left paused because ResetToBeginning and Sample build it too.
    mTween = Tweens::To([] { return 0.0f; }, [this](float p) { Step(p); }, mDuration, mDuration)
                 .SetEase(Ease::Linear)
                 .SetDelay(mDelay)
                 .SetUpdate(mIgnoreTimeScale)
                 .SetAutoKill(false)
                 .SetTarget(this)
                 .OnComplete([this] { Finished(); })
                 .Pause();
    if (mStyle != Style::Once)
        mTween.SetLoops(-1, mStyle == Style::Loop ? LoopType::Restart : LoopType::Yoyo);
    mBuilt = true;
}

void UITweener::Rebuild() {
    if (!mBuilt) return;
    // Has to be asked before Kill. A tween that was not playing stays unbuilt until the next call
    // that needs it.
    const bool wasPlaying = mTween.IsPlaying();
    mTween.Kill();
    mBuilt = false;
    if (wasPlaying) Play(mForward);
}

void UITweener::Play(bool forward) {
    Build();
    mForward = forward;
    // With a duration of 2 and mTime at 0.5, forward gives 0.5 and reverse gives 1.5, leaving half
    // a second to run back.
    const float p = forward ? mTime : mDuration - mTime;  // the library clock for where it stands
    if (p <= 0.0f) {
        mTween.Restart(true);
    } else if (p >= mDuration && mStyle == Style::Once) {
        // No time is left, so OnFinished runs inside this call, before Play returns.
        mTween.Pause();
        ApplyNow();
        Finished();
    } else {
        mTween.Goto(p, true);
    }
}

void UITweener::ResetToBeginning() {
    Build();
    mTween.Pause();
    // Follows the direction last played: after PlayReverse this is the `to` end.
    mTime = mForward ? 0.0f : mDuration;
    ApplyNow();
}

void UITweener::Sample(float progress) {
    Build();
    mTween.Pause();
    mTime = std::clamp(progress, 0.0f, 1.0f) * mDuration;
    ApplyNow();
}

void UITweener::Step(float p) {
    mTime = std::clamp(mForward ? p : mDuration - p, 0.0f, mDuration);
    ApplyNow();
}

void UITweener::ApplyNow() {
    Apply(EvaluateEase(mEase, Progress(), mShape));
}

void UITweener::Finished() {
    mOnFinished.Invoke(*this);
}

void UITweener::OnEnable() {
    if (!mPlayOnEnable) return;
    // A once-style tween that already ran its course plays again from its start.
    const bool atEnd = mStyle == Style::Once && (mForward ? mTime >= mDuration : mTime <= 0.0f);
    // Without this, Play would find no time left and only report the finish again.
    if (atEnd && mBuilt) mTime = mForward ? 0.0f : mDuration;
    Play(mForward);
}

void UITweener::OnDisable() {
    mTween.Pause();
}

void UITweener::OnDestroy() {
    // The tween's callbacks hold this, so it must not outlive the component.
    mTween.Kill();
    mBuilt = false;
}

// ---------------------------------------------------------------------------------------------
// Kinds
// ---------------------------------------------------------------------------------------------

void TweenAlpha::Apply(float f) {
    GameObject* go = Target();
    if (!go) return;
    const float a = mFrom + (mTo - mFrom) * f;
    // The panel is used only when there is no widget. CaptureCurrent keeps the same order, so it
    // reads what Apply writes.
    if (auto* w = go->GetComponent<UIWidget>())
        w->SetAlpha(a);
    else if (auto* p = go->GetComponent<UIPanel>())
        p->SetAlpha(a);
}

void TweenColor::Apply(float f) {
    GameObject* go = Target();
    if (!go) return;
    if (auto* w = go->GetComponent<UIWidget>()) w->SetColor(glm::mix(mFrom, mTo, f));
}

void TweenScale::Apply(float f) {
    GameObject* go = Target();
    if (!go) return;
    Transform& t = go->GetTransform();
    const glm::vec2 s = glm::mix(mFrom, mTo, f);
    t.SetLocalScale({s.x, s.y, t.LocalScale().z});
}

void TweenRotation::Apply(float f) {
    GameObject* go = Target();
    if (!go) return;
    // Blends degrees rather than quaternions, because 0 and 360 are the same orientation and would
    // give no turn.
    const float z = mFrom + (mTo - mFrom) * f;
    go->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(z), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void TweenPosition::Apply(float f) {
    GameObject* go = Target();
    if (!go) return;
    Transform& t = go->GetTransform();
    const glm::vec2 p = glm::mix(mFrom, mTo, f);
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

void TweenAlpha::CaptureCurrent() {
    GameObject* go = Target();
    if (!go) return;
    if (auto* w = go->GetComponent<UIWidget>())
        mFrom = mTo = w->Alpha();
    else if (auto* p = go->GetComponent<UIPanel>())
        mFrom = mTo = p->Alpha();
}

void TweenColor::CaptureCurrent() {
    if (GameObject* go = Target()) {
        if (auto* w = go->GetComponent<UIWidget>()) mFrom = mTo = w->Color();
    }
}

void TweenScale::CaptureCurrent() {
    if (GameObject* go = Target()) mFrom = mTo = glm::vec2(go->GetTransform().LocalScale());
}

void TweenRotation::CaptureCurrent() {
    if (GameObject* go = Target()) {
        const glm::quat& q = go->GetTransform().LocalRotation();
        // For a turn about z alone, q.z and q.w are the sine and cosine of half the angle: at 90
        // degrees both are about 0.71, atan2 gives 45 degrees, and doubling restores 90.
        mFrom = mTo = glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
}

void TweenPosition::CaptureCurrent() {
    if (GameObject* go = Target()) mFrom = mTo = glm::vec2(go->GetTransform().LocalPosition());
}

}  // namespace engine

// UITweener and its kinds: tweens that live on a view's objects as components, set up by the
// view's template and played by the view (fade-ins, slides, level-completed flourishes).
//
//   auto* fade = cover->AddComponent<engine::TweenAlpha>();
//   fade->SetRange(0.0f, 1.0f);
//   fade->SetDuration(0.4f);
//   fade->OnFinished().Add([this](engine::UITweener&) { CoverClosed(); });
//   ...
//   fade->ResetToBeginning(); fade->PlayForward();
//
// A tweener runs a value from `from` to `to` over its duration, with an ease, after a delay,
// once, looping, or back and forth; played forward it heads for `to`, played in reverse for
// `from`, from wherever it is, along the same curve. With play-on-enable (the default) it plays
// in its current direction each time its object is enabled (one that had finished starts over,
// as a screen's fade-in does), and it pauses while disabled. OnFinished runs when a once-style
// tween reaches its end, in either direction.
//
// Until given a range, a tweener holds its target's value from when it woke at both ends. It acts
// on its target object (its own object by default): TweenAlpha on the object's widget, or its
// panel when there is no widget; TweenColor on the widget's colour; TweenScale, TweenRotation
// (z, degrees) and TweenPosition (local, UI units) on the transform. The time is stepped by the
// tween library, on scaled or (SetIgnoreTimeScale) unscaled time.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/ui_types.h"

namespace engine {

class GameObject;
class UIWidget;
class UIPanel;

class UITweener : public Component {
  public:
    enum class Style : std::int32_t { Once, Loop, PingPong };

    [[nodiscard]] float Duration() const { return mDuration; }
    void SetDuration(float seconds);
    [[nodiscard]] float Delay() const { return mDelay; }
    void SetDelay(float seconds);
    void SetEase(Ease ease, const EaseShape& shape = {}) {
        mEase = ease;
        mShape = shape;
    }
    [[nodiscard]] Style PlayStyle() const { return mStyle; }
    void SetStyle(Style style);
    [[nodiscard]] bool IgnoresTimeScale() const { return mIgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore);
    void SetPlayOnEnable(bool on) { mPlayOnEnable = on; }
    // The object acted on; null means the tweener's own object.
    void SetTarget(GameObject* target);
    [[nodiscard]] GameObject* Target() const;

    // 0 at `from`, 1 at `to`, before the ease.
    [[nodiscard]] float Progress() const {
        return mDuration > 0.0f ? mTime / mDuration : (mTime > 0.0f ? 1.0f : 0.0f);
    }
    [[nodiscard]] bool IsPlaying() const { return mTween.IsPlaying(); }
    [[nodiscard]] bool IsForward() const { return mForward; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction, stopped, with the value applied.
    void ResetToBeginning();
    // Jumps to a point of the range (0..1) and applies it, stopped.
    void Sample(float progress);

    [[nodiscard]] UIEvent<UITweener&>& OnFinished() { return mOnFinished; }

    void Awake() override {
        if (!mHasRange) CaptureCurrent();
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Writes the value at eased fraction f (0 = from, 1 = to; may overshoot) to the target.
    virtual void Apply(float f) = 0;
    // Takes the target's value as both ends, so a tweener added to a live object (which plays on
    // enable at once) holds the target still until its range is set.
    virtual void CaptureCurrent() = 0;
    bool mHasRange = false;  // a range was given, so Awake keeps it

  private:
    void Build();
    void Rebuild();
    void Step(float p);
    void ApplyNow();
    void Finished();

    UIEvent<UITweener&> mOnFinished;
    Tween mTween;
    Ref<GameObject> mTarget;
    float mDuration = 1.0f;
    float mDelay = 0.0f;
    float mTime = 0.0f;  // seconds from `from`
    Ease mEase = Ease::Linear;
    EaseShape mShape;
    Style mStyle = Style::Once;
    bool mIgnoreTimeScale = false;
    bool mPlayOnEnable = true;
    bool mForward = true;
    bool mBuilt = false;
};

// A tweener between two values of one kind; without SetRange it tweens from where the target
// stands when it wakes.
template <class V>
class UIRangeTweener : public UITweener {
  public:
    void SetRange(const V& from, const V& to) {
        mFrom = from;
        mTo = to;
        mHasRange = true;
    }
    [[nodiscard]] const V& From() const { return mFrom; }
    [[nodiscard]] const V& To() const { return mTo; }

  protected:
    explicit UIRangeTweener(const V& rest) : mFrom(rest), mTo(rest) {}
    V mFrom, mTo;
};

class TweenAlpha : public UIRangeTweener<float> {
  public:
    TweenAlpha() : UIRangeTweener(1.0f) {}

  protected:
    void Apply(float f) override;
    void CaptureCurrent() override;
};

class TweenColor : public UIRangeTweener<glm::vec4> {
  public:
    TweenColor() : UIRangeTweener(glm::vec4(1.0f)) {}

  protected:
    void Apply(float f) override;
    void CaptureCurrent() override;
};

// Local scale on x and y.
class TweenScale : public UIRangeTweener<glm::vec2> {
  public:
    TweenScale() : UIRangeTweener(glm::vec2(1.0f)) {}

  protected:
    void Apply(float f) override;
    void CaptureCurrent() override;
};

// Local z rotation in degrees, taken as given (0 to 360 is a full turn).
class TweenRotation : public UIRangeTweener<float> {
  public:
    TweenRotation() : UIRangeTweener(0.0f) {}

  protected:
    void Apply(float f) override;
    void CaptureCurrent() override;
};

// Local position in UI units; z is left alone.
class TweenPosition : public UIRangeTweener<glm::vec2> {
  public:
    TweenPosition() : UIRangeTweener(glm::vec2(0.0f)) {}

  protected:
    void Apply(float f) override;
    void CaptureCurrent() override;
};

}  // namespace engine

// UIFlowLightCtl: a light streak that sweeps across a sprite, brightening and dimming on a
// curve, then pausing before the next sweep (a "shine" on reward buttons and badges).
//
// The UI draws without per-sprite shaders, so the streak's parameters (the sprite's rectangle in
// its atlas as fractions, the streak's offset and power) go to a small widget drawn over the
// sprite, which paints the band where a shader would have.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/widgets/ui_widget.h"

namespace engine {
class UISprite;
}

namespace game {

// The band itself: a slanted bright strip at `offset` (-0.5 .. 0.5 of the sprite's width) with
// `power` as its strength.
class UIFlowLightBand : public engine::UIWidget {
  public:
    float slant = 0.35f;  // of the height, how far the top edge leads the bottom
    float widthFraction = 0.18f;

    [[nodiscard]] float Offset() const { return mOffset; }
    [[nodiscard]] float Power() const { return mPower; }
    void SetStreak(float offset, float power);

    void OnFill(engine::UIDrawContext& ctx) override;

  private:
    float mOffset = -0.5f;
    float mPower = 0.0f;
};

class UIFlowLightCtl : public engine::Component {
  public:
    float mUvSpeed = 0.02f;
    float mDuration = 3.0f;
    float mPower = 2.0f;
    float mUvAdd = 0.0f;
    bool mIsPlaying = true;
    float timeCount = 0.0f;
    float powerVal = 0.0f;
    float widthRate = 0.0f, heightRate = 0.0f, xOffsetRate = 0.0f, yOffsetRate = 0.0f;
    engine::Ref<UIFlowLightBand> picMat;  // where the streak's values are drawn
    engine::Ref<engine::UISprite> sp;
    float mInterval = 1.5f;
    float mIntervalTimer = 0.0f;
    bool mIsInInterval = false;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Restarts the sweep from its start.
    void PlayOnceAgain();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace game

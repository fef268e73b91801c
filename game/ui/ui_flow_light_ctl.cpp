/*
 * Sweeps a slanted strip of light over a sprite. Update advances the sweep and its strength, and
 * LateUpdate hands both to the band widget, shifting the 0 to 1 sweep to an offset of -0.5 to 0.5.
 * The band stores them and asks for a redraw, and OnFill paints the strip. A sweep that reaches 1
 * starts over after a pause, during which the band gets zero power.
 */
#include "game/ui/ui_flow_light_ctl.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_sprite.h"

namespace game {

void UIFlowLightBand::SetStreak(float offset, float power) {
    if (offset == mOffset && power == mPower) return;
    // Nothing shows at no power, so a resting band's sweep costs no redraw.
    const bool seen = power > 0.0f || mPower > 0.0f;
    mOffset = offset;
    mPower = power;
    // The old power counts too, so the change to zero redraws once and wipes the strip.
    if (seen) MarkLookChanged();
}

void UIFlowLightBand::OnFill(engine::UIDrawContext& ctx) {
    if (mPower <= 0.0f) return;
    const engine::UIAtlas& atlas = engine::UIAtlas::Shared();
    const int white = atlas.FindSprite("white");
    if (white < 0) return;
    const engine::UISpriteInfo& s = atlas.Sprite(white);
    const glm::vec2 uv = (s.uvMin + s.uvMax) * 0.5f;
    const engine::UIRect r = LocalRect();
    const float w = r.Width() * widthFraction;
    const float lead = r.Height() * slant;
    // At offset -0.5 or 0.5 the strip lies just outside the sprite and clamps to zero width. A 200
    // by 100 sprite gives w 36 and lead 35, so at -0.5 cx is 135.5 left of the centre and the
    // rightmost corner lands on the left edge.
    const float cx = r.Centre().x + mOffset * (r.Width() + lead + w);
    // The band's corners, kept inside the sprite's rectangle.
    auto clampX = [&](float x) { return std::clamp(x, r.min.x, r.max.x); };
    const glm::vec2 p[4] = {{clampX(cx - w * 0.5f + lead * 0.5f), r.max.y},
                            {clampX(cx + w * 0.5f + lead * 0.5f), r.max.y},
                            {clampX(cx + w * 0.5f - lead * 0.5f), r.min.y},
                            {clampX(cx - w * 0.5f - lead * 0.5f), r.min.y}};
    const glm::vec2 uvs[4] = {uv, uv, uv, uv};
    glm::vec4 c = ctx.Tint();
    // A power of 2 gives 0.7; the cap takes over from about 2.43.
    c.a *= std::clamp(mPower * 0.35f, 0.0f, 0.85f);
    ctx.Quad(engine::kUIAtlasTexture, p, uvs, c);
}

void UIFlowLightCtl::Awake() {
    sp = GetComponent<engine::UISprite>();
    if (engine::UISprite* sprite = sp.Get()) {
        if (const engine::UISpriteInfo* info = sprite->SpriteInfo()) {
            const auto size = static_cast<float>(engine::UIAtlas::kSize);
            widthRate = static_cast<float>(info->w) / size;
            heightRate = static_cast<float>(info->h) / size;
            xOffsetRate = static_cast<float>(info->x) / size;
            // The atlas counts y from the top, a shader from the bottom.
            yOffsetRate = (size - static_cast<float>(info->y) - static_cast<float>(info->h)) / size;
        }
    }
    // A band that is already assigned is kept.
    if (!picMat) {
        engine::GameObject* o = GetScene().CreateObject("FlowLight", &GetTransform());
        auto* band = o->AddComponent<UIFlowLightBand>();
        band->SetColor({1.0f, 1.0f, 0.9f, 1.0f});
        if (sp) band->SetDepth(sp->Depth() + 1);
        picMat = band;
    }
    mUvAdd = 0.0f;
}

void UIFlowLightCtl::Start() {
    if (UIFlowLightBand* band = picMat.Get(); band && sp) band->SetSize(sp->Size());
}

void UIFlowLightCtl::PlayOnceAgain() {
    mUvAdd = 0.0f;
    timeCount = 0.0f;
    mIsInInterval = false;
    mIntervalTimer = 0.0f;
}

void UIFlowLightCtl::Update() {
    if (!mIsPlaying) return;
    if (mIsInInterval) {
        mIntervalTimer -= engine::Time::DeltaTime();
        if (mIntervalTimer > 0.0f) return;
        // The new sweep takes its first step in this same frame.
        mIsInInterval = false;
    }
    timeCount += engine::Time::DeltaTime();
    // The streak moves per frame, not per second, as the art was tuned that way.
    mUvAdd += mUvSpeed;
    // At 0.02 a frame, a sweep takes about 50 frames.
    if (mUvAdd >= 1.0f) {
        mUvAdd = 0.0f;
        timeCount = 0.0f;
        mIsInInterval = true;
        mIntervalTimer = mInterval;
    }
    if (mDuration > 0.0f && timeCount >= mDuration) timeCount -= mDuration;
    // A zero duration gives no power instead of a division by zero.
    powerVal = mDuration > 0.0f ? curve.Evaluate(timeCount / mDuration) * mPower : 0.0f;
}

void UIFlowLightCtl::LateUpdate() {
    UIFlowLightBand* band = picMat.Get();
    if (!band) return;
    band->SetStreak(mUvAdd - 0.5f, mIsInInterval ? 0.0f : powerVal);
    if (sp && band->Size() != sp->Size()) band->SetSize(sp->Size());
}

}  // namespace game

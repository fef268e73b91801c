/*
 * Builds the geometry for image widgets. A sprite name is resolved into an atlas index when it is
 * set, and a negative index means there is nothing to draw. The setters store state and mark the
 * look as changed; quads and triangles are emitted when OnFill is called with a draw context.
 * Texture v runs downwards while rectangle y runs upwards, so the sprite paths pair the
 * rectangle's top with uvMin.y.
 */
#include "engine/widgets/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/log.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// UISprite
// ---------------------------------------------------------------------------------------------

void UISprite::SetSpriteName(std::string_view name) {
    // An equal name returns early only if it was found, so setting a missing name again repeats
    // the lookup.
    if (name == mSpriteName && mSprite >= 0) return;
    mSpriteName.assign(name);
    mSprite = UIAtlas::Shared().FindSprite(name);
    MarkLookChanged();
    if (mSprite < 0) Log::Warning("UI sprite not found: {}", name);
}

const UISpriteInfo* UISprite::SpriteInfo() const {
    return mSprite < 0 ? nullptr : &UIAtlas::Shared().Sprite(mSprite);
}

void UISprite::SetFillAmount(float amount) {
    // Clamped before Look compares, so 1.5 on a full sprite is no change.
    Look(mFillAmount, std::clamp(amount, 0.0f, 1.0f));
}

void UISprite::MakePixelPerfect() {
    if (const UISpriteInfo* s = SpriteInfo()) SetSize(s->UnitSize());
}

void UISprite::OnFill(UIDrawContext& ctx) {
    const UISpriteInfo* s = SpriteInfo();
    if (!s) return;
    const UIRect rect = LocalRect();
    switch (mType) {
        case Type::Simple:
            ctx.Quad(kUIAtlasTexture, rect, s->uvMin, s->uvMax, ctx.Tint());
            break;
        case Type::Sliced:
            FillSliced(ctx, *s, rect);
            break;
        case Type::Filled:
            FillFilled(ctx, *s, rect);
            break;
    }
}

void UISprite::FillSliced(UIDrawContext& ctx, const UISpriteInfo& s, UIRect rect) {
    if (mFillAmount <= 0.0f) return;
    // Borders in UI units (left, bottom, right, top), shrunk evenly when the widget is smaller
    // than its corners.
    glm::vec4 b = s.UnitBorder() * mBorderScale;
    // Each axis has its own factor, at most 1: borders of 20 and 20 on a width of 30 give 0.75, so
    // 15 each and no middle column. The floor avoids dividing by zero without borders.
    const float sx = std::min(1.0f, rect.Width() / std::max(1e-3f, b.x + b.z));
    const float sy = std::min(1.0f, rect.Height() / std::max(1e-3f, b.y + b.w));
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    if (mFillAmount < 1.0f) {
        const bool h = mDirection != FillDirection::Vertical;
        const int axis = h ? 0 : 1;
        const float minLen = h ? b.x + b.z : b.y + b.w;
        // The two ends set the shortest length. With width 200 and borders of 20, a fill of 0.5
        // draws 100, but 0.1 draws 40 rather than 20.
        const float len = std::max(minLen, (rect.max[axis] - rect.min[axis]) * mFillAmount);
        if (mInverted)
            rect.min[axis] = rect.max[axis] - len;
        else
            rect.max[axis] = rect.min[axis] + len;
    }
    // Columns x0..x3 left to right, rows y0..y3 top to bottom, with matching texture coordinates.
    const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
    const float ys[4] = {rect.max.y, rect.max.y - b.w, rect.min.y + b.y, rect.min.y};
    const glm::vec2 uvSize = s.uvMax - s.uvMin;
    const glm::vec4 bu = s.border;  // atlas pixels
    // A border takes the same share of the uv span as of the region's pixels: 8 of 32 is a
    // quarter. Border scaling stays out of it, so corners are resized, not cropped.
    const float us[4] = {s.uvMin.x, s.uvMin.x + uvSize.x * (bu.x / s.w), s.uvMax.x - uvSize.x * (bu.z / s.w),
                         s.uvMax.x};
    const float vs[4] = {s.uvMin.y, s.uvMin.y + uvSize.y * (bu.w / s.h), s.uvMax.y - uvSize.y * (bu.y / s.h),
                         s.uvMax.y};
    for (int r = 0; r < 3; ++r) {
        if (ys[r] - ys[r + 1] <= 0.0f) continue;
        for (int c = 0; c < 3; ++c) {
            if (xs[c + 1] - xs[c] <= 0.0f) continue;
            const UIRect cell{{xs[c], ys[r + 1]}, {xs[c + 1], ys[r]}};
            ctx.Quad(kUIAtlasTexture, cell, {us[c], vs[r]}, {us[c + 1], vs[r + 1]}, ctx.Tint());
        }
    }
}

void UISprite::FillFilled(UIDrawContext& ctx, const UISpriteInfo& s, UIRect rect) {
    if (mFillAmount <= 0.0f) return;
    auto uvAt = [&](glm::vec2 p) {
        // Measured against the whole rectangle, not the drawn part, so a partial fill uncovers the
        // picture instead of squeezing it.
        const glm::vec2 t = (p - rect.min) / glm::max(rect.Size(), glm::vec2(1e-6f));
        return glm::vec2(s.uvMin.x + (s.uvMax.x - s.uvMin.x) * t.x,
                         s.uvMax.y - (s.uvMax.y - s.uvMin.y) * t.y);
    };
    if (mDirection != FillDirection::Radial360) {
        UIRect part = rect;
        const int axis = mDirection == FillDirection::Horizontal ? 0 : 1;
        const float len = (rect.max[axis] - rect.min[axis]) * mFillAmount;
        if (mInverted)
            part.min[axis] = rect.max[axis] - len;
        else
            part.max[axis] = rect.min[axis] + len;
        const glm::vec2 tl = uvAt({part.min.x, part.max.y}), br = uvAt({part.max.x, part.min.y});
        ctx.Quad(kUIAtlasTexture, part, tl, br, ctx.Tint());
        return;
    }
    // Radial: a fan from the centre to the rectangle's edge, clockwise from straight up. Its
    // pieces break at the corners and the axes, so each piece's outer edge is straight.
    const glm::vec2 c = rect.Centre();
    const glm::vec2 half = rect.Size() * 0.5f;
    auto edgePoint = [&](float turn) {
        const float a = turn * 2.0f * std::numbers::pi_v<float>;
        const glm::vec2 d(std::sin(a), std::cos(a));
        // Stretches the direction until it meets a side. With half sizes of 50 and a turn of
        // 0.125, k is about 70.7 and the point is the top right corner.
        const float k =
            1.0f / std::max(std::abs(d.x) / std::max(half.x, 1e-6f), std::abs(d.y) / std::max(half.y, 1e-6f));
        return c + d * k;
    };
    const float tc = std::atan2(half.x, half.y) / (2.0f * std::numbers::pi_v<float>);
    const float breaks[9] = {0.0f, tc, 0.25f, 0.5f - tc, 0.5f, 0.5f + tc, 0.75f, 1.0f - tc, 1.0f};
    const float sign = mInverted ? -1.0f : 1.0f;
    for (int i = 0; i < 8; ++i) {
        const float t0 = breaks[i];
        if (t0 >= mFillAmount) break;
        // The last piece is cut at the fill amount: a square filled to 0.3 gets pieces ending at
        // 0.125, 0.25 and 0.3.
        const float t1 = std::min(mFillAmount, breaks[i + 1]);
        if (t1 <= t0) continue;
        const glm::vec2 p0 = edgePoint(sign * t0), p1 = edgePoint(sign * t1);
        const glm::vec2 p[3] = {c, p0, p1};
        const glm::vec2 uv[3] = {uvAt(c), uvAt(p0), uvAt(p1)};
        ctx.Triangle(kUIAtlasTexture, p, uv, ctx.Tint());
    }
}

// ---------------------------------------------------------------------------------------------
// UITexture
// ---------------------------------------------------------------------------------------------

void UITexture::OnFill(UIDrawContext& ctx) {
    if (mTexture.value == 0) return;
    glm::vec2 a = mUVMin, b = mUVMax;
    // Swaps local copies, so the stored UV rectangle stays as it was set.
    if (mFlipY) std::swap(a.y, b.y);
    ctx.Quad(mTexture, LocalRect(), a, b, ctx.Tint());
}

}  // namespace engine

// UISprite and UITexture: images on widgets.
//
// A UISprite draws a named region of the UI atlas (UIAtlas::Shared), tinted by its colour:
//   Simple  - stretched over the widget;
//   Sliced  - 9-slice: corners keep their size, edges and centre stretch (buttons, panels, bars);
//   Filled  - a part of it by FillAmount: horizontal, vertical, or radial 360 (clockwise from the
//             top) for bars and gauges.
// A sliced sprite with a fill amount below 1 draws that share of its width (or height), so a
// rounded bar fill keeps its round ends as it grows.
// A UITexture draws any texture by id, e.g. a render texture the renderer fills each frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_widget.h"

namespace engine {

class UISprite : public UIWidget {
  public:
    enum class Type : std::int32_t { Simple, Sliced, Filled };
    enum class FillDirection : std::int32_t { Horizontal, Vertical, Radial360 };

    // Swaps the atlas region at once. An unknown name is logged and draws nothing.
    void SetSpriteName(std::string_view name);
    [[nodiscard]] const std::string& SpriteName() const { return mSpriteName; }
    // The atlas region, or null when there is none.
    [[nodiscard]] const UISpriteInfo* SpriteInfo() const;

    [[nodiscard]] Type SpriteType() const { return mType; }
    void SetType(Type type) { Look(mType, type); }
    [[nodiscard]] FillDirection Direction() const { return mDirection; }
    void SetFillDirection(FillDirection d) { Look(mDirection, d); }
    // 0..1, clamped. Filled sprites draw this share; sliced ones this share of their length.
    [[nodiscard]] float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    // Fill from the right (top) instead of the left (bottom); radial fills run anticlockwise.
    void SetFillInverted(bool inverted) { Look(mInverted, inverted); }
    // Scales the 9-slice borders (1 = the atlas size in UI units).
    void SetBorderScale(float s) { Look(mBorderScale, s); }

    // Sets the size to the sprite's own size in UI units.
    void MakePixelPerfect();

    void OnFill(UIDrawContext& ctx) override;

  protected:
    template <class T>
    void Look(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkLookChanged();
    }

  private:
    void FillSliced(UIDrawContext& ctx, const UISpriteInfo& s, UIRect rect);
    void FillFilled(UIDrawContext& ctx, const UISpriteInfo& s, UIRect rect);

    std::string mSpriteName;
    int mSprite = -1;
    Type mType = Type::Simple;
    FillDirection mDirection = FillDirection::Horizontal;
    float mFillAmount = 1.0f;
    float mBorderScale = 1.0f;
    bool mInverted = false;
};

class UITexture : public UIWidget {
  public:
    [[nodiscard]] UITextureId Texture() const { return mTexture; }
    void SetTexture(UITextureId texture) {
        if (texture == mTexture) return;
        mTexture = texture;
        MarkLookChanged();
    }
    // The part of the texture shown; uvMin is the top-left. Default: all of it.
    void SetUVRect(glm::vec2 uvMin, glm::vec2 uvMax) {
        if (uvMin == mUVMin && uvMax == mUVMax) return;
        mUVMin = uvMin;
        mUVMax = uvMax;
        MarkLookChanged();
    }
    // Render textures come out of GL bottom row first; flip them to show upright.
    void SetFlipY(bool flip) {
        if (flip == mFlipY) return;
        mFlipY = flip;
        MarkLookChanged();
    }

    void OnFill(UIDrawContext& ctx) override;

  private:
    UITextureId mTexture{};
    glm::vec2 mUVMin{0.0f};
    glm::vec2 mUVMax{1.0f};
    bool mFlipY = false;
};

}  // namespace engine

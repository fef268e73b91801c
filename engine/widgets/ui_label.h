// UILabel: a line or block of text from the UI atlas's fonts.
//
// The caller formats the text ("LEVEL 12"); "\n" breaks lines. The font size is the height in UI
// units from the top of the tallest letters to the bottom of the lowest (ascent + descent). The
// text is laid out inside the widget's rectangle by the alignment and the overflow rule:
//   Clamp  - one line per "\n"; what passes the right edge or the bottom is cut off;
//   Wrap   - words wrap at the width; lines past the height still draw;
//   Shrink - the font shrinks until the text, wrapped at the width, fits the rectangle;
//   Resize - the widget takes the size of its text (no wrapping).
// Layout runs only when the text or a setting changed, so a label costs nothing per frame but
// its quads. An outline or a shadow in a darker colour keeps text readable over the 3D scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_widget.h"

namespace engine {

class UILabel : public UIWidget {
  public:
    enum class Overflow : std::int32_t { Clamp, Wrap, Shrink, Resize };
    enum class HAlign : std::int32_t { Left, Centre, Right };
    enum class VAlign : std::int32_t { Top, Middle, Bottom };
    enum class Effect : std::int32_t { None, Shadow, Outline };

    UILabel();

    [[nodiscard]] const std::string& Text() const { return mText; }
    // UTF-8; nothing happens when the text is unchanged.
    void SetText(std::string_view text);
    // Room for texts of up to this many characters on up to this many lines, for a label whose
    // longest text first shows in play (a label starts with room for 32 on 4).
    void Reserve(std::size_t characters, std::size_t lines = 4);
    [[nodiscard]] UIFontStyle FontStyle() const { return mStyle; }
    void SetFontStyle(UIFontStyle style) { Touch(mStyle, style); }
    [[nodiscard]] float FontSize() const { return mFontSize; }
    void SetFontSize(float size) { Touch(mFontSize, size); }
    // Extra space between lines as a share of the font's line height (0 = the font's own).
    void SetLineSpacing(float spacing) { Touch(mLineSpacing, spacing); }
    void SetOverflow(Overflow o) { Touch(mOverflow, o); }
    [[nodiscard]] Overflow OverflowMode() const { return mOverflow; }
    void SetAlignment(HAlign h, VAlign v = VAlign::Middle) {
        Touch(mHAlign, h);
        Touch(mVAlign, v);
    }
    void SetEffect(Effect effect, glm::vec4 colour = glm::vec4(0, 0, 0, 0.6f), float distance = 2.0f) {
        if (effect == mEffect && colour == mEffectColor && distance == mEffectDistance) return;
        mEffect = effect;
        mEffectColor = colour;
        mEffectDistance = distance;
        MarkLookChanged();
    }

    // The text's extent in UI units after layout (the widest line, all lines).
    [[nodiscard]] glm::vec2 PrintedSize();
    // The size the text is drawn at (smaller than FontSize when shrunk).
    [[nodiscard]] float PrintedFontSize();
    [[nodiscard]] int LineCount();
    // Width of one line of text at a size, without wrapping (kerning included).
    [[nodiscard]] static float MeasureWidth(std::string_view text, UIFontStyle style, float fontSize);

    void OnFill(UIDrawContext& ctx) override;

  private:
    struct Quad {
        UIRect rect;
        glm::vec2 uvMin, uvMax;
    };
    struct Line {
        std::uint32_t begin, end;  // codepoint range
        float width;
    };
    template <class T>
    void Touch(T& field, T value) {
        if (field != value) {
            field = value;
            mDirty = true;
            MarkLookChanged();
        }
    }
    void EnsureLayout();
    void BreakLines(float fontSize, float maxWidth, bool wrap);
    [[nodiscard]] float LineHeight(float fontSize) const;

    std::string mText;
    std::vector<char32_t> mCodepoints;
    std::vector<Line> mLines;
    std::vector<Quad> mQuads;
    UIFontStyle mStyle = UIFontStyle::Regular;
    float mFontSize = 40.0f;
    float mLineSpacing = 0.0f;
    Overflow mOverflow = Overflow::Clamp;
    HAlign mHAlign = HAlign::Centre;
    VAlign mVAlign = VAlign::Middle;
    Effect mEffect = Effect::None;
    glm::vec4 mEffectColor{0, 0, 0, 0.6f};
    float mEffectDistance = 2.0f;

    bool mDirty = true;
    glm::vec2 mLaidSize{-1.0f};
    glm::vec2 mPrinted{0.0f};
    float mPrintedFontSize = 0.0f;
};

}  // namespace engine

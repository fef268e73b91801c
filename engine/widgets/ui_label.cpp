/*
 * Lays out UTF-8 text as lines of atlas glyphs and draws them, with an optional shadow or outline
 * underneath. Setters only mark the layout dirty; EnsureLayout does the work when a drawing or a
 * measurement asks for it. It decodes the text to codepoints, has BreakLines cut them into ranges,
 * settles the font size and printed size, then places one quad per visible glyph. Lines index into
 * the codepoints, so both have to be rebuilt together. Glyph metrics are scaled by k, the font
 * size over the atlas glyph size.
 */
#include "engine/widgets/ui_label.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Appends the codepoints of UTF-8 text; a malformed byte becomes '?'.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A sequence cut short by the end of the text counts as malformed too: for a two-byte lead
        // in the last position, i + 1 equals the size.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The lead byte keeps its payload bits and each following byte adds six: 0xC3 0xA9 gives
        // 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n >> 6) != 0x2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : U'?');
        // A broken sequence gives up one byte only, so a plain letter after a stray lead byte is
        // still read.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

float Advance(const UIFont& font, char32_t c, char32_t next, float k) {
    return (font.Glyph(c).advance + font.Kerning(c, next)) * k;
}

}  // namespace

UILabel::UILabel() {
    mText.reserve(32);
    mCodepoints.reserve(32);
    mLines.reserve(4);
    mQuads.reserve(32);
}

void UILabel::Reserve(std::size_t characters, std::size_t lines) {
    mText.reserve(characters);
    mCodepoints.reserve(characters);
    mQuads.reserve(characters);
    mLines.reserve(lines);
}

void UILabel::SetText(std::string_view text) {
    if (text == mText) return;
    mText.assign(text);
    // Room for the layout now, while the text is set, rather than at its first drawing.
    if (mCodepoints.capacity() < text.size()) mCodepoints.reserve(text.size());
    // The byte count is a sufficient bound: each codepoint uses up at least one byte and makes at
    // most one quad.
    if (mQuads.capacity() < text.size()) mQuads.reserve(text.size());
    mDirty = true;
    MarkLookChanged();
}

float UILabel::LineHeight(float fontSize) const {
    const UIFont& f = UIAtlas::Shared().Font(mStyle);
    const float k = fontSize / UIAtlas::kGlyphPixels;
    return (f.Ascent() + f.Descent() + f.LineGap()) * k * (1.0f + mLineSpacing);
}

float UILabel::MeasureWidth(std::string_view text, UIFontStyle style, float fontSize) {
    const UIFont& font = UIAtlas::Shared().Font(style);
    if (!font.Loaded()) return 0.0f;
    std::vector<char32_t> cps;
    DecodeUtf8(text, cps);
    const float k = fontSize / UIAtlas::kGlyphPixels;
    float w = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i)
        w += Advance(font, cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, k);
    return w;
}

void UILabel::BreakLines(float fontSize, float maxWidth, bool wrap) {
    const UIFont& font = UIAtlas::Shared().Font(mStyle);
    const float k = fontSize / UIAtlas::kGlyphPixels;
    mLines.clear();
    const auto n = static_cast<std::uint32_t>(mCodepoints.size());
    auto adv = [&](std::uint32_t i) {
        return Advance(font, mCodepoints[i], i + 1 < n ? mCodepoints[i + 1] : 0, k);
    };
    auto width = [&](std::uint32_t b, std::uint32_t e) {
        float w = 0.0f;
        // The last glyph of a range adds no kerning, as nothing follows it on its line.
        for (std::uint32_t i = b; i < e; ++i)
            w += (i + 1 == e) ? font.Glyph(mCodepoints[i]).advance * k : adv(i);
        return w;
    };
    std::uint32_t lineStart = 0;
    // Going on to i == n closes the last paragraph as a newline would, so even an empty text gives
    // one empty line.
    for (std::uint32_t i = 0; i <= n; ++i) {
        if (i < n && mCodepoints[i] != U'\n') continue;
        // One paragraph [lineStart, i).
        if (!wrap) {
            mLines.push_back({lineStart, i, width(lineStart, i)});
        } else {
            std::uint32_t b = lineStart;
            while (b < i) {
                // Greedy: take words while they fit; a word longer than the line is split.
                std::uint32_t e = b, lastBreak = b;
                float w = 0.0f;
                // With glyphs 10 wide, no kerning and a width of 40, "ab cd" takes four
                // codepoints, stops at "d" and goes back to the space: the lines are "ab" and
                // "cd".
                while (e < i) {
                    const float next = w + font.Glyph(mCodepoints[e]).advance * k;
                    // The first glyph is taken even when it is too wide; otherwise b would never
                    // advance and the loop would not end.
                    if (next > maxWidth && e > b) break;
                    w += adv(e);
                    ++e;
                    if (e < i && mCodepoints[e] == U' ') lastBreak = e;
                }
                if (e < i && lastBreak > b) e = lastBreak;
                // Spaces at the break are left out of the range, so they do not push a centred or
                // right-aligned line off its place.
                std::uint32_t trimmed = e;
                while (trimmed > b && mCodepoints[trimmed - 1] == U' ') --trimmed;
                mLines.push_back({b, trimmed, width(b, trimmed)});
                b = e;
                while (b < i && mCodepoints[b] == U' ') ++b;
            }
            // Keeps a blank line, so "a\n\nb" counts three lines and not two.
            if (lineStart == i) mLines.push_back({i, i, 0.0f});
        }
        lineStart = i + 1;
    }
}

void UILabel::EnsureLayout() {
    if (!mDirty && mLaidSize == Size()) return;
    mDirty = false;
    const UIFont& font = UIAtlas::Shared().Font(mStyle);
    mCodepoints.clear();
    DecodeUtf8(mText, mCodepoints);
    mQuads.clear();

    float size = mFontSize;
    const glm::vec2 box = Size();
    switch (mOverflow) {
        case Overflow::Clamp:
            BreakLines(size, box.x, false);
            break;
        case Overflow::Resize:
            BreakLines(size, 0.0f, false);
            break;
        case Overflow::Wrap:
            BreakLines(size, box.x, true);
            break;
        case Overflow::Shrink:
            // Smaller sizes in steps of 4 %, down to a quarter, until the wrapped text fits.
            for (int step = 0;; ++step) {
                BreakLines(size, box.x, true);
                float widest = 0.0f;
                // Wrapping already keeps lines within the width, so this exceeds the box only when
                // a single glyph is wider than it.
                for (const Line& l : mLines) widest = std::max(widest, l.width);
                const float tall = LineHeight(size) * static_cast<float>(mLines.size());
                if ((widest <= box.x && tall <= box.y + 0.01f) || step >= 40) break;
                // Each step is a share of the original size and does not compound: 40 goes to
                // 38.4, then 36.8.
                size = mFontSize * (1.0f - 0.04f * static_cast<float>(step + 1));
                if (size < mFontSize * 0.25f) break;
            }
            break;
    }
    mPrintedFontSize = size;

    float widest = 0.0f;
    for (const Line& l : mLines) widest = std::max(widest, l.width);
    const float lineH = LineHeight(size);
    const float k = size / UIAtlas::kGlyphPixels;
    // Three lines are one ascent plus descent and two line heights, so no gap is counted below the
    // last line.
    const float textH = (font.Ascent() + font.Descent()) * k +
                        lineH * static_cast<float>(mLines.size() > 0 ? mLines.size() - 1 : 0);
    mPrinted = {widest, mLines.empty() ? 0.0f : textH};
    if (mOverflow == Overflow::Resize) SetSize(mPrinted);
    // Read after SetSize, so the label's own resize does not count as a change and cause another
    // layout.
    mLaidSize = Size();
    if (!font.Loaded()) return;

    const UIRect r = LocalRect();
    float top = r.max.y;
    if (mVAlign == VAlign::Middle)
        top = r.Centre().y + mPrinted.y * 0.5f;
    else if (mVAlign == VAlign::Bottom)
        top = r.min.y + mPrinted.y;
    for (std::size_t li = 0; li < mLines.size(); ++li) {
        const Line& line = mLines[li];
        const float baseline = top - font.Ascent() * k - lineH * static_cast<float>(li);
        // Lines go downwards from the top, so the first one that passes the bottom ends the
        // layout. The first line stays even in a box too low for it.
        if (mOverflow == Overflow::Clamp && baseline - font.Descent() * k < r.min.y - 0.5f && li > 0) break;
        float x = r.min.x;
        if (mHAlign == HAlign::Centre)
            x = r.Centre().x - line.width * 0.5f;
        else if (mHAlign == HAlign::Right)
            x = r.max.x - line.width;
        for (std::uint32_t i = line.begin; i < line.end; ++i) {
            const char32_t c = mCodepoints[i];
            const UIGlyph& g = font.Glyph(c);
            if (g.w > 0.0f) {
                // g.y0 counts downwards from the baseline while y here goes up: with y0 = -30, h =
                // 30 and k = 0.5 the glyph reaches from the baseline to 15 above it.
                const UIRect q{{x + g.x0 * k, baseline - (g.y0 + g.h) * k},
                               {x + (g.x0 + g.w) * k, baseline - g.y0 * k}};
                if (mOverflow == Overflow::Clamp && q.max.x > r.max.x + 0.5f && mHAlign == HAlign::Left)
                    break;
                mQuads.push_back({q, g.uvMin, g.uvMax});
            }
            // Kerning stops at the line's end just as in BreakLines, so the pen travels exactly
            // the width used for alignment.
            x += Advance(font, c, i + 1 < line.end ? mCodepoints[i + 1] : 0, k);
        }
    }
}

glm::vec2 UILabel::PrintedSize() {
    EnsureLayout();
    return mPrinted;
}

float UILabel::PrintedFontSize() {
    EnsureLayout();
    return mPrintedFontSize;
}

int UILabel::LineCount() {
    EnsureLayout();
    return static_cast<int>(mLines.size());
}

void UILabel::OnFill(UIDrawContext& ctx) {
    EnsureLayout();
    if (mQuads.empty()) return;
    if (mEffect != Effect::None) {
        // The effect's alpha follows the tint's, so it fades along with the text.
        const glm::vec4 ec(glm::vec3(mEffectColor), mEffectColor.a * ctx.Tint().a);
        const float d = mEffectDistance;
        static constexpr glm::vec2 kShadow[1] = {{1.0f, -1.0f}};
        static constexpr glm::vec2 kOutline[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                                  {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        const glm::vec2* offsets = mEffect == Effect::Shadow ? kShadow : kOutline;
        const int count = mEffect == Effect::Shadow ? 1 : 8;
        // The copies go in before the text so that it covers them. An outline costs nine quads per
        // glyph in all, a shadow two.
        for (int o = 0; o < count; ++o) {
            const glm::vec2 off = offsets[o] * d;
            for (const Quad& q : mQuads)
                ctx.Quad(kUIAtlasTexture, UIRect{q.rect.min + off, q.rect.max + off}, q.uvMin, q.uvMax, ec);
        }
    }
    for (const Quad& q : mQuads) ctx.Quad(kUIAtlasTexture, q.rect, q.uvMin, q.uvMax, ctx.Tint());
}

}  // namespace engine

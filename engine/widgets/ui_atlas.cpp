// UIAtlas: page packing, the two faces, and the code-drawn sprites.
//
// Contents
//   1. Page and sprite bookkeeping
//   2. Fonts (stb_truetype)
//   3. Sprites: panels and bars, shapes, icons, badges, challenge tiles

#include "engine/widgets/ui_atlas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

// Static, so this translation unit carries its own copy and never clashes with another module
// that builds stb_truetype too.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/widgets/internal/sprite_painter.h"

namespace engine {

using internal::SdCircle;
using internal::SdPolygon;
using internal::SdRoundBox;
using internal::SdSegment;
using internal::SpritePainter;

namespace {
constexpr int kPad = 2;  // empty texels round every region so bilinear taps stay inside
constexpr glm::vec4 kWhite{1, 1, 1, 1};
}  // namespace

// ---------------------------------------------------------------------------------------------
// 1. Page and sprite bookkeeping
// ---------------------------------------------------------------------------------------------

glm::vec2 UISpriteInfo::UnitSize() const {
    return glm::vec2(static_cast<float>(w), static_cast<float>(h)) / UIAtlas::kPixelsPerUnit;
}
glm::vec4 UISpriteInfo::UnitBorder() const {
    return border / UIAtlas::kPixelsPerUnit;
}

std::string UIAtlas::FontPath(std::string_view file) {
    // The build copies the faces into its assets; a tree whose asset root is the source folder
    // (no built data yet) still finds them where the desktop package installs them.
    std::string path = Resources::AssetPath("Fonts/" + std::string(file));
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    const std::string system = "/usr/share/fonts/truetype/dejavu/" + std::string(file);
    return std::filesystem::exists(system, ec) ? system : path;
}

const UIAtlas& UIAtlas::Shared() {
    static const UIAtlas atlas;
    return atlas;
}

UIAtlas::UIAtlas() {
    mImage.Resize(kSize, kSize);
    mByName.reserve(128);
    DrawSprites();
    LoadFont(UIFontStyle::Regular, FontPath("DejaVuSans.ttf"));
    LoadFont(UIFontStyle::Bold, FontPath("DejaVuSans-Bold.ttf"));
}

glm::ivec2 UIAtlas::Allocate(int w, int h) {
    const int pw = w + kPad * 2, ph = h + kPad * 2;
    if (mShelfX + pw > kSize) {
        mShelfX = 0;
        mShelfY += mShelfH;
        mShelfH = 0;
    }
    assert(mShelfY + ph <= kSize && "UI atlas page is full");
    const glm::ivec2 at(mShelfX + kPad, mShelfY + kPad);
    mShelfX += pw;
    mShelfH = std::max(mShelfH, ph);
    return at;
}

int UIAtlas::AddSprite(std::string name, int w, int h, glm::vec4 border) {
    assert(mByName.find(name) == mByName.end() && "sprite drawn twice");
    const glm::ivec2 at = Allocate(w, h);
    UISpriteInfo s;
    s.name = std::move(name);
    s.x = at.x;
    s.y = at.y;
    s.w = w;
    s.h = h;
    s.border = border;
    s.uvMin = glm::vec2(at) / static_cast<float>(kSize);
    s.uvMax = glm::vec2(at.x + w, at.y + h) / static_cast<float>(kSize);
    const int index = static_cast<int>(mSprites.size());
    mByName.emplace(s.name, index);
    mSprites.push_back(std::move(s));
    return index;
}

int UIAtlas::FindSprite(std::string_view name) const {
    // Lookups happen when a view sets a sprite name, not per frame, so the temporary is fine.
    const auto it = mByName.find(std::string(name));
    return it == mByName.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------------------------
// 2. Fonts
// ---------------------------------------------------------------------------------------------

int UIFont::Slot(char32_t c) {
    if (c >= 32 && c <= 126) return static_cast<int>(c - 32);
    for (std::size_t i = 0; i < kExtraCodepoints.size(); ++i) {
        if (kExtraCodepoints[i] == c) return 95 + static_cast<int>(i);
    }
    return -1;
}

const UIGlyph& UIFont::Glyph(char32_t c) const {
    const int slot = Slot(c);
    if (slot < 0 || !mGlyphs[static_cast<std::size_t>(slot)].valid) return mGlyphs['?' - 32];
    return mGlyphs[static_cast<std::size_t>(slot)];
}

float UIFont::Kerning(char32_t a, char32_t b) const {
    if (mKerning.empty() || a < 32 || a > 126 || b < 32 || b > 126) return 0.0f;
    return mKerning[(a - 32) * 95 + (b - 32)];
}

void UIAtlas::LoadFont(UIFontStyle style, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("UI font missing: {}", path);
        return;
    }
    UIFont& font = mFonts[static_cast<std::size_t>(style)];
    const float scale = stbtt_ScaleForPixelHeight(&info, kGlyphPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font.mAscent = ascent * scale;
    font.mDescent = -descent * scale;
    font.mLineGap = gap * scale;

    auto rasterise = [&](char32_t c) {
        const int slot = UIFont::Slot(c);
        UIGlyph& g = font.mGlyphs[static_cast<std::size_t>(slot)];
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        if (index == 0 && c != U' ') return;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
        g.advance = adv * scale;
        g.valid = true;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return;  // blank glyph: advance only
        const glm::ivec2 at = Allocate(w, h);
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w * h));
        stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, index);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* d = mImage.At(at.x + x, at.y + y);
                d[0] = d[1] = d[2] = 255;
                d[3] = bitmap[static_cast<std::size_t>(y * w + x)];
            }
        }
        g.x0 = static_cast<float>(x0);
        g.y0 = static_cast<float>(y0);
        g.w = static_cast<float>(w);
        g.h = static_cast<float>(h);
        g.uvMin = glm::vec2(at) / static_cast<float>(kSize);
        g.uvMax = glm::vec2(at.x + w, at.y + h) / static_cast<float>(kSize);
    };
    for (char32_t c = 32; c <= 126; ++c) rasterise(c);
    for (char32_t c : UIFont::kExtraCodepoints) rasterise(c);

    font.mKerning.assign(95 * 95, 0);
    for (int a = 0; a < 95; ++a) {
        for (int b = 0; b < 95; ++b) {
            const int k = stbtt_GetCodepointKernAdvance(&info, a + 32, b + 32);
            font.mKerning[static_cast<std::size_t>(a * 95 + b)] =
                static_cast<std::int8_t>(std::lround(k * scale));
        }
    }
    font.mLoaded = true;
}

// ---------------------------------------------------------------------------------------------
// 3. Sprites
// ---------------------------------------------------------------------------------------------

namespace {

using V = glm::vec2;

// Rotates p about c by a (radians).
V Rotate(V p, V c, float a) {
    const float s = std::sin(a), k = std::cos(a);
    const V d = p - c;
    return c + V(d.x * k - d.y * s, d.x * s + d.y * k);
}

// A five-pointed star's outline, point up.
std::array<V, 10> StarPoints(V c, float outer, float inner) {
    std::array<V, 10> p{};
    for (int i = 0; i < 10; ++i) {
        const float a =
            -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        p[static_cast<std::size_t>(i)] = c + V(std::cos(a), std::sin(a)) * r;
    }
    return p;
}

// A diagonal bar across an icon, for the "off" variants, with a clear gap cut on either side so
// the bar reads apart from the icon it crosses.
void Strike(SpritePainter& s) {
    const float n = static_cast<float>(s.Width());
    const V a = V(0.18f, 0.14f) * n, b = V(0.86f, 0.82f) * n;
    s.Erase([&](V p) { return SdSegment(p, a, b, n * (0.05f + 0.05f)); });
    s.Fill([&](V p) { return SdSegment(p, a, b, n * 0.05f); }, kWhite);
}

}  // namespace

void UIAtlas::DrawSprites() {
    auto painter = [&](std::string name, int w, int h, glm::vec4 border = glm::vec4(0.0f)) {
        const int i = AddSprite(std::move(name), w, h, border);
        const UISpriteInfo& s = mSprites[static_cast<std::size_t>(i)];
        return SpritePainter(mImage, s.x, s.y, s.w, s.h);
    };

    // White texel block: untextured quads and solid fills sample its centre.
    {
        SpritePainter s = painter("white", 8, 8, glm::vec4(3.0f));
        s.Fill([](V) { return -10.0f; }, kWhite);
        const UISpriteInfo& info = mSprites.back();
        mWhiteUV = (glm::vec2(info.x, info.y) + 4.0f) / static_cast<float>(kSize);
    }

    // --- Panels, buttons, bars (sliced; white or grey so a tint gives the colour) ------------
    {
        // Candy button: face over a darker lip, a soft highlight on the upper half.
        SpritePainter s = painter("button", 112, 112, glm::vec4(40, 44, 40, 40));
        s.Fill([](V p) { return SdRoundBox(p, V(56, 58), V(54, 52), 30); },
               glm::vec4(0.72f, 0.72f, 0.72f, 1));
        s.Shade([](V p) { return SdRoundBox(p, V(56, 52), V(54, 50), 30); },
                [](V p) {
                    return glm::vec4(glm::vec3(1.0f - 0.1f * std::clamp((p.y - 20) / 80, 0.0f, 1.0f)), 1);
                });
        s.Fill([](V p) { return SdRoundBox(p, V(56, 28), V(42, 16), 14); }, glm::vec4(1, 1, 1, 0.35f));
    }
    {
        SpritePainter s = painter("button_flat", 96, 96, glm::vec4(36));
        s.Fill([](V p) { return SdRoundBox(p, V(48, 48), V(46, 46), 28); }, kWhite);
    }
    {
        SpritePainter s = painter("panel", 128, 128, glm::vec4(48));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 64), V(62, 62), 40); }, kWhite);
    }
    {
        SpritePainter s = painter("panel_outline", 128, 128, glm::vec4(48));
        s.Fill([](V p) { return std::abs(SdRoundBox(p, V(64, 64), V(59, 59), 37)) - 3.0f; }, kWhite);
    }
    {
        SpritePainter s = painter("shadow", 160, 160, glm::vec4(64));
        s.Glow([](V p) { return SdRoundBox(p, V(80, 80), V(56, 56), 36); }, glm::vec4(0, 0, 0, 0.45f), 44.0f);
    }
    {
        SpritePainter s = painter("pill", 128, 64, glm::vec4(32, 31, 32, 31));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 32), V(62, 30), 30); }, kWhite);
    }
    {
        // Sunk track: darker rim at the top so the fill sits inside it.
        SpritePainter s = painter("bar_bg", 128, 64, glm::vec4(32, 31, 32, 31));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 32), V(62, 30), 30); },
               glm::vec4(0.78f, 0.78f, 0.78f, 1));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 34), V(60, 27), 27); }, kWhite);
    }
    {
        // Glossy fill: a bright band over the upper half.
        SpritePainter s = painter("bar_fill", 128, 64, glm::vec4(32, 31, 32, 31));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 32), V(62, 30), 30); },
               glm::vec4(0.86f, 0.86f, 0.86f, 1));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 30), V(62, 26), 26); }, kWhite);
        s.Fill([](V p) { return SdRoundBox(p, V(64, 18), V(50, 7), 7); }, glm::vec4(1, 1, 1, 0.5f));
    }
    {
        SpritePainter s = painter("gradient_v", 8, 128, glm::vec4(2, 0, 2, 0));
        s.Shade([](V) { return -10.0f; }, [](V p) { return glm::vec4(1, 1, 1, 1.0f - p.y / 128.0f); });
    }
    {
        SpritePainter s = painter("glow", 192, 192);
        s.Glow([](V p) { return SdCircle(p, V(96, 96), 30); }, kWhite, 130.0f);
    }

    // --- Shapes ---------------------------------------------------------------------------
    {
        SpritePainter s = painter("circle", 128, 128);
        s.Fill([](V p) { return SdCircle(p, V(64, 64), 62); }, kWhite);
    }
    {
        SpritePainter s = painter("ring", 128, 128);
        s.Fill([](V p) { return std::abs(SdCircle(p, V(64, 64), 56)) - 6.0f; }, kWhite);
    }
    {
        // Switch knob with its own soft shadow, so it reads on any track colour.
        SpritePainter s = painter("knob", 128, 128);
        s.Glow([](V p) { return SdCircle(p, V(64, 70), 46); }, glm::vec4(0, 0, 0, 0.35f), 16.0f);
        s.Fill([](V p) { return SdCircle(p, V(64, 62), 50); }, kWhite);
    }
    {
        SpritePainter s = painter("star", 128, 128);
        const auto pts = StarPoints(V(64, 68), 62, 26);
        s.Fill([&](V p) { return SdPolygon(p, pts.data(), 10) - 2.0f; }, kWhite);
    }
    {
        SpritePainter s = painter("star_outline", 128, 128);
        const auto pts = StarPoints(V(64, 68), 58, 24);
        s.Fill([&](V p) { return std::abs(SdPolygon(p, pts.data(), 10)) - 4.0f; }, kWhite);
    }
    {
        SpritePainter s = painter("heart", 128, 128);
        s.Fill(
            [](V p) {
                const V tri[3] = {V(8, 52), V(120, 52), V(64, 116)};
                return std::min(
                    {SdCircle(p, V(38, 42), 32), SdCircle(p, V(90, 42), 32), SdPolygon(p, tri, 3) - 2.0f});
            },
            kWhite);
    }
    {
        // Pointing hand for the tutorial: index finger up, fist below, a dark outline for contrast.
        SpritePainter s = painter("hand", 128, 160);
        auto hand = [](V p) {
            const float finger = SdSegment(p, V(58, 22), V(58, 84), 13);
            const float fist = SdRoundBox(p, V(70, 110), V(34, 30), 18);
            const float thumb = SdSegment(p, V(36, 98), V(26, 78), 11);
            const float cuff = SdRoundBox(p, V(72, 148), V(28, 10), 4);
            return std::min({finger, fist, thumb, cuff});
        };
        s.Fill([&](V p) { return hand(p) - 5.0f; }, glm::vec4(0.1f, 0.1f, 0.15f, 1));
        s.Fill(hand, kWhite);
        s.Fill([](V p) { return std::abs(SdSegment(p, V(74, 96), V(100, 96), 0.0f)) - 1.5f; },
               glm::vec4(0.6f, 0.6f, 0.65f, 1));
        s.Fill([](V p) { return std::abs(SdSegment(p, V(74, 114), V(100, 114), 0.0f)) - 1.5f; },
               glm::vec4(0.6f, 0.6f, 0.65f, 1));
    }
    auto arrow = [&](std::string name, float angle) {
        SpritePainter s = painter(std::move(name), 128, 128);
        s.Fill(
            [&](V p) {
                const V q = Rotate(p, V(64, 64), -angle);
                const V head[3] = {V(64, 12), V(116, 66), V(12, 66)};
                return std::min(SdPolygon(q, head, 3) - 3.0f, SdRoundBox(q, V(64, 88), V(18, 32), 6));
            },
            kWhite);
    };
    arrow("arrow_up", 0.0f);
    arrow("arrow_right", std::numbers::pi_v<float> / 2.0f);
    arrow("arrow_down", std::numbers::pi_v<float>);
    arrow("arrow_left", -std::numbers::pi_v<float> / 2.0f);

    // --- Icons (white, 64 x 64 units) --------------------------------------------------------
    constexpr float kPi = std::numbers::pi_v<float>;
    {
        SpritePainter s = painter("icon_settings", 128, 128);
        s.Fill(
            [&](V p) {
                float d = SdCircle(p, V(64, 64), 40);
                for (int i = 0; i < 8; ++i) {
                    const V q = Rotate(p, V(64, 64), static_cast<float>(i) * kPi / 4.0f);
                    d = std::min(d, SdRoundBox(q, V(64, 16), V(11, 14), 4));
                }
                return std::max(d, -SdCircle(p, V(64, 64), 17));
            },
            kWhite);
    }
    auto speaker = [](V p) {
        const V body[6] = {V(14, 48), V(38, 48), V(66, 22), V(66, 106), V(38, 80), V(14, 80)};
        return SdPolygon(p, body, 6) - 3.0f;
    };
    auto waves = [](V p) {
        const float right = -(p.x - 76);  // keep the right half only
        const float w1 = std::abs(SdCircle(p, V(66, 64), 24)) - 5.0f;
        const float w2 = std::abs(SdCircle(p, V(66, 64), 44)) - 5.0f;
        return std::max(std::min(w1, w2), std::max(right, std::abs(p.y - 64) - 36));
    };
    {
        SpritePainter s = painter("icon_sound_on", 128, 128);
        s.Fill([&](V p) { return std::min(speaker(p), waves(p)); }, kWhite);
    }
    {
        SpritePainter s = painter("icon_sound_off", 128, 128);
        s.Fill(speaker, kWhite);
        s.Fill(
            [](V p) {
                return std::min(SdSegment(p, V(80, 48), V(112, 80), 6),
                                SdSegment(p, V(112, 48), V(80, 80), 6));
            },
            kWhite);
    }
    auto note = [](V p) {
        const float heads = std::min(SdCircle(p, V(34, 96), 17), SdCircle(p, V(94, 84), 17));
        const float stems =
            std::min(SdRoundBox(p, V(48, 56), V(5, 40), 2), SdRoundBox(p, V(108, 44), V(5, 40), 2));
        const V beam[4] = {V(43, 16), V(113, 4), V(113, 24), V(43, 36)};
        return std::min({heads, stems, SdPolygon(p, beam, 4)});
    };
    {
        SpritePainter s = painter("icon_music_on", 128, 128);
        s.Fill(note, kWhite);
    }
    {
        SpritePainter s = painter("icon_music_off", 128, 128);
        s.Fill(note, kWhite);
        Strike(s);
    }
    auto phone = [](V p) {
        const float body = std::abs(SdRoundBox(p, V(64, 64), V(24, 44), 9)) - 5.0f;
        return std::min(body, SdRoundBox(p, V(64, 96), V(7, 3), 3));
    };
    auto shakes = [](V p) {
        float d = 1e9f;
        for (float side : {-1.0f, 1.0f}) {
            const float x0 = 64 + side * 36, x1 = 64 + side * 50;
            d = std::min(d, SdSegment(p, V(x0, 38), V(x1, 50), 4.5f));
            d = std::min(d, SdSegment(p, V(x1, 50), V(x0, 64), 4.5f));
            d = std::min(d, SdSegment(p, V(x0, 64), V(x1, 78), 4.5f));
            d = std::min(d, SdSegment(p, V(x1, 78), V(x0, 90), 4.5f));
        }
        return d;
    };
    {
        SpritePainter s = painter("icon_vibration_on", 128, 128);
        s.Fill([&](V p) { return std::min(phone(p), shakes(p)); }, kWhite);
    }
    {
        SpritePainter s = painter("icon_vibration_off", 128, 128);
        s.Fill(phone, kWhite);
        Strike(s);
    }
    {
        // A shirt: the skins collection.
        SpritePainter s = painter("icon_skins", 128, 128);
        const V shirt[10] = {V(44, 16),  V(52, 24), V(76, 24),  V(84, 16),  V(122, 38),
                             V(106, 64), V(94, 58), V(94, 114), V(34, 114), V(34, 58)};
        const V shirtRest[2] = {V(22, 64), V(6, 38)};
        s.Fill(
            [&](V p) {
                V pts[12];
                for (int i = 0; i < 10; ++i) pts[i] = shirt[i];
                pts[10] = shirtRest[0];
                pts[11] = shirtRest[1];
                return std::max(SdPolygon(p, pts, 12) - 3.0f, -SdCircle(p, V(64, 14), 14));
            },
            kWhite);
    }
    {
        // Trophy: the challenges.
        SpritePainter s = painter("icon_challenges", 128, 128);
        s.Fill(
            [](V p) {
                const V cup[4] = {V(30, 14), V(98, 14), V(86, 62), V(42, 62)};
                const float bowl = std::min(SdPolygon(p, cup, 4) - 4.0f, SdCircle(p, V(64, 56), 22));
                const float handles = std::max(std::abs(SdCircle(p, V(64, 34), 40)) - 5.0f, p.y - 48);
                const float stem = SdRoundBox(p, V(64, 86), V(7, 12), 2);
                const float base = SdRoundBox(p, V(64, 106), V(28, 8), 4);
                return std::min({bowl, handles, stem, base});
            },
            kWhite);
    }
    {
        // A screen with a play mark: watch a video.
        SpritePainter s = painter("icon_ads", 128, 128);
        s.Fill(
            [](V p) {
                const float frame = SdRoundBox(p, V(64, 60), V(56, 40), 12);
                const V play[3] = {V(52, 40), V(84, 60), V(52, 80)};
                const float stand = SdRoundBox(p, V(64, 110), V(24, 5), 4);
                return std::min(std::max(frame, -(SdPolygon(p, play, 3) - 2.0f)), stand);
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_lock", 128, 128);
        s.Fill(
            [](V p) {
                const float body = SdRoundBox(p, V(64, 84), V(40, 32), 10);
                const float shackle = std::max(std::abs(SdCircle(p, V(64, 50), 26)) - 8.0f, p.y - 58);
                const float legs =
                    std::min(SdRoundBox(p, V(38, 60), V(8, 8), 0), SdRoundBox(p, V(90, 60), V(8, 8), 0));
                const float hole = std::min(SdCircle(p, V(64, 78), 9), SdRoundBox(p, V(64, 92), V(4, 12), 2));
                return std::max(std::min({body, shackle, legs}), -hole);
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_check", 128, 128);
        s.Fill(
            [](V p) {
                return std::min(SdSegment(p, V(18, 66), V(50, 98), 11),
                                SdSegment(p, V(50, 98), V(110, 32), 11));
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_close", 128, 128);
        s.Fill(
            [](V p) {
                return std::min(SdSegment(p, V(26, 26), V(102, 102), 11),
                                SdSegment(p, V(102, 26), V(26, 102), 11));
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_play", 128, 128);
        const V tri[3] = {V(34, 16), V(112, 64), V(34, 112)};
        s.Fill([&](V p) { return SdPolygon(p, tri, 3) - 6.0f; }, kWhite);
    }
    {
        SpritePainter s = painter("icon_pause", 128, 128);
        s.Fill(
            [](V p) {
                return std::min(SdRoundBox(p, V(42, 64), V(14, 46), 5),
                                SdRoundBox(p, V(86, 64), V(14, 46), 5));
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_home", 128, 128);
        s.Fill(
            [](V p) {
                const V roof[3] = {V(64, 10), V(120, 62), V(8, 62)};
                const float house =
                    std::min(SdPolygon(p, roof, 3) - 2.0f, SdRoundBox(p, V(64, 84), V(38, 34), 4));
                return std::max(house, -SdRoundBox(p, V(64, 100), V(12, 20), 3));
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_restart", 128, 128);
        s.Fill(
            [](V p) {
                const float arc =
                    std::max(std::abs(SdCircle(p, V(64, 68), 40)) - 10.0f, -std::max(64 - p.x, p.y - 60));
                const V head[3] = {V(64, 4), V(98, 28), V(64, 52)};
                return std::min(arc, SdPolygon(p, head, 3) - 2.0f);
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_back", 128, 128);
        s.Fill(
            [](V p) {
                return std::min(SdSegment(p, V(36, 64), V(76, 24), 11),
                                SdSegment(p, V(36, 64), V(76, 104), 11));
            },
            kWhite);
    }
    {
        SpritePainter s = painter("icon_info", 128, 128);
        s.Fill(
            [](V p) { return std::min(SdCircle(p, V(64, 26), 12), SdRoundBox(p, V(64, 80), V(11, 36), 5)); },
            kWhite);
    }
    {
        // Coin for the point balance: gold, not tinted.
        SpritePainter s = painter("icon_coin", 128, 128);
        s.Fill([](V p) { return SdCircle(p, V(64, 64), 60); }, glm::vec4(0.86f, 0.55f, 0.05f, 1));
        s.Fill([](V p) { return SdCircle(p, V(64, 60), 54); }, glm::vec4(1.0f, 0.80f, 0.16f, 1));
        const auto pts = StarPoints(V(64, 62), 30, 13);
        s.Fill([&](V p) { return SdPolygon(p, pts.data(), 10); }, glm::vec4(1.0f, 0.94f, 0.6f, 1));
    }
    {
        SpritePainter s = painter("icon_gift", 128, 128);
        s.Fill(
            [](V p) {
                const float box =
                    std::min(SdRoundBox(p, V(64, 84), V(44, 34), 6), SdRoundBox(p, V(64, 46), V(52, 12), 5));
                const float cut =
                    std::min(SdRoundBox(p, V(64, 80), V(7, 50), 0), SdRoundBox(p, V(64, 62), V(60, 4), 0));
                const float bow = std::min(std::abs(SdCircle(p, V(46, 24), 13)) - 5.0f,
                                           std::abs(SdCircle(p, V(82, 24), 13)) - 5.0f);
                return std::min(std::max(box, -cut), bow);
            },
            kWhite);
    }

    // --- Badges ----------------------------------------------------------------------------
    {
        SpritePainter s = painter("badge", 64, 64);
        s.Fill([](V p) { return SdCircle(p, V(32, 32), 30); }, kWhite);
        s.Fill([](V p) { return SdCircle(p, V(32, 32), 25); }, glm::vec4(0.95f, 0.2f, 0.25f, 1));
    }
    {
        SpritePainter s = painter("badge_new", 112, 56, glm::vec4(28, 27, 28, 27));
        s.Fill([](V p) { return SdRoundBox(p, V(56, 28), V(54, 26), 26); }, kWhite);
        s.Fill([](V p) { return SdRoundBox(p, V(56, 28), V(50, 22), 22); }, glm::vec4(0.95f, 0.2f, 0.25f, 1));
    }
    {
        SpritePainter s = painter("badge_dot", 32, 32);
        s.Fill([](V p) { return SdCircle(p, V(16, 16), 14); }, glm::vec4(0.95f, 0.2f, 0.25f, 1));
    }

    // --- End-of-run flourishes -----------------------------------------------------------------
    {
        // Sun rays behind a level-complete title: twelve soft wedges fading outwards; spun slowly.
        SpritePainter s = painter("rays", 256, 256);
        s.Shade(
            [&](V p) {
                const V d = p - V(128, 128);
                const float a = std::atan2(d.y, d.x);
                const float sector = kPi / 6.0f;
                const float local = std::fmod(a + kPi + sector * 0.25f, sector) - sector * 0.25f;
                const float r = glm::length(d);
                const float wedge = (std::abs(local) - sector * 0.22f) * std::max(r, 1.0f);
                return std::max(wedge, r - 126.0f);
            },
            [](V p) {
                const float r = glm::length(p - V(128, 128));
                return glm::vec4(1, 1, 1, std::clamp(1.0f - r / 128.0f, 0.0f, 1.0f) * 0.9f);
            });
    }
    {
        // Ribbon banner with folded tails, sliced so it stretches under any title.
        SpritePainter s = painter("ribbon", 192, 80, glm::vec4(56, 16, 56, 16));
        s.Fill(
            [](V p) {
                const V left[5] = {V(2, 22), V(44, 22), V(44, 74), V(2, 74), V(18, 48)};
                const V right[5] = {V(190, 22), V(148, 22), V(148, 74), V(190, 74), V(174, 48)};
                return std::min(SdPolygon(p, left, 5), SdPolygon(p, right, 5));
            },
            glm::vec4(0.72f, 0.72f, 0.72f, 1));
        s.Fill([](V p) { return SdRoundBox(p, V(96, 38), V(66, 32), 6); }, kWhite);
        s.Fill([](V p) { return SdRoundBox(p, V(96, 18), V(60, 6), 4); }, glm::vec4(1, 1, 1, 0.45f));
    }
    {
        // Crown for the best score.
        SpritePainter s = painter("icon_crown", 128, 128);
        s.Fill(
            [](V p) {
                const V body[7] = {V(14, 40),  V(42, 70),   V(64, 24), V(86, 70),
                                   V(114, 40), V(104, 100), V(24, 100)};
                return std::min({SdPolygon(p, body, 7) - 2.0f, SdRoundBox(p, V(64, 110), V(42, 8), 4),
                                 SdCircle(p, V(14, 36), 9), SdCircle(p, V(64, 20), 9),
                                 SdCircle(p, V(114, 36), 9)});
            },
            kWhite);
    }
    {
        // A square of confetti; tinted and spun by the level-complete burst.
        SpritePainter s = painter("confetti", 32, 20);
        s.Fill([](V p) { return SdRoundBox(p, V(16, 10), V(14, 8), 3); }, kWhite);
    }

    // --- Challenge tiles and their icons -------------------------------------------------------
    // Tiles: one bright colour per goal group; icons: one white mark per goal kind.
    constexpr std::array<glm::vec4, 8> kTile{
        glm::vec4(0.98f, 0.36f, 0.36f, 1), glm::vec4(1.00f, 0.62f, 0.18f, 1),
        glm::vec4(1.00f, 0.80f, 0.20f, 1), glm::vec4(0.40f, 0.82f, 0.36f, 1),
        glm::vec4(0.22f, 0.74f, 0.86f, 1), glm::vec4(0.32f, 0.52f, 0.96f, 1),
        glm::vec4(0.62f, 0.42f, 0.92f, 1), glm::vec4(0.94f, 0.42f, 0.74f, 1)};
    for (int i = 0; i < 8; ++i) {
        SpritePainter s = painter("ZEM_UI_Challenge_0" + std::to_string(i + 1), 128, 128, glm::vec4(40));
        const glm::vec4 c = kTile[static_cast<std::size_t>(i)];
        s.Fill([](V p) { return SdRoundBox(p, V(64, 67), V(60, 59), 30); },
               glm::vec4(glm::vec3(c) * 0.75f, 1));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 61), V(60, 59), 30); }, c);
        s.Fill([](V p) { return SdRoundBox(p, V(64, 36), V(48, 20), 18); }, glm::vec4(1, 1, 1, 0.22f));
    }
    using Shape = float (*)(V);
    const std::array<Shape, 8> kMarks{
        // score: a target
        [](V p) {
            return std::min({std::abs(SdCircle(p, V(64, 64), 48)) - 7.0f,
                             std::abs(SdCircle(p, V(64, 64), 26)) - 7.0f, SdCircle(p, V(64, 64), 8)});
        },
        // break machines: a cracked block
        [](V p) {
            const float block = std::abs(SdRoundBox(p, V(64, 64), V(44, 44), 10)) - 7.0f;
            const float crack =
                std::min(SdSegment(p, V(50, 20), V(70, 58), 5), SdSegment(p, V(70, 58), V(56, 108), 5));
            return std::min(block, crack);
        },
        // survive: a clock
        [](V p) {
            return std::min({std::abs(SdCircle(p, V(64, 64), 48)) - 7.0f,
                             SdSegment(p, V(64, 64), V(64, 34), 6), SdSegment(p, V(64, 64), V(86, 76), 6)});
        },
        // length: a chain of links
        [](V p) {
            return std::min(
                {SdCircle(p, V(28, 64), 20), SdCircle(p, V(64, 64), 20), SdCircle(p, V(100, 64), 20)});
        },
        // star
        [](V p) {
            const auto pts = StarPoints(V(64, 68), 56, 23);
            return SdPolygon(p, pts.data(), 10);
        },
        // speed: a bolt
        [](V p) {
            const V bolt[6] = {V(74, 8), V(28, 72), V(60, 72), V(50, 120), V(100, 52), V(68, 52)};
            return SdPolygon(p, bolt, 6) - 2.0f;
        },
        // no loss: a heart
        [](V p) {
            const V tri[3] = {V(14, 54), V(114, 54), V(64, 112)};
            return std::min({SdCircle(p, V(40, 46), 28), SdCircle(p, V(88, 46), 28), SdPolygon(p, tri, 3)});
        },
        // food: an apple-like round with a leaf
        [](V p) {
            return std::min({SdCircle(p, V(48, 74), 34), SdCircle(p, V(80, 74), 34),
                             SdSegment(p, V(64, 40), V(70, 16), 5), SdSegment(p, V(72, 24), V(94, 18), 7)});
        }};
    for (int i = 0; i < 8; ++i) {
        SpritePainter s = painter("ZEM_UI_Challenge_icon_0" + std::to_string(i + 1), 128, 128);
        s.Fill(kMarks[static_cast<std::size_t>(i)], kWhite);
    }
}

}  // namespace engine

// UIAtlas: page packing, the two faces, and the code-drawn sprites.
//
// Contents
//   1. Page and sprite bookkeeping
//   2. Fonts (stb_truetype)
//   3. Sprites: the white block, panels and bars, shapes, then the painted sprites added to it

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
#include "engine/widgets/sprite_painter.h"

namespace engine {

namespace {
// Allocate and HasRoom both add this on either side of a region, so neighbouring regions sit 4
// texels apart: a 112 x 112 sprite takes 116 x 116 of the page.
constexpr int kPad = 2;  // empty texels round every region so bilinear taps stay inside
constexpr glm::vec4 kWhite{1, 1, 1, 1};
}  // namespace

// ---------------------------------------------------------------------------------------------
// 1. Page and sprite bookkeeping
// ---------------------------------------------------------------------------------------------

glm::vec2 UISpriteInfo::UnitSize() const {
    // A 112 x 112 region comes out as 56 x 56 units, at 2 atlas pixels per unit.
    return glm::vec2(static_cast<float>(w), static_cast<float>(h)) / UIAtlas::kPixelsPerUnit;
}
glm::vec4 UISpriteInfo::UnitBorder() const {
    return border / UIAtlas::kPixelsPerUnit;
}

// When neither place has the file, the asset path is returned all the same, so LoadFont's error
// names the place the build should have filled.
std::string UIAtlas::FontPath(std::string_view file) {
    // The build copies the faces into its assets; a tree whose asset root is the source folder
    // (no built data yet) still finds them where the desktop package installs them.
    std::string path = Resources::AssetPath("Fonts/" + std::string(file));
    // With an error_code, exists reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    const std::string system = "/usr/share/fonts/truetype/dejavu/" + std::string(file);
    return std::filesystem::exists(system, ec) ? system : path;
}

// The first call lays the atlas out, which also closes AddPaintedSprite, so the application has to
// add its sprites before anything reaches here.
const UIAtlas& UIAtlas::Shared() {
    static const UIAtlas atlas;
    return atlas;
}

void UIAtlas::PaintPage(std::vector<std::uint8_t>& rgba) {
    // The layout pass has to come first: it is the one that logs missing faces and left-out
    // sprites, as a painting pass stays silent.
    const UIAtlas& shared = Shared();
    // The same steps as the shared one's, so every region lands where the shared one says.
    const UIAtlas painted(&rgba);
    (void)shared;
    // Compares the number of sprites. With NDEBUG the check is compiled out, and the cast to void
    // above keeps shared from being reported as unused.
    assert(painted.mSprites.size() == shared.mSprites.size() && "atlas painted differently from its layout");
}

UIImage UIAtlas::PaintImage() {
    UIImage image;
    PaintPage(image.pixels);
    // PaintPage fills only the byte vector, so the size is set by hand to match its 2048 x 2048 x
    // 4 bytes.
    image.width = kSize;
    image.height = kSize;
    return image;
}

UIAtlas::UIAtlas() : UIAtlas(nullptr) {}

// Both passes run this same sequence, and a region's place depends on what was allocated before
// it. A step that allocates in only one pass would shift all later regions away from the shared
// atlas's UVs.
UIAtlas::UIAtlas(std::vector<std::uint8_t>* page) : mPainting(page != nullptr) {
    if (mPainting) {
        mImage.pixels.swap(*page);  // paint in the caller's buffer, reusing its room
        // Resize also zeroes the buffer, so leftovers from an earlier use cannot show through;
        // Blend and Erase read what is already there.
        mImage.Resize(kSize, kSize);
    }
    mByName.reserve(128);
    // Sprites go before the fonts, so when room runs short it is glyphs that are left blank.
    DrawSprites();
    LoadFont(UIFontStyle::Regular, FontPath("DejaVuSans.ttf"));
    LoadFont(UIFontStyle::Bold, FontPath("DejaVuSans-Bold.ttf"));
    // Hands the painted pixels back to the caller and leaves this atlas with the empty vector
    // taken in the first swap.
    if (mPainting) mImage.pixels.swap(*page);
}

// Shelf packing: regions go left to right, and a new shelf starts below the tallest region of the
// current one. On an empty page "white" (8 x 8) lands at (2, 2) and moves mShelfX to 12; "button"
// then lands at (14, 2) and raises mShelfH from 12 to 116.
glm::ivec2 UIAtlas::Allocate(int w, int h) {
    const int pw = w + kPad * 2, ph = h + kPad * 2;
    if (mShelfX + pw > kSize) {
        mShelfX = 0;
        mShelfY += mShelfH;
        mShelfH = 0;
    }
    // The atlas's own sprites come here unchecked and rely on the page being empty enough; painted
    // sprites and glyphs ask HasRoom first.
    assert(mShelfY + ph <= kSize && "UI atlas page is full");
    const glm::ivec2 at(mShelfX + kPad, mShelfY + kPad);
    mShelfX += pw;
    mShelfH = std::max(mShelfH, ph);
    return at;
}

// Repeats Allocate's shelf decision without moving the cursor, so a change to the packing has to
// be made in both.
bool UIAtlas::HasRoom(int w, int h) const {
    const int pw = w + kPad * 2, ph = h + kPad * 2;
    if (mShelfX + pw > kSize) return mShelfY + mShelfH + ph <= kSize;
    return mShelfY + ph <= kSize;
}

// The returned index is the position in mSprites, which only grows, so it stays valid for the life
// of the atlas.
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
    // UVs run along the outer texel edges, padding excluded: the region at (2, 2) sized 8 x 8
    // spans 2/2048 to 10/2048.
    s.uvMin = glm::vec2(at) / static_cast<float>(kSize);
    s.uvMax = glm::vec2(at.x + w, at.y + h) / static_cast<float>(kSize);
    const int index = static_cast<int>(mSprites.size());
    // The name is copied into the map before s is moved away on the next line.
    mByName.emplace(s.name, index);
    mSprites.push_back(std::move(s));
    return index;
}

int UIAtlas::FindSprite(std::string_view name) const {
    // Lookups happen when a view sets a sprite name, not per frame, so the temporary is fine.
    const auto it = mByName.find(std::string(name));
    // Sprite() does no range check, so callers have to deal with -1 before using the index.
    return it == mByName.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------------------------
// 2. Fonts
// ---------------------------------------------------------------------------------------------

int UIFont::Slot(char32_t c) {
    // ASCII fills slots 0 to 94 ('A', 65, is slot 33) and the extras follow in array order, so
    // U+2022, third in the list, is slot 97.
    if (c >= 32 && c <= 126) return static_cast<int>(c - 32);
    for (std::size_t i = 0; i < kExtraCodepoints.size(); ++i) {
        if (kExtraCodepoints[i] == c) return 95 + static_cast<int>(i);
    }
    return -1;
}

const UIGlyph& UIFont::Glyph(char32_t c) const {
    const int slot = Slot(c);
    // Covers both a codepoint without a slot and one the face lacks. In a face that failed to
    // load, '?' is itself a default glyph with no size or advance, so text takes no space.
    if (slot < 0 || !mGlyphs[static_cast<std::size_t>(slot)].valid) return mGlyphs['?' - 32];
    return mGlyphs[static_cast<std::size_t>(slot)];
}

float UIFont::Kerning(char32_t a, char32_t b) const {
    // The table is empty until the face has loaded, so this test also guards the lookup below.
    if (mKerning.empty() || a < 32 || a > 126 || b < 32 || b > 126) return 0.0f;
    // Rows are the left character, columns the right: 'A' then 'V' reads 33 * 95 + 54 = 3189.
    return mKerning[(a - 32) * 95 + (b - 32)];
}

void UIAtlas::LoadFont(UIFontStyle style, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, caught below. info keeps pointing into
    // data, so data has to outlive every stbtt call in this function.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        if (!mPainting) Log::Error("UI font missing: {}", path);
        return;
    }
    UIFont& font = mFonts[static_cast<std::size_t>(style)];
    // Scales font units so that ascent minus descent spans kGlyphPixels, 80 raster pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info, kGlyphPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font.mAscent = ascent * scale;
    // stb_truetype gives the descent as negative below the baseline; it is stored as a positive
    // distance.
    font.mDescent = -descent * scale;
    font.mLineGap = gap * scale;

    bool full = false;
    // Runs for each codepoint in both passes, so the Allocate calls match; only the bitmap is left
    // to the painting pass. Both loops below pass codepoints that have a slot, so slot is never -1
    // here.
    auto rasterise = [&](char32_t c) {
        const int slot = UIFont::Slot(c);
        UIGlyph& g = font.mGlyphs[static_cast<std::size_t>(slot)];
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        // Index 0 is the face's missing-glyph box. Returning leaves valid false, which makes Glyph
        // fall back to '?'.
        if (index == 0 && c != U' ') return;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
        // Set before the blank and no-room exits, so a space or an unplaced glyph still moves the
        // pen.
        g.advance = adv * scale;
        g.valid = true;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return;  // blank glyph: advance only
        if (!HasRoom(w, h)) {
            // What the application painted took the room: the glyph keeps its advance only.
            if (!full && !mPainting) Log::Error("UI atlas page is full; glyphs of {} are left blank", path);
            // Limits the message to one per face; it does not stop the loop, so a smaller glyph
            // further on can still find room.
            full = true;
            return;
        }
        const glm::ivec2 at = Allocate(w, h);
        if (mPainting) {
            std::vector<unsigned char> bitmap(static_cast<std::size_t>(w * h));
            stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, index);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    std::uint8_t* d = mImage.At(at.x + x, at.y + y);
                    // White with coverage in alpha, so the vertex colour alone decides the text
                    // colour.
                    d[0] = d[1] = d[2] = 255;
                    d[3] = bitmap[static_cast<std::size_t>(y * w + x)];
                }
            }
        }
        // Recorded in both passes, as the shared atlas needs the metrics though it has no pixels.
        // y0 is usually negative, the bitmap's top being above the baseline.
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
            // The advance comes in font units, so it is scaled and rounded to whole raster pixels:
            // -3.6 is stored as -4.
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
}  // namespace

// A static inside the function exists from the first call on, so sprites can be added even from
// another file's static initialiser.
std::vector<UIAtlas::PaintedSprite>& UIAtlas::Painted() {
    static std::vector<PaintedSprite> painted;
    return painted;
}

bool& UIAtlas::Drawn() {
    static bool drawn = false;
    return drawn;
}

bool UIAtlas::AddPaintedSprite(std::string name, int w, int h, SpritePaint paint, glm::vec4 border) {
    if (w <= 0 || h <= 0 || w > kSize || h > kSize || !paint) {
        Log::Error("UI sprite {} has no size or no painter ({} x {}); it is left out", name, w, h);
        return false;
    }
    // PaintPage walks the list again each time it runs, so a late entry would take room the shared
    // layout gave to glyphs and shift them.
    if (Drawn()) {
        Log::Error("UI sprite {} added after the atlas was drawn; it is left out", name);
        return false;
    }
    std::vector<PaintedSprite>& painted = Painted();
    // Only clashes between added sprites show here; the atlas's own names are checked in
    // DrawSprites, once they exist.
    for (const PaintedSprite& p : painted) {
        if (p.name == name) {
            Log::Error("UI sprite {} added twice; the first one stays", name);
            return false;
        }
    }
    painted.push_back({std::move(name), w, h, border, std::move(paint)});
    return true;
}

SpritePainter UIAtlas::Paint(std::string name, int w, int h, glm::vec4 border) {
    const int i = AddSprite(std::move(name), w, h, border);
    const UISpriteInfo& s = mSprites[static_cast<std::size_t>(i)];
    // Laying out only: an empty painter, whose strokes touch nothing.
    return mPainting ? SpritePainter(mImage, s.x, s.y, s.w, s.h) : SpritePainter(mImage, s.x, s.y, 0, 0);
}

void UIAtlas::DrawSprites() {
    // Set first, so a paint function that tries to add a sprite is refused and the list cannot
    // grow while the loop below walks it.
    Drawn() = true;
    // White texel block: untextured quads and solid fills sample its centre.
    {
        SpritePainter s = Paint("white", 8, 8, glm::vec4(3.0f));
        // A distance of -10 everywhere clamps to full coverage, so even the border texels are
        // solid white.
        s.Fill([](V) { return -10.0f; }, kWhite);
        const UISpriteInfo& info = mSprites.back();
        // The region starts at (2, 2), so this is (6, 6) / 2048, 4 texels from each edge and clear
        // of the transparent padding when filtered.
        mWhiteUV = (glm::vec2(info.x, info.y) + 4.0f) / static_cast<float>(kSize);
    }
    DrawPanels();
    DrawShapes();
    // Then what the application added, in the order it added them.
    for (const PaintedSprite& p : Painted()) {
        // The same entries are skipped in both passes, which keeps the layouts equal; only the
        // message depends on the pass.
        if (mByName.contains(p.name)) {
            if (!mPainting)
                Log::Error("UI sprite {} is one of the atlas's own; the added one is left out", p.name);
            continue;
        }
        if (!HasRoom(p.w, p.h)) {
            if (!mPainting) Log::Error("UI atlas page is full; sprite {} is left out", p.name);
            continue;
        }
        SpritePainter s = Paint(p.name, p.w, p.h, p.border);
        // Called once per PaintPage, so the function has to draw the same thing each time for the
        // page to come out the same.
        if (mPainting) p.paint(s);
    }
}

// Panels, buttons, bars: sliced, white or grey so a tint gives the colour.
void UIAtlas::DrawPanels() {
    {
        // Candy button: face over a darker lip, a soft highlight on the upper half.
        SpritePainter s = Paint("button", 112, 112, glm::vec4(40, 44, 40, 40));
        // The lip spans y 6 to 110 and the face y 2 to 102, leaving 8 pixels of lip below. The
        // bottom border is 44 rather than 40 so the lip stays in the unstretched slice.
        s.Fill([](V p) { return SdRoundBox(p, V(56, 58), V(54, 52), 30); },
               glm::vec4(0.72f, 0.72f, 0.72f, 1));
        s.Shade([](V p) { return SdRoundBox(p, V(56, 52), V(54, 50), 30); },
                [](V p) {
                    // Full white down to y = 20, then fading to 0.9 at y = 100; y = 60 gives 0.95.
                    return glm::vec4(glm::vec3(1.0f - 0.1f * std::clamp((p.y - 20) / 80, 0.0f, 1.0f)), 1);
                });
        s.Fill([](V p) { return SdRoundBox(p, V(56, 28), V(42, 16), 14); }, glm::vec4(1, 1, 1, 0.35f));
    }
    {
        SpritePainter s = Paint("button_flat", 96, 96, glm::vec4(36));
        s.Fill([](V p) { return SdRoundBox(p, V(48, 48), V(46, 46), 28); }, kWhite);
    }
    {
        SpritePainter s = Paint("panel", 128, 128, glm::vec4(48));
        // The corner curves end 42 pixels in (2 of margin, 40 of radius), inside the 48-pixel
        // border, so slicing stretches only straight edges.
        s.Fill([](V p) { return SdRoundBox(p, V(64, 64), V(62, 62), 40); }, kWhite);
    }
    {
        SpritePainter s = Paint("panel_outline", 128, 128, glm::vec4(48));
        // Taking abs of the distance and subtracting 3 leaves a 6-pixel band centred on the
        // outline. Its outer edge has half extents 62 and radius 40, the same as "panel", so the
        // two line up.
        s.Fill([](V p) { return std::abs(SdRoundBox(p, V(64, 64), V(59, 59), 37)) - 3.0f; }, kWhite);
    }
    {
        SpritePainter s = Paint("shadow", 160, 160, glm::vec4(64));
        // Coverage is half at the box edge and reaches zero 22 pixels outside, half the radius
        // given. The box starts at 24, so the shadow ends 2 pixels inside the region.
        s.Glow([](V p) { return SdRoundBox(p, V(80, 80), V(56, 56), 36); }, glm::vec4(0, 0, 0, 0.45f), 44.0f);
    }
    {
        // The radius equals half the height, so the ends are half circles finishing at x = 32,
        // right at the border; 2 rows are left to stretch vertically.
        SpritePainter s = Paint("pill", 128, 64, glm::vec4(32, 31, 32, 31));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 32), V(62, 30), 30); }, kWhite);
    }
    {
        // Sunk track: darker rim at the top so the fill sits inside it.
        SpritePainter s = Paint("bar_bg", 128, 64, glm::vec4(32, 31, 32, 31));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 32), V(62, 30), 30); },
               glm::vec4(0.78f, 0.78f, 0.78f, 1));
        // The white spans y 7 to 61 inside a grey y 2 to 62, so the rim is 5 pixels at the top and
        // 1 at the bottom.
        s.Fill([](V p) { return SdRoundBox(p, V(64, 34), V(60, 27), 27); }, kWhite);
    }
    {
        // Glossy fill: a bright band over the upper half.
        SpritePainter s = Paint("bar_fill", 128, 64, glm::vec4(32, 31, 32, 31));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 32), V(62, 30), 30); },
               glm::vec4(0.86f, 0.86f, 0.86f, 1));
        s.Fill([](V p) { return SdRoundBox(p, V(64, 30), V(62, 26), 26); }, kWhite);
        s.Fill([](V p) { return SdRoundBox(p, V(64, 18), V(50, 7), 7); }, glm::vec4(1, 1, 1, 0.5f));
    }
    {
        SpritePainter s = Paint("gradient_v", 8, 128, glm::vec4(2, 0, 2, 0));
        // Only alpha changes, from nearly opaque in the top row to nearly clear in the bottom one.
        // There is no top or bottom border, so the ramp stretches over the full height.
        s.Shade([](V) { return -10.0f; }, [](V p) { return glm::vec4(1, 1, 1, 1.0f - p.y / 128.0f); });
    }
    {
        SpritePainter s = Paint("glow", 192, 192);
        // The fade ends 65 pixels outside the circle, at 95 from the centre, just short of the
        // region's edge at 96. The centre itself reaches about 0.82 alpha, not full white.
        s.Glow([](V p) { return SdCircle(p, V(96, 96), 30); }, kWhite, 130.0f);
    }
}

// Plain shapes, the tutorial's pointing hand and the arrows.
void UIAtlas::DrawShapes() {
    {
        SpritePainter s = Paint("circle", 128, 128);
        s.Fill([](V p) { return SdCircle(p, V(64, 64), 62); }, kWhite);
    }
    {
        SpritePainter s = Paint("ring", 128, 128);
        s.Fill([](V p) { return std::abs(SdCircle(p, V(64, 64), 56)) - 6.0f; }, kWhite);
    }
    {
        // Switch knob with its own soft shadow, so it reads on any track colour.
        SpritePainter s = Paint("knob", 128, 128);
        // Painted before the knob, which covers all but its rim. Its centre is 8 pixels lower, so
        // the shadow shows mostly below.
        s.Glow([](V p) { return SdCircle(p, V(64, 70), 46); }, glm::vec4(0, 0, 0, 0.35f), 16.0f);
        s.Fill([](V p) { return SdCircle(p, V(64, 62), 50); }, kWhite);
    }
    {
        SpritePainter s = Paint("star", 128, 128);
        const auto pts = SpriteStarPoints(V(64, 68), 62, 26);
        // Subtracting 2 grows the outline by 2 pixels and rounds the tips.
        s.Fill([&](V p) { return SdPolygon(p, pts.data(), 10) - 2.0f; }, kWhite);
    }
    {
        SpritePainter s = Paint("star_outline", 128, 128);
        const auto pts = SpriteStarPoints(V(64, 68), 58, 24);
        s.Fill([&](V p) { return std::abs(SdPolygon(p, pts.data(), 10)) - 4.0f; }, kWhite);
    }
    {
        SpritePainter s = Paint("heart", 128, 128);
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
        SpritePainter s = Paint("hand", 128, 160);
        // min joins the four parts into one shape, so growing it by 5 for the outline below draws
        // a rim round the whole hand and none where the parts meet.
        auto hand = [](V p) {
            const float finger = SdSegment(p, V(58, 22), V(58, 84), 13);
            const float fist = SdRoundBox(p, V(70, 110), V(34, 30), 18);
            const float thumb = SdSegment(p, V(36, 98), V(26, 78), 11);
            const float cuff = SdRoundBox(p, V(72, 148), V(28, 10), 4);
            return std::min({finger, fist, thumb, cuff});
        };
        s.Fill([&](V p) { return hand(p) - 5.0f; }, glm::vec4(0.1f, 0.1f, 0.15f, 1));
        s.Fill(hand, kWhite);
        // A zero-radius segment gives the plain distance to a line, so subtracting 1.5 makes a
        // crease 3 pixels thick.
        s.Fill([](V p) { return std::abs(SdSegment(p, V(74, 96), V(100, 96), 0.0f)) - 1.5f; },
               glm::vec4(0.6f, 0.6f, 0.65f, 1));
        s.Fill([](V p) { return std::abs(SdSegment(p, V(74, 114), V(100, 114), 0.0f)) - 1.5f; },
               glm::vec4(0.6f, 0.6f, 0.65f, 1));
    }
    auto arrow = [&](std::string name, float angle) {
        SpritePainter s = Paint(std::move(name), 128, 128);
        s.Fill(
            [&](V p) {
                // Each sample point is turned back by the angle, which turns the drawn arrow
                // forward, clockwise on screen as y runs down. For "arrow_right" the point (116,
                // 64) maps to (64, 12), the tip of the upward head.
                const V q = SpriteRotate(p, V(64, 64), -angle);
                const V head[3] = {V(64, 12), V(116, 66), V(12, 66)};
                return std::min(SdPolygon(q, head, 3) - 3.0f, SdRoundBox(q, V(64, 88), V(18, 32), 6));
            },
            kWhite);
    };
    arrow("arrow_up", 0.0f);
    arrow("arrow_right", std::numbers::pi_v<float> / 2.0f);
    arrow("arrow_down", std::numbers::pi_v<float>);
    arrow("arrow_left", -std::numbers::pi_v<float> / 2.0f);
}

}  // namespace engine

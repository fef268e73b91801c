// UIAtlas: the one texture page every sprite and glyph of the UI comes from.
//
// The page holds sprites drawn in code (anti-aliased panels and shapes, white where they are
// meant to be tinted), then the painted sprites the application added before (its icons), and
// the regular and bold DejaVu Sans faces rasterised with stb_truetype, all in one RGBA8 image.
// One page for both means a button's background, icon and caption draw as one batch. Glyphs are
// plain coverage bitmaps rasterised large (kGlyphPixels) and drawn smaller, so the renderer
// should build mipmaps and sample the page trilinearly; signed distance fields would scale
// further up but need a special shader, and no UI text here is drawn above about 1.5x the
// raster size.
//
// The shared atlas keeps only where everything is (sprite regions, glyph metrics, kerning), not
// the pixels: PaintPage paints them, the same every time, for a renderer to upload and let go
// (the UI canvas does so once per GPU backend); a run that draws nothing never paints them.
//
// The page is texture kUIAtlasTexture. Its pixel rows run top to bottom (v = 0 is row 0) and it
// is not premultiplied. Sprites are drawn at kPixelsPerUnit atlas pixels per UI unit, so that a
// 1080-pixel-wide phone (1.5 pixels per unit) still samples them at or below their resolution.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/widgets/ui_types.h"

namespace engine {

class SpritePainter;

// An RGBA8 image, rows top to bottom, straight alpha.
struct UIImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
    }
    [[nodiscard]] std::uint8_t* At(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4u;
    }
    [[nodiscard]] const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4u;
    }
};

// A named region of the page. rect is in atlas pixels, y counting from the top row; border is
// the 9-slice inset (left, bottom, right, top) in atlas pixels, zero for unsliced sprites.
struct UISpriteInfo {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    glm::vec4 border{0.0f};
    glm::vec2 uvMin{0.0f};  // top-left
    glm::vec2 uvMax{0.0f};  // bottom-right
    // Size in UI units at the atlas density.
    [[nodiscard]] glm::vec2 UnitSize() const;
    [[nodiscard]] glm::vec4 UnitBorder() const;
};

enum class UIFontStyle : std::int32_t { Regular, Bold };

// One rasterised glyph; metrics in raster pixels (kGlyphPixels high), offsets from the pen on the
// baseline with y down.
struct UIGlyph {
    float advance = 0.0f;
    float x0 = 0.0f, y0 = 0.0f;  // top-left of the bitmap relative to the pen
    float w = 0.0f, h = 0.0f;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    bool valid = false;
};

// A face at the raster size: glyphs for printable ASCII and a few symbols, and its kerning.
class UIFont {
  public:
    // Codepoints the atlas carries: 32..126 plus these.
    static constexpr std::array<char32_t, 6> kExtraCodepoints{U'\u00B0', U'\u00D7', U'\u2022',
                                                              U'\u2026', U'\u2605', U'\u00A9'};

    [[nodiscard]] bool Loaded() const { return mLoaded; }
    // The glyph for a codepoint, or the one for '?' when the atlas has none.
    [[nodiscard]] const UIGlyph& Glyph(char32_t c) const;
    // Extra advance (raster pixels) between two ASCII codepoints; 0 for anything else.
    [[nodiscard]] float Kerning(char32_t a, char32_t b) const;
    // Raster pixels from the top of a line to its baseline, and below it; line gap.
    [[nodiscard]] float Ascent() const { return mAscent; }
    [[nodiscard]] float Descent() const { return mDescent; }
    [[nodiscard]] float LineGap() const { return mLineGap; }

  private:
    friend class UIAtlas;
    [[nodiscard]] static int Slot(char32_t c);
    std::array<UIGlyph, 95 + kExtraCodepoints.size()> mGlyphs{};
    std::vector<std::int8_t> mKerning;  // 95 x 95, in raster pixels (whole pixels are plenty)
    float mAscent = 0.0f, mDescent = 0.0f, mLineGap = 0.0f;
    bool mLoaded = false;
};

class UIAtlas {
  public:
    static constexpr int kSize = 2048;
    static constexpr float kPixelsPerUnit = 2.0f;
    static constexpr float kGlyphPixels = 80.0f;  // raster height (ascent - descent) of glyphs

    // Draws one sprite into its region of the page (see SpritePainter).
    using SpritePaint = std::function<void(SpritePainter&)>;
    // Adds a sprite drawn in code: a w x h region of atlas pixels, sliced by border (left,
    // bottom, right, top; zero for none), painted when the page is drawn, after the atlas's own
    // sprites and in the order added. Call it before anything uses the atlas. An empty or
    // oversized region, no painter, a sprite added after the page is drawn and a name added twice
    // are logged and left out (false); so, when the page is drawn, is a name of the atlas's own
    // and a sprite the page has no room left for.
    static bool AddPaintedSprite(std::string name, int w, int h, SpritePaint paint,
                                 glm::vec4 border = glm::vec4(0.0f));

    // The process-wide atlas, laid out on first use.
    [[nodiscard]] static const UIAtlas& Shared();
    // Paints the shared atlas's page into rgba (resized to kSize x kSize x 4, rows top to bottom),
    // the same pixels on every call (about a tenth of a second).
    static void PaintPage(std::vector<std::uint8_t>& rgba);
    [[nodiscard]] static UIImage PaintImage();

    // Places every sprite and loads both faces from the build's assets. A face that cannot be read
    // is logged; its labels then draw nothing.
    UIAtlas();

    [[nodiscard]] UITextureId Texture() const { return kUIAtlasTexture; }
    // -1 when there is no such sprite.
    [[nodiscard]] int FindSprite(std::string_view name) const;
    [[nodiscard]] const UISpriteInfo& Sprite(int index) const {
        return mSprites[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] const std::vector<UISpriteInfo>& Sprites() const { return mSprites; }
    [[nodiscard]] const UIFont& Font(UIFontStyle style) const {
        return mFonts[static_cast<std::size_t>(style)];
    }
    // UV of an always-white texel, for untextured quads that should batch with the rest.
    [[nodiscard]] glm::vec2 WhiteUV() const { return mWhiteUV; }
    // Where a face file is read from: the asset root's Fonts folder.
    [[nodiscard]] static std::string FontPath(std::string_view file);

  private:
    // The same layout as UIAtlas(), painting into *page as well.
    explicit UIAtlas(std::vector<std::uint8_t>* page);
    // Reserves a w x h region (plus padding) on the page; returns its top-left.
    glm::ivec2 Allocate(int w, int h);
    // Whether Allocate has room for w x h.
    [[nodiscard]] bool HasRoom(int w, int h) const;
    int AddSprite(std::string name, int w, int h, glm::vec4 border);
    // Reserves a sprite and returns a painter over its region.
    SpritePainter Paint(std::string name, int w, int h, glm::vec4 border = glm::vec4(0.0f));
    void DrawSprites();
    void DrawPanels();
    void DrawShapes();
    void LoadFont(UIFontStyle style, const std::string& path);

    struct PaintedSprite {
        std::string name;
        int w = 0, h = 0;
        glm::vec4 border{0.0f};
        SpritePaint paint;
    };
    // What AddPaintedSprite collected, and whether the page has been drawn.
    static std::vector<PaintedSprite>& Painted();
    static bool& Drawn();

    UIImage mImage;
    std::vector<UISpriteInfo> mSprites;
    std::unordered_map<std::string, int> mByName;
    std::array<UIFont, 2> mFonts;
    glm::vec2 mWhiteUV{0.0f};
    int mShelfX = 0, mShelfY = 0, mShelfH = 0;
    bool mPainting = false;  // only when painting are there pixels (and no second round of messages)
};

}  // namespace engine

// Font: a TrueType font baked into a glyph atlas with stb_truetype, for 3D text.
//
// The printable ASCII range is baked once at load into a single-channel texture; a glyph outside
// it draws as '?'. Sizes are in the atlas's pixels: the text mesh scales them to world units.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

class Material;

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels from the pen, y down
    float s0, t0, s1, t1;  // atlas UVs
    float advance;
};

class Font {
  public:
    // The font at that file, baked at pixelHeight; null (and an error logged) if it cannot be read.
    [[nodiscard]] static std::shared_ptr<Font> Load(const std::string& path, float pixelHeight = 64.0f);
    // DejaVu Sans Bold from the assets, loaded once; null if the build did not copy it.
    [[nodiscard]] static std::shared_ptr<Font> Default();

    [[nodiscard]] float PixelHeight() const { return mPixelHeight; }
    [[nodiscard]] float Ascent() const { return mAscent; }
    [[nodiscard]] float LineHeight() const { return mLineHeight; }
    [[nodiscard]] const GlyphQuad& Glyph(char c) const;
    // Width in pixels of one line of text.
    [[nodiscard]] float Measure(std::string_view line) const;
    [[nodiscard]] const std::shared_ptr<Texture>& Atlas() const { return mAtlas; }
    // The shared material text of this font draws with (the "Text" shader, the atlas as _MainTex).
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }

  private:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 95;
    std::array<GlyphQuad, kCount> mGlyphs{};
    std::shared_ptr<Texture> mAtlas;
    std::shared_ptr<Material> mMaterial;
    float mPixelHeight = 0.0f;
    float mAscent = 0.0f;
    float mLineHeight = 0.0f;
};

}  // namespace engine

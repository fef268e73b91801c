/*
 * Reads a font file whole, bakes characters 32 to 126 into one square atlas and keeps a quad for
 * each, so that laying out text takes only table lookups and sums. Load does the work in order:
 * metrics, atlas, texture, quads, then the material that points at the atlas. Glyph and Measure
 * read the finished table and change nothing.
 */
#include "engine/render/font.h"

#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/render/material.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"

namespace engine {

std::shared_ptr<Font> Font::Load(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("can't find font {}", path);
        return nullptr;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The empty test comes first because stb reads header bytes through the pointer and is given
    // no length.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("font {} is not a TrueType font", path);
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font());
    font->mPixelHeight = pixelHeight;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    font->mAscent = ascent * scale;
    // Descent is negative below the baseline, so subtracting it adds: 900 - (-200) + 0 gives 1100
    // font units.
    font->mLineHeight = (ascent - descent + gap) * scale;

    // Grow the atlas until every glyph fits.
    std::vector<stbtt_bakedchar> baked(kCount);
    std::vector<unsigned char> bitmap;
    int size = 256;
    for (; size <= 4096; size *= 2) {
        bitmap.assign(static_cast<std::size_t>(size) * size, 0);
        if (stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, bitmap.data(), size, size, kFirst, kCount,
                                 baked.data()) > 0)
            break;
    }
    // The loop ends at 8192 when even 4096 was too small.
    if (size > 4096) {
        Log::Error("font {} does not fit an atlas at {} px", path, pixelHeight);
        return nullptr;
    }
    font->mAtlas = std::make_shared<Texture>(size, size, TextureFormat::R8);
    // Row 0 of the bitmap is its top; it becomes row 0 of the texture, so stb's t is the texture's v.
    font->mAtlas->Pixels().assign(bitmap.begin(), bitmap.end());
    font->mAtlas->wrap = TextureWrap::Clamp;
    font->mAtlas->Apply();
    for (int i = 0; i < kCount; ++i) {
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetBakedQuad(baked.data(), size, size, i, &x, &y, &q, 1);
        // The pen starts at 0 for each glyph, so x is now its advance.
        font->mGlyphs[static_cast<std::size_t>(i)] = {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x};
    }
    font->mMaterial = std::make_shared<Material>(Shader::Get(ShaderKind::Text), "Font");
    font->mMaterial->SetMainTexture(font->mAtlas);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // A failed load is kept too: later calls return the same null.
    static std::shared_ptr<Font> font = Load(Resources::AssetPath("Fonts/DejaVuSans-Bold.ttf"));
    return font;
}

const GlyphQuad& Font::Glyph(char c) const {
    // Without the cast a byte such as 0xE9 could be negative; as 233 it gives 201 and falls back
    // to '?'.
    const int i = static_cast<unsigned char>(c) - kFirst;
    if (i < 0 || i >= kCount) return mGlyphs['?' - kFirst];
    return mGlyphs[static_cast<std::size_t>(i)];
}

float Font::Measure(std::string_view line) const {
    float w = 0.0f;
    for (char c : line) w += Glyph(c).advance;
    return w;
}

}  // namespace engine

/*
 * Lays a string out as textured quads in a mesh that a renderer on the same object draws. Awake
 * makes the mesh, finds or adds the renderer and settles font and material; setters called earlier
 * just store their values. After that, each setter that alters the look stores its value and runs
 * Rebuild, which makes the whole mesh again from the stored fields. Rebuild goes over the text
 * twice, because the widest line must be known before any line can be placed.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {

void TextMesh::Awake() {
    mMesh = std::make_shared<Mesh>();
    // Labels change their text during play (counts, pop-up values): short texts never regrow it.
    mMesh->Reserve(4 * mReservedGlyphs, 6 * mReservedGlyphs);
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r) r = GetGameObject().AddComponent<MeshRenderer>();
    mRenderer.Reset(r);
    r->castShadows = false;
    r->SetMesh(mMesh);
    if (!mFont) mFont = Font::Default();
    // A material already put on the renderer wins over the font's here, whereas SetFont replaces
    // it.
    if (mFont && !r->SharedMaterial()) r->SetSharedMaterial(mFont->GetMaterial());
    Rebuild();
}

// The reserve only grows; called before Awake, it is kept and applied there.
void TextMesh::ReserveGlyphs(std::size_t glyphs) {
    mReservedGlyphs = std::max(mReservedGlyphs, glyphs);
    if (mMesh) mMesh->Reserve(4 * mReservedGlyphs, 6 * mReservedGlyphs);
}

void TextMesh::SetText(std::string_view text) {
    if (text == mText) return;
    mText.assign(text);
    Rebuild();
}

void TextMesh::SetCharacterSize(float size) {
    mSize = size;
    Rebuild();
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    mAnchor = anchor;
    Rebuild();
}

void TextMesh::SetAlignment(TextAlignment alignment) {
    mAlignment = alignment;
    Rebuild();
}

void TextMesh::SetColor(const glm::vec4& color) {
    mColor = color;
    Rebuild();
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
    mFont = std::move(font);
    // Before Awake there is no renderer yet, and Awake assigns the material instead. A null font
    // keeps the old material, and Rebuild then leaves the mesh empty.
    if (MeshRenderer* r = mRenderer.Get(); r && mFont) r->SetSharedMaterial(mFont->GetMaterial());
    Rebuild();
}

void TextMesh::Rebuild() {
    if (!mMesh) return;  // before Awake: Awake builds it
    mMesh->Clear();
    mWidth = 0.0f;
    if (!mFont || mText.empty()) {
        mMesh->MarkChanged();
        return;
    }
    const float scale = mSize / mFont->LineHeight();
    const std::string_view all(mText);
    int lines = 1;
    for (char c : all) lines += c == '\n' ? 1 : 0;
    // The <= lets a trailing newline count as an empty last line, matching `lines`. For "a\n"
    // start goes 0, 2, 3: two passes, then out. On the last line find gives npos, which min cuts
    // to the size.
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        mWidth = std::max(mWidth, mFont->Measure(all.substr(start, end - start)) * scale);
        start = end + 1;
    }
    const float height = lines * mSize;
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so col 2 and
    // row 1, putting the block's right edge and vertical middle at the origin.
    const int col = static_cast<int>(mAnchor) % 3;
    const int row = static_cast<int>(mAnchor) / 3;
    const float left = col == 0 ? 0.0f : (col == 1 ? -mWidth * 0.5f : -mWidth);
    const float top = row == 0 ? 0.0f : (row == 1 ? height * 0.5f : height);
    const glm::vec3 n(0.0f, 0.0f, -1.0f);

    int line = 0;
    for (std::size_t start = 0; start <= all.size(); ++line) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::string_view text = all.substr(start, end - start);
        const float w = mFont->Measure(text) * scale;
        float pen = left + (mAlignment == TextAlignment::Left
                                ? 0.0f
                                : (mAlignment == TextAlignment::Center ? (mWidth - w) * 0.5f : mWidth - w));
        const float baseline = top - line * mSize - mFont->Ascent() * scale;
        for (char c : text) {
            const GlyphQuad& g = mFont->Glyph(c);
            // A glyph without width draws nothing but still moves the pen.
            if (g.x1 > g.x0) {
                const float x0 = pen + g.x0 * scale, x1 = pen + g.x1 * scale;
                // Glyph y runs down from the baseline and world y runs up, so g.y1 gives the
                // bottom edge, which is why y0 is paired with t1.
                const float y0 = baseline - g.y1 * scale, y1 = baseline - g.y0 * scale;
                const auto a = mMesh->AddVertex({x0, y0, 0.0f}, n, {g.s0, g.t1}, mColor);
                const auto b = mMesh->AddVertex({x1, y0, 0.0f}, n, {g.s1, g.t1}, mColor);
                const auto cc = mMesh->AddVertex({x1, y1, 0.0f}, n, {g.s1, g.t0}, mColor);
                const auto d = mMesh->AddVertex({x0, y1, 0.0f}, n, {g.s0, g.t0}, mColor);
                mMesh->AddFacingTriangle(a, b, cc);
                mMesh->AddFacingTriangle(a, cc, d);
            }
            pen += g.advance * scale;
        }
        start = end + 1;
    }
    mMesh->MarkChanged();
}

}  // namespace engine

/*
 * Draws a UI draw list into an RGBA image on the CPU and writes images out as PNG.
 * RasteriseDrawList takes commands in list order, so later triangles land on top of earlier ones.
 * For each covered pixel it weighs the three vertices with Edge, mixes their colours and UVs,
 * multiplies by the texture and hands the result to Blend. Blend reads what the target already
 * holds, so the background, such as one from FillGradient, must be laid down first.
 */
#include "engine/widgets/internal/ui_soft_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/log.h"

// Static, so this translation unit keeps its own copy and never clashes with another module
// that builds stb_image_write too.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::internal {

namespace {

// Red sits in the lowest byte and alpha in the highest: 0x80FF0000 gives blue 1 and alpha about
// 0.5.
glm::vec4 Unpack(std::uint32_t c) {
    return glm::vec4(static_cast<float>(c & 0xFF), static_cast<float>((c >> 8) & 0xFF),
                     static_cast<float>((c >> 16) & 0xFF), static_cast<float>(c >> 24)) /
           255.0f;
}

// Clamping repeats the border texels, which Sample relies on when its neighbours fall at -1 or at
// the width. The image needs at least one pixel.
glm::vec4 Texel(const UIImage& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    const std::uint8_t* p = img.At(x, y);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

glm::vec4 Sample(const UIImage* img, glm::vec2 uv) {
    // White leaves the vertex colour unchanged when a command has no texture.
    if (!img) return glm::vec4(1.0f);
    // Texel centres lie at halves: with width 4, u = 0.5 gives fx = 1.5, an equal mix of texels 1
    // and 2. At u = 0, floor gives -1 and keeps the fraction at 0.5, where truncation would make
    // it negative.
    const float fx = uv.x * static_cast<float>(img->width) - 0.5f;
    const float fy = uv.y * static_cast<float>(img->height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const glm::vec4 a = glm::mix(Texel(*img, x0, y0), Texel(*img, x0 + 1, y0), tx);
    const glm::vec4 b = glm::mix(Texel(*img, x0, y0 + 1), Texel(*img, x0 + 1, y0 + 1), tx);
    return glm::mix(a, b, ty);
}

// Colour is not premultiplied: white at alpha 0.5 over black stores 128.
void Blend(UIImage& target, int x, int y, glm::vec4 c) {
    std::uint8_t* d = target.At(x, y);
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    for (int k = 0; k < 3; ++k) {
        const float v = c[k] * a + (d[k] / 255.0f) * (1.0f - a);
        d[k] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // Coverage accumulates, so half over half gives about three quarters and an opaque target
    // stays opaque.
    const float da = d[3] / 255.0f;
    d[3] = static_cast<std::uint8_t>(std::clamp(a + da * (1.0f - a), 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Twice the signed area of a, b, p; the sign tells which side of the line p is on.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

void RasteriseDrawList(const UIDrawList& list, std::span<const UISoftTexture> textures, UIImage& target) {
    for (const UIDrawCommand& cmd : list.commands) {
        const UIImage* tex = nullptr;
        for (const UISoftTexture& t : textures) {
            if (t.id == cmd.texture) tex = t.image;
        }
        // Bounds are half-open and start as the whole target, so a clip can only shrink them and
        // no write leaves the image.
        int cx0 = 0, cy0 = 0, cx1 = target.width, cy1 = target.height;
        if (cmd.clip.clipped) {
            cx0 = std::max(cx0, cmd.clip.x);
            cy0 = std::max(cy0, cmd.clip.y);
            cx1 = std::min(cx1, cmd.clip.x + cmd.clip.w);
            cy1 = std::min(cy1, cmd.clip.y + cmd.clip.h);
        }
        const std::uint32_t end = std::min<std::uint32_t>(cmd.firstIndex + cmd.indexCount,
                                                          static_cast<std::uint32_t>(list.indices.size()));
        for (std::uint32_t i = cmd.firstIndex; i + 3 <= end; i += 3) {
            const UIVertex& v0 = list.vertices[list.indices[i]];
            const UIVertex& v1 = list.vertices[list.indices[i + 1]];
            const UIVertex& v2 = list.vertices[list.indices[i + 2]];
            const glm::vec2 p0(v0.x, v0.y), p1(v1.x, v1.y), p2(v2.x, v2.y);
            const float area = Edge(p0, p1, p2);
            // A sliver with almost no area would make the divisions below blow up.
            if (std::abs(area) < 1e-8f) continue;
            const int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
            const int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
            const int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
            const int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
            const glm::vec4 c0 = Unpack(v0.rgba), c1 = Unpack(v1.rgba), c2 = Unpack(v2.rgba);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    // Sampling a hair off the pixel centre settles points on a shared edge to one
                    // side, so seams between quads are not blended twice.
                    const glm::vec2 p(static_cast<float>(x) + 0.5f + 1.0f / 4096.0f,
                                      static_cast<float>(y) + 0.5f + 1.0f / 8192.0f);
                    // Dividing by the signed area makes the weights positive inside for either
                    // winding, and they sum to 1.
                    const float w0 = Edge(p1, p2, p) / area, w1 = Edge(p2, p0, p) / area,
                                w2 = Edge(p0, p1, p) / area;
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                    const glm::vec2 uv =
                        glm::vec2(v0.u, v0.v) * w0 + glm::vec2(v1.u, v1.v) * w1 + glm::vec2(v2.u, v2.v) * w2;
                    const glm::vec4 colour = (c0 * w0 + c1 * w1 + c2 * w2) * Sample(tex, uv);
                    Blend(target, x, y, colour);
                }
            }
        }
    }
}

void FillGradient(UIImage& image, glm::vec4 top, glm::vec4 bottom) {
    for (int y = 0; y < image.height; ++y) {
        // The max keeps a one-row image from dividing by zero; that row gets the top colour.
        const glm::vec4 c =
            glm::mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, image.height - 1)));
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* d = image.At(x, y);
            for (int k = 0; k < 4; ++k)
                d[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}

bool WritePng(const UIImage& image, const std::string& path) {
    // Rows are tightly packed, four bytes a pixel; zero means the write failed.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("could not write PNG: {}", path);
        return false;
    }
    return true;
}

}  // namespace engine::internal

// SpritePainter: signed-distance shape painting for the code-drawn sprites of the UI atlas.
//
// A shape is a function from a pixel centre (region pixels, y down) to its signed distance in
// pixels, negative inside. Coverage is 0.5 - distance, clamped, which gives one pixel of
// anti-aliased edge at any size; shapes combine with min (union) and max (intersection). The
// atlas hands one painter per sprite to the code that draws it (UIAtlas::AddPaintedSprite).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include <glm/glm.hpp>

#include "engine/widgets/ui_atlas.h"

namespace engine {

[[nodiscard]] inline float SdCircle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// Box centred on c with half extents h and corner radius r.
[[nodiscard]] inline float SdRoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
    const glm::vec2 q = glm::abs(p - c) - h + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Capsule round the segment a-b with radius r.
[[nodiscard]] inline float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Closed polygon in either winding.
[[nodiscard]] inline float SdPolygon(glm::vec2 p, const glm::vec2* v, int n) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// p turned about c by a (radians).
[[nodiscard]] inline glm::vec2 SpriteRotate(glm::vec2 p, glm::vec2 c, float a) {
    const float s = std::sin(a), k = std::cos(a);
    const glm::vec2 d = p - c;
    return c + glm::vec2(d.x * k - d.y * s, d.x * s + d.y * k);
}

// A five-pointed star's outline, point up.
[[nodiscard]] inline std::array<glm::vec2, 10> SpriteStarPoints(glm::vec2 c, float outer, float inner) {
    std::array<glm::vec2, 10> p{};
    for (int i = 0; i < 10; ++i) {
        const float a =
            -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        p[static_cast<std::size_t>(i)] = c + glm::vec2(std::cos(a), std::sin(a)) * r;
    }
    return p;
}

// Paints into a rectangle of an image.
class SpritePainter {
  public:
    SpritePainter(UIImage& image, int x, int y, int w, int h) : mImage(image), mX(x), mY(y), mW(w), mH(h) {}

    [[nodiscard]] int Width() const { return mW; }
    [[nodiscard]] int Height() const { return mH; }

    // Composites a shape of one colour over what is there.
    template <class Shape>
    void Fill(Shape&& shape, glm::vec4 colour) {
        Shade(shape, [&](glm::vec2) { return colour; });
    }
    // Composites a shape whose colour varies over the region.
    template <class Shape, class Colour>
    void Shade(Shape&& shape, Colour&& colour) {
        for (int py = 0; py < mH; ++py) {
            for (int px = 0; px < mW; ++px) {
                const glm::vec2 p(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                const float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                Blend(px, py, colour(p), cover);
            }
        }
    }
    // Cuts a shape out of what is there: coverage removes alpha (a gap round a stroke drawn on
    // top, so it stays readable against the shape it crosses).
    template <class Shape>
    void Erase(Shape&& shape) {
        for (int py = 0; py < mH; ++py) {
            for (int px = 0; px < mW; ++px) {
                const glm::vec2 p(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                const float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                std::uint8_t* d = mImage.At(mX + px, mY + py);
                d[3] = static_cast<std::uint8_t>(static_cast<float>(d[3]) * (1.0f - cover) + 0.5f);
            }
        }
    }
    // A blurred shape: coverage falls off over `radius` pixels outside the edge (drop shadows).
    template <class Shape>
    void Glow(Shape&& shape, glm::vec4 colour, float radius) {
        for (int py = 0; py < mH; ++py) {
            for (int px = 0; px < mW; ++px) {
                const glm::vec2 p(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                const float t = std::clamp(0.5f - shape(p) / radius, 0.0f, 1.0f);
                const float cover = t * t * (3.0f - 2.0f * t);
                if (cover <= 0.0f) continue;
                Blend(px, py, colour, cover);
            }
        }
    }

  private:
    void Blend(int px, int py, glm::vec4 c, float cover) {
        std::uint8_t* d = mImage.At(mX + px, mY + py);
        const float sa = c.a * cover;
        const float da = d[3] / 255.0f;
        const float oa = sa + da * (1.0f - sa);
        if (oa <= 0.0f) return;
        for (int k = 0; k < 3; ++k) {
            const float v = (c[k] * sa + (d[k] / 255.0f) * da * (1.0f - sa)) / oa;
            d[k] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        d[3] = static_cast<std::uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    UIImage& mImage;
    int mX, mY, mW, mH;
};

}  // namespace engine

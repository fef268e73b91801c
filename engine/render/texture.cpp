/*
 * Holds images as bytes on the CPU, makes two shared built-in ones, and adds a variant that is
 * drawn into. Pixel edits go to the byte array and leave the version alone, so a batch of them
 * ends with one Apply. The render variant drops that array and reads its contents back through the
 * graphics backend.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/graphics.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format)
    : mWidth(width), mHeight(height), mFormat(format) {
    assert(width > 0 && height > 0 && "a texture has a positive size");
    // Every byte starts at 255, opaque white in RGBA8; White() relies on this and writes no
    // pixels.
    mPixels.assign(static_cast<std::size_t>(width) * height * Channels(), 255);
}

Texture::~Texture() {
    Graphics::ReleaseTexture(*this);
}

void Texture::SetPixel(int x, int y, const glm::vec4& rgba) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    const int c = Channels();
    std::uint8_t* p = &mPixels[(static_cast<std::size_t>(y) * mWidth + x) * c];
    for (int i = 0; i < c; ++i) {
        // A single-channel texture stores the alpha, not the red. Values are clamped, then
        // rounded: 0.5 becomes 128.
        p[i] = static_cast<std::uint8_t>(
            std::lround(std::clamp(c == 1 ? rgba.a : rgba[i], 0.0f, 1.0f) * 255.0f));
    }
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->filter = TextureFilter::Nearest;
        return t;
    }();
    return white;
}

std::shared_ptr<Texture> Texture::SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture>(kSize, kSize);
        t->wrap = TextureWrap::Clamp;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples at the pixel's centre, mapped to -1..1, so the dot is symmetric about
                // the middle of the texture.
                const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                // Smoothstep eases the fade at both centre and rim: a of 0.25 gives about 0.16,
                // and 0.5 stays 0.5.
                t->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)));
            }
        }
        return t;
    }();
    return dot;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height, TextureFormat::RGBA8), mDepthBits(depthBits) {
    filter = TextureFilter::Linear;
    wrap = TextureWrap::Clamp;
    // The base constructor filled a CPU copy that a render target does not use; clear alone would
    // keep its memory.
    mPixels.clear();
    mPixels.shrink_to_fit();
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    return Graphics::Backend().ReadPixels(this, 0, 0, mWidth, mHeight, rgba);
}

}  // namespace engine

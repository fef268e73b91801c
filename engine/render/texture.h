// Texture and RenderTexture: images for materials, and targets a camera can draw into.
//
// A Texture keeps its pixels in CPU memory (RGBA8 or single-channel R8) and is uploaded on first
// use. A RenderTexture is a colour texture with a depth buffer; a camera whose target it is draws
// into it instead of the screen, and a material or UI widget can then sample it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextureFormat : std::int32_t { RGBA8, R8 };
enum class TextureFilter : std::int32_t { Nearest, Linear, Trilinear };
enum class TextureWrap : std::int32_t { Repeat, Clamp };

class Texture {
  public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int Width() const { return mWidth; }
    [[nodiscard]] int Height() const { return mHeight; }
    [[nodiscard]] TextureFormat Format() const { return mFormat; }
    [[nodiscard]] int Channels() const { return mFormat == TextureFormat::R8 ? 1 : 4; }

    // Row 0 is the bottom row, as GL samples it (v = 0 at the bottom).
    [[nodiscard]] std::vector<std::uint8_t>& Pixels() { return mPixels; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
    void SetPixel(int x, int y, const glm::vec4& rgba);
    // Call after editing the pixels.
    void Apply() { ++mVersion; }

    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;

    [[nodiscard]] virtual bool IsRenderTarget() const { return false; }
    [[nodiscard]] std::uint32_t Version() const { return mVersion; }
    std::uint32_t gpuSlot = 0;
    std::uint32_t gpuGeneration = 0;
    std::uint32_t gpuVersion = 0;

    // A 1×1 white texture, the default of every texture property.
    [[nodiscard]] static std::shared_ptr<Texture> White();
    // A soft round dot, the default particle sprite.
    [[nodiscard]] static std::shared_ptr<Texture> SoftDot();

  protected:
    int mWidth;
    int mHeight;
    TextureFormat mFormat;
    std::vector<std::uint8_t> mPixels;
    std::uint32_t mVersion = 1;
};

class RenderTexture final : public Texture {
  public:
    // depthBits 0 (none), 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    [[nodiscard]] int DepthBits() const { return mDepthBits; }
    [[nodiscard]] bool IsRenderTarget() const override { return true; }
    // Reads what was last drawn into it (RGBA8, bottom row first); false without a GPU backend.
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;

  private:
    int mDepthBits;
};

}  // namespace engine

// Screenshot: reading pixels back from the GPU and writing them as PNG (stb_image_write).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RenderTexture;

// 8-bit pixels, top row first (the order image files use).
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;  // 3 = RGB, 4 = RGBA
    std::vector<std::uint8_t> pixels;
};

class Screenshot {
  public:
    // The whole screen as drawn so far this frame; false without a GPU backend.
    static bool CaptureScreen(Image& out, bool withAlpha = false);
    // What a render texture holds.
    static bool CaptureTexture(const RenderTexture& texture, Image& out, bool withAlpha = true);
    // PNG bytes of the image (empty when it cannot be encoded).
    [[nodiscard]] static std::vector<std::uint8_t> EncodePng(const Image& image);
    // Writes the PNG; false, with an error logged, when the file cannot be written.
    static bool WritePng(const Image& image, const std::string& path);
};

}  // namespace engine

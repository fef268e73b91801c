/*
 * Reads the screen or a render texture back as RGBA bytes, turns them into an Image and encodes
 * that as PNG in memory before any file is opened. Both captures meet in FromGl and leave the
 * output image untouched when the read fails. WritePng goes through EncodePng, whose empty result
 * stands for failure.
 */
#include "engine/render/screenshot.h"

#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

// GL reads bottom row first; files want the top row first.
void FromGl(const std::vector<std::uint8_t>& rgba, int w, int h, bool withAlpha, Image& out) {
    out.width = w;
    out.height = h;
    out.channels = withAlpha ? 4 : 3;
    out.pixels.resize(static_cast<std::size_t>(w) * h * out.channels);
    for (int y = 0; y < h; ++y) {
        // With h = 4, output rows 0, 1, 2, 3 read source rows 3, 2, 1, 0. The source has four
        // bytes a pixel even when the output drops alpha.
        const std::uint8_t* src = &rgba[static_cast<std::size_t>(h - 1 - y) * w * 4];
        std::uint8_t* dst = &out.pixels[static_cast<std::size_t>(y) * w * out.channels];
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < out.channels; ++c) dst[x * out.channels + c] = src[x * 4 + c];
        }
    }
}

// The PNG encoder's write callback: context is the vector EncodePng passed in, and each block goes
// on its end.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool Screenshot::CaptureScreen(Image& out, bool withAlpha) {
    std::vector<std::uint8_t> rgba;
    const int w = Graphics::ScreenWidth();
    const int h = Graphics::ScreenHeight();
    if (!Graphics::Backend().ReadPixels(nullptr, 0, 0, w, h, rgba)) return false;
    FromGl(rgba, w, h, withAlpha, out);
    return true;
}

bool Screenshot::CaptureTexture(const RenderTexture& texture, Image& out, bool withAlpha) {
    std::vector<std::uint8_t> rgba;
    if (!texture.ReadPixels(rgba)) return false;
    FromGl(rgba, texture.Width(), texture.Height(), withAlpha, out);
    return true;
}

std::vector<std::uint8_t> Screenshot::EncodePng(const Image& image) {
    std::vector<std::uint8_t> png;
    // The encoder reads height rows of width * channels bytes, so a buffer of another size is
    // refused: 2 x 2 in RGB must hold exactly 12.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels) {
        return png;
    }
    if (!stbi_write_png_to_func(Append, &png, image.width, image.height, image.channels, image.pixels.data(),
                                image.width * image.channels)) {
        png.clear();
    }
    return png;
}

bool Screenshot::WritePng(const Image& image, const std::string& path) {
    const std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        Log::Error("screenshot: nothing to encode for {}", path);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("screenshot: cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and the result counts, since buffered bytes may
    // reach the disk only here.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        Log::Error("screenshot: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine

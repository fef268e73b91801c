/*
 * Encodes a small image to PNG, decodes it with stb_image and compares the bytes, then checks that
 * an empty image, an unwritable path and a missing GPU are refused.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include "engine/render/screenshot.h"
#include "engine/scene/log.h"

namespace {

TEST(Screenshot, PngRoundTripsThePixelsTopRowFirst) {
    engine::Image image;
    image.width = 3;
    image.height = 2;
    image.channels = 3;
    // Six different colours, so a flipped row order or swapped channels would fail the byte
    // comparison.
    image.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const std::vector<std::uint8_t> png = engine::Screenshot::EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    int w = 0, h = 0, n = 0;
    // The final 3 forces three channels, matching image.pixels; the buffer belongs to stb and
    // needs stbi_image_free.
    unsigned char* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), back));
    stbi_image_free(back);
}

TEST(Screenshot, NothingToEncodeOrNowhereToWriteIsAnError) {
    // Has to exist before the failing write so that the logged error is captured.
    engine::LogCapture capture;
    engine::Image empty;
    EXPECT_TRUE(engine::Screenshot::EncodePng(empty).empty());
    engine::Image image;
    image.width = image.height = 1;
    image.channels = 4;
    image.pixels = {1, 2, 3, 4};
    EXPECT_FALSE(engine::Screenshot::WritePng(image, "/nonexistent/dir/a.png"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot write"));
    // Without a GPU there is nothing to read back.
    EXPECT_FALSE(engine::Screenshot::CaptureScreen(image));
}

}  // namespace

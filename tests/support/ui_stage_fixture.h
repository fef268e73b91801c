// A GL scene test on a phone-sized 540 x 960 offscreen surface with the engine's screen set to
// match, for tests that draw a UI canvas and read its pixels back. Offscreen surfaces keep the
// size they were made with, so such a suite makes the process's context itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/input/input.h"
#include "engine/render/screenshot.h"
#include "tests/support/gl_fixture.h"

namespace test {

class UIStageTest : public GlSceneTest {
  protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    static void SetUpTestSuite() {
        if (!sContext) {
            engine::GlContextOptions o;
            o.width = kWidth;
            o.height = kHeight;
            o.offscreen = true;
            sError.clear();
            sContext = engine::GlContext::Create(o, sError);
        }
    }
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped()) return;
        engine::Input::SetScreen(kWidth, kHeight, 0.0f);
    }

    // The pixel at (x, y) of a capture, rows running top down.
    static const std::uint8_t* Pixel(const engine::Image& image, int x, int y) {
        return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * image.channels];
    }
};

}  // namespace test

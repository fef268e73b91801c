#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "engine/widgets/sprite_painter.h"
#include "engine/widgets/ui_atlas.h"

namespace {

// Once the page is drawn a new painted sprite can no longer get a place on it: it is refused
// with a message, as are a sprite without a size and one without a painter, and none of them
// shows up on the page.
TEST(UIAtlas, RefusesPaintedSpritesItCannotPlace) {
    (void)engine::UIAtlas::Shared();
    const auto paint = [](engine::SpritePainter& s) {
        s.Fill([](glm::vec2) { return -1.0f; }, glm::vec4(1.0f));
    };
    struct Case {
        const char* name;
        int w, h;
        engine::UIAtlas::SpritePaint paint;
        const char* said;
    };
    const Case cases[] = {
        {"late_sprite", 16, 16, paint, "after the atlas was drawn"},
        {"flat_sprite", 16, 0, paint, "no size or no painter"},
        {"huge_sprite", engine::UIAtlas::kSize + 1, 16, paint, "no size or no painter"},
        {"blank_sprite", 16, 16, nullptr, "no size or no painter"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::UIAtlas::AddPaintedSprite(c.name, c.w, c.h, c.paint)) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.said)) << c.name;
    }
    for (const Case& c : cases) EXPECT_EQ(engine::UIAtlas::Shared().FindSprite(c.name), -1) << c.name;
}

}  // namespace

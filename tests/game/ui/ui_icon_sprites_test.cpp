#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/widgets/ui_atlas.h"
#include "game/ui/ui_icon_sprites.h"

namespace {

// The game's pictures reach the page (the test binary registers them before any test draws it):
// each has its region, sliced where it stretches, and paint inside it; the coin keeps its own
// gold rather than the white a tint colours.
TEST(UIIconSprites, TheGamesPicturesArePaintedOnTheAtlas) {
    game::UIIconSprites::Register();  // again: harmless
    const engine::UIAtlas& atlas = engine::UIAtlas::Shared();
    const engine::UIImage page = engine::UIAtlas::PaintImage();
    struct Case {
        std::string name;
        int w, h;
        float border;
    };
    std::vector<Case> cases = {{"icon_settings", 128, 128, 0}, {"icon_music_off", 128, 128, 0},
                               {"icon_coin", 128, 128, 0},     {"badge_new", 112, 56, 27},
                               {"ribbon", 192, 80, 16},        {"confetti", 32, 20, 0}};
    for (int i = 1; i <= 8; ++i) {
        cases.push_back({"ZEM_UI_Challenge_0" + std::to_string(i), 128, 128, 40});
        cases.push_back({"ZEM_UI_Challenge_icon_0" + std::to_string(i), 128, 128, 0});
    }
    for (const Case& c : cases) {
        const int index = atlas.FindSprite(c.name);
        ASSERT_GE(index, 0) << c.name;
        const engine::UISpriteInfo& s = atlas.Sprite(index);
        EXPECT_EQ(s.w, c.w) << c.name;
        EXPECT_EQ(s.h, c.h) << c.name;
        EXPECT_EQ(s.border.y, c.border) << c.name;
        int painted = 0;
        for (int y = s.y; y < s.y + s.h; ++y) {
            for (int x = s.x; x < s.x + s.w; ++x) painted += page.At(x, y)[3] > 0 ? 1 : 0;
        }
        EXPECT_GT(painted, s.w * s.h / 10) << c.name;
    }
    const engine::UISpriteInfo& coin = atlas.Sprite(atlas.FindSprite("icon_coin"));
    const std::uint8_t* centre = page.At(coin.x + 30, coin.y + 64);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[2], 120);
}

}  // namespace

// The toolkit on the real renderer: a menu screen drawn by the GL backend and touched through the
// engine's input, as the game's window delivers it.
#include "engine/widgets/ui_canvas.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/scene/game_object.h"
#include "tests/engine/widgets/sample_screen.h"
#include "tests/support/ui_stage_fixture.h"

namespace {

struct GameFinger : engine::Component {
    void OnEnable() override { engine::Gestures::OnTouchStart(this, &GameFinger::Started); }
    void OnDisable() override { engine::Gestures::RemoveTouchStart(this, &GameFinger::Started); }
    void Started(const engine::GestureTouch&) { ++starts; }
    int starts = 0;
};

using UICanvasTest = test::UIStageTest;

TEST_F(UICanvasTest, MenuDrawsOverTheSceneAndTakesItsOwnTouches) {
    test::SampleScreen screen = test::BuildSampleScreen(*scene);
    screen.root->GetGameObject().AddComponent<engine::UICanvas>();
    auto* game = scene->CreateObject("Game")->AddComponent<GameFinger>();
    int clicks = 0;
    screen.play->OnClick().Add([&](engine::UIButton&) { ++clicks; });
    Step(2);

    engine::Image image;
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(image, false));
    ASSERT_EQ(image.width, 540);
    // The play button (green) sits 390 units below the centre of a 720-unit-wide screen.
    const glm::vec2 play = screen.root->RootToPixel({0.0f, -390.0f});
    const int x = static_cast<int>(play.x) - 120, y = static_cast<int>(play.y);  // rows run top down
    const std::uint8_t* px = Pixel(image, x, y);
    EXPECT_GT(px[1], 150);
    EXPECT_LT(px[0], 140);
    EXPECT_TRUE(engine::Screenshot::WritePng(image, "ui_sample.png"));

    // A tap on the button clicks it and never reaches the game; a tap on empty space does.
    engine::Input::PushTouch(engine::TouchAction::Down, 0, play);
    Step(1);
    engine::Input::PushTouch(engine::TouchAction::Up, 0, play);
    Step(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game->starts, 0);
    const glm::vec2 empty = screen.root->RootToPixel({-352.0f, 0.0f});
    engine::Input::PushTouch(engine::TouchAction::Down, 1, empty);
    Step(1);
    engine::Input::PushTouch(engine::TouchAction::Up, 1, empty);
    Step(1);
    EXPECT_EQ(game->starts, 1);
    EXPECT_EQ(clicks, 1);

    // Dragging the list shows its scroll indicator, dark over the white card; the picture of the
    // screen mid-drag is kept beside the one at rest.
    const glm::vec2 row = screen.root->RootToPixel({0.0f, 100.0f});
    engine::Input::PushTouch(engine::TouchAction::Down, 2, row);
    Step(1);
    for (int i = 1; i <= 8; ++i) {
        engine::Input::PushTouch(engine::TouchAction::Move, 2,
                                 row - glm::vec2(0.0f, 12.0f * static_cast<float>(i)));
        Step(1);
    }
    Step(10);
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(image, false));
    EXPECT_TRUE(engine::Screenshot::WritePng(image, "ui_sample_drag.png"));
    const engine::UIRect bar = screen.indicator->Bar();
    ASSERT_FALSE(bar.Empty());
    const glm::vec2 barPixel =
        screen.root->RootToPixel(screen.indicator->RootTransform().Apply(bar.Centre()));
    const std::uint8_t* bp = Pixel(image, static_cast<int>(barPixel.x), static_cast<int>(barPixel.y));
    EXPECT_LT(bp[0], 180);
    engine::Input::PushTouch(engine::TouchAction::Up, 2, row - glm::vec2(0.0f, 96.0f));
    Step(1);
}

// The page is painted for the backend that uploads it and then let go; a backend made later (a
// new window, a new context) gets it painted again, and the menu looks the same on it.
TEST_F(UICanvasTest, ANewBackendGetsTheSameAtlasPage) {
    test::SampleScreen screen = test::BuildSampleScreen(*scene);
    screen.root->GetGameObject().AddComponent<engine::UICanvas>();
    // A camera clears the screen, so both pictures start from the same background.
    scene->CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = {0.3f, 0.5f, 0.8f, 1};
    Step(30);  // the toggle's knob has slid to its place
    engine::Image first;
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(first, false));

    sContext.reset();
    engine::GlContextOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.offscreen = true;
    sContext = engine::GlContext::Create(o, sError);
    ASSERT_TRUE(sContext) << sError;
    sContext->UpdateScreenSize();
    Step(1);
    engine::Image again;
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(again, false));
    ASSERT_EQ(again.pixels.size(), first.pixels.size());
    EXPECT_TRUE(again.pixels == first.pixels);
}

}  // namespace

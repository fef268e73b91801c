/*
 * Drives a UI root without a window: touches go in through HandleTouch as pixels, and the tests
 * look at who took them, which listeners ran and where widgets ended up. The first fixture builds
 * small trees of panels and buttons whose clicks land in one shared list, in the order they
 * happen. The sample screen tests build a whole menu, check its batching and its allocations once
 * warm, and draw it in software to a picture. Positions are written in root units from the screen
 * centre, y up, and go through RootToPixel before they are used as touches.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/resources.h"
#include "engine/widgets/internal/ui_soft_raster.h"
#include "sample_screen.h"
#include "support/scene_fixture.h"

namespace {

using engine::UIInputEvent;
using Type = engine::UIInputEvent::Type;

class UIRootTest : public test::SceneTest {
  protected:
    UIRootTest() { root = engine::UIRoot::Create(*scene); }
    engine::GameObject* Panel(int depth) {
        engine::GameObject* o = scene->CreateObject("Panel", &root->GetTransform());
        o->AddComponent<engine::UIPanel>()->SetDepth(depth);
        return o;
    }
    engine::UIButton* Button(engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        engine::GameObject* o = scene->CreateObject("Button", &parent->GetTransform());
        o->GetTransform().SetLocalPosition({pos.x, pos.y, 0});
        auto* b = o->AddComponent<engine::UIButton>();
        b->SetSpriteName("button");
        b->SetSize(size);
        // The listener records the button in clicks, so a test can tell which one was hit and in
        // what order. It also checks that the sender is the button it was added to.
        b->OnClick().Add([this, b](engine::UIButton& sender) {
            EXPECT_EQ(&sender, b);
            clicks.push_back(b);
        });
        return b;
    }
    // A tap at a root position; returns whether the UI took the down.
    bool Tap(glm::vec2 at, int finger = 0) {
        const glm::vec2 px = root->RootToPixel(at);
        const bool took = root->HandleTouch({Type::Down, finger, px});
        // Whoever takes the down also owns the up, so both calls must give the same answer, even
        // when a listener hides the button in between.
        EXPECT_EQ(root->HandleTouch({Type::Up, finger, px}), took);
        return took;
    }
    engine::UIRoot* root = nullptr;
    std::vector<engine::UIButton*> clicks;
};

TEST_F(UIRootTest, TouchGoesToTheTopmostWidgetAndMissesFallThroughToTheGame) {
    // The low button spans x from -150 to 150 and the high one from -50 to 250, so x = 50 lies in
    // both and x = -120 in the low one alone.
    engine::UIButton* low = Button(Panel(10), {0, 0}, {300, 200});
    engine::UIButton* high = Button(Panel(40), {100, 0}, {300, 200});
    EXPECT_TRUE(Tap({50, 0}));  // where the two overlap
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], high);
    EXPECT_TRUE(Tap({-120, 0}));  // only the low one is there
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], low);
    EXPECT_FALSE(Tap({0, 500}));  // on no widget: the game's
    EXPECT_EQ(clicks.size(), 2u);

    // Inside one panel the higher widget depth wins, then the later one in the tree.
    engine::GameObject* p = Panel(50);
    engine::UIButton* a = Button(p, {0, -400}, {200, 100});
    engine::UIButton* b = Button(p, {0, -400}, {200, 100});
    EXPECT_TRUE(Tap({0, -400}));
    EXPECT_EQ(clicks.back(), b);
    // With equal depths b won as the later sibling. A depth of 5 now puts a on top although it
    // comes first in the tree.
    a->SetDepth(5);
    EXPECT_TRUE(Tap({0, -400}));
    EXPECT_EQ(clicks.back(), a);

    // A hidden tree is not touched.
    a->GetGameObject().SetActive(false);
    // Both buttons lie on the same spot, so both have to be hidden before the tap can miss.
    b->GetGameObject().SetActive(false);
    EXPECT_FALSE(Tap({0, -400}));
}

TEST_F(UIRootTest, MovesAndUpOfAGameTouchStayWithTheGame) {
    Button(Panel(10), {0, 0}, {200, 200});
    // The owner of a touch is settled on the down. Finger 3 starts on empty space, so sliding onto
    // the button and lifting there neither takes the touch nor clicks.
    EXPECT_FALSE(root->HandleTouch({Type::Down, 3, root->RootToPixel({0, 500})}));
    // The finger slides over the button: still the game's.
    EXPECT_FALSE(root->HandleTouch({Type::Move, 3, root->RootToPixel({0, 0})}));
    EXPECT_FALSE(root->HandleTouch({Type::Up, 3, root->RootToPixel({0, 0})}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIRootTest, DisabledButtonTakesTheTouchButNeverClicks) {
    engine::UIButton* b = Button(Panel(10), {0, 0}, {200, 100});
    int presses = 0;
    b->OnPress().Add([&](engine::UIButton&, bool) { ++presses; });
    b->SetIsEnabled(false);
    EXPECT_TRUE(Tap({0, 0}));  // the game does not get a tap through a disabled button
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(presses, 0);
    b->SetIsEnabled(true);
    EXPECT_TRUE(Tap({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
    // One tap tells the press listeners twice, once with true on the down and once with false on
    // the up.
    EXPECT_EQ(presses, 2);
    // Released outside: a press and release, no click.
    root->HandleTouch({Type::Down, 0, root->RootToPixel({0, 0})});
    // The up lands 400 units above the centre of a button 100 high. The release is still reported,
    // which brings presses to 4, but there is no click.
    root->HandleTouch({Type::Up, 0, root->RootToPixel({0, 400})});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(presses, 4);
}

TEST_F(UIRootTest, PressHandlerMayHideItsOwnViewWithoutAReleaseOrClick) {
    engine::GameObject* view = Panel(10);
    engine::UIButton* b = Button(view, {0, 0}, {200, 100});
    std::vector<bool> presses;
    b->OnPress().Add([&](engine::UIButton&, bool down) {
        presses.push_back(down);
        // The view vanishes while the down is still being delivered. Tap still expects the up to
        // be taken, yet neither a release nor a click may reach the hidden button, and it must not
        // come back looking pressed.
        if (down) view->SetActive(false);
    });
    EXPECT_TRUE(Tap({0, 0}));
    EXPECT_EQ(presses, std::vector<bool>{true});
    EXPECT_TRUE(clicks.empty());
    view->SetActive(true);
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(UIRootTest, BackKeyGoesToTheUIWhenSomeoneListens) {
    // The back key comes through HandleTouch too. With no listener it returns false and is left to
    // the game.
    EXPECT_FALSE(root->HandleTouch({Type::Back, 0, {}}));
    int backs = 0;
    root->OnBack().Add([&] { ++backs; });
    EXPECT_TRUE(root->HandleTouch({Type::Back, 0, {}}));
    EXPECT_EQ(backs, 1);
}

// A screen size in pixels, with the pixels per root unit and the root height in units expected for
// it.
struct AnchorCase {
    int w, h;
    float scale, height;
};

TEST_F(UIRootTest, AnchorsKeepWidgetsOnTheirScreenEdgeOnEveryAspect) {
    engine::GameObject* panel = Panel(10);
    auto make = [&](glm::vec2 size) {
        engine::GameObject* o = scene->CreateObject("W", &panel->GetTransform());
        auto* w = o->AddComponent<engine::UIWidget>();
        w->SetSize(size);
        return w;
    };
    engine::UIWidget* topRight = make({100, 80});
    // Offsets are in root units with y up, so {-20, -30} moves the widget left and down from the
    // top right corner.
    topRight->AnchorTo(engine::UIAnchor::Mode::Max, engine::UIAnchor::Mode::Max, {-20, -30});
    engine::UIWidget* bottom = make({300, 120});
    bottom->AnchorTo(engine::UIAnchor::Mode::Centre, engine::UIAnchor::Mode::Min, {0, 40});
    engine::UIWidget* cover = make({10, 10});
    // With no target the widget stretches over the screen. The second pair shifts the far edges
    // inwards, leaving 100 units free at the top.
    cover->StretchTo(nullptr, {0, 0}, {0, 100});
    engine::UIWidget* inner = make({50, 50});
    // The target here is another widget: inner hangs from the top left corner of topRight, 10
    // units in and 10 down, so it has to follow when topRight moves.
    inner->AnchorTo(engine::UIAnchor::Mode::Min, engine::UIAnchor::Mode::Max, {10, -10}, topRight);

    // 9:16 and 9:19.5 fit by width; a 3:4 tablet fits by height.
    for (const AnchorCase& c : {AnchorCase{720, 1280, 1.0f, 1280}, AnchorCase{1080, 2340, 1.5f, 1560},
                                AnchorCase{1536, 2048, 1.6f, 1280}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        root->SetScreenSize(c.w, c.h);
        // The scale is the smaller of width / 720 and height / 1280. For 1080x2340 that is 1.5,
        // giving a height of 2340 / 1.5 = 1560; for 1536x2048 it is 1.6 rather than 2.13, giving
        // 1280.
        EXPECT_FLOAT_EQ(root->Scale(), c.scale);
        EXPECT_FLOAT_EQ(root->Height(), c.height);
        root->Layout();
        const float s = root->Scale();
        auto pixelRect = [&](engine::UIWidget* w) {
            // Pixel rows run down while root y runs up, so the top left pixel comes from min.x
            // with max.y.
            const engine::UIRect r = w->RootRect();
            return glm::vec4(root->RootToPixel({r.min.x, r.max.y}), root->RootToPixel({r.max.x, r.min.y}));
        };
        const glm::vec4 tr = pixelRect(topRight);  // left, top, right, bottom in pixels
        // At 1080x2340 the right edge is at 1080 - 30 = 1050, the top at 45 and the width 150
        // pixels.
        EXPECT_NEAR(tr.z, c.w - 20 * s, 0.01f);
        EXPECT_NEAR(tr.y, 30 * s, 0.01f);
        EXPECT_NEAR(tr.z - tr.x, 100 * s, 0.01f);
        const glm::vec4 bt = pixelRect(bottom);
        EXPECT_NEAR(bt.w, c.h - 40 * s, 0.01f);
        EXPECT_NEAR((bt.x + bt.z) * 0.5f, c.w * 0.5f, 0.01f);
        const glm::vec4 cv = pixelRect(cover);
        EXPECT_NEAR(cv.x, 0, 0.01f);
        EXPECT_NEAR(cv.z, c.w, 0.01f);
        EXPECT_NEAR(cv.y, 100 * s, 0.01f);
        EXPECT_NEAR(cv.w, c.h, 0.01f);
        const glm::vec4 in = pixelRect(inner);
        // At 1080x2340 topRight starts at x = 900, so inner starts at 915, and its top is at 45 +
        // 15 = 60.
        EXPECT_NEAR(in.x, tr.x + 10 * s, 0.01f);
        EXPECT_NEAR(in.y, tr.y + 10 * s, 0.01f);
    }
}

TEST_F(UIRootTest, ResizeListenersRunOnlyOnAChange) {
    int calls = 0;
    root->OnScreenResize().Add([&](engine::UIRoot& r) {
        ++calls;
        EXPECT_EQ(r.ScreenWidth(), 1080);
    });
    root->SetScreenSize(1080, 1920);
    root->SetScreenSize(1080, 1920);
    root->SetScreenSize(1080, 2340);
    // Three calls but two changes: the repeated 1080x1920 must not reach the listener.
    EXPECT_EQ(calls, 2);
}

// The sample screen brings its own root, so these tests do without the one UIRootTest makes.
class UISampleTest : public test::SceneTest {};

TEST_F(UISampleTest, TypicalScreenDrawsInAFewBatchesAndAllocatesNothingWhenWarm) {
    test::SampleScreen s = test::BuildSampleScreen(*scene);
    s.root->SetScreenSize(1080, 2340);
    Step(2);
    const engine::UIDrawList& list = s.root->BuildDrawList();
    // Everything is on one atlas page, so only the clipped list breaks the batch: before, inside
    // and after it.
    EXPECT_LE(list.commands.size(), 3u);
    EXPECT_GT(list.indices.size(), 600u);
    std::uint32_t covered = 0;
    for (const engine::UIDrawCommand& c : list.commands) {
        // Commands must follow one another without gap or overlap, and together use up the whole
        // index list.
        EXPECT_EQ(c.firstIndex, covered);
        covered += c.indexCount;
    }
    EXPECT_EQ(covered, list.indices.size());

    // Warm frames with a drag in the list and presses on the play button: no allocation.
    for (int i = 0; i < 30; ++i) {
        Step();
        s.root->BuildDrawList();
    }
    // The count starts after the 30 warm frames, so whatever they allocate is left out.
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 600; ++i) {
        // Ten rounds of 60 frames. Finger 0 drags from y = 80 to 196 over phases 0 to 29 and lifts
        // at 200 in phase 30; finger 1 holds the play button from phase 40 to 45.
        const int phase = i % 60;
        const glm::vec2 listPx = s.root->RootToPixel({0, 80 + static_cast<float>(phase) * 4});
        if (phase == 0)
            s.root->HandleTouch({Type::Down, 0, listPx});
        else if (phase < 30)
            s.root->HandleTouch({Type::Move, 0, listPx});
        else if (phase == 30)
            s.root->HandleTouch({Type::Up, 0, listPx});
        if (phase == 40) s.root->HandleTouch({Type::Down, 1, s.root->RootToPixel({0, -390})});
        if (phase == 45) s.root->HandleTouch({Type::Up, 1, s.root->RootToPixel({0, -390})});
        Step();
        s.root->BuildDrawList();
    }
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

TEST_F(UISampleTest, SampleScreenRendersToAPicture) {
    test::SampleScreen s = test::BuildSampleScreen(*scene);
    // At 720x1280 one root unit is one pixel, so the point sampled on the play button below is
    // (210, 1030).
    s.root->SetScreenSize(720, 1280);
    Step(2);
    const engine::UIDrawList& list = s.root->BuildDrawList();
    engine::UIImage image;
    image.Resize(list.screenWidth, list.screenHeight);
    engine::internal::FillGradient(image, test::Rgb(90, 200, 255), test::Rgb(200, 240, 255));
    const engine::UIImage page = engine::UIAtlas::PaintImage();
    // The soft texture keeps a pointer to page, so page has to outlive the drawing. The texture id
    // pairs it with the commands that use the atlas.
    const engine::internal::UISoftTexture atlas{engine::kUIAtlasTexture, &page};
    engine::internal::RasteriseDrawList(list, {&atlas, 1}, image);

    // The play button's centre is its green face; the title is drawn in its yellow.
    const glm::vec2 play = s.root->RootToPixel({-150, -390});
    const std::uint8_t* p = image.At(static_cast<int>(play.x), static_cast<int>(play.y));
    EXPECT_GT(p[1], 150);
    // The background's green is already 200 or more, so the green check alone would pass with no
    // button drawn; the red value has to be low as well.
    EXPECT_LT(p[0], 120);
    // The variable names the output file; without it the picture goes to the test's temporary
    // directory. The atlas page is written only when its own variable is set.
    const char* out = std::getenv("LINKRUN_UI_SAMPLE");
    const std::string path = out ? out : testing::TempDir() + "ui_sample_screen.png";
    EXPECT_TRUE(engine::internal::WritePng(image, path));
    if (const char* atlasOut = std::getenv("LINKRUN_UI_ATLAS")) {
        EXPECT_TRUE(engine::internal::WritePng(page, atlasOut));
    }
}

}  // namespace

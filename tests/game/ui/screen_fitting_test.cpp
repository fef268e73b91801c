/*
 * Checks how UI pieces adapt to the shape of the screen: groups that scale, widgets that resize, a
 * widget that stretches over the root, the viewport test, and a light streak that sweeps over a
 * sprite. The fitting tests share one UIRoot and drive it through SetScreenSize, then read back
 * transforms and widget sizes. Where the fit at creation is under test, the size is set before the
 * component is added; where the reaction to a change is under test, it is set afterwards. The
 * light streak has its own fixture and is driven by frames alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/log.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/check_in_screen.h"
#include "game/ui/scale_ui_portrait.h"
#include "game/ui/set_anchor_to_ui_root.h"
#include "game/ui/ui_widget_resize_portrait.h"
#include "tests/support/scene_fixture.h"

namespace {

class ScreenFittingTest : public test::SceneTest {
  protected:
    ScreenFittingTest() { root = engine::UIRoot::Create(*scene); }
    engine::GameObject* Under(const char* name) { return scene->CreateObject(name, &root->GetTransform()); }
    engine::UIRoot* root = nullptr;
};

// One screen and what it must give. The root sizes follow from the tighter axis: 1080 x 2340 is
// 1.5 times 720 wide, so its height is 2340 / 1.5 = 1560; 1536 x 2048 is 1.6 times 1280 high, so
// its width is 1536 / 1.6 = 960.
struct Screen {
    int w, h;
    // The screen's aspect over that of 9:16, capped at 1: (1080 / 2340) / 0.5625 = 0.8205, while
    // the tablet's 0.75 / 0.5625 is cut back to 1.
    float portraitScale;
    // The 800 height times the aspect, as a whole number: 800 * 1080 / 2340 = 369.2 gives 369.
    int resizedWidth;  // portrait resizer at its defaults
    float rootWidth, rootHeight;
};

// 9:16 phone, 9:19.5 phone and a 3:4 tablet.
const Screen kScreens[] = {
    {720, 1280, 1.0f, 450, 720.0f, 1280.0f},
    {1080, 2340, 0.8205f, 369, 720.0f, 1560.0f},
    {1536, 2048, 1.0f, 600, 960.0f, 1280.0f},
};

TEST_F(ScreenFittingTest, GroupsAndWidgetsFitEachScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        root->SetScreenSize(s.w, s.h);
        // The root keeps the 720 x 1280 reference whole; the spare length goes to the long axis.
        EXPECT_NEAR(root->Width(), s.rootWidth, 0.5f);
        EXPECT_NEAR(root->Height(), s.rootHeight, 0.5f);

        engine::GameObject* group = Under("Group");
        auto* portrait = group->AddComponent<game::ScaleUIPortrait>();
        EXPECT_NEAR(group->GetTransform().LocalScale().x, s.portraitScale, 1e-3f);
        (void)portrait;

        engine::GameObject* landscape = Under("Landscape");
        landscape->AddComponent<game::ScaleUILandscape>();
        // The three screens give 0.3375, 0.277 and 0.45, so the cap at 1 is not reached here.
        EXPECT_NEAR(landscape->GetTransform().LocalScale().x,
                    std::min(1.0f, static_cast<float>(s.w) / static_cast<float>(s.h) * 0.6f), 1e-4f);

        engine::GameObject* bar = Under("Bar");
        auto* widget = bar->AddComponent<engine::UIWidget>();
        bar->AddComponent<game::UIWidgetResizePortrait>();
        EXPECT_EQ(widget->Width(), static_cast<float>(s.resizedWidth));
        EXPECT_EQ(widget->Height(), 800.0f);

        // Each round measures components made at its own screen size, so this round's objects go
        // before the next size is set.
        scene->Destroy(group);
        scene->Destroy(landscape);
        scene->Destroy(bar);
        Step();
    }
}

TEST_F(ScreenFittingTest, ResizeFollowersUpdateAndRaiseTheirEvent) {
    engine::GameObject* group = Under("Group");
    auto* portrait = group->AddComponent<game::ScaleUIPortrait>();
    // No scale is negative, so an event that never came would fail the check below.
    float heard = -1.0f;
    portrait->OnScaleChange.Add([&](float s) { heard = s; });

    engine::GameObject* bar = Under("Bar");
    auto* widget = bar->AddComponent<engine::UIWidget>();
    auto* box = bar->AddComponent<engine::BoxCollider>();
    bar->AddComponent<game::UIWidgetResizePortrait>();
    engine::GameObject* fixed = Under("Fixed");
    auto* fixedWidget = fixed->AddComponent<engine::UIWidget>();
    fixed->AddComponent<game::UIWidgetControlPortrait>();
    Step();  // the resizer subscribes at its first frame

    root->SetScreenSize(1080, 2340);
    EXPECT_NEAR(heard, 0.8205f, 1e-3f);
    EXPECT_NEAR(group->GetTransform().LocalScale().y, 0.8205f, 1e-3f);
    EXPECT_EQ(widget->Width(), 369.0f);
    // The collider on the same object takes the widget's new size, with a depth of 1.
    EXPECT_EQ(box->Size(), glm::vec3(369.0f, 800.0f, 1.0f));
    EXPECT_EQ(fixedWidget->Width(), 450.0f) << "the control kind acts at creation only";

    // Destroyed followers unsubscribe.
    scene->Destroy(group);
    scene->Destroy(bar);
    Step();
    // A live follower would now report a scale of 1, so the old value shows that nothing was
    // heard.
    root->SetScreenSize(720, 1280);
    EXPECT_NEAR(heard, 0.8205f, 1e-3f);
}

TEST_F(ScreenFittingTest, AnchorToUIRootStretchesOverTheScreenOrWarns) {
    engine::GameObject* o = Under("Dimmer");
    auto* widget = o->AddComponent<engine::UIWidget>();
    o->AddComponent<game::SetAnchorToUIRoot>();
    root->SetScreenSize(1080, 2340);
    // The anchored size is read after a layout pass has worked it out from the new root size.
    root->Layout();
    EXPECT_NEAR(widget->Width(), 720.0f, 0.5f);
    EXPECT_NEAR(widget->Height(), 1560.0f, 0.5f);

    engine::LogCapture log;
    engine::GameObject* loose = scene->CreateObject("Loose");
    loose->AddComponent<engine::UIWidget>();
    root->GetGameObject().SetActive(false);  // "UI Root" cannot be found while inactive
    loose->AddComponent<game::SetAnchorToUIRoot>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't find UI Root"));
    EXPECT_FALSE(loose->GetComponent<engine::UIWidget>()->Anchor().Active());
}

TEST(CheckInScreenTest, ViewportBordersCountAsOutside) {
    EXPECT_TRUE(game::CheckInScreen::InViewport(0.5f, 0.5f));
    // The middle of each of the four edges, then a point off the left side: exactly 0 or 1 already
    // counts as outside.
    for (auto [x, y] : {std::pair{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {-0.2f, 0.5f}}) {
        EXPECT_FALSE(game::CheckInScreen::InViewport(x, y)) << x << "," << y;
    }
}

}  // namespace

#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_sprite.h"
#include "game/ui/ui_flow_light_ctl.h"

namespace {

class FlowLightTest : public test::SceneTest {};

TEST_F(FlowLightTest, SweepsPerFrameThenPausesAndTakesTheAtlasRectangle) {
    engine::GameObject* o = scene->CreateObject("Badge");
    auto* sprite = o->AddComponent<engine::UISprite>();
    sprite->SetSpriteName("star");
    auto* light = o->AddComponent<game::UIFlowLightCtl>();
    // Half a second is 30 frames at the default step of 1/60 s.
    light->mInterval = 0.5f;
    const engine::UISpriteInfo* info = sprite->SpriteInfo();
    ASSERT_NE(info, nullptr);
    const float size = static_cast<float>(engine::UIAtlas::kSize);
    EXPECT_FLOAT_EQ(light->widthRate, static_cast<float>(info->w) / size);
    // The sprite's y counts down from the top of the page, the rate up from the bottom: on a page
    // of 1000, y 100 and height 200 would give 0.7.
    EXPECT_FLOAT_EQ(light->yOffsetRate,
                    (size - static_cast<float>(info->y) - static_cast<float>(info->h)) / size);

    // 0.02 a frame: after 49 frames the streak is near the far edge; within two more (float
    // sums fall just short of 1) the pause starts.
    Step(49);
    EXPECT_NEAR(light->mUvAdd, 0.98f, 1e-4f);
    EXPECT_GT(light->powerVal, 0.0f);
    for (int i = 0; i < 2 && !light->mIsInInterval; ++i) Step(1);
    EXPECT_TRUE(light->mIsInInterval);
    EXPECT_EQ(light->mUvAdd, 0.0f);
    Step(20);  // a third of a second: still paused
    EXPECT_EQ(light->mUvAdd, 0.0f);
    // 32 frames since the pause was seen, about 0.53 s, so the next sweep has begun.
    Step(12);
    EXPECT_FALSE(light->mIsInInterval);
    EXPECT_GT(light->mUvAdd, 0.0f);
    // The streak returns to its start within the call, without waiting for a frame.
    light->PlayOnceAgain();
    EXPECT_EQ(light->mUvAdd, 0.0f);
}

}  // namespace

// The small UI helpers: the pop-in, the in-view test, the frame-rate label, and the whole UI
// layer's per-frame cost.
#include <gtest/gtest.h>

#include "engine/platform/alloc_counter.h"
#include "engine/render/camera.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/host/desktop_host.h"
#include "game/host/host_activity.h"
#include "game/ui/check_in_screen.h"
#include "game/ui/desktop_ad_overlay.h"
#include "game/ui/fps_show.h"
#include "game/ui/open_shake_page.h"
#include "game/ui/ui_fx_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/support/scene_fixture.h"

namespace {

class UIHelpersTest : public test::SceneTest {};

TEST_F(UIHelpersTest, PopInSwellsDipsAndSettlesEachTimeItIsShown) {
    engine::GameObject* page = scene->CreateObject("Page");
    page->AddComponent<game::OpenShakePage>();
    // The second round shows that hiding and showing the page plays the pop-in again from its
    // start.
    for (int showing = 0; showing < 2; ++showing) {
        // Both start beyond the expected range, so the first sampled frame replaces them.
        float highest = 0.0f, lowest = 10.0f;
        for (int i = 0; i < 30; ++i) {
            Step();
            const float s = page->GetTransform().LocalScale().x;
            highest = std::max(highest, s);
            lowest = std::min(lowest, s);
        }
        // Scales are sampled once a frame and can miss the exact peak or dip, hence the wider
        // tolerance than for the settled value.
        EXPECT_NEAR(highest, 1.1f, 0.01f);
        EXPECT_NEAR(lowest, 0.85f, 0.01f);
        EXPECT_NEAR(page->GetTransform().LocalScale().x, 1.0f, 1e-4f);
        page->SetActive(false);
        page->SetActive(true);
    }
}

TEST_F(UIHelpersTest, InViewTestRunsEveryFiveToNineFrames) {
    engine::GameObject* cam = scene->CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});

    engine::GameObject* food = scene->CreateObject("Food");
    food->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    auto* check = food->AddComponent<game::CheckInScreen>();
    EXPECT_FALSE(check->IsInScreen());
    // The first test comes 5 to 9 frames after the first frame.
    int frames = 0;
    // The limit of 20 frames ends the loop if the object is never found in view.
    while (!check->IsInScreen() && frames < 20) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 5);
    // Ten is the first frame plus the longest wait of nine.
    EXPECT_LE(frames, 10);
    // Moved far to the side it drops out at the next test, at most 9 frames on.
    food->GetTransform().SetPosition({500.0f, 0.0f, 10.0f});
    // Nine frames cover the longest gap between two tests, so at least one has run since the move.
    Step(9);
    EXPECT_FALSE(check->IsInScreen());
    // Disabled and enabled again it starts out of view.
    food->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    Step(9);
    EXPECT_TRUE(check->IsInScreen());
    food->SetActive(false);
    food->SetActive(true);
    // Read without a step in between: the reset comes from the disabling and enabling itself, not
    // from a new test.
    EXPECT_FALSE(check->IsInScreen());
}

TEST_F(UIHelpersTest, FrameRateLabelShowsTwoDecimals) {
    engine::GameObject* o = scene->CreateObject("FPS");
    auto* label = o->AddComponent<engine::UILabel>();
    o->AddComponent<game::FPSShow>()->pfsLabel = label;
    // A single frame of 1/50 s is enough to fill the label, and 1 / 0.02 gives the 50.00.
    Step(1, 1.0f / 50.0f);
    EXPECT_EQ(label->Text(), "fps : 50.00");
}

TEST_F(UIHelpersTest, UILayerAllocatesNothingPerFrameDuringATransitionAndAnAd) {
    engine::UIRoot* root = engine::UIRoot::Create(*scene);
    scene->CreateObject("UIManager", &root->GetTransform())->AddComponent<game::UIManager>();
    game::UIFXManager::BuildCover(*scene->CreateObject("UIFXManager", &root->GetTransform()));
    // The ad runs 30 s, far longer than the 150 frames (2.5 s) stepped here, so it stays up
    // throughout.
    game::DesktopHost host({0.0f, 30.0f});
    game::DesktopAdOverlay::Create(*root, host);
    host.Call(game::HostMethod::ShowVideoAds, {});
    game::UIFXManager* fx = game::UIFXManager::Instance();
    fx->CutTo(false);
    // A warm-up of 2 s takes the first transition through its full 1.65 s, so that buffers which
    // grow on first use have grown before the count.
    for (int i = 0; i < 120; ++i) {
        host.Tick(1.0f / 60.0f);
        Step();
        root->BuildDrawList();
    }
    // Started before the counter is read: only the frames of the second transition are measured,
    // not the call that begins it.
    fx->CutTo(false);
    const std::uint64_t before = engine::AllocCounter::Total();
    // Half a second, which falls within the transition while the ad is still showing.
    for (int i = 0; i < 30; ++i) {
        host.Tick(1.0f / 60.0f);
        Step();
        root->BuildDrawList();
    }
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

}  // namespace

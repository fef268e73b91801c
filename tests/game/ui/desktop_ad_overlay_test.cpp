// The desktop host's advertisements and the screen transition as a player sees them: the overlay's
// behaviour headless, then both drawn by the GL backend over a menu screen.
#include "game/ui/desktop_ad_overlay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/render/screenshot.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "game/host/desktop_host.h"
#include "game/host/host_activity.h"
#include "game/ui/ui_fx_manager.h"
#include "tests/engine/widgets/sample_screen.h"
#include "tests/support/ui_stage_fixture.h"

namespace {

void Call(game::DesktopHost& host, std::string_view method) {
    host.Call(method, {});
}

// Ads read as ready at once and run 3 s.
game::DesktopHost::Settings QuickAds() {
    return {0.0f, 3.0f};
}

class DesktopAdOverlayTest : public test::SceneTest {
  protected:
    DesktopAdOverlayTest() : host(QuickAds()) {
        root = engine::UIRoot::Create(*scene);
        overlay = game::DesktopAdOverlay::Create(*root, host);
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            host.Tick(1.0f / 60.0f);
            Step();
        }
    }
    game::DesktopHost host;
    engine::UIRoot* root = nullptr;
    game::DesktopAdOverlay* overlay = nullptr;
};

TEST_F(DesktopAdOverlayTest, FollowsTheHostsBannerAndFullScreenAds) {
    Tick(1);
    EXPECT_FALSE(overlay->BannerShown());
    EXPECT_FALSE(overlay->CoverShown());
    Call(host, game::HostMethod::ShowAdsBanner);
    Tick(1);
    EXPECT_TRUE(overlay->BannerShown());
    Call(host, game::HostMethod::HideAdsBanner);
    Tick(1);
    EXPECT_FALSE(overlay->BannerShown());

    // A video runs its few seconds and then goes away by itself.
    Call(host, game::HostMethod::ShowVideoAds);
    Tick(1);
    EXPECT_TRUE(overlay->CoverShown());
    Tick(60 * 3 + 2);
    EXPECT_EQ(host.ShowingAd(), game::DesktopHost::ShownAd::None);
    EXPECT_FALSE(overlay->CoverShown());
}

TEST_F(DesktopAdOverlayTest, TheFirstVideoAfterAnInterstitialShowsWithoutAllocating) {
    // A revive's video is often the first of a run, shown in play after interstitials: the card's
    // longer texts must fit the room its labels already have.
    Call(host, game::HostMethod::ShowAdsInterstitial);
    Tick(60 * 3 + 2);
    ASSERT_FALSE(overlay->CoverShown());
    Call(host, game::HostMethod::ShowVideoAds);
    const std::uint64_t before = engine::AllocCounter::Total();
    Tick(2);
    EXPECT_TRUE(overlay->CoverShown());
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

TEST_F(DesktopAdOverlayTest, SkipButtonAndKeysEndTheAdEarly) {
    // A click on the skip button.
    Call(host, game::HostMethod::ShowAdsInterstitial);
    Tick(2);
    ASSERT_TRUE(overlay->CoverShown());
    engine::GameObject* skip = nullptr;
    for (const auto& o : scene->Objects()) {
        if (o->Name() == "AdSkip") skip = o.get();
    }
    ASSERT_NE(skip, nullptr);
    root->Layout();
    const glm::vec2 at = root->RootToPixel(skip->GetComponent<engine::UIButton>()->RootRect().Centre());
    root->HandleTouch({engine::UIInputEvent::Type::Down, 0, at});
    root->HandleTouch({engine::UIInputEvent::Type::Up, 0, at});
    EXPECT_EQ(host.ShowingAd(), game::DesktopHost::ShownAd::None);
    Tick(1);
    EXPECT_FALSE(overlay->CoverShown());

    // Space, then Enter.
    for (engine::Key key : {engine::Key::Space, engine::Key::Enter}) {
        Call(host, game::HostMethod::ShowVideoAds);
        Tick(1);
        ASSERT_TRUE(overlay->CoverShown());
        engine::Input::PushKey(key, true);
        Tick(1);
        engine::Input::PushKey(key, false);
        Tick(1);
        EXPECT_EQ(host.ShowingAd(), game::DesktopHost::ShownAd::None);
        EXPECT_FALSE(overlay->CoverShown());
    }
}

// Pictures on a phone-sized offscreen surface.
class UIPicturesTest : public test::UIStageTest {
  protected:
    static std::string Out(const char* name) {
        return "/tmp/linkrun_ui_" + std::to_string(getpid()) + "_" + name;
    }
    // With no camera nothing clears the frame: an opaque backdrop under the menu does.
    void Backdrop(engine::UIRoot& root) {
        engine::GameObject* o = scene->CreateObject("Backdrop", &root.GetTransform());
        o->AddComponent<engine::UIPanel>()->SetDepth(-100);
        auto* t = scene->CreateObject("Fill", &o->GetTransform())->AddComponent<engine::UISprite>();
        t->SetSpriteName("white");
        t->SetType(engine::UISprite::Type::Sliced);
        t->SetColor({0.08f, 0.1f, 0.16f, 1.0f});
        t->StretchTo(nullptr);
    }
};

TEST_F(UIPicturesTest, TransitionMidwayCoversTheTopAndLeavesTheMenuBelow) {
    test::SampleScreen screen = test::BuildSampleScreen(*scene);
    screen.root->GetGameObject().AddComponent<engine::UICanvas>();
    Backdrop(*screen.root);
    engine::GameObject* fxObject = scene->CreateObject("UIFXManager", &screen.root->GetTransform());
    game::UIFXManager::BuildCover(*fxObject);
    Step(2);
    game::UIFXManager::Instance()->CutTo(false);
    Step(9);  // 0.15 s into the slide-in

    engine::Image image;
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(image, false));
    EXPECT_TRUE(engine::Screenshot::WritePng(image, Out("cut_to_mid.png")));
    // The sheet comes down from the top: orange near the top edge, the menu near the bottom.
    const std::uint8_t* top = Pixel(image, 270, 40);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 140);
    const std::uint8_t* bottom = Pixel(image, 20, 940);
    EXPECT_FALSE(bottom[0] > 200 && bottom[2] < 140) << "the cover reached the bottom too early";

    Step(30);  // closed
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(image, false));
    const std::uint8_t* closed = Pixel(image, 20, 940);
    EXPECT_GT(closed[0], 180);
}

TEST_F(UIPicturesTest, AdOverlaysDrawOverTheMenu) {
    test::SampleScreen screen = test::BuildSampleScreen(*scene);
    screen.root->GetGameObject().AddComponent<engine::UICanvas>();
    Backdrop(*screen.root);
    game::DesktopHost host(QuickAds());
    game::DesktopAdOverlay::Create(*screen.root, host);

    Call(host, game::HostMethod::ShowAdsBanner);
    host.Tick(0.016f);
    Step(2);
    engine::Image image;
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(image, false));
    EXPECT_TRUE(engine::Screenshot::WritePng(image, Out("ad_banner.png")));
    const std::uint8_t* strip = Pixel(image, 10, 955);
    EXPECT_LT(strip[0], 60);
    EXPECT_LT(strip[2], 80);

    Call(host, game::HostMethod::ShowVideoAds);
    for (int i = 0; i < 60; ++i) {
        host.Tick(1.0f / 60.0f);
        Step();
    }
    ASSERT_TRUE(engine::Screenshot::CaptureScreen(image, false));
    EXPECT_TRUE(engine::Screenshot::WritePng(image, Out("ad_video.png")));
    // Dark cover all over, the menu's colours gone from the corners.
    const std::uint8_t* corner = Pixel(image, 10, 10);
    EXPECT_LT(corner[0], 40);
    EXPECT_LT(corner[1], 40);
}

}  // namespace

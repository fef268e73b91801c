// The river, the low-material swap, weather and the picture fitter.
#include <gtest/gtest.h>

#include "engine/platform/alloc_counter.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/store/settings_store.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "game/core/messenger.h"
#include "game/fx/change_low_material.h"
#include "game/fx/pic_fit_screen.h"
#include "game/fx/river_effect_manager.h"
#include "game/fx/weather_manager.h"
#include "game/host/quality_manager.h"
#include "support/scene_fixture.h"

namespace {

using game::QualityManager;
using game::RiverEffectManager;

// Probe takes no arguments, so SetDevice hands it the device to report through this global.
game::DeviceInfo gDevice;
game::DeviceInfo Probe() {
    return gDevice;
}

// SpeedSource writes gSnakeSpeed in either case and returns gHasSnake. Tests change both between
// steps to steer the river. The fixture resets only gHasSnake, so a test that turns the snake on
// sets its speed too.
float gSnakeSpeed = 0.0f;
bool gHasSnake = false;
bool SpeedSource(float& speed) {
    speed = gSnakeSpeed;
    return gHasSnake;
}

std::shared_ptr<engine::Material> Lit(const char* name) {
    return std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit), name);
}

// Clears the state shared across the process (messenger, river speed source, quality statics)
// around each test, so nothing set up by one test reaches the next. The device starts at 8192 MB,
// which counts as a strong one below.
class EnvironmentTest : public test::SceneTest {
  protected:
    EnvironmentTest() {
        game::Messenger::Clear();
        RiverEffectManager::SetMainSnakeSpeedSource(&SpeedSource);
        gHasSnake = false;
        SetDevice(8192);
    }
    ~EnvironmentTest() override {
        QualityManager::ResetStatics();
        RiverEffectManager::SetMainSnakeSpeedSource(nullptr);
        game::Messenger::Clear();
    }
    // A device with this much memory, detected afresh; the install has reported its level already.
    static void SetDevice(std::int64_t systemMb) {
        QualityManager::ResetStatics();
        engine::SettingsStore::Main().SetInt(QualityManager::kHasFlurryPhoneQualityKey, 1);
        gDevice = {systemMb, systemMb, {}};
        QualityManager::SetDeviceProbe(&Probe);
    }

    RiverEffectManager* MakeRiver() {
        // The materials are assigned inside the construction bracket so that they are in place
        // when the scene finishes building the object. The first test reads the chosen material
        // right after this, with no Step in between.
        scene->BeginConstruction();
        auto* river = scene->CreateObject("River")->AddComponent<RiverEffectManager>();
        river->normalRiverMaterial = normal;
        river->lowRiverMaterial = low;
        river->RiverFoamMaterial = foam;
        scene->EndConstruction();
        return river;
    }

    // Kept as members so that tests can compare the river's choice by pointer and read back the
    // texture offsets it writes.
    std::shared_ptr<engine::Material> normal = Lit("river");
    std::shared_ptr<engine::Material> low = Lit("river low");
    std::shared_ptr<engine::Material> foam = Lit("foam");
};

TEST_F(EnvironmentTest, WeakDevicesGetTheLowRiverAndTheLowMaterial) {
    struct Case {
        std::int64_t memory;
        bool low;
    };
    // 900 MB is on the low side and 1200 MB is not, so the two values bracket the limit without
    // fixing it. 8192 is the fixture's own default.
    for (const Case c : {Case{900, true}, Case{1200, false}, Case{8192, false}}) {
        SetDevice(c.memory);
        RiverEffectManager* river = MakeRiver();
        EXPECT_EQ(river->GetRiverMaterial(), c.low ? low : normal) << c.memory;
        // The Step gives the scene a frame to finish with this river before the next round builds
        // another.
        scene->Destroy(&river->GetGameObject());
        Step();

        auto original = Lit("part");
        auto cheap = Lit("part low");
        scene->BeginConstruction();
        engine::GameObject* o = scene->CreateObject("Part");
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(original);
        auto* swap = o->AddComponent<game::ChangeLowMaterial>();
        swap->renderer = r;
        swap->lowMaterial = cheap;
        scene->EndConstruction();
        EXPECT_EQ(r->SharedMaterial(), c.low ? cheap : original) << c.memory;
    }
}

TEST_F(EnvironmentTest, ALowMaterialSwapWithoutALowMaterialKeepsTheOriginal) {
    SetDevice(900);
    auto original = Lit("part");
    scene->BeginConstruction();
    engine::GameObject* o = scene->CreateObject("Part");
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(original);
    // lowMaterial stays unset on a device where the swap would otherwise happen. The renderer has
    // to keep what it has rather than end up with no material.
    o->AddComponent<game::ChangeLowMaterial>()->renderer = r;
    scene->EndConstruction();
    EXPECT_EQ(r->SharedMaterial(), original);
}

TEST_F(EnvironmentTest, TheRiverFollowsTheSnakeSpeedAndStopsAtReset) {
    RiverEffectManager* river = MakeRiver();
    Step(1);
    EXPECT_FLOAT_EQ(river->curRiverSpeed, 0.0f) << "no snake: no flow";
    const glm::vec2 still = normal->GetTextureOffset("_maintex");

    gHasSnake = true;
    gSnakeSpeed = 10.0f;  // target 10 / 10 * 3 * 1.25 = 3.75
    // After three frames the speed must lie strictly between 0 and the target, which shows that it
    // is eased in and not set at once.
    Step(3);
    EXPECT_GT(river->curRiverSpeed, 0.0f);
    EXPECT_LT(river->curRiverSpeed, 3.75f);
    // 300 frames are about five seconds, enough for the easing to settle within 0.001 of the
    // target.
    Step(300);
    EXPECT_NEAR(river->curRiverSpeed, 3.75f, 1e-3f);
    // The count starts only after the ramp-up, so one-time allocations in the first frames do not
    // disturb it. The next 600 frames must add none.
    const std::uint64_t before = engine::AllocCounter::Total();
    Step(600);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u) << "the river allocates nothing per frame";
    const glm::vec2 offset = normal->GetTextureOffset("_maintex");
    // x has to move yet stay in [0, 1), so the scroll is wrapped and does not grow with the length
    // of the run. y is held at 1.
    EXPECT_NE(offset, still);
    EXPECT_GE(offset.x, 0.0f);
    EXPECT_LT(offset.x, 1.0f);
    EXPECT_FLOAT_EQ(offset.y, 1.0f);

    // The foam drifts 0.3 a second, wrapped into [0, 1); the shader clock wraps too.
    const glm::vec2 foamOffset = foam->GetTextureOffset("_MainTex");
    // 904 frames have passed, about 15 seconds, so an unwrapped drift would have reached a size of
    // about 4.5. The range holds only because of the wrapping.
    EXPECT_GE(foamOffset.y, 0.0f);
    EXPECT_LT(foamOffset.y, 1.0f);
    EXPECT_FLOAT_EQ(foamOffset.x, 1.0f);
    const float clock = engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_mTime"));
    EXPECT_GE(clock, 0.0f);
    EXPECT_LT(clock, 1.0f);
    // The global that shaders read must be the same value the river keeps in selfTime.
    EXPECT_FLOAT_EQ(clock, river->selfTime);

    // The source has to report no snake before the later steps, or the river would speed up again
    // from 0 right after the reset.
    gHasSnake = false;
    game::Messenger::Broadcast<game::MsgType::OnResetGame>();
    EXPECT_FLOAT_EQ(river->curRiverSpeed, 0.0f);
    // The easing velocity must be cleared along with the speed, since a leftover would push the
    // river on in the next frames.
    EXPECT_FLOAT_EQ(river->smoothRiverSpeedVelocity, 0.0f);
    const glm::vec2 stopped = normal->GetTextureOffset("_maintex");
    Step(10);
    EXPECT_EQ(normal->GetTextureOffset("_maintex"), stopped);
}

TEST_F(EnvironmentTest, WeatherLoadsOnceAndSitsOnTheCamera) {
    int built = 0;
    // The factory counts into a local by reference, which is why the prefab is unregistered at the
    // end of the test.
    engine::Resources::Register("Prefab/Weather/Snowing", [&built](engine::GameObject& o) {
        ++built;
        o.AddComponent<game::Weather>();
    });
    auto* manager = scene->CreateObject("Weather")->AddComponent<game::WeatherManager>();

    engine::LogCapture log;
    // No object is tagged MainCamera yet, so this call can only warn. The same call is repeated
    // once a camera exists.
    manager->ShowWeather(game::WeatherType::Penguin);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "set weather follower; can not find main camera"));

    engine::GameObject* cam = scene->CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->GetTransform().SetPosition({0, 8, -5});
    manager->ShowWeather(game::WeatherType::Penguin);
    // Two calls for the same weather have been made by now, yet the factory ran once and the list
    // holds one entry.
    EXPECT_EQ(built, 1);
    ASSERT_EQ(manager->weatherList.size(), 1u);
    game::Weather* weather = manager->weatherList[0].Get();
    EXPECT_EQ(weather->GetTransform().Position(), glm::vec3(0, 8, -5));
    // The position was right immediately after ShowWeather. A later camera move is followed by the
    // per-frame update, hence the Step.
    cam->GetTransform().SetPosition({0, 8, 40});
    Step();
    EXPECT_EQ(weather->GetTransform().Position(), glm::vec3(0, 8, 40));
    engine::Resources::Unregister("Prefab/Weather/Snowing");
}

TEST_F(EnvironmentTest, PictureFitterStretchesTheLongAxisOnly) {
    EXPECT_EQ(game::PicFitScreen::ScreenScale(720, 1280), glm::vec2(1.0f, 1.0f));
    // The reference picture is 720 x 1280. A width of 1080 is 1.5 times that, which makes the
    // height 1920, so y must stretch by 2340 / 1920 = 1.21875 to fill the screen.
    const glm::vec2 tall = game::PicFitScreen::ScreenScale(1080, 2340);
    EXPECT_FLOAT_EQ(tall.x, 1.0f);
    EXPECT_NEAR(tall.y, 2340.0f / 1920.0f, 1e-5f);
    // Here the height decides: 2048 / 1280 = 1.6, and 1536 / 1.6 = 960 units of width. x therefore
    // stretches by 960 / 720 = 1.333 and y stays at 1.
    const glm::vec2 tablet = game::PicFitScreen::ScreenScale(1536, 2048);
    EXPECT_NEAR(tablet.x, (1536.0f / 1.6f) / 720.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tablet.y, 1.0f);

    // The screen size is global, so the old one is kept and put back for the tests that follow.
    const int oldW = engine::Graphics::ScreenWidth();
    const int oldH = engine::Graphics::ScreenHeight();
    engine::Graphics::SetScreenSize(1080, 2340);
    engine::GameObject* o = scene->CreateObject("Picture");
    auto* picture = o->AddComponent<engine::UISprite>();
    picture->SetSize({720, 1280});
    picture->SetLocalPosition({10, 20});
    o->AddComponent<game::PicFitScreen>();
    Step();
    EXPECT_NEAR(picture->Width(), 720.0f, 1e-3f);
    // The same 1.21875 applies to the sprite: its height becomes 1280 * 1.21875 = 1560 and its y
    // position 20 * 1.21875 = 24.375, while width and x are left alone.
    EXPECT_NEAR(picture->Height(), 2340.0f / 1080.0f * 720.0f, 1e-2f);
    EXPECT_NEAR(picture->LocalPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(picture->LocalPosition().y, 20.0f * tall.y, 1e-4f);
    engine::Graphics::SetScreenSize(oldW, oldH);
}

}  // namespace

// Pictures of the characters' own motion at phone size, written as PNGs to a temporary folder (or
// to $LINKRUN_STRIP_DIR): the head's eyes open, closed in a blink and open again, then happy and
// shocked; a food resting, floated up and twisting with its face out. Each picture is checked to
// differ from the one before where the motion should show.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "game/snake/zem_body_animation_controller.h"
#include "game/world/food.h"
#include "game/world/food_animation_controller.h"
#include "game/world/food_creator.h"
#include "tests/game/world/block_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

class CharacterLookTest : public test::GlSceneTest {
  protected:
    std::filesystem::path Dir() {
        if (const char* dir = std::getenv("LINKRUN_STRIP_DIR")) return dir;
        return std::filesystem::temp_directory_path() / ("linkrun_characters_" + std::to_string(getpid()));
    }

    engine::Image Shoot(test::PhotoStage& stage, const std::string& name) {
        engine::Image image;
        stage.cam->SetEnabled(true);
        Step(1);
        stage.cam->SetEnabled(false);
        EXPECT_TRUE(engine::Screenshot::CaptureTexture(*stage.target, image, false));
        const std::filesystem::path dir = Dir();
        std::filesystem::create_directories(dir);
        const std::string file = (dir / (name + ".png")).string();
        EXPECT_TRUE(engine::Screenshot::WritePng(image, file));
        std::printf("wrote %s\n", file.c_str());
        return image;
    }
};

// Share of pixels that differ clearly between two pictures of the same size.
double Changed(const engine::Image& a, const engine::Image& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        n += std::abs(int(a.pixels[i]) - int(b.pixels[i])) > 40 ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(a.pixels.size());
}

TEST_F(CharacterLookTest, ASausageBlinksAndPullsFaces) {
    test::SnakeWorld snakeWorld(*scene);
    test::PhotoStage stage(*scene, glm::vec4(0.93f, 0.93f, 0.97f, 1.0f));
    stage.cam->SetEnabled(false);
    const engine::Template* t = engine::Resources::Load("Prefab/Sausage/SnakeBody/Skin_0");
    ASSERT_NE(t, nullptr);
    auto* body = t->Instantiate(*scene)->GetComponent<game::SnakeBody>();
    ASSERT_NE(body, nullptr);
    body->SetHead(true, false);
    game::SnakeModel* head = body->currentModel.Get();
    ASSERT_NE(head, nullptr);
    game::ZEMBodyEyesAnimationController* eyes = head->eyesAnimController.Get();
    ASSERT_NE(eyes, nullptr);
    head->bodyAnimController->SetEnabled(false);  // the eyes do only what the pictures ask
    body->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    // In front of the head, a little above, looking back at its face.
    stage.camGO->GetTransform().SetPosition({0.0f, 1.0f, 11.9f});
    stage.camGO->GetTransform().LookAt({0.0f, 0.45f, 10.0f});

    Step(2);
    eyes->OnEnable();  // open, and the next blink far off
    const engine::Image open = Shoot(stage, "sausage_blink_1_open");
    eyes->PlayWinkFace();
    const engine::Image closed = Shoot(stage, "sausage_blink_2_closed");
    Step(12);  // one blink step later the eyes are open again
    const engine::Image reopened = Shoot(stage, "sausage_blink_3_open_again");
    eyes->PlayHappyFace();
    const engine::Image happy = Shoot(stage, "sausage_blink_4_happy");
    eyes->PlayShockFace();
    const engine::Image shock = Shoot(stage, "sausage_blink_5_shock");
    EXPECT_GT(Changed(open, closed), 0.002) << "closing the eyes shows";
    EXPECT_GT(Changed(closed, reopened), 0.002) << "so does opening them";
    EXPECT_GT(Changed(reopened, happy), 0.001);
    EXPECT_GT(Changed(happy, shock), 0.001);
}

TEST_F(CharacterLookTest, FoodFloatsUpAndTwistsWithItsFaceOut) {
    test::SnakeWorld snakeWorld(*scene);
    test::BlockWorld world(*scene);
    auto* foods = scene->CreateObject("FoodCreator")->AddComponent<game::FoodCreator>();
    test::PhotoStage stage(*scene, glm::vec4(0.93f, 0.93f, 0.97f, 1.0f));
    stage.cam->SetEnabled(false);
    game::Food* food = foods->CreateFood(5);
    ASSERT_NE(food, nullptr);
    food->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    food->OnUpdateValue();
    // As the game's camera sees food a few rows ahead of the head, a little closer.
    stage.camGO->GetTransform().SetPosition({0.0f, 1.9f, 17.6f});
    stage.camGO->GetTransform().LookAt({0.0f, 0.4f, 20.0f});
    game::FoodZEMAnimationController* floater = food->floatAnimController.Get();
    game::ZEMFoodAnimationController* twister = food->twistAnimController.Get();
    ASSERT_TRUE(floater && twister);
    twister->SetEnabled(false);

    const engine::Image rest = Shoot(stage, "food_bob_1_resting");
    int frames = 0;
    while (floater->Height() < floater->riseHeightMin - 0.01f && frames++ < 600) Step(1);
    const engine::Image up = Shoot(stage, "food_bob_2_floated_up");
    EXPECT_GT(Changed(rest, up), 0.003) << "the float shows";

    twister->SetEnabled(true);
    food->ShowFace();
    frames = 0;
    while (!twister->IsTwisting() && frames++ < 600) Step(1);
    Step(8);  // a quarter of the swing
    const engine::Image twist = Shoot(stage, "food_bob_3_twisting_face_out");
    EXPECT_GT(Changed(up, twist), 0.002) << "the twist and the face show";
    game::ZEMFoodEyesAnimationControllerWithMaterial* blinker = food->eyesAnimController.Get();
    frames = 0;
    while (!blinker->IsClosed() && frames++ < 600) Step(1);
    Shoot(stage, "food_bob_4_blinking");
    EXPECT_TRUE(blinker->IsClosed());
}

}  // namespace

/*
 * Checks a camera rig made of three nested transforms, each with its own job: the outer one
 * follows the snake's head along the track, the middle one is displaced by shakes, and the inner
 * one holds the camera whose field of view is adapted to the screen. Keeping them apart lets a
 * test read one effect without the others. Tests build a snake, step a frame, then move the head,
 * change the screen size or broadcast a message, and read the transforms or tweens. The screen
 * size and the game state are shared globals that the tests set themselves.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_adapt.h"
#include "game/camera/camera_effect.h"
#include "game/camera/camera_follow.h"
#include "game/world/block.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

// The rig as the game scene lays it out: the follower on the rig, the shake node under it and the
// main camera, with its adapter, under that, looking down the track.
class CameraRigTest : public test::SnakeSceneTest {
  protected:
    CameraRigTest() {
        engine::Graphics::SetScreenSize(720, 1280);
        auto* rigObject = scene->CreateObject("CameraRig");
        rigObject->GetTransform().SetPosition(glm::vec3(0.0f, 9.0f, -7.0f));
        auto* shakeObject = scene->CreateObject("CameraShake");
        shakeObject->GetTransform().SetParent(&rigObject->GetTransform(), false);
        auto* cameraObject = scene->CreateObject("MainCamera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetParent(&shakeObject->GetTransform(), false);
        cameraObject->GetTransform().SetLocalEulerAngles(glm::vec3(45.0f, 0.0f, 0.0f));
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;
        camera->farClipPlane = 100.0f;
        adapt = cameraObject->AddComponent<game::CameraAdapt>();
        effect = shakeObject->AddComponent<game::CameraEffect>();
        follow = rigObject->AddComponent<game::CameraFollow>();
        // The follower reaches the adapter and the shake through these two pointers, which are
        // wired by hand here because the objects are built in code.
        follow->cameraAdapt = adapt;
        follow->cameraEffect = effect;
        rig = &rigObject->GetTransform();
        shake = &shakeObject->GetTransform();
    }
    // The screen size is global, so it is put back for whatever test runs next in the same
    // process.
    ~CameraRigTest() override { engine::Graphics::SetScreenSize(mOldScreenWidth, mOldScreenHeight); }

    // Moves the head along the track only; x and y stay as they were.
    void SetHeadZ(game::Snake& snake, float z) {
        engine::Transform& head = snake.Head()->GetTransform();
        glm::vec3 p = head.Position();
        p.z = z;
        head.SetPosition(p);
    }

    engine::Camera* camera = nullptr;
    game::CameraAdapt* adapt = nullptr;
    game::CameraEffect* effect = nullptr;
    game::CameraFollow* follow = nullptr;
    engine::Transform* rig = nullptr;
    engine::Transform* shake = nullptr;
    // These initialisers run before the constructor's body, so they hold the size from before it
    // sets 720 by 1280. Reading the size after that call would make the destructor restore the
    // wrong one.
    const int mOldScreenWidth = engine::Graphics::ScreenWidth();
    const int mOldScreenHeight = engine::Graphics::ScreenHeight();
};

TEST_F(CameraRigTest, FollowsTheHeadForwardButNeverBack) {
    game::Snake* snake = MakeMainSnake(5);
    Step();
    ASSERT_EQ(follow->TargetSnake(), snake);
    const float startZ = rig->Position().z;
    const float headStart = snake->Head()->GetTransform().Position().z;

    // The head jumps 10 units at once. A single frame must cover part of that distance but not all
    // of it, which tells a smoothed follow from a rigid one.
    SetHeadZ(*snake, headStart + 10.0f);
    Step();
    const float afterOne = rig->Position().z;
    EXPECT_GT(afterOne, startZ);
    EXPECT_LT(afterOne, startZ + 10.0f) << "the rig lags behind the head";
    Step(120);
    // Trailing the drifting head just behind the kept distance.
    const float keptZ = snake->Head()->GetTransform().Position().z - 7.0f;
    EXPECT_LE(rig->Position().z, keptZ);
    EXPECT_GT(rig->Position().z, keptZ - 1.0f);
    EXPECT_FLOAT_EQ(rig->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(rig->Position().y, 9.0f);

    const float forwardZ = rig->Position().z;
    // The head is now 5 units behind its start, so the distance of 7 would pull the rig back. The
    // assertion below confirms that pull exists; without it the loop could pass with nothing to
    // resist.
    SetHeadZ(*snake, headStart - 5.0f);
    ASSERT_LT(snake->Head()->GetTransform().Position().z - 7.0f, forwardZ);
    for (int i = 0; i < 60; ++i) {
        Step();
        // Checked on every frame, since a short dip backwards could have recovered by the last
        // one.
        ASSERT_GE(rig->Position().z, forwardZ) << "frame " << i;
    }
}

TEST_F(CameraRigTest, HoldsStillWhilePausedOrFallenAndResetsToTheStart) {
    game::Snake* snake = MakeMainSnake(5);
    Step();
    const float startZ = rig->Position().z;
    const float headStart = snake->Head()->GetTransform().Position().z;

    game::Game::Instance().SetGameState(game::GameState::Pause);
    // Moving the head 10 units ahead gives the rig something to chase, so standing still can only
    // come from the pause.
    SetHeadZ(*snake, headStart + 10.0f);
    Step(30);
    EXPECT_FLOAT_EQ(rig->Position().z, startZ);

    // The pause is lifted before the fall is announced, which leaves the fall message as the only
    // thing holding the rig.
    game::Game::Instance().SetGameState(game::GameState::Ready);
    game::Messenger::Broadcast<game::MsgType::OnSnakeFall>();
    Step(30);
    EXPECT_FLOAT_EQ(rig->Position().z, startZ);

    // The reset lets the rig follow again. The head is still 10 units ahead, so within 120 frames
    // the rig gains more than 9 of them.
    game::Messenger::Broadcast<game::MsgType::OnResetGame>();
    EXPECT_FALSE(follow->StopFollow());
    Step(120);
    EXPECT_GT(rig->Position().z, startZ + 9.0f);
    // This reset is checked without a step in between: the rig must be back at its starting z by
    // the time the broadcast returns.
    game::Messenger::Broadcast<game::MsgType::OnResetGame>();
    EXPECT_FLOAT_EQ(rig->Position().z, -7.0f);
}

// Viewport x of the track's two edges at the head's depth.
struct Edges {
    float left = 0.0f;
    float right = 0.0f;
    float fov = 0.0f;
};

TEST_F(CameraRigTest, TheTrackWidthInViewIsTheSameOnEveryScreenShape) {
    game::Snake* snake = MakeMainSnake(5);
    // The track is centred on x = 0, so its edges lie half of cell width times column count to
    // either side.
    const float halfWidth = spawn->Cell().width * static_cast<float>(spawn->Column()) * 0.5f;
    Step();
    // Both shapes measured from the same rig position, so only the field of view differs.
    auto measure = [&](int w, int h) {
        engine::Graphics::SetScreenSize(w, h);
        // Adapting directly instead of stepping a frame keeps the head and the rig from moving
        // between two measurements.
        adapt->AdaptFOV();
        const glm::vec3 head = snake->Head()->GetTransform().Position();
        Edges e;
        e.left = camera->WorldToViewportPoint(glm::vec3(-halfWidth, head.y, head.z)).x;
        e.right = camera->WorldToViewportPoint(glm::vec3(halfWidth, head.y, head.z)).x;
        e.fov = camera->fieldOfView;
        return e;
    };
    const Edges design = measure(720, 1280);
    // Width over height is about 0.46 here against 0.5625 on the design screen. The narrower
    // picture needs a larger field of view to hold the same track width.
    const Edges tall = measure(1080, 2340);
    engine::Graphics::SetScreenSize(720, 1280);
    Step();
    EXPECT_NEAR(camera->fieldOfView, design.fov, 1e-4f) << "the frame's own adapt step does the same";
    EXPECT_NEAR(design.fov, 50.0f, 1e-3f) << "the design screen keeps the template's view";
    EXPECT_GT(tall.fov, design.fov);
    // The track must cover a real part of the picture without filling it; otherwise the equal
    // edges below could be equal for a trivial reason.
    EXPECT_GT(design.right - design.left, 0.1f);
    EXPECT_LT(design.right - design.left, 1.0f);
    EXPECT_NEAR(tall.left, design.left, 1e-4f);
    EXPECT_NEAR(tall.right, design.right, 1e-4f);
}

// A tablet sees as far down the track as a phone, with the head at the same height on the screen;
// its extra width shows lawn beside the track instead of cutting the view ahead short.
TEST_F(CameraRigTest, ATabletSeesAsMuchTrackAheadAsAPhone) {
    game::Snake* snake = MakeMainSnake(5);
    Step();
    // Gives the viewport heights of the head and of a point 12 units further down the track. If
    // both match, the stretch of track between them looks the same on both screens.
    auto heights = [&](int w, int h) {
        engine::Graphics::SetScreenSize(w, h);
        adapt->AdaptFOV();
        const glm::vec3 head = snake->Head()->GetTransform().Position();
        return glm::vec2(camera->WorldToViewportPoint(head).y,
                         camera->WorldToViewportPoint(head + glm::vec3(0.0f, 0.0f, 12.0f)).y);
    };
    const glm::vec2 phone = heights(720, 1280);
    const glm::vec2 tablet = heights(1536, 2048);
    const glm::vec2 square = heights(1000, 1000);
    engine::Graphics::SetScreenSize(720, 1280);
    for (const glm::vec2& wide : {tablet, square}) {
        EXPECT_NEAR(wide.x, phone.x, 1e-4f) << "the head's height on the screen";
        EXPECT_NEAR(wide.y, phone.y, 1e-4f) << "a point 12 units ahead";
    }
    // The far point lies below the top edge of the phone's picture, so the comparison concerns
    // track the player can see.
    EXPECT_LT(phone.y, 1.0f);
}

TEST_F(CameraRigTest, TheFirstRunningFrameEasesTheZoomOnce) {
    MakeMainSnake(5);
    Step();
    // Starting the rate away from 1 gives the first running frame something to ease. That frame
    // clears the flag, and the ease started there must bring the rate to 1 within the next 150
    // frames.
    adapt->CurrentRate = 0.5f;
    game::Game::Instance().SetGameState(game::GameState::Running);
    Step();
    EXPECT_FALSE(adapt->IsFirstDamp);
    Step(150);
    EXPECT_NEAR(adapt->CurrentRate, 1.0f, 1e-4f);
}

TEST_F(CameraRigTest, ABrokenMachineGivesAShortShakeThatEndsAtRest) {
    MakeMainSnake(5);
    Step();
    float moved = 0.0f;
    game::Messenger::Broadcast<game::MsgType::OnBlockBreak>(nullptr);
    for (int i = 0; i < 24; ++i) {  // 0.4 s, past the 0.3 s shake
        Step();
        // The peak over all frames is kept, because a single sample could catch the shake as it
        // passes through rest.
        moved = std::max(moved, glm::length(shake->LocalPosition()));
    }
    EXPECT_GT(moved, 0.01f);
    // The limit works out at 0.14 units.
    EXPECT_LE(moved, 0.08f * 1.75f);
    // Compared exactly: a small leftover would shift the camera for good.
    EXPECT_EQ(shake->LocalPosition(), glm::vec3(0.0f));
    effect->useLowMode = true;
    game::Messenger::Broadcast<game::MsgType::OnBlockBreak>(nullptr);
    Step(3);
    EXPECT_EQ(shake->LocalPosition(), glm::vec3(0.0f)) << "no shake on the low effects";
}

TEST_F(CameraRigTest, TheDeathShakeRunsOnceAndReturnsToRest) {
    game::Snake* snake = MakeMainSnake(5);
    Step();
    float moved = 0.0f;
    game::Messenger::Broadcast<game::MsgType::OnMainSnakeDeath>(snake);
    for (int i = 0; i < 30; ++i) {  // 0.5 s, past the 0.3 s shake
        Step();
        moved = std::max(moved, glm::length(shake->LocalPosition()));
    }
    EXPECT_GT(moved, 0.01f);
    EXPECT_LE(moved, 0.3f * 1.75f);
    EXPECT_EQ(shake->LocalPosition(), glm::vec3(0.0f));
    // The tween outlives its run: it stays active but stops playing, so that the next death can
    // start it again.
    EXPECT_TRUE(effect->mainSnakeShakeTweener.IsActive()) << "kept for the next death";
    EXPECT_FALSE(effect->mainSnakeShakeTweener.IsPlaying());
    // Another half second at rest shows that the shake does not loop.
    Step(30);
    EXPECT_EQ(shake->LocalPosition(), glm::vec3(0.0f));

    // A second death plays it again.
    game::Messenger::Broadcast<game::MsgType::OnMainSnakeDeath>(snake);
    Step(3);
    EXPECT_TRUE(effect->mainSnakeShakeTweener.IsPlaying());
}

}  // namespace

namespace {

// The camera's answers to the machines: the bob as scissors open, the zoom pulse of a hammer blow
// on a sausage, the small shake of a rammed low death block (not for the tall kinds, not in the
// low-block mode).
TEST_F(CameraRigTest, AnswersTheMachinesAttacksOnTheirMessages) {
    MakeMainSnake(5);
    Step();
    // Low mode suppresses the block shakes, so it is switched off before the answers are tested.
    effect->useLowMode = false;
    game::Messenger::Broadcast<game::MsgType::OnScissorBlockReadyClip>();
    Step(2);
    EXPECT_GT(shake->LocalPosition().y, 0.0f) << "the scissors' bob";
    Step(10);
    EXPECT_EQ(shake->LocalPosition(), glm::vec3(0.0f));

    game::Messenger::Broadcast<game::MsgType::OnHammerBlockSmash>();
    Step(3);
    EXPECT_TRUE(adapt->hammerSmashTween.IsPlaying());
    EXPECT_LT(adapt->CurrentRate, 1.0f) << "the hammer's zoom pulse";
    Step(30);
    EXPECT_FLOAT_EQ(adapt->CurrentRate, 1.0f);

    auto* low = scene->CreateObject("LowBlock")->AddComponent<game::DeathBlock>();
    auto* tall = scene->CreateObject("TallBlock")->AddComponent<game::DeathBlock>();
    low->type = 0;
    tall->type = 1;
    // The tall block goes first, while the tween has not yet played, so a shake seen afterwards
    // belongs to the low block.
    game::Messenger::Broadcast<game::MsgType::OnBlockCollided>(tall, 0.1f);
    EXPECT_FALSE(effect->blockCollidedShakeTweener.IsPlaying());
    game::Messenger::Broadcast<game::MsgType::OnBlockCollided>(low, 0.1f);
    EXPECT_TRUE(effect->blockCollidedShakeTweener.IsPlaying());
    // Lets the shake run out; otherwise the last check could see the earlier one still playing.
    Step(30);
    effect->useLowMode = true;
    game::Messenger::Broadcast<game::MsgType::OnBlockCollided>(low, 0.1f);
    EXPECT_FALSE(effect->blockCollidedShakeTweener.IsPlaying());
}

}  // namespace

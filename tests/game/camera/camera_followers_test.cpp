/*
 * Checks two components that tie an object's position to something else: one to the main camera,
 * one to the head of the main snake. Each test places an object away from its target, adds the
 * follower, lets frames pass and compares world positions. The camera follower ends up exactly on
 * its target, while the snake follower keeps the distance it measured when the snake appeared.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_follow.h"
#include "game/camera/follow_camera.h"
#include "game/camera/follow_main_snake.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

using CameraFollowersTest = test::SnakeSceneTest;

void Near(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The spawner starts at (3, 0, 40), far from the camera, yet its offset must be zero: it takes the
// camera's position and does not keep the starting distance.
TEST_F(CameraFollowersTest, FollowCameraRidesOnTheMainCameraAsTheRigMoves) {
    auto* rigObject = scene->CreateObject("CameraRig");
    rigObject->GetTransform().SetPosition(glm::vec3(0.0f, 9.0f, -7.0f));
    auto* cameraObject = scene->CreateObject("MainCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetParent(&rigObject->GetTransform(), false);
    cameraObject->AddComponent<engine::Camera>();
    rigObject->AddComponent<game::CameraFollow>();
    auto* spawner = scene->CreateObject("Spawner");
    spawner->GetTransform().SetPosition(glm::vec3(3.0f, 0.0f, 40.0f));
    auto* follower = spawner->AddComponent<game::FollowCamera>();

    MakeMainSnake(5);
    Step();
    Near(follower->Offset(), glm::vec3(0.0f));
    for (int i = 0; i < 30; ++i) Step();
    Near(spawner->GetTransform().Position(), cameraObject->GetTransform().Position());
}

TEST_F(CameraFollowersTest, FollowCameraWithoutACameraStaysPut) {
    auto* spawner = scene->CreateObject("Spawner");
    spawner->GetTransform().SetPosition(glm::vec3(3.0f, 0.0f, 40.0f));
    auto* follower = spawner->AddComponent<game::FollowCamera>();
    Step(3);
    EXPECT_EQ(follower->Target(), nullptr);
    Near(spawner->GetTransform().Position(), glm::vec3(3.0f, 0.0f, 40.0f));
}

TEST_F(CameraFollowersTest, FollowMainSnakeKeepsItsOffsetFromTheNewHead) {
    auto* marker = scene->CreateObject("Marker");
    marker->GetTransform().SetPosition(glm::vec3(1.0f, 2.0f, 20.0f));
    auto* follower = marker->AddComponent<game::FollowMainSnake>();
    game::Snake* snake = MakeMainSnake(5);
    ASSERT_TRUE(follower->CanFollow());
    // The offset is head minus marker, so the marker's place is the head's position minus that
    // offset.
    const glm::vec3 offset = snake->Head()->GetTransform().Position() - glm::vec3(1.0f, 2.0f, 20.0f);
    Near(follower->Offset(), offset);

    engine::Transform& head = snake->Head()->GetTransform();
    head.SetPosition(head.Position() + glm::vec3(0.5f, 0.0f, 6.0f));
    Step(10);
    // The head is read again after the steps, so movement of its own in those frames is allowed
    // for.
    Near(marker->GetTransform().Position(), snake->Head()->GetTransform().Position() - offset);
}

}  // namespace

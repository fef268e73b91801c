/*
 * Checks the camera's conversions between world, viewport and screen points, its aspect ratio and
 * the choice of main camera. The fixture sets the screen size and places one tagged camera, and
 * each test then compares projected points or ratios with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "tests/support/scene_fixture.h"

namespace {

class CameraTest : public test::SceneTest {
  protected:
    CameraTest() {
        engine::Graphics::SetScreenSize(540, 960);
        engine::GameObject* o = scene->CreateObject("Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        // Off the origin and turned about two axes, so that a wrong sign or order in the view
        // transform shows up in the results.
        o->GetTransform().SetLocalPosition({1.0f, 5.0f, -4.0f});
        o->GetTransform().SetLocalEulerAngles({30.0f, 20.0f, 0.0f});
    }
    engine::Camera* camera = nullptr;
};

// These run on the null backend: projections need no GPU.
TEST_F(CameraTest, PointOnTheAxisProjectsToTheViewportCentre) {
    const engine::Transform& t = camera->GetTransform();
    const glm::vec3 v = camera->WorldToViewportPoint(t.Position() + t.Forward() * 7.0f);
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    // Viewport z is the distance along the camera's forward axis in world units, not a 0 to 1
    // depth.
    EXPECT_NEAR(v.z, 7.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportAndWorldRoundTripWithYUpAndXRight) {
    for (const glm::vec3 vp :
         {glm::vec3(0.1f, 0.2f, 3.0f), glm::vec3(0.9f, 0.75f, 20.0f), glm::vec3(0.0f, 1.0f, 0.5f)}) {
        const glm::vec3 world = camera->ViewportToWorldPoint(vp);
        const glm::vec3 back = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(back.x, vp.x, 1e-4f);
        EXPECT_NEAR(back.y, vp.y, 1e-4f);
        EXPECT_NEAR(back.z, vp.z, 1e-3f);
    }
    const engine::Transform& t = camera->GetTransform();
    const glm::vec3 ahead = t.Position() + t.Forward() * 5.0f;
    EXPECT_GT(camera->WorldToViewportPoint(ahead + t.Right()).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint(ahead + t.Up()).y, 0.5f);
    // Behind the camera a point still projects, with a negative depth to tell it apart.
    EXPECT_LT(camera->WorldToViewportPoint(t.Position() - t.Forward() * 5.0f).z, 0.0f);
}

TEST_F(CameraTest, AspectFollowsTheScreenOrTheTargetTexture) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(360, 512, 16));
    EXPECT_FLOAT_EQ(camera->Aspect(), 360.0f / 512.0f);
    // A set aspect wins over both the texture and the screen until ResetAspect, which goes back to
    // the texture while one is still attached.
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 360.0f / 512.0f);
    // Screen points are in pixels of the target texture: 0.25 * 360 = 90 and 0.5 * 512 = 256.
    // Measured on the screen they would be 135 and 480.
    const glm::vec3 px = camera->WorldToScreenPoint(camera->ViewportToWorldPoint({0.25f, 0.5f, 4.0f}));
    EXPECT_NEAR(px.x, 90.0f, 1e-2f);
    EXPECT_NEAR(px.y, 256.0f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::Main(), camera);
    // The tag alone is not enough: with its only candidate disabled, Main gives null.
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace

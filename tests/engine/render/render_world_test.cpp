/*
 * Renders small scenes and checks what comes out of them. A test builds its scene, using
 * MakeCamera for the camera and sometimes MakeQuad for flat colour, calls Step() to run frames,
 * then reads pixels back from the screen or a RenderTexture. The readback sees only what a Step()
 * has drawn, so scene changes come before it. The allocation test compares a heap counter instead
 * of an image. Shadow settings live in static RenderSettings members that outlast a test, so the
 * test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/alloc_counter.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "tests/support/gl_fixture.h"

namespace {

using test::GlSceneTest;

// Tags the object MainCamera on every call, so a test that adds a second camera has to retag that
// one. The far plane of 100 leaves room for the allocation test, whose last box sits at z = 23.
engine::Camera* MakeCamera(engine::Scene& scene, const glm::vec4& clear = {0, 0, 0, 1}) {
    engine::GameObject* o = scene.CreateObject("Camera");
    o->SetTag("MainCamera");
    auto* cam = o->AddComponent<engine::Camera>();
    cam->backgroundColor = clear;
    cam->farClipPlane = 100.0f;
    return cam;
}

// Unlit colour with fog off reaches the image unchanged, so callers can compare exact bytes: a
// channel of 1 reads back as 255. Lighting or fog would shift the value and break those checks.
engine::MeshRenderer* MakeQuad(engine::Scene& scene, const glm::vec3& at, const glm::vec4& color,
                               float size = 1.0f) {
    engine::GameObject* o = scene.CreateObject("Quad");
    o->GetTransform().SetLocalPosition(at);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Shapes::Quad(size, size));
    auto m = engine::Material::Create("Unlit");
    m->SetColor(color);
    m->receiveFog = false;
    r->SetSharedMaterial(m);
    return r;
}

// Expects tightly packed RGBA rows of w pixels and does no bounds check, so x and y must lie
// inside the image. With w = 100, pixel (2, 1) starts at byte (1 * 100 + 2) * 4 = 408.
glm::u8vec4 Pixel(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(GlSceneTest, RedUnlitQuadInFrontOfTheCameraReadsRedAtTheCentre) {
    MakeCamera(*scene);
    MakeQuad(*scene, {0, 0, 3}, {1, 0, 0, 1});
    Step();
    std::vector<std::uint8_t> rgba;
    const int w = engine::Graphics::ScreenWidth(), h = engine::Graphics::ScreenHeight();
    // ASSERT rather than EXPECT: after a failed read the vector may be empty, and Pixel would
    // index past its end.
    ASSERT_TRUE(engine::Graphics::Backend().ReadPixels(nullptr, 0, 0, w, h, rgba));
    EXPECT_EQ(Pixel(rgba, w, w / 2, h / 2), glm::u8vec4(255, 0, 0, 255));
    // The corners are outside the quad and keep the clear colour.
    EXPECT_EQ(Pixel(rgba, w, 0, 0), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(GlSceneTest, RenderTextureHoldsWhatItsCameraSaw) {
    MakeCamera(*scene, {0, 0, 0, 1});
    MakeQuad(*scene, {0, 0, 3}, {1, 0, 0, 1});
    // A second camera looks the other way, at a green quad, into a texture.
    engine::Camera* preview = MakeCamera(*scene, {0, 0, 1, 1});
    preview->GetGameObject().SetTag("Untagged");
    preview->GetTransform().SetLocalEulerAngles({0, 180, 0});
    preview->depth = -2;
    auto target = std::make_shared<engine::RenderTexture>(36, 52, 16);
    preview->SetTargetTexture(target);
    // Turned to face it: quads are single-sided.
    MakeQuad(*scene, {0, 0, -3}, {0, 1, 0, 1}, 0.5f)->GetTransform().SetLocalEulerAngles({0, 180, 0});
    Step();

    engine::Image image;
    ASSERT_TRUE(engine::Screenshot::CaptureTexture(*target, image));
    ASSERT_EQ(image.width, 36);
    ASSERT_EQ(image.height, 52);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * 36 + x) * 4];
        return glm::u8vec3(p[0], p[1], p[2]);
    };
    // Assuming a 60 degree field of view, the picture is about 3.46 units tall at distance 3, so
    // the 0.5 unit quad covers about 7.5 of its 52 rows: the centre is green and (1, 1) keeps the
    // blue clear colour.
    EXPECT_EQ(at(18, 26), glm::u8vec3(0, 255, 0));
    EXPECT_EQ(at(1, 1), glm::u8vec3(0, 0, 255));
    EXPECT_FLOAT_EQ(preview->Aspect(), 36.0f / 52.0f);

    // The screen camera still saw only its red quad.
    std::vector<std::uint8_t> rgba;
    const int w = engine::Graphics::ScreenWidth();
    ASSERT_TRUE(
        engine::Graphics::Backend().ReadPixels(nullptr, 0, 0, w, engine::Graphics::ScreenHeight(), rgba));
    EXPECT_EQ(Pixel(rgba, w, w / 2, engine::Graphics::ScreenHeight() / 2), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace

namespace {

TEST_F(GlSceneTest, LitSceneWithShadowsAllocatesNothingOnceWarm) {
    MakeCamera(*scene, {0.5f, 0.7f, 1.0f, 1.0f});
    engine::GameObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetLocalEulerAngles({50, 60, 0});
    sun->AddComponent<engine::Light>();
    auto lit = engine::Material::Create("Lit");
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* o = scene->CreateObject("Box");
        o->GetTransform().SetLocalPosition({(i % 5) - 2.0f, -1.0f, 4.0f + i});
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMesh(engine::Shapes::RoundedBox({0.8f, 0.8f, 0.8f}, 0.2f));
        r->SetSharedMaterial(lit);
    }
    // The first frames may allocate while buffers and caches grow to what this scene needs, so
    // they run before the counter is read. After that, a single allocation in the next 60 frames
    // fails the test.
    Step(30);
    const std::uint64_t before = engine::AllocCounter::Total();
    Step(60);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

}  // namespace

namespace {

TEST_F(GlSceneTest, ParticlesShowWhileEmittingAndVanishWhenStoppedAndCleared) {
    MakeCamera(*scene, {0, 0, 0, 1});
    engine::GameObject* fx = scene->CreateObject("FX");
    fx->GetTransform().SetLocalPosition({0, 0, 4});
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->startSpeed = {0.0f, 0.0f};
    ps->startSize = {3.0f, 3.0f};
    ps->startLifetime = {5.0f, 5.0f};
    ps->rateOverTime = 30.0f;
    ps->startColorA = ps->startColorB = {1.0f, 0.5f, 0.0f, 1.0f};
    ps->Play();
    Step(5);
    std::vector<std::uint8_t> rgba;
    const int w = engine::Graphics::ScreenWidth(), h = engine::Graphics::ScreenHeight();
    ASSERT_TRUE(engine::Graphics::Backend().ReadPixels(nullptr, 0, 0, w, h, rgba));
    EXPECT_GT(Pixel(rgba, w, w / 2, h / 2).r, 200);
    // The particles live 5 seconds, so ending emission alone would leave them on screen; the black
    // pixel one frame later depends on the clear that the argument asks for.
    ps->Stop(true);
    Step();
    ASSERT_TRUE(engine::Graphics::Backend().ReadPixels(nullptr, 0, 0, w, h, rgba));
    EXPECT_EQ(Pixel(rgba, w, w / 2, h / 2), glm::u8vec4(0, 0, 0, 255));
    Step(10);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

}  // namespace

namespace {

TEST_F(GlSceneTest, DirectionalLightCastsAShadowBesideWhatItLights) {
    engine::Camera* cam = MakeCamera(*scene, {0.2f, 0.4f, 0.9f, 1.0f});
    cam->GetTransform().SetLocalPosition({0, 10, 0});
    cam->GetTransform().SetLocalEulerAngles({90, 0, 0});
    cam->farClipPlane = 30.0f;
    engine::GameObject* sun = scene->CreateObject("Sun");
    // Down at 45 degrees toward +x: the box's shadow falls on the +x side.
    sun->GetTransform().SetLocalEulerAngles({45, 90, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->shadowStrength = 1.0f;
    auto ground = engine::Material::Create("Lit");
    engine::GameObject* plane = scene->CreateObject("Ground");
    auto* pr = plane->AddComponent<engine::MeshRenderer>();
    pr->SetMesh(engine::Shapes::Plane(20, 20));
    pr->SetSharedMaterial(ground);
    pr->castShadows = false;
    engine::GameObject* box = scene->CreateObject("Box");
    // At 45 degrees a shadow moves sideways by the height of what throws it: the box centre at 1.5
    // lands at x = 1.5. The sample at +1.6 falls in that shadow, the one at -1.6 on lit ground.
    box->GetTransform().SetLocalPosition({0, 1.5f, 0});
    auto* br = box->AddComponent<engine::MeshRenderer>();
    br->SetMesh(engine::Shapes::Box());
    br->SetSharedMaterial(ground);
    Step();
    std::vector<std::uint8_t> rgba;
    const int w = engine::Graphics::ScreenWidth(), h = engine::Graphics::ScreenHeight();
    ASSERT_TRUE(engine::Graphics::Backend().ReadPixels(nullptr, 0, 0, w, h, rgba));
    auto luma = [&](float vx) {
        const glm::u8vec4 p = Pixel(rgba, w, static_cast<int>(vx * w), h / 2);
        return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
    };
    // Half the ground extent seen from height 10 with a 60 degree field: 10 * tan(30) = 5.77. An
    // offset of 1.6 is then 1.6 / 11.55 = 0.139 of the view, giving samples at 0.639 and 0.361.
    const float half = 10.0f * std::tan(glm::radians(30.0f));
    const float shadowed = luma(0.5f + 1.6f / (2.0f * half));
    const float lit = luma(0.5f - 1.6f / (2.0f * half));
    EXPECT_LT(shadowed, lit * 0.8f);
    EXPECT_GT(shadowed, 10.0f);  // ambient still reaches the shadow
}

}  // namespace

namespace {

// A bar's shadow thrown sideways onto a coarse shadow map, so each map texel spans several
// pixels: both filters give a soft edge, the wide one a softer edge than the four taps.
TEST_F(GlSceneTest, TheWideShadowFilterSoftensTheEdgeMoreThanTheFourTaps) {
    const int savedSize = engine::RenderSettings::shadowMapSize;
    const bool savedWide = engine::RenderSettings::wideShadowFilter;
    engine::RenderSettings::shadowMapSize = 256;
    constexpr int kSide = 256;
    engine::Camera* cam = MakeCamera(*scene, {0, 0, 0, 1});
    cam->GetTransform().SetLocalPosition({0, 10, 0});
    cam->GetTransform().SetLocalEulerAngles({90, 0, 0});
    cam->farClipPlane = 30.0f;
    auto target = std::make_shared<engine::RenderTexture>(kSide, kSide, 16);
    cam->SetTargetTexture(target);
    engine::GameObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetLocalEulerAngles({45, 90, 0});  // down at 45 degrees toward +x
    sun->AddComponent<engine::Light>()->shadowStrength = 1.0f;
    auto ground = engine::Material::Create("Lit");
    ground->SetColor({0.5f, 0.5f, 0.5f, 1});  // grey, so the lit ground stays below white
    ground->receiveFog = false;
    auto* pr = scene->CreateObject("Ground")->AddComponent<engine::MeshRenderer>();
    pr->SetMesh(engine::Shapes::Plane(20, 20));
    pr->SetSharedMaterial(ground);
    pr->castShadows = false;
    engine::GameObject* bar = scene->CreateObject("Bar");
    bar->GetTransform().SetLocalPosition({-2, 1.5f, 0});
    // For a unit box the bar's top is at y = 3 and its right side at x = -1.75, so the shadow ends
    // at x = 1.25. With 11.55 units across 256 pixels that edge falls near column 156, between the
    // shaded centre and the lit right border. The length of 14 keeps the bar's ends away from the
    // middle row.
    bar->GetTransform().SetLocalScale({0.5f, 3, 14});
    auto* br = bar->AddComponent<engine::MeshRenderer>();
    br->SetMesh(engine::Shapes::Box());
    auto black = engine::Material::Create("Unlit");
    black->SetColor({0, 0, 0, 1});
    br->SetSharedMaterial(black);

    // Pixels on the middle row from nine tenths shade to nine tenths lit, walking left from the
    // lit ground to the far side of the shadow, which the bar's top edge throws.
    auto edgeWidth = [&](bool wide) {
        engine::RenderSettings::wideShadowFilter = wide;
        Step();
        engine::Image image;
        EXPECT_TRUE(engine::Screenshot::CaptureTexture(*target, image));
        auto luma = [&](int x) {
            const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(kSide / 2) * kSide + x) * 4];
            return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
        };
        const float lit = luma(kSide - 4), shade = luma(kSide / 2);
        EXPECT_LT(shade, lit * 0.8f) << "no shadow beside the bar";
        // With lit 150 and shade 50, the first walk stops at 140 or below and the second at 60 or
        // below. An edge with no in-between pixel gives 0, since both stop on the same column.
        int x = kSide - 4;
        while (x > 0 && luma(x) > shade + 0.9f * (lit - shade)) --x;
        const int litEnd = x;
        while (x > 0 && luma(x) > shade + 0.1f * (lit - shade)) --x;
        return litEnd - x;
    };
    const int four = edgeWidth(false), nine = edgeWidth(true);
    // Nothing since the save returns early, as the checks so far are EXPECTs, so the globals are
    // put back even when one fails.
    engine::RenderSettings::shadowMapSize = savedSize;
    engine::RenderSettings::wideShadowFilter = savedWide;
    EXPECT_GE(four, 3) << "the four taps left a hard edge";
    EXPECT_GT(nine, four * 1.3f) << "the wide filter was not used";
}

}  // namespace

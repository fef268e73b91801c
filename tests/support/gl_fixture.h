// A scene test with an offscreen OpenGL ES 3.0 context (SDL's offscreen driver on Mesa's EGL).
// The context is made once per process; tests skip, with the reason, where none can be made.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/gl_context.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "tests/support/scene_fixture.h"

namespace test {

// Whether this machine can make an offscreen GLES 3.0 context at all (asked once), for tests that
// start the game to draw and skip where it cannot.
inline bool OffscreenWorks() {
    static const bool works = [] {
        std::string error;
        engine::GlContextOptions o;
        o.width = 16;
        o.height = 16;
        o.offscreen = true;
        return engine::GlContext::Create(o, error) != nullptr;
    }();
    return works;
}

class GlSceneTest : public SceneTest {
  protected:
    static void SetUpTestSuite() {
        if (!sContext && sError.empty()) {
            engine::GlContextOptions o;
            o.width = 64;
            o.height = 64;
            o.offscreen = true;
            sContext = engine::GlContext::Create(o, sError);
            if (!sContext && sError.empty()) sError = "unknown failure";
        }
    }
    static void TearDownTestSuite() { sContext.reset(); }

    void SetUp() override {
        if (!sContext) GTEST_SKIP() << "no offscreen GLES 3.0 context: " << sError;
        sContext->UpdateScreenSize();
    }

    static inline std::unique_ptr<engine::GlContext> sContext;
    static inline std::string sError;
};

// A plain stage for pictures of the world: a long ground strip, a sun, and the main camera drawing
// into a 540x960 texture. Move the camera where the picture wants it.
struct PhotoStage {
    PhotoStage(engine::Scene& scene, const glm::vec4& groundColour) {
        engine::GameObject* ground = scene.CreateObject("Ground");
        auto* g = ground->AddComponent<engine::MeshRenderer>();
        g->SetMesh(engine::Shapes::Plane(5.0f, 400.0f, 1));
        g->castShadows = false;
        auto groundMat = engine::Material::Create("Lit");
        groundMat->SetColor(groundColour);
        g->SetSharedMaterial(groundMat);
        ground->GetTransform().SetPosition({0, 0, 150});

        engine::GameObject* sun = scene.CreateObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform().SetEulerAngles({55, -30, 0});

        camGO = scene.CreateObject("Camera");
        camGO->SetTag("MainCamera");
        cam = camGO->AddComponent<engine::Camera>();
        cam->fieldOfView = 55.0f;
        cam->backgroundColor = {0.62f, 0.82f, 0.98f, 1.0f};
        target = std::make_shared<engine::RenderTexture>(540, 960, 24);
        cam->SetTargetTexture(target);
    }

    engine::GameObject* camGO = nullptr;
    engine::Camera* cam = nullptr;
    std::shared_ptr<engine::RenderTexture> target;
};

}  // namespace test

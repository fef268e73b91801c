// A runtime with one scene, fresh clocks and a seeded generator, for tests that step frames.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/graphics.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace test {

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        // Every scene test starts on the engine's default screen, whatever an earlier test (a GL
        // surface, a sweep over screen shapes) left behind; tests that want another set it.
        engine::Graphics::SetScreenSize(540, 960);
        engine::Time::Reset();
        engine::Random::Seed(1234);
        runtime = std::make_unique<engine::Runtime>();
        scene = &runtime->CreateScene("Test", 1);
        engine::Scene::SetActive(scene);
    }
    ~SceneTest() override {
        runtime.reset();
        engine::Time::Reset();
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) runtime->Frame(dt);
    }

    std::unique_ptr<engine::Runtime> runtime;
    engine::Scene* scene = nullptr;
};

}  // namespace test

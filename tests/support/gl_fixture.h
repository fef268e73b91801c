// A scene test with an offscreen OpenGL ES 3.0 context (SDL's offscreen driver on Mesa's EGL).
// The context is made once per process; tests skip, with the reason, where none can be made.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/gl_context.h"
#include "engine/render/graphics.h"
#include "tests/support/scene_fixture.h"

namespace test {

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

}  // namespace test

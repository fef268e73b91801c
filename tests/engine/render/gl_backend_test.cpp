#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/alloc_counter.h"
#include "engine/render/gl_backend.h"
#include "engine/render/material.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "tests/support/gl_fixture.h"

namespace {

class GlBackendTest : public test::GlSceneTest {};

// What a run first shows after its warm-up (a mesh, a texture, a material with a property no shader
// reads) costs the driver its uploads and maybe a compiled variant, but grows nothing of ours.
TEST_F(GlBackendTest, TheFirstDrawOfNewMeshesTexturesAndPropertiesAllocatesNothingOfOurs) {
    std::unique_ptr<engine::RenderBackend> backend = engine::CreateGlBackend();
    ASSERT_NE(backend, nullptr);
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 40; ++i) {
        meshes.push_back(engine::Shapes::Quad(1.0f + static_cast<float>(i), 1.0f));
        auto texture = std::make_shared<engine::Texture>(4, 4);
        texture->Apply();
        auto material = engine::Material::Create(i % 2 ? "Lit" : "Unlit");
        material->SetMainTexture(texture);
        material->SetTexture("_DetailTex", texture);
        material->SetFloat("_NotInAnyShader", 0.5f);
        materials.push_back(material);
    }
    const std::array<engine::InstanceData, 1> instance{};
    auto frame = [&](std::size_t count) {
        engine::PassDesc pass;
        pass.width = 64;
        pass.height = 64;
        backend->BeginPass(pass);
        backend->SetFrame(engine::FrameUniforms{});
        for (std::size_t i = 0; i < count; ++i) backend->DrawMesh(*meshes[i], 0, *materials[i], instance);
        backend->Finish();
    };
    frame(1);  // the warm-up saw one of each kind
    const std::uint64_t before = engine::AllocCounter::Total();
    frame(meshes.size());
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

// A lit material shows its texture; one without draws in the lit program that reads none, in its
// own colour, and the two alternate without either taking the other's look.
TEST_F(GlBackendTest, LitMaterialsWithAndWithoutATextureEachShowTheirOwnColour) {
    std::unique_ptr<engine::RenderBackend> backend = engine::CreateGlBackend();
    ASSERT_NE(backend, nullptr);
    auto red = std::make_shared<engine::Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) red->SetPixel(x, y, {1.0f, 0.0f, 0.0f, 1.0f});
    red->Apply();
    auto textured = engine::Material::Create("Lit");
    textured->SetMainTexture(red);
    auto plain = engine::Material::Create("Lit");
    plain->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    for (auto* m : {textured.get(), plain.get()}) m->cull = engine::CullMode::Off;
    auto quad = engine::Shapes::Quad(2.0f, 2.0f);  // the whole view under an identity projection
    std::array<engine::InstanceData, 1> instance{};
    instance[0].normalRows[0] = {1, 0, 0, 0};
    instance[0].normalRows[1] = {0, 1, 0, 0};
    instance[0].normalRows[2] = {0, 0, 1, 0};
    for (const auto& [material, expected] :
         {std::pair{plain.get(), glm::ivec3(0, 0, 1)}, std::pair{textured.get(), glm::ivec3(1, 0, 0)},
          std::pair{plain.get(), glm::ivec3(0, 0, 1)}}) {
        engine::PassDesc pass;
        pass.width = 64;
        pass.height = 64;
        pass.clearColor = true;
        backend->BeginPass(pass);
        engine::FrameUniforms frame;
        frame.lightColor = glm::vec3(0.0f);
        frame.ambientSky = frame.ambientGround = glm::vec3(1.0f);
        backend->SetFrame(frame);
        backend->DrawMesh(*quad, 0, *material, instance);
        std::vector<std::uint8_t> pixel;
        ASSERT_TRUE(backend->ReadPixels(nullptr, 32, 32, 1, 1, pixel));
        ASSERT_GE(pixel.size(), 3u);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(pixel[static_cast<std::size_t>(c)] > 128, expected[c] == 1) << "channel " << c;
    }
}

}  // namespace

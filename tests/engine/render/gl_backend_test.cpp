#include <gtest/gtest.h>

#include <array>
#include <memory>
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

}  // namespace

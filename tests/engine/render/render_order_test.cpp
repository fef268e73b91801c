#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/alloc_counter.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "tests/support/scene_fixture.h"

namespace {

// Records what the render world asks for, in order.
class RecordingBackend final : public engine::RenderBackend {
  public:
    struct Draw {
        const engine::Mesh* mesh;
        const engine::Material* material;
        std::size_t submesh;
        std::size_t instances;
        glm::vec3 firstPosition;
        std::size_t firstTint;  // into tints
    };
    bool IsGpu() const override { return false; }
    void BeginPass(const engine::PassDesc&) override {
        draws.clear();
        tints.clear();
    }
    void SetFrame(const engine::FrameUniforms&) override {}
    void BeginShadowPass(const glm::mat4&, int) override {}
    void DrawShadowCasters(const engine::Mesh& mesh, std::span<const engine::InstanceData> i) override {
        shadowInstances += i.size();
        shadowTriangles += mesh.TriangleCount() * i.size();
        ++shadowDraws;
        shadowShapesOnly = shadowShapesOnly && (mesh.PositionsOnly() || mesh.VertexCount() > 1024);
    }
    void EndShadowPass() override {}
    void DrawMesh(const engine::Mesh& mesh, std::size_t submesh, const engine::Material& material,
                  std::span<const engine::InstanceData> instances) override {
        draws.push_back(
            {&mesh, &material, submesh, instances.size(), glm::vec3(instances[0].model[3]), tints.size()});
        for (const engine::InstanceData& i : instances)
            tints.push_back(i.emission.w > 0.5f ? i.tint : glm::vec4(0, 0, 0, -1));
    }
    void DrawParticles(const engine::Material& material,
                       std::span<const engine::ParticleInstance> p) override {
        draws.push_back({nullptr, &material, 0, p.size(), glm::vec3(0.0f), tints.size()});
    }
    void Draw2D(std::span<const engine::Vertex2D>, std::span<const std::uint32_t>,
                std::span<const engine::Draw2DCommand>) override {}
    bool ReadPixels(const engine::RenderTexture*, int, int, int, int, std::vector<std::uint8_t>&) override {
        return false;
    }

    std::vector<Draw> draws;
    std::vector<glm::vec4> tints;  // each instance's own colour (alpha -1: the material's)
    std::size_t shadowInstances = 0;
    std::size_t shadowDraws = 0;
    std::size_t shadowTriangles = 0;
    bool shadowShapesOnly = true;  // the streamed casters bring positions alone
};

class RenderOrderTest : public test::SceneTest {
  protected:
    RenderOrderTest() {
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        engine::Graphics::SetBackend(std::move(owned));
        engine::GameObject* cam = scene->CreateObject("Camera");
        camera = cam->AddComponent<engine::Camera>();
        camera->farClipPlane = 100.0f;
        // Too many vertices to copy into a batch stream each frame: drawn as instances.
        mesh = engine::Shapes::Sphere(0.5f, 48, 32);
        opaque = engine::Material::Create("Lit");
        glass = engine::Material::Create("Unlit");
        glass->SetRenderQueue(engine::RenderQueue::kTransparent);
        glass->blend = engine::BlendMode::Alpha;
    }
    ~RenderOrderTest() override {
        scene = nullptr;
        runtime.reset();
        engine::Graphics::SetBackend(nullptr);
    }

    engine::MeshRenderer* Add(const glm::vec3& at, std::shared_ptr<engine::Material> m,
                              std::shared_ptr<engine::Mesh> mesh) {
        engine::GameObject* o = scene->CreateObject("Thing");
        o->GetTransform().SetLocalPosition(at);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMesh(std::move(mesh));
        r->SetSharedMaterial(std::move(m));
        return r;
    }

    RecordingBackend* backend = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> opaque, glass;
};

TEST_F(RenderOrderTest, IdenticalMeshAndMaterialDrawInstancedAndOpaqueGoesFrontToBack) {
    for (int i = 0; i < 10; ++i) Add({0.0f, 0.0f, 20.0f + i}, opaque, mesh);
    auto sphere = engine::Shapes::Sphere(0.5f, 40, 30);
    Add({0.0f, 0.0f, 5.0f}, opaque, sphere);
    // Behind the camera: culled.
    Add({0.0f, 0.0f, -10.0f}, opaque, sphere);
    Step();
    ASSERT_EQ(backend->draws.size(), 2u);
    EXPECT_EQ(backend->draws[0].mesh, sphere.get());  // the nearer batch first
    EXPECT_EQ(backend->draws[0].instances, 1u);
    EXPECT_EQ(backend->draws[1].instances, 10u);
}

TEST_F(RenderOrderTest, TransparentDrawsAfterOpaqueByQueueThenBackToFront) {
    Add({0.0f, 0.0f, 30.0f}, opaque, mesh);
    Add({0.0f, 0.0f, 5.0f}, glass, mesh);
    Add({0.0f, 0.0f, 15.0f}, glass, mesh);
    auto overlay = glass->Clone();
    overlay->SetRenderQueue(engine::RenderQueue::kTransparent + 10);
    Add({0.0f, 0.0f, 40.0f}, overlay, mesh);
    Step();
    // The two glass boxes are neighbours in the order, so they share one draw, far one first.
    ASSERT_EQ(backend->draws.size(), 3u);
    EXPECT_EQ(backend->draws[0].material, opaque.get());
    EXPECT_EQ(backend->draws[1].instances, 2u);
    EXPECT_FLOAT_EQ(backend->draws[1].firstPosition.z, 15.0f);
    EXPECT_EQ(backend->draws[2].material, overlay.get());  // a later queue even though furthest
}

TEST_F(RenderOrderTest, CullingMaskLeavesOutOtherLayersAndOwnMaterialsSplitBatches) {
    engine::MeshRenderer* a = Add({0.0f, 0.0f, 10.0f}, opaque, mesh);
    Add({1.0f, 0.0f, 10.0f}, opaque, mesh);
    engine::MeshRenderer* hidden = Add({-1.0f, 0.0f, 10.0f}, opaque, mesh);
    hidden->GetGameObject().SetLayer(9);
    camera->cullingMask = ~(1u << 9);
    Step();
    ASSERT_EQ(backend->draws.size(), 1u);
    EXPECT_EQ(backend->draws[0].instances, 2u);
    // An own copy that differs only in colour still shares the draw, its instance coloured.
    a->GetMaterial()->SetColor({1, 0, 0, 1});
    a->GetMaterial()->SetColor("_EmissionColor", {0.2f, 0, 0, 1});
    EXPECT_NE(a->SharedMaterial().get(), opaque.get());
    Step();
    ASSERT_EQ(backend->draws.size(), 1u);
    ASSERT_EQ(backend->tints.size(), 2u);
    const std::vector<glm::vec4>& tints = backend->tints;
    EXPECT_EQ(std::count(tints.begin(), tints.end(), glm::vec4(1, 0, 0, 1)), 1);
    EXPECT_EQ(std::count(tints.begin(), tints.end(), opaque->Color()), 1);
    // Anything else of its own (a finish, a texture, the queue) splits the batch.
    a->GetMaterial()->SetFloat("_Gloss", 0.9f);
    Step();
    EXPECT_EQ(backend->draws.size(), 2u);
}

// Counts the game-side hooks that parking must not run.
struct EnableCounter : engine::Component {
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0, disables = 0;
};

TEST_F(RenderOrderTest, ParkedObjectsAreNotDrawnAndComeBackWhenUnparked) {
    engine::GameObject* pool = scene->CreateObject("Pool");
    engine::MeshRenderer* idle = Add({0.0f, 0.0f, 10.0f}, opaque, mesh);
    auto* counter = idle->GetGameObject().AddComponent<EnableCounter>();
    idle->GetTransform().SetParent(&pool->GetTransform());
    Add({1.0f, 0.0f, 10.0f}, opaque, mesh);
    engine::GameObject* fx = scene->CreateObject("FX", &pool->GetTransform());
    fx->GetTransform().SetLocalPosition({0, 0, 8});
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 100.0f;
    auto* trail = fx->AddComponent<engine::TrailRenderer>();
    trail->material = glass;
    Step(3);
    ASSERT_EQ(backend->draws.size(), 2u);  // the boxes in one batch, then the particles
    EXPECT_EQ(backend->draws[0].instances, 2u);
    EXPECT_EQ(scene->GetSystem<engine::RenderWorld>()->RendererCount(), 2u);

    pool->SetParked(true);
    EXPECT_EQ(ps->ParticleCount(), 0u) << "a parked system drops its particles";
    const std::size_t points = trail->PointCount();
    fx->GetTransform().SetLocalPosition({0, 0, 9});
    Step(3);
    ASSERT_EQ(backend->draws.size(), 1u);
    EXPECT_EQ(backend->draws[0].instances, 1u);
    EXPECT_EQ(scene->GetSystem<engine::RenderWorld>()->RendererCount(), 1u);
    EXPECT_EQ(ps->ParticleCount(), 0u) << "and does not advance";
    EXPECT_EQ(trail->PointCount(), points) << "nor records";
    EXPECT_EQ(counter->disables, 0) << "parking runs no OnDisable";

    // Taken out of the parked pool, a renderer draws again; put back, it does not.
    idle->GetTransform().SetParent(nullptr);
    Step();
    EXPECT_EQ(backend->draws.size(), 1u);
    EXPECT_EQ(backend->draws[0].instances, 2u);
    idle->GetTransform().SetParent(&pool->GetTransform());
    // Switched off and on while parked: still left out.
    idle->GetGameObject().SetActive(false);
    idle->GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(backend->draws[0].instances, 1u);

    pool->SetParked(false);
    Step(3);
    ASSERT_EQ(backend->draws.size(), 2u);
    EXPECT_EQ(backend->draws[0].instances, 2u);
    EXPECT_GT(ps->ParticleCount(), 0u);
    EXPECT_GT(trail->PointCount(), 0u);
    EXPECT_EQ(counter->enables, 2) << "once when made, once for the SetActive above";
    EXPECT_EQ(counter->disables, 1);
}

TEST_F(RenderOrderTest, FramesAllocateNothingOnceWarm) {
    for (int i = 0; i < 30; ++i) Add({(i % 5) - 2.0f, 0.0f, 5.0f + i}, i % 2 ? opaque : glass, mesh);
    engine::GameObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetLocalEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>();
    engine::GameObject* fx = scene->CreateObject("FX");
    fx->GetTransform().SetLocalPosition({0, 0, 8});
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 50.0f;
    ps->maxParticles = 100;
    Step(60);
    const std::uint64_t before = engine::AllocCounter::Total();
    Step(60);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_GT(backend->shadowInstances, 0u);
}

}  // namespace

namespace {

// Crumbs and bolts throw no shadow worth a texel; a box does, and so does a crumb grown big.
TEST_F(RenderOrderTest, CastersTooSmallForTheShadowMapStayOutOfIt) {
    engine::GameObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetLocalEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>();
    auto crumb = engine::Shapes::Sphere(0.04f, 8, 6);
    Add({0.0f, 0.0f, 10.0f}, opaque, mesh);
    engine::MeshRenderer* small = Add({1.0f, 0.0f, 10.0f}, opaque, crumb);
    Step();
    const std::size_t sphereShadow = mesh->shadowStandIn->TriangleCount();
    EXPECT_EQ(backend->shadowTriangles, sphereShadow);
    EXPECT_EQ(backend->draws.size(), 2u) << "small casters are still drawn";
    small->GetTransform().SetLocalScale(glm::vec3(10.0f));
    backend->shadowTriangles = 0;
    Step();
    EXPECT_EQ(backend->shadowTriangles, sphereShadow + crumb->TriangleCount());
}

// Small meshes of different shapes whose looks differ only in colour, gloss, rim and emission
// draw as one range of a stream, already in the world and carrying their own surfaces; another
// texture or queue is another range, transparent ranges keep the back-to-front order, and the
// small casters of the shadow pass draw in one call.
TEST_F(RenderOrderTest, SmallMeshesOfOneLookDrawAsOneRangeOfABatchStream) {
    engine::GameObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetLocalEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>();
    auto shiny = opaque->Clone();
    shiny->SetColor({1, 0, 0, 1});
    shiny->SetFloat("_Gloss", 0.9f);
    shiny->SetFloat("_Rim", 0.4f);
    shiny->SetColor("_EmissionColor", {0.25f, 0, 0, 1});
    auto textured = opaque->Clone();
    textured->SetMainTexture(engine::Texture::White());
    Add({0.0f, 0.0f, 10.0f}, opaque, engine::Shapes::Box());
    engine::MeshRenderer* ball = Add({2.0f, 0.0f, 12.0f}, shiny, engine::Shapes::Sphere(0.5f, 12, 8));
    Add({-2.0f, 0.0f, 12.0f}, textured, engine::Shapes::Box());
    auto smoke = glass->Clone();
    smoke->SetFloat("_Alpha", 0.5f);
    Add({0.0f, 1.0f, 30.0f}, glass, engine::Shapes::Box());
    Add({0.0f, 1.0f, 20.0f}, smoke, engine::Shapes::Box());
    Add({0.0f, 1.0f, 15.0f}, glass, engine::Shapes::Box());
    Step();

    ASSERT_EQ(backend->draws.size(), 5u) << "two opaque looks, three transparent runs";
    const RecordingBackend::Draw& lit =
        backend->draws[0].material == textured.get() ? backend->draws[1] : backend->draws[0];
    ASSERT_EQ(lit.instances, 1u);
    const engine::Mesh& stream = *lit.mesh;
    const engine::Mesh::SubMesh range = stream.SubMeshRange(lit.submesh);
    EXPECT_EQ(range.count, engine::Shapes::Box()->indices.size() + ball->GetMesh()->indices.size());
    // The ball's vertices sit around its place in the world with its red, gloss, rim and glow.
    std::size_t ballVertices = 0;
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
        const std::uint16_t v = stream.indices[i];
        if (stream.positions[v].x < 1.0f) continue;
        ++ballVertices;
        EXPECT_NEAR(glm::distance(stream.positions[v], glm::vec3(2, 0, 12)), 0.5f, 1e-4f);
        EXPECT_EQ(stream.colors[v], glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(stream.surfaces[v], glm::vec4(0.9f, 0.4f, 0.0f, 1.0f));
        EXPECT_EQ(stream.emissions[v], glm::vec3(0.25f, 0, 0));
    }
    EXPECT_EQ(ballVertices, ball->GetMesh()->indices.size());
    // Far glass, the smoke between, near glass: the smoke's other alpha keeps the glass apart.
    EXPECT_EQ(backend->draws[2].material, glass.get());
    EXPECT_EQ(backend->draws[3].material, smoke.get());
    EXPECT_EQ(backend->draws[4].material, glass.get());
    EXPECT_EQ(backend->shadowDraws, 1u);
    EXPECT_TRUE(backend->shadowShapesOnly);

    // Moved, the ball is drawn where it went.
    ball->GetTransform().SetLocalPosition({2.0f, 0.0f, 40.0f});
    Step();
    bool seen = false;
    for (const glm::vec3& p : backend->draws[0].mesh->positions) seen |= p.z > 39.0f;
    EXPECT_TRUE(seen);
}

// The shadow pass draws a round shape's coarse stand-in, and only for casters whose shadow, cast
// down to the floor, can land in the view: one high beside the view throws into it, one low
// beside it does not.
TEST_F(RenderOrderTest, CastersDrawTheirStandInWhereTheirShadowCanBeSeen) {
    const float floor = engine::RenderSettings::shadowFloor;
    engine::RenderSettings::shadowFloor = 0.0f;
    engine::GameObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetLocalEulerAngles({50, 90, 0});  // down and toward +x
    sun->AddComponent<engine::Light>();
    const engine::Mesh& standIn = *mesh->shadowStandIn;
    ASSERT_LT(standIn.TriangleCount(), mesh->TriangleCount());
    struct Case {
        const char* what;
        glm::vec3 at;
        bool throwsIntoView;
    };
    const Case cases[] = {
        {"in view", {0.0f, 0.5f, 10.0f}, true},
        {"low, beside the view, light away from it", {-12.0f, 0.5f, 10.0f}, false},
        {"high, beside the view, light into it", {-12.0f, 12.0f, 10.0f}, true},
        {"low, on the far side, light away from it", {12.0f, 0.5f, 10.0f}, false},
    };
    for (const Case& c : cases) {
        engine::MeshRenderer* r = Add(c.at, opaque, mesh);
        backend->shadowTriangles = 0;
        Step();
        EXPECT_EQ(backend->shadowTriangles, c.throwsIntoView ? standIn.TriangleCount() : 0u) << c.what;
        scene->Destroy(&r->GetGameObject());
        Step();
    }
    engine::RenderSettings::shadowFloor = floor;
}

// A stream range draws its small meshes near to far, whatever their shapes, so the depth test
// spares what the near ones hide.
TEST_F(RenderOrderTest, AStreamRangeDrawsNearToFar) {
    std::vector<std::shared_ptr<engine::Mesh>> shapes = {
        engine::Shapes::Box(), engine::Shapes::Sphere(0.5f, 12, 8),
        engine::Shapes::Cylinder(0.5f, 1.0f, engine::Axis::Y, 12)};
    // The shape first in memory goes farthest: an order by shape would draw it first.
    std::sort(shapes.begin(), shapes.end());
    float z = 30.0f;
    for (const auto& shape : shapes) {
        Add({0.0f, 0.0f, z}, opaque, shape);
        z -= 10.0f;
    }
    Step();
    ASSERT_EQ(backend->draws.size(), 1u);
    const engine::Mesh& stream = *backend->draws[0].mesh;
    const engine::Mesh::SubMesh range = stream.SubMeshRange(backend->draws[0].submesh);
    float last = 0.0f;
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
        const float z = stream.positions[stream.indices[i]].z;
        EXPECT_GE(z, last - 1.0f) << "index " << i;
        last = std::max(last, z);
    }
}

}  // namespace

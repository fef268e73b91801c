// The helpers that tune how template parts draw: render queues, merged static meshes and effects
// that ignore the time scale.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/shapes.h"
#include "engine/scene/time.h"
#include "game/core/combine_static.h"
#include "game/core/particle_system_un_scale_play.h"
#include "game/core/set_renderer_queue.h"
#include "game/core/template_kit.h"
#include "support/scene_fixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

// Each call makes a new material, even for a name used before, so two parts share a material only
// when a test hands both the same pointer.
std::shared_ptr<Material> Lit(const char* name) {
    return std::make_shared<Material>(engine::Shader::Get(engine::ShaderKind::Lit), name);
}

class RenderHelpersTest : public test::SceneTest {
  protected:
    // The time scale is global and outlives the scene, so it goes back to 1 here, where a test
    // that stopped early at a failed assertion gets it restored too.
    ~RenderHelpersTest() override { engine::Time::SetTimeScale(1.0f); }

    // Hangs a unit box under the parent, placed in the parent's space. Call it while construction
    // is open when a component on the root has to find the part as it wakes.
    MeshRenderer* Part(engine::GameObject& parent, glm::vec3 at, std::shared_ptr<Material> m) {
        engine::GameObject* o = scene->CreateObject("Part", &parent.GetTransform());
        o->GetTransform().SetLocalPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(engine::Shapes::Box());
        r->SetSharedMaterial(std::move(m));
        return r;
    }
};

TEST_F(RenderHelpersTest, SetRendererQueueSetsAsManySlotsAsBothListsHaveOnOwnCopies) {
    auto a = Lit("a");
    auto b = Lit("b");
    auto c = Lit("c");
    // Components added while construction is open wait to wake until EndConstruction, which leaves
    // time to fill m_queues. The results are read straight afterwards, with no frame stepped.
    scene->BeginConstruction();
    engine::GameObject* o = scene->CreateObject("Glow");
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({a, b, c});
    auto* q = o->AddComponent<game::SetRendererQueue>();
    // The shorter list sets how many slots change: with two queues and three slots, slots 0 and 1
    // get 3100 and 3200 and slot 2 keeps what material c had.
    q->m_queues = {3100, 3200};
    scene->EndConstruction();

    EXPECT_EQ(r->SharedMaterials()[0]->RenderQueue(), 3100);
    EXPECT_EQ(r->SharedMaterials()[1]->RenderQueue(), 3200);
    EXPECT_EQ(r->SharedMaterials()[2]->RenderQueue(), c->RenderQueue());
    // The shared assets keep their queue for every other renderer.
    EXPECT_EQ(a->RenderQueue(), engine::Shader::Get(engine::ShaderKind::Lit).DefaultQueue());
}

TEST_F(RenderHelpersTest, CombineStaticMergesPartsByMaterialInTheNodesSpace) {
    auto red = Lit("red");
    auto blue = Lit("blue");
    scene->BeginConstruction();
    engine::GameObject* root = scene->CreateObject("Machine");
    root->GetTransform().SetPosition({100, 0, 50});  // merged geometry is kept in the node's space
    MeshRenderer* r1 = Part(*root, {-1, 0, 0}, red);
    MeshRenderer* r2 = Part(*root, {1, 0, 0}, red);
    engine::GameObject* arm = scene->CreateObject("Arm", &root->GetTransform());
    arm->GetTransform().SetLocalScale({2, 1, 1});
    MeshRenderer* r3 = Part(*arm, {0, 2, 0}, red);
    MeshRenderer* lone = Part(*root, {0, -2, 0}, blue);
    auto* combine = root->AddComponent<game::CombineStatic>();
    scene->EndConstruction();

    ASSERT_EQ(combine->CombinedRenderers().size(), 1u);
    MeshRenderer* merged = combine->CombinedRenderers()[0].Get();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->SharedMaterial(), red);
    EXPECT_EQ(merged->GetTransform().Parent(), &root->GetTransform());
    const engine::Mesh& mesh = *merged->GetMesh();
    // The count proves that r3 came along although it sits one level deeper, under Arm: merging
    // only direct children would give two boxes' worth.
    EXPECT_EQ(mesh.TriangleCount(), 3 * engine::Shapes::Box()->TriangleCount());
    EXPECT_TRUE(mesh.IsValid());
    // The three boxes span x from -1.5 (left box) to 1.5 (right box), and the arm's box, doubled in
    // x, sits at y 2 with x from -1 to 1.
    const engine::Bounds& bounds = mesh.GetBounds();
    // Vertices baked in world space would put x near 98.5 to 101.5, since the root stands at x
    // 100. In y the red boxes reach from 0 - 0.5 to 2 + 0.5, and the blue box at y -2 would pull
    // the minimum down to -2.5 if it were merged too.
    EXPECT_NEAR(bounds.Min().x, -1.5f, 1e-4f);
    EXPECT_NEAR(bounds.Max().x, 1.5f, 1e-4f);
    EXPECT_NEAR(bounds.Max().y, 2.5f, 1e-4f);
    EXPECT_NEAR(bounds.Min().y, -0.5f, 1e-4f);

    EXPECT_FALSE(r1->Enabled());
    EXPECT_FALSE(r2->Enabled());
    EXPECT_FALSE(r3->Enabled());
    EXPECT_TRUE(lone->Enabled()) << "a material with one part is left alone";
}

TEST_F(RenderHelpersTest, CombineStaticCutsDrawCallsOfDistinctPartsToOnePerMaterial) {
    engine::GameObject* cam = scene->CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->GetTransform().SetPosition({0, 0, -10});
    auto red = Lit("red");
    auto blue = Lit("blue");
    // Four different meshes, too big for the renderer to copy into one draw each frame: it cannot
    // instance them together.
    auto machine = [&](bool combine) {
        // Runs one machine from building to removal: one frame to draw it and count, then one more
        // after Destroy, so the second call starts without the first machine's parts in its count.
        scene->BeginConstruction();
        engine::GameObject* root = scene->CreateObject("Machine");
        const std::shared_ptr<engine::Mesh> meshes[] = {
            engine::Shapes::Sphere(0.5f, 48, 32), engine::Shapes::Sphere(0.4f, 40, 32),
            engine::Shapes::Cylinder(0.4f, 1.0f, engine::Axis::Y, 600), engine::Shapes::Sphere(0.3f, 36, 36)};
        for (int i = 0; i < 4; ++i) {
            MeshRenderer* r = Part(*root, {static_cast<float>(i) - 1.5f, 0, 0}, i % 2 ? blue : red);
            // Replaces the box from Part while construction is still open, so the combine step
            // sees the distinct meshes.
            r->SetMesh(meshes[i]);
        }
        if (combine) root->AddComponent<game::CombineStatic>();
        scene->EndConstruction();
        Step();
        const std::uint64_t calls = scene->GetSystem<engine::RenderWorld>()->LastDrawCalls();
        scene->Destroy(root);
        Step();
        return calls;
    };
    const std::uint64_t plain = machine(false);
    const std::uint64_t combined = machine(true);
    // Parts 0 and 2 are red, 1 and 3 blue: four draws one by one against two merged ones, and 2 *
    // 2 = 4. The check on zero below matters because 0 * 2 == 0 would also pass if nothing had
    // been drawn.
    EXPECT_EQ(combined * 2, plain) << plain << " draw calls before, " << combined << " after";
    EXPECT_GT(combined, 0u);
}

TEST_F(RenderHelpersTest, CombineStaticLeavesSwitchedOffPartsOut) {
    auto red = Lit("red");
    scene->BeginConstruction();
    engine::GameObject* root = scene->CreateObject("Machine");
    Part(*root, {0, 0, 0}, red);
    Part(*root, {1, 0, 0}, red);
    MeshRenderer* hidden = Part(*root, {2, 0, 0}, red);
    // Switched off before EndConstruction, so the part is already inactive when CombineStatic
    // collects its parts; two of the three boxes remain to merge.
    hidden->GetGameObject().SetActive(false);
    auto* combine = root->AddComponent<game::CombineStatic>();
    scene->EndConstruction();
    ASSERT_EQ(combine->CombinedRenderers().size(), 1u);
    EXPECT_EQ(combine->CombinedRenderers()[0]->GetMesh()->TriangleCount(),
              2 * engine::Shapes::Box()->TriangleCount());
}

TEST_F(RenderHelpersTest, UnScalePlayKeepsAnEffectAtNormalSpeedWhateverTheTimeScale) {
    auto makeEffect = [&](bool unscaled) {
        engine::GameObject* o = scene->CreateObject("Effect");
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        // At 60 particles a second and a life of 10 seconds about 600 are alive at most, below the
        // cap of 1000. The cap stays out of the way and the count shows how much time the effect
        // has lived through.
        ps->rateOverTime = 60.0f;
        ps->startLifetime = {10.0f, 10.0f};
        ps->maxParticles = 1000;
        if (unscaled) o->AddComponent<game::ParticleSystemUnScalePlay>();
        return ps;
    };
    engine::ParticleSystem* plain = makeEffect(false);
    engine::ParticleSystem* kept = makeEffect(true);
    engine::ParticleSystem* reference = makeEffect(false);
    reference->useUnscaledTime = true;  // what normal speed looks like

    // With time stopped the plain effect emits nothing, while the kept one has to match the
    // reference, which reads the unscaled clock directly.
    engine::Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(plain->ParticleCount(), 0u);
    EXPECT_GT(kept->ParticleCount(), 50u);
    EXPECT_EQ(kept->ParticleCount(), reference->ParticleCount()) << "not faster than normal either";

    engine::Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_EQ(kept->ParticleCount(), reference->ParticleCount());

    // Back at scale 1 the effect returns to the clock its template chose.
    engine::Time::SetTimeScale(1.0f);
    // One frame is enough for the component to notice the new scale and hand the effect back to
    // the scaled clock.
    Step(1);
    EXPECT_FALSE(kept->useUnscaledTime);
}

}  // namespace

// Templates share what looks the same, and a change for one object stays with that object.
TEST_F(RenderHelpersTest, TemplatePartsShareTheirLookAndAChangeForOneLeavesTheOthers) {
    const glm::vec3 bun(0.95f, 0.72f, 0.40f);
    // These compare pointers, not looks: the same arguments must return the very same material or
    // mesh, and a change in one argument must give another. The 0.3 on the third line is an
    // argument the first two leave at its default.
    EXPECT_EQ(game::Lit(bun, 0.25f, 0.5f), game::Lit(bun, 0.25f, 0.5f));
    EXPECT_NE(game::Lit(bun, 0.25f, 0.5f), game::Lit(bun, 0.25f, 0.4f));
    EXPECT_NE(game::Lit(bun, 0.25f, 0.5f), game::Lit(bun, 0.25f, 0.5f, 0.3f));
    EXPECT_EQ(engine::Shapes::Sphere(0.3f, 20, 14), engine::Shapes::Sphere(0.3f, 20, 14));
    EXPECT_NE(engine::Shapes::Sphere(0.3f, 20, 14), engine::Shapes::Sphere(0.3f, 20, 12));

    scene->BeginConstruction();
    MeshRenderer* parts[3];
    for (MeshRenderer*& r : parts) {
        r = game::Draw(*scene->CreateObject("Food"), engine::Shapes::Sphere(0.3f, 20, 14),
                       game::Lit(bun, 0.25f, 0.5f));
    }
    scene->EndConstruction();
    ASSERT_EQ(parts[0]->SharedMaterial(), parts[1]->SharedMaterial());
    ASSERT_EQ(parts[0]->GetMesh(), parts[2]->GetMesh());

    // A flash on the first one: its own copy, cloned on first use.
    parts[0]->GetMaterial()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    parts[0]->GetMaterial()->SetFloat("_Gloss", 1.0f);
    // SharedMaterial now returns this part's own copy, which has replaced the shared one in its
    // slot.
    EXPECT_EQ(parts[0]->SharedMaterial()->Color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    for (MeshRenderer* other : {parts[1], parts[2]}) {
        EXPECT_EQ(other->SharedMaterial(), game::Lit(bun, 0.25f, 0.5f));
        EXPECT_EQ(other->SharedMaterial()->Color(), glm::vec4(bun, 1.0f));
        EXPECT_FLOAT_EQ(other->SharedMaterial()->GetFloat("_Gloss"), 0.25f);
    }
    // What the next template asks for still has the first look.
    EXPECT_EQ(game::Lit(bun, 0.25f, 0.5f)->Color(), glm::vec4(bun, 1.0f));
}

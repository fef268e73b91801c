// The effect templates: bright additive bursts sized for a phone screen, and the debris cube.
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/template_kit.h"
#include "game/fx/debris_burst.h"
#include "game/fx/fx_creators.h"
#include "game/fx/machine_break_fx.h"

namespace game {

namespace {

// The settings of one particle system. The builders below fill it by position, so moving or
// inserting a field shifts their values without a compile error wherever the types still fit.
// Fields left off the end of a list keep the defaults given here.
struct BurstLook {
    glm::vec4 colorA{1.0f};
    glm::vec4 colorB{1.0f};
    engine::FloatRange speed{2.0f, 4.0f};
    engine::FloatRange size{0.12f, 0.25f};
    engine::FloatRange life{0.3f, 0.6f};
    int count = 20;
    float gravity = 0.0f;
    engine::EmitShape shape = engine::EmitShape::Sphere;
    float radius = 0.1f;
    float coneAngle = 25.0f;
    float rate = 0.0f;  // > 0: a stream while playing
    bool looping = false;
    bool playOnEnable = true;
    float drag = 1.5f;
    bool solid = false;  // alpha-blended, so it reads over a bright ground (additive washes out)
};

// One material shared by every solid burst, made on the first call and kept for the rest of the
// program. Changing it through one effect changes them all.
std::shared_ptr<engine::Material> SolidParticles() {
    static std::shared_ptr<engine::Material> m = [] {
        auto mat =
            std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Particle), "FX-Solid");
        mat->SetMainTexture(engine::Texture::SoftDot());
        mat->blend = engine::BlendMode::Alpha;
        return mat;
    }();
    return m;
}

// Adds a particle system to the node and copies the look into it. The fade and shrink curves are
// the same for all effects and are not part of BurstLook.
engine::ParticleSystem* Particles(engine::GameObject& o, const BurstLook& look) {
    auto* p = o.AddComponent<engine::ParticleSystem>();
    p->duration = 1.0f;
    p->looping = look.looping;
    p->playOnEnable = look.playOnEnable;
    p->startLifetime = look.life;
    p->startSpeed = look.speed;
    p->startSize = look.size;
    p->startColorA = look.colorA;
    p->startColorB = look.colorB;
    p->gravityModifier = look.gravity;
    p->drag = look.drag;
    p->shape = look.shape;
    p->radius = look.radius;
    p->coneAngle = look.coneAngle;
    p->rateOverTime = look.rate;
    // Room for the burst, one second of the stream and 8 spare: a burst of 24 gets 32, and a
    // stream of 40 per second gets 48.
    p->maxParticles = look.count + static_cast<int>(look.rate) + 8;
    // A look with count 0 gets no burst at all and relies on its rate alone.
    if (look.count > 0) p->bursts = {engine::ParticleBurst{0.0f, look.count}};
    if (look.solid) p->SetMaterial(SolidParticles());
    // White keys leave the start colour's hue alone and change only its alpha. It reaches 0 at the
    // end of life, so particles fade out instead of popping away.
    p->colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)},
                                 {0.7f, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f)},
                                 {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    // A particle that starts at size 0.2 ends at 0.06.
    p->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    return p;
}

// The hot end of the machine colours, for sparks and flashes.
constexpr glm::vec4 kSparkYellow{1.0f, 0.9f, 0.3f, 1.0f};
constexpr glm::vec4 kSparkOrange{1.0f, 0.5f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A reference, not a copy: bursts and hit tints read the same table, and the bound of 5 stays part
// of the type.
constexpr const glm::vec4 (&kLayerColours)[5] = kBlockLayerColours;

// A machine breaking: a heavy hemisphere of sparks from its colour to yellow.
BurstLook MachineBreakLook(const glm::vec4& colour) {
    return BurstLook{colour,       kSparkYellow, {3.0f, 6.0f}, {0.2f, 0.4f},
                     {0.4f, 0.8f}, 36,           1.2f,         engine::EmitShape::Hemisphere,
                     0.3f};
}

// Builds two systems: a looping stream on the root and a single pop on a child node. Neither
// starts on enable, so the effect's own code decides when each one plays.
void BuildBlockCollidedFX(engine::GameObject& root) {
    auto* fx = root.AddComponent<BlockCollidedFX>();
    fx->AutoDestroy = false;  // the block keeps it while it is rammed and gives it back itself
    // After the lifetimes come count 0, gravity 6, a cone of radius 0.2 and angle 50, then 40
    // particles per second, looping, with playOnEnable off.
    BurstLook stream{kSparkYellow, kSparkOrange,
                     {3.0f, 5.0f}, {0.12f, 0.22f},
                     {0.2f, 0.4f}, 0,
                     6.0f,         engine::EmitShape::Cone,
                     0.2f,         50.0f,
                     40.0f,        true,
                     false};
    // Set by name because drag sits before it in the struct, and the list above stops short to
    // keep the default drag.
    stream.solid = true;
    fx->ps = Particles(root, stream);
    engine::GameObject* explode = Child(root, "Explode");
    BurstLook pop{kSparkOrange, kSparkYellow, {2.0f, 3.5f}, {0.18f, 0.32f}, {0.15f, 0.3f}, 12};
    pop.solid = true;
    // Left on, the pop would go off as soon as the effect is enabled.
    pop.playOnEnable = false;
    fx->explodePS = Particles(*explode, pop);
}

void BuildBlockHitFX(engine::GameObject& root) {
    auto* fx = root.AddComponent<BaseFX>();
    fx->LifeTime = 1.0f;
    BurstLook sparks{kSparkYellow, kSparkOrange, {3.0f, 6.0f}, {0.14f, 0.26f}, {0.25f, 0.5f}, 24, 1.0f};
    sparks.solid = true;
    fx->ps = Particles(root, sparks);
}

// Layers three things on one root: falling chunks, a short flash and twelve tumbling cubes. Only
// the chunks are stored in ps and put under emission control.
void BuildBlockLayerBreakFX(engine::GameObject& root) {
    auto* fx = root.AddComponent<BlockLayerBreakFX>();
    fx->LifeTime = 1.5f;
    // Chunky bits in the machine colours that fall back down, over a quick white flash.
    BurstLook chunks{kLayerColours[0],
                     kLayerColours[4],
                     {3.0f, 6.0f},
                     {0.2f, 0.35f},
                     {0.5f, 0.9f},
                     30,
                     1.6f,
                     engine::EmitShape::Hemisphere,
                     0.3f};
    chunks.solid = true;
    fx->ps = Particles(root, chunks);
    fx->needControlEmissionRate = true;
    // Must follow the assignment to ps above, or a null reference would be listed.
    fx->needControlRatePS.emplace_back(fx->ps.Get());
    engine::GameObject* flash = Child(root, "Flash");
    // Three large particles that live at most 0.2 s. Nothing keeps a pointer to this system, so it
    // depends on the default playOnEnable to show.
    Particles(*flash, BurstLook{kWhite, kSparkYellow, {0.5f, 1.0f}, {0.9f, 1.3f}, {0.12f, 0.2f}, 3});
    // A dozen cubes of machine casing in every band colour.
    static std::shared_ptr<engine::Mesh> cube;
    // One material per colour, made when first needed and then shared by all the cubes of that
    // colour.
    static std::shared_ptr<engine::Material> casing[5];
    if (!cube) cube = engine::Shapes::RoundedBox(glm::vec3(0.13f), 0.02f, 1);
    // A cube thrown up at the top speed of 5 returns to its launch height after about 0.71 s and
    // then shrinks for 0.4 s. That leaves nearly 0.4 s of the LifeTime of 1.5 for falling further.
    auto* debris = root.AddComponent<DebrisBurst>();
    for (int i = 0; i < 12; ++i) {
        // Twelve cubes over five colours: the first two colours appear three times, the other
        // three twice.
        auto& mat = casing[i % 5];
        if (!mat) {
            mat = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit));
            mat->SetColor(kLayerColours[i % 5]);
        }
        engine::GameObject* piece = Child(root, "Debris");
        auto* r = piece->AddComponent<engine::MeshRenderer>();
        r->SetMesh(cube);
        r->SetSharedMaterial(mat);
        debris->pieces.emplace_back(piece);
    }
}

// Builds ten rings, one per layer in each of two sets. The position in block1 or block2 is the
// layer's level, so the order of this loop matters.
void BuildBlockLayerBreakLightFX(engine::GameObject& root) {
    auto* fx = root.AddComponent<BlockLayerBreakLightFX>();
    fx->LifeTime = 1.0f;
    for (int set = 0; set < 2; ++set) {
        for (int level = 0; level < 5; ++level) {
            engine::GameObject* o = Child(root, set == 0 ? "Stack" : "Heavy");
            // The first set climbs with the layer: 0.2, 0.55, 0.9, 1.25 and 1.6. The second puts
            // all five at 0.55, so there only the colour tells them apart.
            o->GetTransform().SetLocalPosition(
                {0.0f, 0.2f + 0.35f * static_cast<float>(set == 0 ? level : 1), 0.0f});
            BurstLook ring{kLayerColours[level], kWhite, {4.0f, 5.0f}, {0.25f, 0.35f}, {0.2f, 0.3f}, 18};
            // With this on, all ten rings would go off together on enable.
            ring.playOnEnable = false;
            ring.shape = engine::EmitShape::Cone;
            // Much wider than the default 25, so the particles spread outward as a ring and not as
            // a jet.
            ring.coneAngle = 85.0f;
            auto* p = Particles(*o, ring);
            (set == 0 ? fx->block1 : fx->block2).emplace_back(p);
        }
    }
}

// The broken machine's stand-in: its parts wear the flash's white until it copies a machine.
void BuildMachineBreakFX(engine::GameObject& root) {
    auto* fx = root.AddComponent<MachineBreakFX>();
    // Summed from the two phases, so changing either time in the component changes the lifetime
    // with it.
    fx->LifeTime = fx->flashTime + fx->squashTime;
    // Has to exist before the loop, which gives this same material to every part.
    fx->flashMaterial = Lit({1.0f, 1.0f, 1.0f}, 0.3f, 0.5f, 0.15f);
    fx->parts.reserve(MachineBreakFX::kPartCount);
    for (std::size_t i = 0; i < MachineBreakFX::kPartCount; ++i) {
        engine::GameObject* part = Child(root, "Part");
        auto* r = part->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(fx->flashMaterial);
        // Parts start hidden, so a slot that no machine part fills draws nothing. All kPartCount
        // slots are made here, and their renderers are kept in creation order.
        part->SetActive(false);
        fx->parts.emplace_back(r);
    }
}

// Shared builder for effects that are one system on a BaseFX. lifeTime should outlast the longest
// particle life, or the burst is cut short: the machine look's particles live up to 0.8 s under a
// lifeTime of 1.5.
void BuildSimpleBurst(engine::GameObject& root, const BurstLook& look, float lifeTime) {
    auto* fx = root.AddComponent<BaseFX>();
    fx->LifeTime = lifeTime;
    fx->ps = Particles(root, look);
    fx->needControlEmissionRate = true;
    fx->needControlRatePS.emplace_back(fx->ps.Get());
}

void BuildHitFoodFX(engine::GameObject& root) {
    auto* fx = root.AddComponent<HitFoodFX>();
    fx->LifeTime = 0.8f;
    // No gravity, so the sparkles drift straight outward from a small sphere and are slowed only
    // by the default drag.
    fx->ps = Particles(root, BurstLook{{1.0f, 0.95f, 0.5f, 1.0f},
                                       {1.0f, 0.6f, 0.8f, 1.0f},
                                       {1.5f, 3.0f},
                                       {0.12f, 0.22f},
                                       {0.25f, 0.45f},
                                       16,
                                       0.0f,
                                       engine::EmitShape::Sphere,
                                       0.2f});
}

void BuildZEMBlock3FX(engine::GameObject& root) {
    auto* fx = root.AddComponent<ZEMBlock3FX>();
    // The narrow cone of 20 makes a jet, where the other spark bursts spread wider. LifeTime is
    // not set here and stays at the component's default.
    fx->ps = Particles(root, BurstLook{kSparkOrange,
                                       kSparkYellow,
                                       {4.0f, 7.0f},
                                       {0.1f, 0.2f},
                                       {0.2f, 0.4f},
                                       20,
                                       0.5f,
                                       engine::EmitShape::Cone,
                                       0.1f,
                                       20.0f});
}

void BuildCubeModel(engine::GameObject& root) {
    auto* cube = root.AddComponent<CubeFXModel>();
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(true);
    auto* col = root.AddComponent<engine::BoxCollider>();
    // The same 0.18 as the mesh below; change both together, or the cube will appear to float or
    // sink where it rests.
    col->SetSize(glm::vec3(0.18f));
    static std::shared_ptr<engine::Mesh> mesh;
    // One mesh serves every look, while each look needs a material of its own to hold its colour.
    if (!mesh) mesh = engine::Shapes::Box(glm::vec3(0.18f));
    for (int look = 0; look < 5; ++look) {
        engine::GameObject* o = Child(root, "Look");
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMesh(mesh);
        auto m = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit));
        m->SetColor(kLayerColours[look]);
        r->SetSharedMaterial(m);
        // Only look 0 starts visible, matching SetShowType, which shows one look at a time. The
        // order of TypeGO is the layer order, so a layer's index works as the type.
        o->SetActive(look == 0);
        cube->TypeGO.emplace_back(o);
    }
    cube->LifeTime = 1.5f;
    cube->needDoActionAfterSnakeDeath = true;
    cube->speedUpAfterSnakeDeath = 1.5f;
}

}  // namespace

// Each path must equal "Prefab/Sausage/" plus the path given to the creator, letter for letter.
// The creators load their templates in OnAwake, so this has to run before the first of them is
// made.
void RegisterFXTemplates() {
    using engine::Resources;
    Resources::Register("Prefab/Sausage/FX/BlockCollidedFX", BuildBlockCollidedFX);
    Resources::Register("Prefab/Sausage/FX/BlockHitFX", BuildBlockHitFX);
    Resources::Register("Prefab/Sausage/FX/BlockLayerBreakFX", BuildBlockLayerBreakFX);
    Resources::Register("Prefab/Sausage/FX/BlockLayerBreakLightFX", BuildBlockLayerBreakLightFX);
    Resources::Register("Prefab/Sausage/FX/MachineBreakFX", BuildMachineBreakFX);
    Resources::Register("Prefab/Sausage/FX/BlockCollidedLightFX", [](engine::GameObject& root) {
        // Two big, short-lived particles read as a glow and not as sparks.
        BuildSimpleBurst(root, BurstLook{kWhite, kSparkYellow, {0.2f, 0.5f}, {0.8f, 1.1f}, {0.1f, 0.2f}, 2},
                         0.5f);
    });
    Resources::Register("Prefab/Sausage/FX/BlockDestroyFX", [](engine::GameObject& root) {
        BuildSimpleBurst(root, MachineBreakLook(kSparkOrange), 1.5f);
    });
    // The trailing 0 is the template's index in the series; the creator loads the path without it
    // and hands out type 0. A second variant would end in 1.
    Resources::Register("Prefab/Sausage/FX/DeathBlockDestroyFX0", [](engine::GameObject& root) {
        BuildSimpleBurst(root, MachineBreakLook(kLayerColours[4]), 1.5f);
    });
    Resources::Register("Prefab/Sausage/FX/HitFoodFX", BuildHitFoodFX);
    Resources::Register("Prefab/Sausage/FX/SnakeBodyDestroyFX", [](engine::GameObject& root) {
        BuildSimpleBurst(root,
                         BurstLook{{1.0f, 0.45f, 0.35f, 1.0f},
                                   {1.0f, 0.8f, 0.5f, 1.0f},
                                   {2.0f, 4.0f},
                                   {0.15f, 0.3f},
                                   {0.3f, 0.6f},
                                   20,
                                   1.0f},
                         1.0f);
    });
    Resources::Register("Prefab/Sausage/FX/SnowDropFX", [](engine::GameObject& root) {
        BuildSimpleBurst(
            root,
            BurstLook{kWhite, {0.8f, 0.9f, 1.0f, 1.0f}, {1.0f, 2.0f}, {0.08f, 0.16f}, {0.5f, 1.0f}, 16, 0.4f},
            1.5f);
    });
    Resources::Register("Prefab/Sausage/FX/FeatureFX", [](engine::GameObject& root) {
        BuildSimpleBurst(
            root, BurstLook{{1.0f, 0.85f, 0.2f, 1.0f}, kWhite, {2.0f, 4.0f}, {0.2f, 0.35f}, {0.4f, 0.8f}, 30},
            1.5f);
    });
    Resources::Register("Prefab/Sausage/FX/WaterWaveFX", [](engine::GameObject& root) {
        // The first colour already starts at alpha 0.8, and the shared fade lowers it further.
        BuildSimpleBurst(root,
                         BurstLook{{0.6f, 0.85f, 1.0f, 0.8f},
                                   kWhite,
                                   {0.5f, 1.2f},
                                   {0.2f, 0.35f},
                                   {0.5f, 0.9f},
                                   10,
                                   0.0f,
                                   engine::EmitShape::Hemisphere,
                                   0.3f},
                         1.0f);
    });
    Resources::Register("Prefab/Sausage/FX/ZEMBlock1FX", [](engine::GameObject& root) {
        BuildSimpleBurst(
            root, BurstLook{kSparkYellow, kSparkOrange, {3.0f, 5.0f}, {0.1f, 0.2f}, {0.2f, 0.4f}, 16, 0.5f},
            1.0f);
    });
    Resources::Register("Prefab/Sausage/FX/ZEMBlock3FX", BuildZEMBlock3FX);
    Resources::Register("Prefab/Sausage/FXModel/CubeModel", BuildCubeModel);
}

}  // namespace game

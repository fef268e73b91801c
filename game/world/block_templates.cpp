// The machine templates. Each layer is a band of colour from cool (low values) to hot (high
// values) with a dark screen on its front that carries the digits, so the number reads on any
// colour at phone size.
//
//   DeathBlock0 / Block0   a stack of tiers: each ten points add a tier on top.
//   DeathBlock1 / Block1   the heavy machine for values above 20: one full-height body in the
//                          colour of its band, with pistons and a spinning fan.
//   AwardBlock0            a golden, glowing machine.
//
// On top of the current layer (riding with the digits) each machine carries the moving parts of
// one of the five machine kinds; each template hands out the kinds in turn, so every stretch of
// track shows a mix.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shapes.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/spinning.h"
#include "game/core/template_kit.h"
#include "game/fx/fx_creators.h"
#include "game/world/block_creator.h"
#include "game/world/machine_models.h"

namespace game {

namespace {

constexpr int kLayers = 5;
constexpr float kWidth = 0.9f;
constexpr float kDepth = 0.82f;
constexpr float kPlinth = 0.08f;
constexpr float kTier = 0.42f;
constexpr float kHeavyHeight = 0.9f;
// How far the dark screen lies behind the digits' centre: half a digit's depth, so the digits'
// backs touch it.
constexpr float kScreenBehindDigits = 0.05f;
// The digits' anchor sits on the front face at the layer's centre; the machine's parts sit on the
// layer's roof, above the middle of the block.
constexpr float kAnchorZ = -kDepth * 0.5f - kScreenBehindDigits + 0.005f;
// The display's lean back (degrees) and its screen's thickness.
constexpr float kDigitLean = 22.0f;
constexpr float kScreenThickness = 0.04f;
constexpr float kHeavyAnchorZ = kAnchorZ - 0.02f;
constexpr float kHeavyAnchorY = 0.02f;

constexpr float kTierBoltX[] = {-0.38f, 0.38f};
constexpr float kTierBoltY = 0.12f;
constexpr float kPistonX[] = {-0.5f, 0.5f};
constexpr float kHeavyBoltX[] = {-0.4f, 0.4f};
constexpr float kHeavyBoltY[] = {-0.32f, 0.34f};

glm::vec3 Band(int i) {
    return glm::vec3(kBlockLayerColours[i]);
}

// Shared by every copy: one mesh and material per look, so identical parts draw instanced.
struct Looks {
    std::array<std::shared_ptr<engine::Material>, kLayers> band;
    std::array<std::shared_ptr<engine::Material>, kLayers> bandDark;
    std::shared_ptr<engine::Material> metal, screen, hazard, gold, goldDark;
    std::shared_ptr<engine::Mesh> tier, tierStripe, plinth, screenTier, heavy, heavyFrame, screenHeavy,
        piston, fan, fanHub, bolt, hazardStrip;
    // The metal parts of a layer that never move apart from it, in the layer's own space, as one
    // mesh: a tier's two bolts; a heavy layer's lower frame, pistons and four bolts.
    std::shared_ptr<engine::Mesh> tierMetal, heavyMetal;

    static const Looks& Get() {
        static Looks l = [] {
            Looks k;
            for (int i = 0; i < kLayers; ++i) {
                k.band[static_cast<std::size_t>(i)] = Lit(Band(i), 0.55f, 0.45f, 0.12f);
                k.bandDark[static_cast<std::size_t>(i)] = Lit(Band(i) * 0.55f, 0.4f, 0.3f);
            }
            k.metal = Lit({0.30f, 0.32f, 0.38f}, 0.7f, 0.3f);
            k.screen = Lit({0.06f, 0.07f, 0.12f}, 0.9f, 0.15f);
            k.hazard = Lit({1.0f, 0.85f, 0.1f}, 0.5f, 0.3f, 0.2f);
            k.gold = Lit({1.0f, 0.75f, 0.15f}, 0.9f, 0.7f, 0.45f);
            k.goldDark = Lit({0.75f, 0.45f, 0.05f}, 0.8f, 0.5f, 0.2f);
            k.tier = engine::Shapes::RoundedBox({kWidth, kTier - 0.03f, kDepth}, 0.06f, 3);
            k.tierStripe = engine::Shapes::Box({kWidth + 0.02f, 0.05f, kDepth + 0.02f});
            k.plinth = engine::Shapes::RoundedBox({kWidth + 0.06f, kPlinth, kDepth + 0.06f}, 0.03f, 2);
            k.screenTier = engine::Shapes::RoundedBox({0.7f, 0.33f, 0.04f}, 0.04f, 2);
            k.heavy = engine::Shapes::RoundedBox({kWidth + 0.04f, kHeavyHeight, kDepth + 0.04f}, 0.08f, 3);
            k.heavyFrame = engine::Shapes::Box({kWidth + 0.08f, 0.09f, kDepth + 0.08f});
            k.screenHeavy = engine::Shapes::RoundedBox({0.74f, 0.46f, 0.04f}, 0.05f, 2);
            k.piston = engine::Shapes::Cylinder(0.07f, kHeavyHeight * 0.8f, engine::Axis::Y, 12);
            k.fan = engine::Shapes::Box({0.5f, 0.03f, 0.09f});
            k.fanHub = engine::Shapes::Cylinder(0.12f, 0.08f, engine::Axis::Y, 16);
            k.bolt = engine::Shapes::Sphere(0.035f, 8, 6);
            k.hazardStrip = engine::Shapes::Box({0.74f, 0.06f, 0.03f});
            const auto at = [](float x, float y, float z) {
                return glm::translate(glm::mat4(1.0f), {x, y, z});
            };
            k.tierMetal = std::make_shared<engine::Mesh>();
            for (float x : kTierBoltX) k.tierMetal->Append(*k.bolt, at(x, kTierBoltY, -kDepth * 0.5f));
            k.tierMetal->MarkChanged();
            k.heavyMetal = std::make_shared<engine::Mesh>();
            k.heavyMetal->Append(*k.heavyFrame, at(0.0f, -kHeavyHeight * 0.5f + 0.05f, 0.0f));
            for (float x : kPistonX) k.heavyMetal->Append(*k.piston, at(x, 0.0f, -0.2f));
            for (float x : kHeavyBoltX) {
                for (float y : kHeavyBoltY) k.heavyMetal->Append(*k.bolt, at(x, y, -kDepth * 0.5f - 0.02f));
            }
            k.heavyMetal->MarkChanged();
            return k;
        }();
        return l;
    }
};

// The parts every machine has: solid body for the snake to ram, the pulse and hint nodes, the
// digit anchor and the collision-effect anchor on the front face.
engine::GameObject* Frame(engine::GameObject& root, Block& block, float height, bool heavy,
                          const MachineKind* kind = nullptr) {
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* col = root.AddComponent<engine::BoxCollider>();
    col->SetSize({kWidth, height, kDepth});
    col->SetCenter({0.0f, height * 0.5f, 0.0f});
    BlockAnimationController* anim =
        kind ? AddMachineController(root, *kind) : root.AddComponent<BlockAnimationController>();
    block.blockAnimationController = anim;

    engine::GameObject* hint = Child(root, "Hint");
    block.hintTransRoot = hint;
    engine::GameObject* model = Child(*hint, "Model");
    block.HitAnimationTS = model;
    engine::GameObject* valueRoot = Child(*hint, "ValuePosRoot");
    block.ValuePosRoot = valueRoot;
    // One dark screen rides with the digits to the current layer, so only that layer shows one.
    // Screen and digits make a display that leans back towards the camera above, its top edge on
    // the front face: upright, seen from above, the digits' stroke tops fill their loops ("9" reads
    // as "8") and their feet slide down over the screen's lower edge.
    const Looks& l = Looks::Get();
    const float screenHalf = (heavy ? 0.46f : 0.33f) * 0.5f;
    const float lean = glm::radians(kDigitLean);
    const float faceFromAnchor = kScreenBehindDigits - 0.005f;
    engine::GameObject* display =
        Child(*valueRoot, "Display",
              {0.0f, 0.0f,
               faceFromAnchor - screenHalf * std::sin(lean) - kScreenThickness * 0.5f * std::cos(lean)});
    display->GetTransform().SetLocalEulerAngles({kDigitLean, 0.0f, 0.0f});
    Draw(*Child(*display, "Screen"), heavy ? l.screenHeavy : l.screenTier, l.screen);
    // The digits stand just off the screen's face, their backs clear of it, and a little high:
    // the camera above sees them lower on the screen than they are.
    const float digitScale = heavy ? 0.76f : 0.54f;
    const float digitHalfDepth = 0.06f * digitScale;
    engine::GameObject* valuePos =
        Child(*display, "ValuePos", {0.0f, 0.008f, -(kScreenThickness * 0.5f + digitHalfDepth + 0.004f)});
    valuePos->GetTransform().SetLocalScale(glm::vec3(digitScale));
    block.ValuePosTransform = valuePos;
    block.BodyCollidedFX = Child(root, "CollidedFX", {0.0f, 0.35f, -kDepth * 0.5f - 0.05f});
    return model;
}

// Tier i of a stack: its band, a dark stripe at its foot, a screen and the digit anchor.
void AddTier(engine::GameObject& model, Block& block, int i) {
    const Looks& l = Looks::Get();
    const float y = kPlinth + kTier * (static_cast<float>(i) + 0.5f);
    engine::GameObject* layer = Child(model, "Layer", {0.0f, y, 0.0f});
    Draw(*layer, l.tier, l.band[static_cast<std::size_t>(i)]);
    Draw(*Child(*layer, "Stripe", {0.0f, -kTier * 0.5f + 0.03f, 0.0f}), l.tierStripe,
         l.bandDark[static_cast<std::size_t>(i)]);
    Draw(*Child(*layer, "Bolts"), l.tierMetal, l.metal);
    block.BlockLayers.emplace_back(layer);
    block.BlockLayerNumberPos.emplace_back(Child(*layer, "NumberPos", {0.0f, 0.0f, kAnchorZ}));
}

void BuildStack(engine::GameObject& root, Block& block, MachineKind kind) {
    const Looks& l = Looks::Get();
    block.type = 0;
    engine::GameObject* model = Frame(root, block, kPlinth + kTier * 2.0f, false, &kind);
    engine::GameObject* plinth = Child(*model, "Plinth", {0.0f, kPlinth * 0.5f, 0.0f});
    Draw(*plinth, l.plinth, l.metal);
    block.disableWhenBreak.emplace_back(plinth);
    for (int i = 0; i < kLayers; ++i) AddTier(*model, block, i);
    BuildMachineParts(root, block, kind, {0.0f, kTier * 0.5f - 0.015f, -kAnchorZ});
}

// Layer i of the heavy machine: a whole body in band i (only the current one shows).
void AddHeavyLayer(engine::GameObject& model, Block& block, const std::shared_ptr<engine::Material>& body,
                   const std::shared_ptr<engine::Material>& trim, bool fan) {
    const Looks& l = Looks::Get();
    engine::GameObject* layer = Child(model, "Layer", {0.0f, kPlinth + kHeavyHeight * 0.5f, 0.0f});
    Draw(*layer, l.heavy, body);
    Draw(*Child(*layer, "Metal"), l.heavyMetal, l.metal);
    Draw(*Child(*layer, "FrameHigh", {0.0f, kHeavyHeight * 0.5f - 0.05f, 0.0f}), l.heavyFrame, trim);
    Draw(*Child(*layer, "Hazard", {0.0f, -0.3f, -kDepth * 0.5f - 0.025f}), l.hazardStrip, l.hazard);
    // A fan on the roof turns all the time: the machine is running (the golden one; the others
    // carry their moving parts there).
    if (fan) {
        engine::GameObject* hub = Child(*layer, "FanHub", {0.0f, kHeavyHeight * 0.5f + 0.04f, 0.1f});
        Draw(*hub, l.fanHub, l.metal);
        engine::GameObject* blades = Child(*hub, "Fan", {0.0f, 0.05f, 0.0f});
        Draw(*blades, l.fan, trim);
        auto* spin = blades->AddComponent<Spinning>();
        spin->rotateSpeed = 240.0f;
        spin->isWorldSpace = false;
    }
    block.BlockLayers.emplace_back(layer);
    block.BlockLayerNumberPos.emplace_back(Child(*layer, "NumberPos", {0.0f, kHeavyAnchorY, kHeavyAnchorZ}));
}

void BuildHeavy(engine::GameObject& root, Block& block, MachineKind kind) {
    const Looks& l = Looks::Get();
    block.type = 1;
    engine::GameObject* model = Frame(root, block, kPlinth + kHeavyHeight, true, &kind);
    engine::GameObject* plinth = Child(*model, "Plinth", {0.0f, kPlinth * 0.5f, 0.0f});
    Draw(*plinth, l.plinth, l.metal);
    block.disableWhenBreak.emplace_back(plinth);
    for (int i = 0; i < kLayers; ++i)
        AddHeavyLayer(*model, block, l.band[static_cast<std::size_t>(i)],
                      l.bandDark[static_cast<std::size_t>(i)], false);
    BuildMachineParts(root, block, kind, {0.0f, kHeavyHeight * 0.5f - kHeavyAnchorY - 0.01f, -kHeavyAnchorZ});
}

// Each template hands out the kinds in turn from its own starting kind, so the small and the big
// machines of one stretch differ.
template <class T>
void BuildMachine(engine::GameObject& root, bool heavy, int& next) {
    const auto kind = static_cast<MachineKind>(next % kMachineKindCount);
    next = (next + 1) % kMachineKindCount;
    T* block = root.AddComponent<T>();
    heavy ? BuildHeavy(root, *block, kind) : BuildStack(root, *block, kind);
}

void BuildAwardBlock(engine::GameObject& root) {
    const Looks& l = Looks::Get();
    auto* block = root.AddComponent<AwardBlock>();
    block->type = 1;
    engine::GameObject* model = Frame(root, *block, kPlinth + kHeavyHeight, true);
    Draw(*Child(*model, "Plinth", {0.0f, kPlinth * 0.5f, 0.0f}), l.plinth, l.goldDark);
    // One golden layer covers every value.
    AddHeavyLayer(*model, *block, l.gold, l.goldDark, true);
    block->MachineModelEmissionTS = block->BlockLayers.front().Get();
    // A glitter that never stops, and a shower of gold on each hit.
    engine::GameObject* glitter = Child(root, "Glitter", {0.0f, 0.5f, 0.0f});
    auto* g = glitter->AddComponent<engine::ParticleSystem>();
    g->shape = engine::EmitShape::Box;
    g->boxSize = {kWidth + 0.2f, 0.9f, kDepth + 0.2f};
    g->rateOverTime = 10.0f;
    g->startSpeed = {0.3f, 0.8f};
    g->startSize = {0.06f, 0.14f};
    g->startLifetime = {0.6f, 1.0f};
    g->startColorA = {1.0f, 0.95f, 0.5f, 1.0f};
    g->startColorB = {1.0f, 1.0f, 1.0f, 1.0f};
    g->maxParticles = 24;
    engine::GameObject* shower = Child(root, "AwardCollided", {0.0f, 0.5f, -kDepth * 0.5f});
    auto* s = shower->AddComponent<engine::ParticleSystem>();
    s->looping = false;
    s->playOnEnable = false;
    s->rateOverTime = 0.0f;
    s->bursts = {engine::ParticleBurst{0.0f, 18}};
    s->shape = engine::EmitShape::Hemisphere;
    s->startSpeed = {2.0f, 4.0f};
    s->startSize = {0.1f, 0.2f};
    s->startLifetime = {0.3f, 0.6f};
    s->gravityModifier = 0.8f;
    s->startColorA = {1.0f, 0.8f, 0.2f, 1.0f};
    s->startColorB = {1.0f, 1.0f, 0.7f, 1.0f};
    s->maxParticles = 32;
    block->awardCollidedPS = s;
}

}  // namespace

void RegisterBlockTemplates() {
    using engine::Resources;
    static int deathSmall = static_cast<int>(MachineKind::Scissors);
    static int deathBig = static_cast<int>(MachineKind::Hammers);
    static int small = static_cast<int>(MachineKind::Press);
    static int big = static_cast<int>(MachineKind::Zapper);
    Resources::Register("Prefab/Sausage/Spawnable/DeathBlock0",
                        [](engine::GameObject& r) { BuildMachine<DeathBlock>(r, false, deathSmall); });
    Resources::Register("Prefab/Sausage/Spawnable/DeathBlock1",
                        [](engine::GameObject& r) { BuildMachine<DeathBlock>(r, true, deathBig); });
    Resources::Register("Prefab/Sausage/Spawnable/Block0",
                        [](engine::GameObject& r) { BuildMachine<Block>(r, false, small); });
    Resources::Register("Prefab/Sausage/Spawnable/Block1",
                        [](engine::GameObject& r) { BuildMachine<Block>(r, true, big); });
    Resources::Register("Prefab/Sausage/Spawnable/AwardBlock0", BuildAwardBlock);
}

}  // namespace game

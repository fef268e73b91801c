/*
 * Builds five roof machines (press, grill, hammers, zapper, scissors) from simple meshes, together
 * with the idle and attack clips that move them. AddMachineController has to come first, because
 * the builders look that controller up on the root to hand it their effect nodes.
 * BuildMachineParts then hangs a Head node on the block's mount, lets one builder fill it and adds
 * the animator. Clips find their parts by node path, so the names in a builder and in its clips
 * must agree. Meshes, palette materials and animator controllers are made on first use and shared
 * by later machines.
 */
#include "game/world/machine_models.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/animation/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "game/core/template_kit.h"
#include "game/host/quality_manager.h"
#include "game/world/block.h"
#include "game/world/zem_block_animation_controller.h"
#include "game/world/zem_effect_sausage_attack.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::Shapes;
using engine::WrapMode;
using MeshPtr = std::shared_ptr<engine::Mesh>;
using MaterialPtr = std::shared_ptr<engine::Material>;
using T = MachineClipTimes;

// Where the parts hang below the block's root, for the clips.
constexpr const char* kHead = "Hint/ValuePosRoot/Head";

// Gives the path from the root, where the animator sits, down to a part: "Ram" becomes
// "Hint/ValuePosRoot/Head/Ram". If a node on that path is renamed or moved, the path must follow,
// or the curve has nothing to move.
std::string PathOf(const char* part) {
    return std::string(kHead) + "/" + part;
}

// Effects hung at a node at once at most (their pools' caps), so hanging one never reallocates.
constexpr std::size_t kHungEffects = 6;

// Straight segments through the points: a strike moves at one speed and stops dead.
AnimationCurve Lin(std::initializer_list<std::pair<float, float>> points) {
    std::vector<std::pair<float, float>> p(points);
    std::vector<engine::Keyframe> keys;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Slope between two neighbouring points, or 0 when they share a time or are out of order,
        // which avoids a division by zero. From (0, 1.0) to (0.12, 1.8) it is 0.8 / 0.12, about
        // 6.67.
        auto slope = [&](std::size_t a, std::size_t b) {
            const float dt = p[b].first - p[a].first;
            return dt > 0.0f ? (p[b].second - p[a].second) / dt : 0.0f;
        };
        const float in = i > 0 ? slope(i - 1, i) : 0.0f;
        const float out = i + 1 < p.size() ? slope(i, i + 1) : 0.0f;
        // Both ends of a segment get that segment's own slope, which keeps the curve straight
        // between them. Where two segments meet, the in and out slopes may differ, and that makes
        // the sharp corner. The outer sides of the first and last key have no neighbour and are
        // flat.
        keys.push_back({p[i].first, p[i].second, in, out});
    }
    return AnimationCurve(std::move(keys));
}

std::shared_ptr<AnimationClip> NewClip(const char* name, float length) {
    // Attack clips loop as well as idle ones, so an attack repeats for as long as its flag stays
    // set.
    auto clip = std::make_shared<AnimationClip>(name, WrapMode::Loop);
    clip->SetLength(length);
    return clip;
}

// Idle and Attack, switched by the "Attack" flag; an attack finishes its pass before going idle.
std::shared_ptr<engine::AnimatorController> TwoStates(std::shared_ptr<AnimationClip> idle,
                                                      std::shared_ptr<AnimationClip> attack) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("Attack", engine::AnimatorParameterType::Bool);
    const int idleState = c->AddState("Idle", std::move(idle));
    const int attackState = c->AddState("Attack", std::move(attack));
    c->AddTransition(idleState, attackState).When(engine::AnimatorConditionMode::If, "Attack");
    // The way in has no exit time, so an attack can cut into idle at any moment, while the way out
    // waits for the end of the pass. Each attack clip ends on the first pose of its idle clip, so
    // the return does not jump; keep the two in step when changing either.
    c->AddTransition(attackState, idleState)
        .When(engine::AnimatorConditionMode::IfNot, "Attack")
        .ExitTime(1.0f);
    return c;
}

// Particles drawn alpha-blended, so they read over the bright track.
MaterialPtr SolidParticles() {
    static const MaterialPtr m = [] {
        auto mat = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Particle),
                                                      "Machine-Particles");
        mat->SetMainTexture(engine::Texture::SoftDot());
        mat->blend = engine::BlendMode::Alpha;
        return mat;
    }();
    return m;
}

// Settings for one emitter. The builders fill it by position, so a field added or moved in the
// middle would shift their values into the wrong settings; new fields belong at the end. A rate
// above 0 makes a looping stream, and a burst with no rate makes a one-shot.
struct Emitter {
    glm::vec4 colorA{1.0f}, colorB{1.0f};
    engine::FloatRange speed{1.0f, 2.0f}, size{0.1f, 0.2f}, life{0.2f, 0.4f};
    int burst = 0;
    float rate = 0.0f;
    engine::EmitShape shape = engine::EmitShape::Sphere;
    float radius = 0.1f;
    float cone = 25.0f;
    glm::vec3 box{0.5f};
    float gravity = 0.0f;
    bool solid = false;
    bool playOnEnable = true;  // streams only: false for those a controller starts
};

engine::ParticleSystem* Emit(engine::GameObject& o, const Emitter& e) {
    auto* p = o.AddComponent<engine::ParticleSystem>();
    const bool stream = e.rate > 0.0f;
    p->looping = stream;
    // A burst without a rate does not start by itself, whatever the flag says: something has to
    // play it.
    p->playOnEnable = stream && e.playOnEnable;
    p->duration = 1.0f;
    p->rateOverTime = e.rate;
    if (e.burst > 0) p->bursts = {engine::ParticleBurst{0.0f, e.burst}};
    p->startSpeed = e.speed;
    p->startSize = e.size;
    p->startLifetime = e.life;
    p->startColorA = e.colorA;
    p->startColorB = e.colorB;
    p->shape = e.shape;
    p->radius = e.radius;
    p->coneAngle = e.cone;
    p->boxSize = e.box;
    p->gravityModifier = e.gravity;
    p->drag = 1.5f;
    // Rate times the longest life is how many stream particles can be alive together, and the 6
    // gives slack for the fraction cut off. A rate of 90 with a life of up to 0.22 s gives 19.8,
    // cut to 19, so the cap is 25; a lone burst of 14 gets 20.
    p->maxParticles = e.burst + static_cast<int>(e.rate * e.life.max) + 6;
    // Over a particle's life its alpha falls to 0 and its size to 35 percent, so it fades out
    // instead of vanishing at once.
    p->colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    p->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.35f}};
    if (e.solid) p->SetMaterial(SolidParticles());
    return p;
}

// ---- shared looks -----------------------------------------------------------------------------------

struct Common {
    // One palette for all five machines: a change to one of these materials shows on every part
    // that uses it. It is a static inside Get, so it is built at the first call and not at program
    // start.
    MaterialPtr steel, dark, hazard, red, copper, glowCyan, hot;
    static const Common& Get() {
        static const Common c = [] {
            Common k;
            k.steel = Lit({0.78f, 0.82f, 0.9f}, 0.95f, 0.5f);
            k.dark = Lit({0.22f, 0.24f, 0.3f}, 0.7f, 0.3f);
            k.hazard = Lit({1.0f, 0.82f, 0.1f}, 0.6f, 0.35f, 0.15f);
            k.red = Lit({0.95f, 0.16f, 0.2f}, 0.7f, 0.4f, 0.1f);
            k.copper = Lit({0.9f, 0.5f, 0.2f}, 0.9f, 0.5f);
            k.glowCyan = Lit({0.35f, 0.95f, 1.0f}, 0.9f, 0.6f, 0.8f);
            k.hot = Lit({1.0f, 0.45f, 0.1f}, 0.5f, 0.4f, 0.9f);
            return k;
        }();
        return c;
    }
};

// ---- press --------------------------------------------------------------------------------------------

struct PressLooks {
    // The press's shared meshes and clips. Get builds them once, and each later press just adds
    // nodes that refer to them; the looks of the other machines work the same way.
    MeshPtr column, beam, rod, plate, stripe;
    std::shared_ptr<engine::AnimatorController> animator;
    static const PressLooks& Get() {
        static const PressLooks l = [] {
            PressLooks k;
            k.column = Shapes::RoundedBox({0.1f, 0.8f, 0.12f}, 0.03f, 2);
            k.beam = Shapes::RoundedBox({0.92f, 0.13f, 0.18f}, 0.04f, 2);
            k.rod = Shapes::Cylinder(0.05f, 0.5f, engine::Axis::Y, 10);
            k.plate = Shapes::RoundedBox({0.66f, 0.11f, 0.56f}, 0.035f, 2);
            k.stripe = Shapes::Box({0.67f, 0.04f, 0.02f});
            auto idle = NewClip("PressIdle", 1.2f);
            idle->AddCurve(PathOf("Ram"), ClipProperty::PositionY,
                           AnimationCurve::Smooth({{0.0f, 0.58f}, {0.6f, 0.53f}, {1.2f, 0.58f}}));
            auto attack = NewClip("PressAttack", T::kPressLength);
            // The ram drops from 0.58 to 0.07, rests there until 0.17 s and climbs back. The plate
            // is 0.11 thick, so its underside stops 0.015 above the Head node. Lin needs its
            // points in time order, so kPressLength must stay above 0.17 and, for the plate's
            // curve below, kPressLand under 0.1.
            attack->AddCurve(
                PathOf("Ram"), ClipProperty::PositionY,
                Lin({{0.0f, 0.58f}, {T::kPressLand, 0.07f}, {0.17f, 0.07f}, {T::kPressLength, 0.58f}}));
            // The plate flattens to 65 percent just after landing and has its full height again by
            // 0.16 s, before the ram lifts at 0.17.
            attack->AddCurve(PathOf("Ram/Plate"), ClipProperty::ScaleY,
                             Lin({{0.0f, 1.0f}, {T::kPressLand, 1.0f}, {0.1f, 0.65f}, {0.16f, 1.0f}}));
            // Both events use the constant that times the landing in the curves, so a change to
            // kPressLand moves the effect and the hit along with the ram.
            attack->AddEvent(T::kPressLand, "PlayFX");
            attack->AddEvent(T::kPressLand, "Attack");
            k.animator = TwoStates(idle, attack);
            return k;
        }();
        return l;
    }
};

void BuildPress(engine::GameObject& root, engine::GameObject& head) {
    const Common& c = Common::Get();
    const PressLooks& l = PressLooks::Get();
    for (float x : {-0.4f, 0.4f}) Draw(*Child(head, "Column", {x, 0.4f, 0.08f}), l.column, c.dark);
    Draw(*Child(head, "Beam", {0.0f, 0.82f, 0.08f}), l.beam, c.hazard);
    // Rod and plate hang from Ram, so one PositionY curve moves both. The stripe hangs from Plate
    // in turn and is squashed with it.
    engine::GameObject* ram = Child(head, "Ram", {0.0f, 0.58f, 0.0f});
    Draw(*Child(*ram, "Rod", {0.0f, 0.25f, 0.0f}), l.rod, c.steel);
    engine::GameObject* plate = Child(*ram, "Plate");
    Draw(*plate, l.plate, c.steel);
    Draw(*Child(*plate, "Stripe", {0.0f, 0.0f, -0.285f}), l.stripe, c.hazard);

    engine::GameObject* at = Child(head, "FXPlayPos", {0.0f, 0.04f, -0.3f});
    at->GetTransform().ReserveChildren(kHungEffects);
    if (auto* ctl = root.GetComponent<ZEMBlock1AnimationController>()) ctl->FXPlayPos = at;
    auto* squash = root.AddComponent<ZEM_Effect_SausageSquashAttack>();
    // A burst of 14 with no stream, so no dust shows until the system is played. The last value
    // turns solid on, the one emitter here that uses the alpha-blended material.
    squash->ps = Emit(*Child(head, "Dust", {0.0f, 0.05f, -0.05f}), Emitter{{0.92f, 0.88f, 0.8f, 0.9f},
                                                                           {0.75f, 0.7f, 0.65f, 0.8f},
                                                                           {1.5f, 3.0f},
                                                                           {0.12f, 0.24f},
                                                                           {0.25f, 0.45f},
                                                                           14,
                                                                           0.0f,
                                                                           engine::EmitShape::Hemisphere,
                                                                           0.3f,
                                                                           25.0f,
                                                                           glm::vec3(0.5f),
                                                                           0.0f,
                                                                           true});
}

// ---- grill --------------------------------------------------------------------------------------------

struct GrillLooks {
    MeshPtr grate, bar, tank, lid, knob;
    std::shared_ptr<engine::AnimatorController> animator;
    static const GrillLooks& Get() {
        static const GrillLooks l = [] {
            GrillLooks k;
            k.grate = Shapes::RoundedBox({0.74f, 0.06f, 0.62f}, 0.02f, 2);
            k.bar = Shapes::Box({0.68f, 0.03f, 0.04f});
            k.tank = Shapes::Capsule(0.1f, 0.78f, engine::Axis::X, 16, 4);
            k.lid = Shapes::RoundedBox({0.76f, 0.05f, 0.6f}, 0.025f, 2);
            k.knob = Shapes::Sphere(0.05f, 10, 8);
            auto idle = NewClip("GrillIdle", 1.5f);
            idle->AddCurve(PathOf("Lid"), ClipProperty::RotationX,
                           AnimationCurve::Smooth({{0.0f, 105.0f}, {0.75f, 98.0f}, {1.5f, 105.0f}}));
            auto attack = NewClip("GrillAttack", T::kGrillLength);
            // The lid's angle counts from lying flat over the grate, so 105 degrees stands a
            // little past upright. The attack throws it back to 125, forward to 95 and lets it
            // settle at 105, where idle begins. kGrillLength must stay above 0.18 to keep the
            // points in order.
            attack->AddCurve(
                PathOf("Lid"), ClipProperty::RotationX,
                Lin({{0.0f, 105.0f}, {0.08f, 125.0f}, {0.18f, 95.0f}, {T::kGrillLength, 105.0f}}));
            // The bars sit at the height of their parent, so scaling the parent thickens each bar
            // about its own centre: 0.03 grows to 0.054 at 0.12 s.
            attack->AddCurve(PathOf("Bars"), ClipProperty::ScaleY,
                             Lin({{0.0f, 1.0f}, {0.12f, 1.8f}, {T::kGrillLength, 1.0f}}));
            k.animator = TwoStates(idle, attack);
            return k;
        }();
        return l;
    }
};

void BuildGrill(engine::GameObject& root, engine::GameObject& head) {
    const Common& c = Common::Get();
    const GrillLooks& l = GrillLooks::Get();
    Draw(*Child(head, "Grate", {0.0f, 0.03f, -0.04f}), l.grate, c.dark);
    engine::GameObject* bars = Child(head, "Bars", {0.0f, 0.07f, -0.04f});
    for (float z : {-0.22f, -0.08f, 0.06f, 0.2f}) Draw(*Child(*bars, "Bar", {0.0f, 0.0f, z}), l.bar, c.hot);
    Draw(*Child(head, "Tank", {0.0f, 0.12f, 0.34f}), l.tank, c.red);
    for (float x : {-0.3f, 0.3f}) Draw(*Child(head, "Knob", {x, 0.14f, 0.24f}), l.knob, c.hazard);
    // The lid is hinged at the back and stands open: its front edge swings up and back.
    engine::GameObject* lid = Child(head, "Lid", {0.0f, 0.1f, 0.27f});
    // The panel is 0.6 deep and centred 0.3 in front of the lid node, so its back edge lies on
    // that node and turning the node swings the panel as on a hinge.
    Draw(*Child(*lid, "Panel", {0.0f, 0.0f, -0.3f}), l.lid, c.red);

    engine::GameObject* flames = Child(head, "Flames", {0.0f, 0.08f, -0.04f});
    // A stream of 70 a second with playOnEnable off, so the flames wait to be started; the node
    // goes to the controller as AttackFX. The box spreads them over 0.62 by 0.5, inside the 0.74
    // by 0.62 grate.
    Emit(*flames, Emitter{{1.0f, 0.92f, 0.3f, 1.0f},
                          {1.0f, 0.35f, 0.08f, 1.0f},
                          {1.4f, 2.4f},
                          {0.14f, 0.26f},
                          {0.22f, 0.4f},
                          0,
                          70.0f,
                          engine::EmitShape::Box,
                          0.1f,
                          25.0f,
                          {0.62f, 0.05f, 0.5f},
                          0.0f,
                          false,
                          false});
    if (auto* ctl = root.GetComponent<ZEMBlock2AnimationController>()) ctl->AttackFX = flames;
}

// ---- hammers ------------------------------------------------------------------------------------------

struct HammerLooks {
    MeshPtr post, handle, headMesh, face, band;
    std::shared_ptr<engine::AnimatorController> animator;
    static const HammerLooks& Get() {
        static const HammerLooks l = [] {
            HammerLooks k;
            k.post = Shapes::RoundedBox({0.12f, 0.42f, 0.12f}, 0.03f, 2);
            k.handle = Shapes::RoundedBox({0.07f, 0.07f, 0.5f}, 0.02f, 2);
            k.headMesh = Shapes::Cylinder(0.12f, 0.28f, engine::Axis::Y, 16);
            k.face = Shapes::Cylinder(0.125f, 0.04f, engine::Axis::Y, 16);
            k.band = Shapes::Cylinder(0.127f, 0.05f, engine::Axis::Y, 16);
            // Arm angles in degrees, with 0 level: 58 is raised, and -28 is the moment of impact.
            // BuildHammers places its landing marks for that 28, so change the two together.
            constexpr float up = 58.0f, down = -28.0f;
            auto idle = NewClip("HammersIdle", 1.6f);
            // The arms sway by 8 degrees in opposite phase: while one is at 58 the other is at 50.
            idle->AddCurve(PathOf("ArmL"), ClipProperty::RotationX,
                           AnimationCurve::Smooth({{0.0f, up}, {0.8f, up - 8.0f}, {1.6f, up}}));
            idle->AddCurve(PathOf("ArmR"), ClipProperty::RotationX,
                           AnimationCurve::Smooth({{0.0f, up - 8.0f}, {0.8f, up}, {1.6f, up - 8.0f}}));
            auto attack = NewClip("HammersAttack", T::kHammerLength);
            // The left arm strikes first, springs back 5 degrees by 0.14 s and is up again at 0.3.
            // The right one meanwhile lifts from 50 to 58 by 0.25 s, then strikes and springs back
            // 0.04 s later. To keep the points in order, kLeftDown must stay below 0.14,
            // kRightDown above 0.25, and kHammerLength above both 0.3 and kRightDown + 0.04.
            attack->AddCurve(PathOf("ArmL"), ClipProperty::RotationX,
                             Lin({{0.0f, up},
                                  {T::kLeftDown, down},
                                  {0.14f, down + 5.0f},
                                  {0.3f, up},
                                  {T::kHammerLength, up}}));
            attack->AddCurve(PathOf("ArmR"), ClipProperty::RotationX,
                             Lin({{0.0f, up - 8.0f},
                                  {0.25f, up},
                                  {T::kRightDown, down},
                                  {T::kRightDown + 0.04f, down + 5.0f},
                                  {T::kHammerLength, up - 8.0f}}));
            // Each side has its own event at its own impact time, so the two blows can be handled
            // separately.
            attack->AddEvent(T::kLeftDown, "LeftDown");
            attack->AddEvent(T::kRightDown, "RightDown");
            k.animator = TwoStates(idle, attack);
            return k;
        }();
        return l;
    }
};

void BuildHammers(engine::GameObject& root, engine::GameObject& head) {
    const Common& c = Common::Get();
    const HammerLooks& l = HammerLooks::Get();
    // The 0.88 used for the landing marks below is about the cosine of 28 degrees, the arm's angle
    // at impact. That puts a mark at z = 0.28 - 0.52 * 0.88, about -0.178, under the centre of the
    // lowered head.
    constexpr float kX = 0.34f, kHingeZ = 0.28f, kHingeY = 0.4f, kReach = 0.52f;
    engine::ParticleSystem* sparks[2] = {};
    engine::GameObject* sides[2] = {};
    for (int s = 0; s < 2; ++s) {
        const float x = s == 0 ? -kX : kX;
        Draw(*Child(head, "Post", {x, 0.21f, kHingeZ}), l.post, c.dark);
        // The arm node sits at the hinge and carries both handle and head, so a single RotationX
        // curve swings the whole hammer.
        engine::GameObject* arm = Child(head, s == 0 ? "ArmL" : "ArmR", {x, kHingeY, kHingeZ});
        Draw(*Child(*arm, "Handle", {0.0f, 0.0f, -kReach * 0.5f}), l.handle, c.hazard);
        // The head stands upright at the end of the arm, its face toward the roof when it lands.
        engine::GameObject* h = Child(*arm, "Head", {0.0f, 0.0f, -kReach});
        Draw(*h, l.headMesh, c.red);
        Draw(*Child(*h, "Face", {0.0f, -0.14f, 0.0f}), l.face, c.steel);
        Draw(*Child(*h, "Band", {0.0f, 0.08f, 0.0f}), l.band, c.dark);
        // Where the head lands on the roof: out at the corner, clear of the digits below.
        sides[s] = Child(head, s == 0 ? "Left" : "Right", {x, 0.02f, kHingeZ - kReach * 0.88f});
        sides[s]->GetTransform().ReserveChildren(kHungEffects);
        // The gravity of 1 makes these sparks fall; the other emitters here leave it at 0. Like
        // the dust, they are a burst that has to be played.
        sparks[s] = Emit(*sides[s], Emitter{{1.0f, 0.95f, 0.5f, 1.0f},
                                            {1.0f, 0.55f, 0.1f, 1.0f},
                                            {2.5f, 4.5f},
                                            {0.06f, 0.12f},
                                            {0.15f, 0.3f},
                                            14,
                                            0.0f,
                                            engine::EmitShape::Hemisphere,
                                            0.08f,
                                            25.0f,
                                            glm::vec3(0.5f),
                                            1.0f});
    }
    if (auto* ctl = root.GetComponent<ZEMBlock3AnimationController>()) {
        ctl->left = sides[0];
        ctl->right = sides[1];
    }
    auto* smash = root.AddComponent<ZEM_Effect_SausageSmashAttack>();
    // Looked up by base class, so this finds the hammer controller that AddMachineController put
    // on the root earlier.
    smash->blockAnimController = root.GetComponent<BlockAnimationController>();
    smash->leftPS = sparks[0];
    smash->rightPS = sparks[1];
}

// ---- zapper -------------------------------------------------------------------------------------------

struct ZapperLooks {
    MeshPtr base, coil, ring, ball;
    std::shared_ptr<engine::AnimatorController> animator;
    static const ZapperLooks& Get() {
        static const ZapperLooks l = [] {
            ZapperLooks k;
            k.base = Shapes::RoundedBox({0.78f, 0.08f, 0.4f}, 0.03f, 2);
            k.coil = Shapes::Cylinder(0.055f, 0.42f, engine::Axis::Y, 12);
            k.ring = Shapes::Cylinder(0.095f, 0.035f, engine::Axis::Y, 14);
            k.ball = Shapes::Sphere(0.12f, 16, 12);
            auto idle = NewClip("ZapperIdle", 1.0f);
            // A scale property drives a single axis, so an even swell takes three curves for each
            // ball.
            for (const char* ball : {"CoilL/Ball", "CoilR/Ball"}) {
                for (ClipProperty axis : {ClipProperty::ScaleX, ClipProperty::ScaleY, ClipProperty::ScaleZ})
                    idle->AddCurve(PathOf(ball), axis,
                                   AnimationCurve::Smooth({{0.0f, 1.0f}, {0.5f, 1.1f}, {1.0f, 1.0f}}));
            }
            auto attack = NewClip("ZapperAttack", T::kZapperLength);
            // The swell is larger and quicker than in idle: the ball's radius goes from 0.12 to
            // 0.168 within 0.06 s, then shrinks back over the rest of the clip.
            for (const char* ball : {"CoilL/Ball", "CoilR/Ball"}) {
                for (ClipProperty axis : {ClipProperty::ScaleX, ClipProperty::ScaleY, ClipProperty::ScaleZ})
                    attack->AddCurve(PathOf(ball), axis,
                                     Lin({{0.0f, 1.0f}, {0.06f, 1.4f}, {T::kZapperLength, 1.0f}}));
            }
            // The coil node stands at the foot of the rod, so this rocks rod, rings and ball as
            // one. The coils get opposite signs and so move as mirror images. kZapperLength must
            // stay above 0.12.
            attack->AddCurve(PathOf("CoilL"), ClipProperty::RotationZ,
                             Lin({{0.0f, 0.0f}, {0.06f, 6.0f}, {0.12f, -6.0f}, {T::kZapperLength, 0.0f}}));
            attack->AddCurve(PathOf("CoilR"), ClipProperty::RotationZ,
                             Lin({{0.0f, 0.0f}, {0.06f, -6.0f}, {0.12f, 6.0f}, {T::kZapperLength, 0.0f}}));
            k.animator = TwoStates(idle, attack);
            return k;
        }();
        return l;
    }
};

void BuildZapper(engine::GameObject& root, engine::GameObject& head) {
    const Common& c = Common::Get();
    const ZapperLooks& l = ZapperLooks::Get();
    Draw(*Child(head, "Base", {0.0f, 0.04f, 0.08f}), l.base, c.dark);
    for (int s = 0; s < 2; ++s) {
        const float x = s == 0 ? -0.26f : 0.26f;
        engine::GameObject* coil = Child(head, s == 0 ? "CoilL" : "CoilR", {x, 0.08f, 0.08f});
        Draw(*Child(*coil, "Rod", {0.0f, 0.21f, 0.0f}), l.coil, c.copper);
        for (float y : {0.1f, 0.2f, 0.3f}) Draw(*Child(*coil, "Ring", {0.0f, y, 0.0f}), l.ring, c.dark);
        Draw(*Child(*coil, "Ball", {0.0f, 0.48f, 0.0f}), l.ball, c.glowCyan);
    }
    // 0.56 is the height of the balls (0.08 + 0.48), and x = 0 lies midway between them. The light
    // stream's radius of 0.26 then reaches just as far as the centres of the balls.
    const glm::vec3 arc{0.0f, 0.56f, 0.08f};
    engine::GameObject* light = Child(head, "LightFX", arc);
    // playOnEnable keeps its default of true here, so this thin stream of 10 a second runs as soon
    // as the node is enabled, in idle too.
    Emit(*light, Emitter{{0.6f, 1.0f, 1.0f, 1.0f},
                         {1.0f, 1.0f, 1.0f, 1.0f},
                         {0.4f, 1.0f},
                         {0.05f, 0.1f},
                         {0.1f, 0.25f},
                         0,
                         10.0f,
                         engine::EmitShape::Sphere,
                         0.26f});
    engine::GameObject* heavy = Child(head, "HeavyFX", arc);
    // Nine times the light stream's rate, with playOnEnable off as its last value, so it waits to
    // be started.
    Emit(*heavy, Emitter{{0.5f, 0.95f, 1.0f, 1.0f},
                         {1.0f, 1.0f, 1.0f, 1.0f},
                         {1.5f, 3.5f},
                         {0.08f, 0.18f},
                         {0.1f, 0.22f},
                         0,
                         90.0f,
                         engine::EmitShape::Sphere,
                         0.3f,
                         25.0f,
                         glm::vec3(0.5f),
                         0.0f,
                         false,
                         false});
    if (auto* ctl = root.GetComponent<ZEMBlock4AnimationController>()) {
        ctl->LightFX = light;
        ctl->HeavyFX = heavy;
    }
}

// ---- scissors -----------------------------------------------------------------------------------------

struct ScissorsLooks {
    MeshPtr hub, blade, edge, grip;
    std::shared_ptr<engine::AnimatorController> animator;
    static const ScissorsLooks& Get() {
        static const ScissorsLooks l = [] {
            ScissorsLooks k;
            k.hub = Shapes::Cylinder(0.06f, 0.1f, engine::Axis::Y, 14);
            k.blade = Shapes::RoundedBox({0.1f, 0.035f, 0.5f}, 0.015f, 2);
            k.edge = Shapes::Box({0.02f, 0.036f, 0.46f});
            k.grip = Shapes::RoundedBox({0.16f, 0.05f, 0.2f}, 0.04f, 3);
            // Degrees that each blade is turned away from closed. The blades turn opposite ways,
            // so the gap between them is 14 degrees at rest and 80 at the widest.
            constexpr float rest = 7.0f, open = 40.0f;
            auto idle = NewClip("ScissorsIdle", 1.4f);
            idle->AddCurve(PathOf("Pivot/BladeL"), ClipProperty::RotationY,
                           AnimationCurve::Smooth({{0.0f, rest}, {0.7f, 15.0f}, {1.4f, rest}}));
            idle->AddCurve(PathOf("Pivot/BladeR"), ClipProperty::RotationY,
                           AnimationCurve::Smooth({{0.0f, -rest}, {0.7f, -15.0f}, {1.4f, -rest}}));
            auto attack = NewClip("ScissorsAttack", T::kScissorsLength);
            // The same curve serves both blades with the sign flipped. Both reach 0 at
            // kPlayClipFX, so the cut effect comes as they meet, and they stay shut until 0.27 s.
            // kPlayClipFX must lie between 0.14 and 0.27, and kScissorsLength beyond 0.27.
            for (float sign : {1.0f, -1.0f}) {
                attack->AddCurve(PathOf(sign > 0.0f ? "Pivot/BladeL" : "Pivot/BladeR"),
                                 ClipProperty::RotationY,
                                 Lin({{0.0f, sign * rest},
                                      {0.14f, sign * open},
                                      {T::kPlayClipFX, 0.0f},
                                      {0.27f, 0.0f},
                                      {T::kScissorsLength, sign * rest}}));
            }
            attack->AddEvent(T::kReadyClip, "ReadyClip");
            attack->AddEvent(T::kPlayClipFX, "PlayClipFX");
            k.animator = TwoStates(idle, attack);
            return k;
        }();
        return l;
    }
};

void BuildScissors(engine::GameObject& root, engine::GameObject& head) {
    const Common& c = Common::Get();
    const ScissorsLooks& l = ScissorsLooks::Get();
    // The scissors lie on the roof, blades toward the oncoming sausages, and cut sideways.
    engine::GameObject* pivot = Child(head, "Pivot", {0.0f, 0.06f, 0.12f});
    Draw(*Child(*pivot, "Hub", {0.0f, 0.03f, 0.0f}), l.hub, c.dark);
    for (int s = 0; s < 2; ++s) {
        // The second blade lies 0.036 higher, just over the blade thickness of 0.035, so the two
        // cross without running into each other.
        engine::GameObject* blade = Child(*pivot, s == 0 ? "BladeL" : "BladeR", {0.0f, s * 0.036f, 0.0f});
        Draw(*Child(*blade, "Blade", {0.0f, 0.0f, -0.25f}), l.blade, c.steel);
        // The edge strip lies on the side facing the other blade and sticks out 0.005 beyond it:
        // the blade ends at 0.05, the strip at 0.055.
        Draw(*Child(*blade, "Edge", {s == 0 ? 0.045f : -0.045f, 0.0f, -0.25f}), l.edge, c.dark);
        // The grip sits behind the pivot, so it swings to the opposite side from its blade and the
        // grips part as the blades do.
        Draw(*Child(*blade, "Grip", {0.0f, 0.0f, 0.16f}), l.grip, c.red);
    }
    auto* clip = root.AddComponent<ZEM_Effect_SausageClipAttack>();
    clip->controller = root.GetComponent<BlockAnimationController>();
    // The emission point is 0.57 in front of the pivot, a little beyond the blade tips, which
    // reach 0.5.
    clip->fxModelEmission = Child(head, "FXModelEmission", {0.0f, 0.05f, -0.45f});
}

// Builds the looks of just the kind asked for, on first use. A value outside the five kinds gives
// nullptr.
std::shared_ptr<engine::AnimatorController> AnimatorOf(MachineKind kind) {
    switch (kind) {
        case MachineKind::Press:
            return PressLooks::Get().animator;
        case MachineKind::Grill:
            return GrillLooks::Get().animator;
        case MachineKind::Hammers:
            return HammerLooks::Get().animator;
        case MachineKind::Zapper:
            return ZapperLooks::Get().animator;
        case MachineKind::Scissors:
            return ScissorsLooks::Get().animator;
    }
    return nullptr;
}

}  // namespace

// Must run before BuildMachineParts: the builders fetch this controller from the root to fill in
// its effect nodes, and skip that step when they find none. A value outside the five kinds gets
// the plain base controller.
BlockAnimationController* AddMachineController(engine::GameObject& root, MachineKind kind) {
    switch (kind) {
        case MachineKind::Press:
            return root.AddComponent<ZEMBlock1AnimationController>();
        case MachineKind::Grill:
            return root.AddComponent<ZEMBlock2AnimationController>();
        case MachineKind::Hammers:
            return root.AddComponent<ZEMBlock3AnimationController>();
        case MachineKind::Zapper:
            return root.AddComponent<ZEMBlock4AnimationController>();
        case MachineKind::Scissors:
            return root.AddComponent<ZEMBlock5AnimationController>();
    }
    return root.AddComponent<BlockAnimationController>();
}

// Returns the same shared controller that BuildMachineParts sets, so changing it would change
// every machine of that kind.
std::shared_ptr<engine::AnimatorController> MachineAnimator(MachineKind kind) {
    return AnimatorOf(kind);
}

// Expects block.ValuePosRoot to be set and block.blockAnimationController to hold the controller
// made earlier. Without the mount it returns before adding anything, the animator included. Each
// part hangs from Head, so headOffset shifts the whole machine without touching the clips, which
// move the parts below Head.
void BuildMachineParts(engine::GameObject& root, Block& block, MachineKind kind,
                       const glm::vec3& headOffset) {
    engine::GameObject* mount = block.ValuePosRoot.Get();
    if (!mount) return;
    engine::GameObject* head = Child(*mount, "Head", headOffset);
    switch (kind) {
        case MachineKind::Press:
            BuildPress(root, *head);
            break;
        case MachineKind::Grill:
            BuildGrill(root, *head);
            break;
        case MachineKind::Hammers:
            BuildHammers(root, *head);
            break;
        case MachineKind::Zapper:
            BuildZapper(root, *head);
            break;
        case MachineKind::Scissors:
            BuildScissors(root, *head);
            break;
    }
    // The animator goes on the root because the clip paths start there, and it comes after the
    // parts so that the nodes those paths name already exist.
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(AnimatorOf(kind));
    // The weakest devices keep the machines still, in their first idle pose.
    if (QualityManager::IsBannedEffect(EffectType::BlockAnimation)) animator->SetEnabled(false);
    // The link is made even when the animator has just been disabled, so the controller holds it
    // either way.
    if (BlockAnimationController* c = block.blockAnimationController.Get()) c->mAnimator = animator;
}

}  // namespace game

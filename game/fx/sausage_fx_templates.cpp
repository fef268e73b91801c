// Templates of the sausage attack effects: a white-and-pink snip burst, and sausage pieces with a
// body of their own that tumble off the track.
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/template_kit.h"
#include "game/fx/machine_part_model.h"
#include "game/fx/sausage_fx_creators.h"

namespace game {

namespace {

// The materials and meshes the sausage pieces draw with. Get builds them once, on the first call
// from a piece builder, and later calls return the same set, so both models share one skin
// material.
struct PieceLooks {
    std::shared_ptr<engine::Material> skin, cut;
    std::shared_ptr<engine::Mesh> half, face, flat;
    static const PieceLooks& Get() {
        static const PieceLooks l = [] {
            PieceLooks k;
            k.skin = Lit({0.85f, 0.32f, 0.22f}, 0.8f, 0.4f);
            k.cut = Lit({1.0f, 0.62f, 0.55f}, 0.3f, 0.2f);
            k.half = engine::Shapes::Capsule(0.22f, 0.5f, engine::Axis::Z, 12, 4);
            k.face = engine::Shapes::Cylinder(0.2f, 0.02f, engine::Axis::Z, 12);
            k.flat = engine::Shapes::RoundedBox({0.7f, 0.12f, 0.5f}, 0.05f, 2);
            return k;
        }();
        return l;
    }
};

// All 18 particles leave at time 0 and nothing loops. A particle lives at most 0.45 s, so the last
// is gone well within the 0.8 s LifeTime. Check LifeTime when raising startLifetime, and
// maxParticles when raising the burst.
void BuildClipSausageFX(engine::GameObject& root) {
    auto* fx = root.AddComponent<BaseFX>();
    fx->LifeTime = 0.8f;
    auto* p = root.AddComponent<engine::ParticleSystem>();
    p->looping = false;
    p->duration = 0.5f;
    p->bursts = {engine::ParticleBurst{0.0f, 18}};
    p->shape = engine::EmitShape::Sphere;
    p->radius = 0.15f;
    p->startSpeed = {2.0f, 4.0f};
    p->startSize = {0.08f, 0.18f};
    p->startLifetime = {0.2f, 0.45f};
    p->startColorA = {1.0f, 1.0f, 1.0f, 1.0f};
    p->startColorB = {1.0f, 0.6f, 0.7f, 1.0f};
    p->drag = 2.0f;
    p->maxParticles = 24;
    p->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    fx->ps = p;
    fx->needControlEmissionRate = true;
    fx->needControlRatePS.emplace_back(p);
}

// Gives the root gravity and a box of the given size, and returns the body for the builder to
// store in mRigidbody.
engine::Rigidbody* PieceBody(engine::GameObject& root, const glm::vec3& size) {
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(true);
    auto* col = root.AddComponent<engine::BoxCollider>();
    col->SetSize(size);
    return rb;
}

void BuildCutSausageModel(engine::GameObject& root) {
    const PieceLooks& l = PieceLooks::Get();
    auto* m = root.AddComponent<BaseFXModel>();
    m->mRigidbody = PieceBody(root, {0.4f, 0.4f, 0.5f});
    // The two halves: the cut face looks forward on one, back on the other.
    for (int look = 0; look < 2; ++look) {
        engine::GameObject* o = Child(root, "Half");
        Draw(*o, l.half, l.skin);
        // The disc is 0.02 thick, so centred at 0.24 it ends at 0.25, level with the end of the
        // 0.5 long box collider.
        Draw(*Child(*o, "Cut", {0.0f, 0.0f, look == 0 ? 0.24f : -0.24f}), l.face, l.cut);
        // Only look 0 starts active. TypeGO follows the look number, so index 1 is the half with
        // its cut at the back.
        o->SetActive(look == 0);
        m->TypeGO.emplace_back(o);
    }
}

void BuildSquashSausageModel(engine::GameObject& root) {
    const PieceLooks& l = PieceLooks::Get();
    auto* m = root.AddComponent<BaseFXModel>();
    m->mRigidbody = PieceBody(root, {0.7f, 0.12f, 0.5f});
    engine::GameObject* o = Child(root, "Flat");
    Draw(*o, l.flat, l.skin);
    m->TypeGO.emplace_back(o);
}

}  // namespace

// Each sausage path ends in the string its pool is constructed with, so a path changed here must
// change there too.
void RegisterSausageFXTemplates() {
    using engine::Resources;
    Resources::Register("Prefab/Sausage/FX/ClipSausageFX", BuildClipSausageFX);
    Resources::Register("Prefab/Sausage/FX/CutSausage/CutSausageModel", BuildCutSausageModel);
    Resources::Register("Prefab/Sausage/FX/SquashSausage/SquashSausageModel", BuildSquashSausageModel);
    RegisterMachinePartTemplates();
}

}  // namespace game

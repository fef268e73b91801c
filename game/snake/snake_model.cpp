#include "game/snake/snake_model.h"

#include <array>
#include <memory>

#include "engine/render/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/scene.h"
#include "game/core/look_random.h"
#include "game/core/template_kit.h"
#include "game/host/quality_manager.h"
#include "game/snake/boating_animator_controller.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_setting.h"
#include "game/snake/zem_body_animation_controller.h"

namespace game {

namespace {

constexpr const char* kPrefix = "Prefab/Sausage/";
// The sausage's sizes, as the body templates make it.
constexpr float kRadius = 0.3f;
constexpr float kLength = 0.8f;
constexpr float kLift = kRadius;

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::WrapMode;

// Where a body model's roll turns: the casing's own axis.
constexpr const char* kRollPath = "Roll";

// The body's idle: a slow sway about its length, a small nod and a breathing squash.
std::shared_ptr<AnimationClip> StandbyClip() {
    auto clip = std::make_shared<AnimationClip>("Standby", WrapMode::Loop);
    constexpr float period = 5.0f;
    constexpr float q = period * 0.25f;
    clip->AddCurve(kRollPath, ClipProperty::RotationZ,
                   AnimationCurve::Smooth({{0, 0}, {q, 9}, {2 * q, 0}, {3 * q, -9}, {period, 0}}));
    clip->AddCurve(kRollPath, ClipProperty::RotationX,
                   AnimationCurve::Smooth({{0, 0}, {q, -2}, {2 * q, 2}, {3 * q, -2}, {period, 0}}));
    clip->AddCurve("", ClipProperty::ScaleY, AnimationCurve::Smooth({{0, 1}, {2 * q, 1.03f}, {period, 1}}));
    clip->SetLength(period);
    return clip;
}

// One whole turn about the length, quick in the middle, with a little hop of the squash.
std::shared_ptr<AnimationClip> RollingClip(float length) {
    auto clip = std::make_shared<AnimationClip>("Rolling", WrapMode::Once);
    clip->AddCurve(kRollPath, ClipProperty::RotationZ,
                   AnimationCurve::Smooth({{0, 0}, {length * 0.5f, 180}, {length, 360}}));
    clip->AddCurve(kRollPath, ClipProperty::RotationX, AnimationCurve::Linear(0, 0, length, 0));
    clip->AddCurve(
        "", ClipProperty::ScaleY,
        AnimationCurve::Smooth({{0, 1}, {length * 0.3f, 0.94f}, {length * 0.6f, 1.05f}, {length, 1}}));
    clip->SetLength(length);
    return clip;
}

// Standby; "Rolling" plays one roll and goes back.
std::shared_ptr<engine::AnimatorController> BodyAnimator() {
    static const std::shared_ptr<engine::AnimatorController> c = [] {
        auto a = std::make_shared<engine::AnimatorController>();
        a->AddParameter("Rolling", engine::AnimatorParameterType::Trigger);
        const int standby = a->AddState("Standby", StandbyClip());
        const int rolling = a->AddState("Rolling", RollingClip(0.75f));
        a->AddTransition(standby, rolling).WhenTrigger("Rolling");
        a->AddTransition(rolling, standby).ExitTime(1.0f);
        return a;
    }();
    return c;
}

// The head's ride: a gentle rock from side to side and a bob, looping.
std::shared_ptr<AnimationClip> BoatingClip() {
    auto clip = std::make_shared<AnimationClip>("Boating", WrapMode::Loop);
    constexpr float period = 1.6f;
    constexpr float q = period * 0.25f;
    clip->AddCurve("", ClipProperty::RotationZ,
                   AnimationCurve::Smooth({{0, 0}, {q, 5}, {2 * q, 0}, {3 * q, -5}, {period, 0}}));
    clip->AddCurve("", ClipProperty::RotationX, AnimationCurve::Linear(0, 0, period, 0));
    clip->AddCurve("", ClipProperty::PositionY,
                   AnimationCurve::Smooth({{0, 0}, {q, 0.03f}, {2 * q, 0}, {3 * q, 0.03f}, {period, 0}}));
    clip->SetLength(period);
    return clip;
}

// The head's wink: a nod to the side while its eyes blink (the clip's event).
std::shared_ptr<AnimationClip> WinkClip(float length) {
    auto clip = std::make_shared<AnimationClip>("Wink", WrapMode::Once);
    clip->AddCurve("", ClipProperty::RotationZ,
                   AnimationCurve::Smooth({{0, 0}, {length * 0.4f, 10}, {length, 0}}));
    clip->AddCurve("", ClipProperty::RotationX,
                   AnimationCurve::Smooth({{0, 0}, {length * 0.4f, -6}, {length, 0}}));
    clip->AddCurve("", ClipProperty::PositionY, AnimationCurve::Linear(0, 0, length, 0));
    clip->AddEvent(length * 0.1f, "PlayWinkFace");
    clip->SetLength(length);
    return clip;
}

std::shared_ptr<engine::AnimatorController> HeadAnimator() {
    static const std::shared_ptr<engine::AnimatorController> c = [] {
        auto a = std::make_shared<engine::AnimatorController>();
        a->AddParameter("Wink", engine::AnimatorParameterType::Trigger);
        const int boating = a->AddState("Boating", BoatingClip());
        const int wink = a->AddState("Wink", WinkClip(0.3f));
        a->AddTransition(boating, wink).WhenTrigger("Wink");
        a->AddTransition(wink, boating).ExitTime(1.0f);
        return a;
    }();
    return c;
}

}  // namespace

void SnakeModel::Awake() {
    if (!QualityManager::CloseOnLowPhone()) return;
    for (auto& ref : needCloseOnLowPhone) {
        if (auto* o = ref.Get(); o && o->ActiveSelf()) o->SetActive(false);
    }
}

void SnakeModel::OnDisable() {
    StopAnimation();
}
void SnakeModel::RecycleInstance() {
    StopAnimation();
}

// Called once the model hangs under its body: the controllers learn whose model they are.
void SnakeModel::PlayAnimation() {
    SnakeBody* body = GetGameObject().GetComponentInParent<SnakeBody>();
    if (auto* eyes = eyesAnimController.Get()) eyes->snakeBody = body;
    if (auto* c = bodyAnimController.Get()) {
        c->snakeBody = body;
        if (!isHead) {
            if (engine::Animator* a = c->GetAnimator()) {
                a->speed = 1.0f;
                a->Play(engine::Animator::StringToHash("Standby"), -1, LookRandom::Range(0.0f, 1.0f));
            }
        }
    }
    if (auto* boat = boatingAnimController.Get()) boat->Play();
}

void SnakeModel::StopAnimation() {
    if (auto* boat = boatingAnimController.Get()) boat->Stop();
    if (auto* c = bodyAnimController.Get(); c && !isHead) {
        if (engine::Animator* a = c->GetAnimator()) a->speed = 0.0f;
    }
}

void SnakeModelCreator::OnAwake() {
    MoveOnDestroy = true;
    mDefaultSize = 1;
    InstancePrefabList.clear();
    const std::string head = std::string(kPrefix) + snakeHeadPrefabName;
    const std::string body = std::string(kPrefix) +
                             (QualityManager::UseLowModel() ? snakeBodyPrefabName_Low : snakeBodyPrefabName);
    const engine::Template* h = engine::Resources::Load(head);
    const engine::Template* b = engine::Resources::Load(body);
    if (!h || !b) {
        engine::Log::Error("snake model template missing");
        return;
    }
    InstancePrefabList.push_back(h);
    InstancePrefabList.push_back(b);
    // One head per snake on screen; one body model per body the chain shows (the settings bound
    // it), made before play.
    prefabDefaultSizes[0] = 2;
    const SnakeSetting* setting = SnakeSetting::Instance();
    prefabDefaultSizes[1] = (setting ? setting->SnakeMaxLength() + 1 : 26) + RestockMargin;
}

// Head model: big friendly eyes, cheeks and a smile on the front of the head sausage.
void BuildSnakeHeadModel(engine::GameObject& root) {
    auto* m = root.AddComponent<SnakeModel>();
    m->isHead = true;
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(HeadAnimator());
    // Out of view (a long chain's tail, the headless run) the poses are not worked out.
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    m->boatingAnimController = root.AddComponent<BoatingAnimatorController>();
    auto* rider = root.AddComponent<ZEMBodyAnimationController>();
    rider->HasWink = true;
    m->bodyAnimController = rider;
    auto* eyes = root.AddComponent<ZEMBodyEyesAnimationController>();
    m->eyesAnimController = eyes;
    auto eyeWhite = Lit({1, 1, 1}, 1.0f, 0.2f);
    auto pupil = Lit({0.06f, 0.04f, 0.04f}, 1.0f, 0.1f);
    auto cheek = Lit({1.0f, 0.55f, 0.55f}, 0.3f, 0.1f);
    const float front = kLength * 0.5f - 0.08f;
    for (float x : {-0.13f, 0.13f}) {
        // Each eye's parts hang under one node, which the eyes controller squeezes to blink.
        engine::GameObject* eye = Child(root, "EyeRoot", {x, kLift + 0.2f, front - 0.04f});
        eyes->eyes.emplace_back(eye);
        Draw(*Child(*eye, "Eye"), engine::Shapes::Sphere(0.11f, 16, 12), eyeWhite);
        Draw(*Child(*eye, "Pupil", {x * 0.05f, 0.04f, 0.08f}), engine::Shapes::Sphere(0.055f, 12, 8), pupil);
        Draw(*Child(*eye, "Glint", {x * 0.05f + 0.02f, 0.09f, 0.1f}), engine::Shapes::Sphere(0.016f, 6, 4),
             eyeWhite);
        Draw(*Child(root, "Cheek", {x * 1.6f, kLift + 0.02f, front + 0.02f}),
             engine::Shapes::Sphere(0.04f, 8, 6), cheek);
    }
    Draw(*Child(root, "Smile", {0, kLift + 0.01f, front + 0.1f}),
         engine::Shapes::Capsule(0.018f, 0.12f, engine::Axis::X, 8, 3), pupil);
}

// Body model: a glossy highlight streak along the top that rolls and wobbles with the pose clips.
void BuildSnakeBodyModel(engine::GameObject& root, bool low) {
    auto* m = root.AddComponent<SnakeModel>();
    m->isHead = false;
    // The roll's node first: the animator finds its clips' nodes when given its controller.
    engine::GameObject* roll = Child(root, kRollPath, {0, kLift, 0});
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(BodyAnimator());
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    m->bodyAnimController = root.AddComponent<ZEMBodyAnimationController>();
    auto hi = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Unlit));
    hi->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
    hi->SetRenderQueue(engine::RenderQueue::kTransparent);
    hi->blend = engine::BlendMode::Alpha;
    hi->depthWrite = false;
    engine::GameObject* streak = Child(*roll, "Highlight", {-0.08f, kRadius * 0.86f, 0});
    Draw(*streak, engine::Shapes::Capsule(0.04f, kLength * 0.6f, engine::Axis::Z, low ? 6 : 10, low ? 2 : 3),
         hi);
    if (!low) m->needCloseOnLowPhone.emplace_back(streak);
}

}  // namespace game

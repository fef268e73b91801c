#include "game/snake/snake_model.h"

#include <array>
#include <memory>

#include "engine/render/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/scene.h"
#include "game/core/template_kit.h"
#include "game/host/quality_manager.h"

namespace game {

namespace {

constexpr const char* kPrefix = "Prefab/Sausage/";
// The sausage's sizes, as the body templates make it.
constexpr float kRadius = 0.3f;
constexpr float kLength = 0.8f;
constexpr float kLift = kRadius;

// A looping sway: roll about the length, a small nod and a breathing squash, in degrees and
// scale, over `period` seconds at speed 1.
std::shared_ptr<engine::AnimationClip> PoseClip(const char* name, float roll, float nod, float squash,
                                                float period) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Loop);
    const float q = period * 0.25f;
    clip->AddCurve(
        "", engine::ClipProperty::RotationZ,
        engine::AnimationCurve::Smooth({{0, 0}, {q, roll}, {2 * q, 0}, {3 * q, -roll}, {period, 0}}));
    clip->AddCurve(
        "", engine::ClipProperty::RotationX,
        engine::AnimationCurve::Smooth({{0, 0}, {q, -nod}, {2 * q, nod}, {3 * q, -nod}, {period, 0}}));
    clip->AddCurve("", engine::ClipProperty::ScaleY,
                   engine::AnimationCurve::Smooth({{0, 1}, {2 * q, 1 + squash}, {period, 1}}));
    clip->SetLength(period);
    return clip;
}

const std::array<std::shared_ptr<engine::AnimationClip>, 3>& PoseClips() {
    static const std::array<std::shared_ptr<engine::AnimationClip>, 3> clips{
        PoseClip("Pose0", 8.0f, 2.0f, 0.03f, 2.2f),
        PoseClip("Pose1", 14.0f, 1.0f, 0.02f, 3.0f),
        PoseClip("Pose2", 5.0f, 4.0f, 0.05f, 1.7f),
    };
    return clips;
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

void SnakeModel::PlayAnimation() {
    if (isHead) {
        if (auto* boat = boatingAnimController.Get()) boat->Play();
        return;
    }
    auto* anim = bodyAnimation.Get();
    if (!anim || bodyPoseName.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(bodyPoseName.size()) - 1);
    const std::string& name = bodyPoseName[static_cast<std::size_t>(pick)];
    const float speed = engine::Random::Range(0.3f, 0.6f);
    if (engine::AnimationState* state = anim->GetState(name)) state->speed = speed;
    anim->Play(name);
}

void SnakeModel::StopAnimation() {
    if (isHead) {
        if (auto* boat = boatingAnimController.Get()) boat->Stop();
        return;
    }
    if (auto* anim = bodyAnimation.Get()) anim->Stop();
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
    // One head per snake on screen; one body model per body of a long chain, made before play.
    prefabDefaultSizes[0] = 2;
    prefabDefaultSizes[1] = 80;
}

// Head model: big friendly eyes, cheeks and a smile on the front of the head sausage.
void BuildSnakeHeadModel(engine::GameObject& root) {
    auto* m = root.AddComponent<SnakeModel>();
    m->isHead = true;
    auto eyeWhite = Lit({1, 1, 1}, 1.0f, 0.2f);
    auto pupil = Lit({0.06f, 0.04f, 0.04f}, 1.0f, 0.1f);
    auto cheek = Lit({1.0f, 0.55f, 0.55f}, 0.3f, 0.1f);
    const float front = kLength * 0.5f - 0.08f;
    for (float x : {-0.13f, 0.13f}) {
        Draw(*Child(root, "Eye", {x, kLift + 0.2f, front - 0.04f}), engine::Shapes::Sphere(0.11f, 16, 12),
             eyeWhite);
        Draw(*Child(root, "Pupil", {x * 1.05f, kLift + 0.24f, front + 0.04f}),
             engine::Shapes::Sphere(0.055f, 12, 8), pupil);
        Draw(*Child(root, "Glint", {x * 1.05f + 0.02f, kLift + 0.29f, front + 0.06f}),
             engine::Shapes::Sphere(0.016f, 6, 4), eyeWhite);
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
    auto* anim = root.AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    for (const auto& clip : PoseClips()) anim->AddClip(clip);
    m->bodyAnimation = anim;
    auto hi = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Unlit));
    hi->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
    hi->SetRenderQueue(engine::RenderQueue::kTransparent);
    hi->blend = engine::BlendMode::Alpha;
    hi->depthWrite = false;
    engine::GameObject* streak = Child(root, "Highlight", {-0.08f, kLift + kRadius * 0.86f, 0});
    Draw(*streak, engine::Shapes::Capsule(0.04f, kLength * 0.6f, engine::Axis::Z, low ? 6 : 10, low ? 2 : 3),
         hi);
    if (!low) m->needCloseOnLowPhone.emplace_back(streak);
}

}  // namespace game

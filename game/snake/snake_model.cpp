#include "game/snake/snake_model.h"

#include <cmath>

#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "game/snake/snake_links.h"

namespace game {

namespace {
constexpr const char* kPrefix = "Prefab/Sausage/";
}

void SnakePoseAnimation::Update() {
    if (mPlaying < 0) return;
    engine::GameObject* node = target ? target.Get() : &GetGameObject();
    const Clip& c = clips[static_cast<std::size_t>(mPlaying)];
    mTime += engine::Time::DeltaTime() * mSpeed;
    const float phase = 6.2831853f * mTime / std::max(0.01f, c.period);
    const float roll = c.rollDegrees * std::sin(phase);
    const float nod = c.wobbleDegrees * std::sin(phase * 2.0f + 0.7f);
    node->GetTransform().SetLocalEulerAngles(glm::vec3(nod, 0.0f, roll));
    const float s = 1.0f + c.squash * std::sin(phase * 2.0f);
    node->GetTransform().SetLocalScale(glm::vec3(1.0f / std::sqrt(s), s, 1.0f / std::sqrt(s)));
}

bool SnakePoseAnimation::Play(const std::string& name, float speed) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            mPlaying = static_cast<int>(i);
            mSpeed = speed;
            mTime = engine::Random::Value() * clips[i].period;  // bodies side by side do not move in step
            return true;
        }
    }
    return false;
}

void SnakePoseAnimation::Stop() {
    if (mPlaying < 0) return;
    mPlaying = -1;
    engine::GameObject* node = target ? target.Get() : &GetGameObject();
    node->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    node->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

const std::string* SnakePoseAnimation::CurrentClip() const {
    return mPlaying < 0 ? nullptr : &clips[static_cast<std::size_t>(mPlaying)].name;
}

void SnakeModel::Awake() {
    if (!SnakeLinks::IsLowPhone()) return;
    for (auto& ref : needCloseOnLowPhone) {
        if (auto* o = ref.Get(); o && o->ActiveSelf()) o->SetActive(false);
    }
}

void SnakeModel::OnDisable() { StopAnimation(); }
void SnakeModel::RecycleInstance() { StopAnimation(); }

void SnakeModel::PlayAnimation() {
    if (isHead) {
        if (auto* boat = boatingAnimController.Get()) boat->Play("Boating", 1.0f);
        return;
    }
    auto* anim = bodyAnimation.Get();
    if (!anim || bodyPoseName.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(bodyPoseName.size()) - 1);
    anim->Play(bodyPoseName[static_cast<std::size_t>(pick)], engine::Random::Range(0.3f, 0.6f));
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
    const std::string body = std::string(kPrefix) + (SnakeLinks::UseLowModel() ? snakeBodyPrefabName_Low : snakeBodyPrefabName);
    const engine::Template* h = engine::Resources::Load(head);
    const engine::Template* b = engine::Resources::Load(body);
    if (!h || !b) {
        engine::Log::Error("snake model template missing");
        return;
    }
    InstancePrefabList.push_back(h);
    InstancePrefabList.push_back(b);
}

}  // namespace game

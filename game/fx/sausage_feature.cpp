/*
 * Hands out small pooled pieces per skin and takes them back by timer or all at once. The creator
 * maps a skin ID to its position in the skin table, then a feature number to a template index, and
 * remembers each piece it gives out in mFeatureList. A continued game clears that list through the
 * messenger, while each piece otherwise counts down on its own in Update.
 */
#include "game/fx/sausage_feature.h"

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/shapes.h"
#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/core/template_kit.h"
#include "game/data/data_manager.h"

namespace game {

void SausageFeature::Awake() {
    // A body already assigned by the template builder is kept.
    if (!mRigidbody) mRigidbody = GetComponent<engine::Rigidbody>();
}

// A reused piece still has its old timer and motion, so both are cleared here; a kinematic body is
// left alone because it is not driven by velocity.
void SausageFeature::OnEnable() {
    lifeTimer = 0.0f;
    if (engine::Rigidbody* rb = mRigidbody.Get(); rb && !rb->IsKinematic()) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void SausageFeature::Update() {
    if (!AutoDestroy || IsDestroyInPool()) return;
    lifeTimer += engine::Time::DeltaTime();
    if (lifeTimer >= LifeTime) Destroy();
}

void SausageFeatureCreator::OnAwake() {
    mDefaultSize = 0;
    InstancePrefabList.clear();
    skinItemDic.clear();
    prefabIndexDic.clear();
    const auto* skins = DataManager::GetSkinItemDataByID();
    if (skins) {
        int j = 0;
        for (const auto& [id, item] : *skins) {
            (void)item;
            // Position j advances for each skin, even one without templates, so it always matches
            // the entry just added to prefabIndexDic.
            skinItemDic[id] = j;
            std::map<int, int>& slot = prefabIndexDic.emplace_back();
            for (int n = 0; n < kFeaturesPerSkin; ++n) {
                const std::string path =
                    "Prefab/Sausage/" + PrefabName + std::to_string(j) + "_" + std::to_string(n);
                if (const engine::Template* t = engine::Resources::Load(path)) {
                    // Missing numbers are allowed: if the first skin has only features 0 and 2,
                    // its map is 0 to 0 and 2 to 1.
                    slot[n] = static_cast<int>(InstancePrefabList.size());
                    InstancePrefabList.push_back(t);
                }
            }
            ++j;
        }
    }
    prefabCount = static_cast<int>(InstancePrefabList.size());
    mFeatureList.reserve(16);
}

void SausageFeatureCreator::OnEnable() {
    Messenger::AddListener<MsgType::OnGameContinue>(this, &SausageFeatureCreator::OnGameContinue);
}

void SausageFeatureCreator::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGameContinue>(this, &SausageFeatureCreator::OnGameContinue);
}

SausageFeature* SausageFeatureCreator::CreateFeature(int index, int skinID) {
    auto slot = skinItemDic.find(skinID);
    if (slot == skinItemDic.end()) return nullptr;
    const std::map<int, int>& features = prefabIndexDic[static_cast<std::size_t>(slot->second)];
    auto t = features.find(index);
    if (t == features.end()) return nullptr;
    return CreateFeatureWithIndex(t->second);
}

SausageFeature* SausageFeatureCreator::CreateFeatureWithIndex(int index) {
    if (prefabCount <= 0) return nullptr;
    // With 12 templates, an index of 20 gives template 11 and -3 gives template 0.
    SausageFeature* f = CreatePoolInstanceType(std::clamp(index, 0, prefabCount - 1));
    if (!f) return nullptr;
    // Drops pieces that are gone or back in the pool, so the list does not keep growing through a
    // long run.
    std::erase_if(mFeatureList, [](const engine::Ref<SausageFeature>& r) {
        return !r.Get() || r.Get()->IsDestroyInPool();
    });
    mFeatureList.emplace_back(f);
    return f;
}

void SausageFeatureCreator::ClearFeature() {
    for (auto& ref : mFeatureList) {
        // Pieces whose timer has already sent them back are skipped.
        if (SausageFeature* f = ref.Get(); f && !f->IsDestroyInPool()) f->Destroy();
    }
    mFeatureList.clear();
}

engine::Template::Builder SausageFeatureBuilder(const glm::vec3& colour, int shape) {
    return [colour, shape](engine::GameObject& root) {
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(true);
        // The box matches the mesh: radius 0.06 and length 0.24 give 0.12 x 0.12 x 0.24, and a
        // sphere of radius 0.05 gives a cube of 0.1. Any shape other than 0 becomes the sphere.
        const glm::vec3 size = shape == 0 ? glm::vec3(0.12f, 0.12f, 0.24f) : glm::vec3(0.1f);
        root.AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* f = root.AddComponent<SausageFeature>();
        f->mRigidbody = rb;
        auto mesh = shape == 0 ? engine::Shapes::Capsule(0.06f, 0.24f, engine::Axis::Z, 8, 3)
                               : engine::Shapes::Sphere(0.05f, 8, 6);
        Draw(*Child(root, "Look"), mesh, Lit(colour, 0.7f));
    };
}

}  // namespace game

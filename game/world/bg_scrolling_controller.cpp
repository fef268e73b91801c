/*
 * Keeps ground under a moving camera with a fixed number of pooled tiles. The controller takes
 * them from its pool at Start and on each reset message and lays them end to end, after which
 * every BGScrolling moves its own tile forward by itself. SetDestination ends the ring at a
 * level's finish, and it relies on the tile length that ResetPosition stored. Light and Update
 * together run a short flash on a shared material.
 */
#include "game/world/bg_scrolling_controller.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/fx/river_effect_manager.h"
#include "game/host/quality_manager.h"
#include "game/world/boat_fall_checker.h"

namespace game {

namespace {
const int kColorId = engine::Shader::PropertyToID("_Color");
}

// ---- BGPlane --------------------------------------------------------------------------------------

void BGPlane::Awake() {
    if (!QualityManager::CloseOnLowPhone()) return;
    for (auto& ref : needCloseOnLowPhone) {
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
    }
}

// Presetting the flag makes a tile keep its own water material.
void BGPlane::Start() {
    if (hasChangeMaterial) return;
    hasChangeMaterial = true;
    ChangeRiverMaterial();
}

void BGPlane::ChangeRiverMaterial() {
    const RiverEffectManager* river = RiverEffectManager::Instance();
    if (!river || !river->GetRiverMaterial()) return;
    for (auto& ref : riverRender) {
        if (engine::MeshRenderer* r = ref.Get()) r->SetSharedMaterial(river->GetRiverMaterial());
    }
}

// ---- BGScrolling ----------------------------------------------------------------------------------

void BGScrolling::Start() {
    if (BGPlane* plane = bgPlane.Get()) mLength = plane->Width;
    if (engine::Camera* camera = engine::Camera::Main()) mTarget = &camera->GetGameObject();
}

// The camera's node is looked up again if it has gone. Without a camera, a controller or a known
// tile length the tile stays put.
void BGScrolling::Update() {
    engine::GameObject* target = mTarget.Get();
    if (!target) {
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        target = &camera->GetGameObject();
        mTarget = target;
    }
    const BGScrollingController* controller = BGScrollingController::Instance();
    if (!controller || mLength <= 0.0f) return;
    engine::Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    // With 5 tiles of length 10, a tile at 0 jumps to 50 once the camera reaches 10, right behind
    // the tile at 40. Adding the ring's whole length, instead of placing the tile at the camera,
    // keeps the spacing exact.
    if (target->GetTransform().Position().z - p.z >= mLength) {
        t.SetPosition({p.x, p.y, p.z + mLength * static_cast<float>(controller->PlaneCount)});
    }
}

// ---- BGScrollingController ------------------------------------------------------------------------

void BGScrollingController::OnAwake() {
    LoadPrefabSeries("Prefab/Sausage/Scenes/Scene_0/Plane/Plane_");
    mPrefabCount = static_cast<int>(InstancePrefabList.size());
    // The finish tile joins the list after mPrefabCount is taken, so the modulo in CreatePlane
    // cannot pick it for the ordinary ring.
    if (const engine::Template* finish =
            engine::Resources::Load("Prefab/Sausage/Scenes/Scene_0/Plane/FinishPlane")) {
        finishPlanePrefabIndex = static_cast<int>(InstancePrefabList.size());
        InstancePrefabList.push_back(finish);
    } else {
        engine::Log::Warning("missing template Prefab/Sausage/Scenes/Scene_0/Plane/FinishPlane");
    }
    mDefaultSize = 1;
    mBGPlaneList.reserve(static_cast<std::size_t>(PlaneCount));
    mFinishPlaneList.reserve(2);
}

void BGScrollingController::OnEnable() {
    Messenger::AddListener<MsgType::OnResetGame>(this, &BGScrollingController::OnResetGame);
}

void BGScrollingController::OnDisable() {
    Messenger::RemoveListener<MsgType::OnResetGame>(this, &BGScrollingController::OnResetGame);
}

void BGScrollingController::OnDestroyed() {
    Messenger::RemoveListener<MsgType::OnResetGame>(this, &BGScrollingController::OnResetGame);
}

void BGScrollingController::Start() {
    Reset();
}

void BGScrollingController::OnResetGame() {
    Reset();
}

// Init must come first, since ResetPosition places the tiles it creates. The IsDestroyInPool check
// keeps a finish tile already back in the pool from being returned twice.
void BGScrollingController::Reset() {
    Init();
    ResetPosition();
    if (lightMaterial) lightMaterial->SetColor(kColorId, originColor);
    mIsLight = false;
    mLightTimer = 0.0f;
    for (auto& ref : mFinishPlaneList) {
        if (BGPlane* p = ref.Get(); p && !p->IsDestroyInPool()) p->Destroy();
    }
    mFinishPlaneList.clear();
}

void BGScrollingController::Init() {
    for (auto& ref : mBGPlaneList) {
        if (BGPlane* p = ref.Get(); p && !p->IsDestroyInPool()) p->Destroy();
    }
    mBGPlaneList.clear();
    for (int i = 0; i < PlaneCount; ++i) {
        if (BGPlane* p = CreatePlane(i)) mBGPlaneList.emplace_back(p);
    }
}

BGPlane* BGScrollingController::CreatePlane(int index) {
    if (mPrefabCount <= 0) return nullptr;
    // With 3 templates, 5 tiles use 0, 1, 2, 0, 1.
    return CreatePoolInstanceType(index % mPrefabCount);
}

BGPlane* BGScrollingController::CreateFinishPlane() {
    if (finishPlanePrefabIndex < 0) return nullptr;
    return CreatePoolInstanceType(finishPlanePrefabIndex);
}

// Centres the row on the controller: 5 tiles of length 10 lie at -20, -10, 0, 10 and 20. The first
// tile's width spaces them all, so the templates need equal widths.
void BGScrollingController::ResetPosition() {
    if (mBGPlaneList.empty() || !mBGPlaneList.front().Get()) return;
    const float w = mBGPlaneList.front()->Width;
    bgLength = w;
    const auto n = static_cast<float>(PlaneCount);
    for (std::size_t i = 0; i < mBGPlaneList.size(); ++i) {
        BGPlane* p = mBGPlaneList[i].Get();
        if (!p) continue;
        engine::Transform& t = p->GetTransform();
        t.SetParent(&GetTransform(), false);
        t.SetLocalPosition({0.0f, 0.0f, w * (1.0f - n) * 0.5f + w * static_cast<float>(i)});
    }
}

// Here a becomes the nearest z among the tiles taken away. With tiles at 0 to 40 and the finish at
// 25, those at 30 and 40 go back and the finish tile lands on 30. With the finish at 45 none goes,
// and it lands on 40 + 10 = 50. With no tiles left it lies at the finish point itself.
void BGScrollingController::SetDestination(const glm::vec3& finishPos) {
    float a = -1.0f;
    bool found = false;
    float front = 0.0f;
    bool anyTile = false;
    for (auto& ref : mBGPlaneList) {
        BGPlane* p = ref.Get();
        if (!p || p->IsDestroyInPool()) continue;
        const float z = p->GetTransform().Position().z;
        if (!anyTile || z > front) front = z;
        anyTile = true;
        if (z > finishPos.z) {
            p->Destroy();
            if (!found || z < a) a = z;
            found = true;
        }
    }
    // With no tile beyond the finish, the finish tile takes the ring's next slot instead, so the
    // track never ends in a gap.
    if (!found) a = anyTile ? front + bgLength : finishPos.z;
    if (BGPlane* finish = CreateFinishPlane()) {
        mFinishPlaneList.emplace_back(finish);
        finish->GetTransform().SetPosition({0.0f, 0.0f, a});
    }
    if (BoatFallCheckerCreator* checkers = BoatFallCheckerCreator::Instance()) {
        if (BoatFallChecker* checker = checkers->CreateChecker())
            checker->GetTransform().SetPosition({0.0f, 0.0f, a});
    }
}

void BGScrollingController::Light() {
    if (lightMaterial) lightMaterial->SetColor(kColorId, lightColor);
    mIsLight = true;
    mLightTimer = 0.1f;
}

// Holds the light colour for 0.1 seconds of unscaled time, then fades its alpha to 0 in 0.2.
void BGScrollingController::Update() {
    if (!mIsLight) return;
    mLightTimer -= engine::Time::UnscaledDeltaTime();
    if (mLightTimer > 0.0f) return;
    mIsLight = false;
    if (!lightMaterial) return;
    if (!doFadeTweener.IsActive()) {
        // The lambdas hold their own shared pointer, so the material lives as long as the tween.
        // Turning auto-kill off keeps the finished tween, and the next flash restarts it instead
        // of building another.
        std::shared_ptr<engine::Material> mat = lightMaterial;
        doFadeTweener = engine::Tweens::To([mat] { return mat->GetColor(kColorId).a; },
                                           [mat](float alpha) {
                                               glm::vec4 c = mat->GetColor(kColorId);
                                               c.a = alpha;
                                               mat->SetColor(kColorId, c);
                                           },
                                           0.0f, 0.2f)
                            .SetAutoKill(false)
                            .SetTarget(&GetGameObject());
    } else {
        doFadeTweener.Restart();
    }
}

}  // namespace game

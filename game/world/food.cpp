/*
 * Runs one piece of food through its time in the pool. InitInstance registers it with
 * SpawnableManager and resets its animations and face, and RecycleInstance unregisters it. In
 * between, Update times the face and the return of isFirstEnterSnakeScope, while the first contact
 * that finds a snake with a head feeds it mValue, leaves a tip and destroys the food.
 * UpdateValueModel shows mValue with pooled digits.
 */
#include "game/world/food.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/host/quality_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/world/eat_food_tip.h"
#include "game/world/eat_food_tip_creator.h"
#include "game/world/food_animation_controller.h"
#include "game/world/number.h"
#include "game/world/number_creator.h"
#include "game/world/number_manager.h"

namespace game {

namespace {
constexpr float kEnterStateWait = 1.0f;
}

void Food::Awake() {
    mNumberList.reserve(6);
    if (engine::GameObject* valuePos = ValuePosTransform.Get()) {
        valuePos->GetTransform().ReserveChildren(valuePos->GetTransform().ChildCount() + 4);
    }
    if (QualityManager::CloseOnLowPhone()) {
        for (auto& o : needCloseOnLowPhone) {
            if (engine::GameObject* g = o.Get()) g->SetActive(false);
        }
    }
}

void Food::InitInstance() {
    if (SpawnableManager* manager = SpawnableManager::Instance()) manager->Register(this);
    isFirstEnterSnakeScope = true;
    if (auto* c = floatAnimController.Get()) c->Restart();
    if (auto* c = twistAnimController.Get()) c->Restart();
    if (auto* c = eyesAnimController.Get()) c->Restart();
    HideFace();
}

void Food::RecycleInstance() {
    if (SpawnableManager* manager = SpawnableManager::Instance()) manager->UnRegister(this);
    if (auto* c = floatAnimController.Get()) c->Restart();
}

void Food::SetIsFirstEnterSnakeScope(bool value) {
    isFirstEnterSnakeScope = value;
    // Clearing the flag starts a one second wait, after which Update sets it again.
    if (!value) waitToResetEnterState = kEnterStateWait;
}

void Food::Update() {
    Spawnable::Update();
    if (IsDestroyInPool()) return;
    const float dt = engine::Time::DeltaTime();
    AnimateFacePop();
    if (isShowFace) {
        showFaceTimer -= dt;
        if (showFaceTimer <= 0.0f) HideFace();
    } else if (!isFirstEnterSnakeScope) {
        waitToResetEnterState -= dt;
        if (waitToResetEnterState <= 0.0f) isFirstEnterSnakeScope = true;
    }
}

void Food::OnTriggerEnter(engine::Collider& /*other*/) {
    // Several bodies can touch in one step: only the first contact eats.
    if (IsDestroyInPool()) return;
    const SnakeManager* snakes = SnakeManager::Instance();
    Snake* snake = snakes ? snakes->MainSnake() : nullptr;
    // Without a snake that has a head the food stays where it is and can be eaten by a later
    // contact.
    if (!snake || !snake->HasHead()) return;
    snake->EatFood(mValue);
    // The tip takes its place from this food's own transform, so it is made before the food goes
    // back to the pool.
    CreateEatFoodTip(mValue);
    Destroy();
}

void Food::CreateEatFoodTip(int value) {
    EatFoodTipCreator* creator = EatFoodTipCreator::Instance();
    EatFoodTip* tip = creator ? creator->CreateFoodTip() : nullptr;
    if (!tip) return;
    tip->SetValueText(value);
    tip->startScale = glm::vec3(0.0f);
    tip->endScale = glm::vec3(1.25f);
    tip->moveDuration = 0.5f;
    glm::vec3 at = GetTransform().Position();
    at.y = 0.0f;
    tip->SetStartPosition(at);
    tip->StartMoveAnim();
}

void Food::ReturnNumbers() {
    for (Number* n : mNumberList) {
        // Digits already back in the pool are skipped, so none is returned twice.
        if (n && !n->IsDestroyInPool()) n->Destroy();
    }
    mNumberList.clear();
}

void Food::UpdateValueModel() {
    // The old digits go back first, so a value of zero or less leaves the food with no number.
    ReturnNumbers();
    engine::GameObject* valuePos = ValuePosTransform.Get();
    NumberCreator* creator = NumberCreator::Instance();
    if (mValue <= 0 || !valuePos || !creator) return;
    // Digits are taken from the units up: 120 fills the list with 0, 2, 1, and LayOutDigits
    // receives them in that order.
    for (int v = mValue; v > 0; v /= 10) {
        Number* n = creator->CreateFoodNumber(v % 10);
        if (!n) continue;
        n->GetTransform().SetParent(&valuePos->GetTransform(), false);
        n->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mNumberList.push_back(n);
    }
    LayOutDigits(mNumberList, valuePos->GetTransform().Position(), NumberManager::Interval());
}

void Food::ShowFace() {
    if (faces.empty()) return;
    HideFace();
    const int pick = engine::Random::Range(0, static_cast<int>(faces.size()) - 1);
    if (engine::GameObject* f = faces[static_cast<std::size_t>(pick)].Get()) f->SetActive(true);
    isShowFace = true;
    if (engine::GameObject* root = faceRootTrans.Get()) {
        // Scale zero here hides the face until AnimateFacePop grows it; setting facePopTime to 0
        // starts that pop.
        root->GetTransform().SetLocalScale(glm::vec3(0.0f));
        facePopTime = 0.0f;
    }
    showFaceTimer = engine::Random::Range(1.0f, 3.0f);
}

void Food::HideFace() {
    for (auto& f : faces) {
        if (engine::GameObject* g = f.Get()) g->SetActive(false);
    }
    isShowFace = false;
}

// The face pops to 1.5 over 0.15 s and settles to 1 over 0.05 s, on unscaled time.
void Food::AnimateFacePop() {
    // A negative facePopTime means no pop is running. On the way, 0.075 s gives a scale of 0.75
    // and 0.175 s gives 1.25; from 0.2 s on, the scale is written once more as 1 and the pop ends.
    if (facePopTime < 0.0f) return;
    engine::GameObject* root = faceRootTrans.Get();
    if (!root) {
        facePopTime = -1.0f;
        return;
    }
    facePopTime += engine::Time::UnscaledDeltaTime();
    float s = 1.0f;
    if (facePopTime < 0.15f) {
        s = 1.5f * facePopTime / 0.15f;
    } else if (facePopTime < 0.2f) {
        s = 1.5f - 0.5f * (facePopTime - 0.15f) / 0.05f;
    } else {
        facePopTime = -1.0f;
    }
    root->GetTransform().SetLocalScale(glm::vec3(s));
}

bool Food::isInScreen() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(GetTransform().Position());
    // Stricter than being in view: the point must lie between 30% and 95% of the viewport's
    // height, so a food at y = 0.2 does not count.
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.3f && v.y < 0.95f;
}

}  // namespace game

#include "game/modes/guide_dialog_box_creator.h"

#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "game/world/food.h"

namespace game {

void GuideDialogBox::SpeakFor(Food& food) {
    mFood = &food;
    GetTransform().SetPosition(food.GetTransform().Position());
}

void GuideDialogBox::Update() {
    Spawnable::Update();
    if (IsDestroyInPool()) return;
    const Food* food = mFood.Get();
    if (!food || food->IsDestroyInPool()) {
        mFood = nullptr;
        Destroy();
    }
}

void GuideDialogBoxCreator::OnAwake() {
    // Every food of the tutorial's food stretch wears one: up to eight are in view at once.
    mDefaultSize = 9;
    // The sausage theme is the one in play.
    InstancePrefab = engine::Resources::Load("Prefab/Sausage/Spawnable/FoodDialogBox");
    if (!InstancePrefab) engine::Log::Warning("FoodDialogBox template missing");
}

}  // namespace game

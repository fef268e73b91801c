#include "game/modes/guide_dialog_box_creator.h"

#include "engine/scene/log.h"
#include "engine/scene/resources.h"

namespace game {

void GuideDialogBoxCreator::OnAwake() {
    mDefaultSize = 3;
    // The sausage theme is the one in play.
    InstancePrefab = engine::Resources::Load("Prefab/Sausage/Spawnable/FoodDialogBox");
    if (!InstancePrefab) engine::Log::Warning("FoodDialogBox template missing");
}

}  // namespace game

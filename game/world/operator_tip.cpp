/*
 * Writes a tip's text, skipping an unset mesh, and sets up its pool's prefab.
 */
#include "game/world/operator_tip.h"

namespace game {

void OperatorTip::SetInfo(std::string_view text) {
    if (engine::TextMesh* t = levelInfoText.Get()) t->SetText(text);
}

void OperatorTipCreator::OnAwake() {
    Setup("Prefab/Sausage/Spawnable/OperatorTip", 1);
}

}  // namespace game

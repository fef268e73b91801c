/*
 * Puts a dash prefix before each marker's text, working on a copy so the prefix stays unchanged,
 * and preloads three markers.
 */
#include "game/world/level_progress_info.h"

namespace game {

void LevelProgressInfo::SetText(std::string_view text) {
    if (engine::TextMesh* t = progressText.Get()) {
        std::string shown = prefix;
        shown += text;
        t->SetText(shown);
    }
}

void LevelProgressInfoCreator::OnAwake() {
    Setup("Prefab/Sausage/Spawnable/LevelProgressInfo", 3);
}

}  // namespace game

/*
 * Chooses between installed answers and a built-in set; only a pointer is kept, so the installed
 * object must outlive its use.
 */
#include "game/skins/achievement_progress.h"

namespace game {

namespace {
const AchievementProgress* sInstalled = nullptr;
}  // namespace

const AchievementProgress& AchievementProgress::Current() {
    static const AchievementProgress builtIn;
    return sInstalled ? *sInstalled : builtIn;
}

void AchievementProgress::Install(const AchievementProgress* progress) {
    sInstalled = progress;
}

}  // namespace game

/*
 * Supplies the speed-up's duration and rate to SnakeLinks through function pointers. Waking saves
 * the earlier functions and installs this component's; destruction puts each back only while its
 * own is still installed, so a later replacement survives.
 */
#include "game/world/award_block_setting.h"

#include "game/snake/snake_links.h"

namespace game {

namespace {
// Without an instance, 8 and 1.5 apply.
float Duration() { return AwardBlockSetting::Instance() ? AwardBlockSetting::Instance()->ExpediteDuration : 8.0f; }
float Rate() { return AwardBlockSetting::Instance() ? AwardBlockSetting::Instance()->ExpediteRate : 1.5f; }
float (*sPrevDuration)() = nullptr;
float (*sPrevRate)() = nullptr;
}  // namespace

void AwardBlockSetting::OnAwake() {
    sPrevDuration = SnakeLinks::ExpediteDuration;
    sPrevRate = SnakeLinks::ExpediteRate;
    SnakeLinks::ExpediteDuration = Duration;
    SnakeLinks::ExpediteRate = Rate;
}

void AwardBlockSetting::OnDestroyed() {
    if (SnakeLinks::ExpediteDuration == Duration && sPrevDuration) SnakeLinks::ExpediteDuration = sPrevDuration;
    if (SnakeLinks::ExpediteRate == Rate && sPrevRate) SnakeLinks::ExpediteRate = sPrevRate;
}

}  // namespace game

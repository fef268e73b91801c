/*
 * Keeps the first-play flag inverted as an integer, so a missing key, read as 0, means first play.
 */
#include "game/data/install_record.h"

#include "engine/store/settings_store.h"

namespace game {

bool InstallRecord::IsFirstPlay() {
    return engine::SettingsStore::Main().GetInt(kFirstPlayKey, 0) == 0;
}

void InstallRecord::SetIsFirstPlay(bool firstPlay) {
    engine::SettingsStore::Main().SetInt(kFirstPlayKey, firstPlay ? 0 : 1);
}

}  // namespace game

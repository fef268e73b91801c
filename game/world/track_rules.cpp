/*
 * Holds a non-owning pointer to the installed rules and falls back to one static default while it
 * is null.
 */
#include "game/world/track_rules.h"

namespace game {

namespace {
TrackRules* sInstalled = nullptr;
}  // namespace

TrackRules& TrackRules::Current() {
    static TrackRules builtIn;
    return sInstalled ? *sInstalled : builtIn;
}

void TrackRules::Install(TrackRules* rules) {
    sInstalled = rules;
}

}  // namespace game

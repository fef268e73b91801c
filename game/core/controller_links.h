// ControllerLinks: the one call the game controller makes into an owner the game does not have
// yet. Challenge mode has no manager of its own so far; when it gets one, that manager sets the
// entry at creation and puts the default back when it goes.
#pragma once

namespace game {

struct ControllerLinks {
    // ---- challenge mode -------------------------------------------------------------------------
    // A revive in a challenge: the challenge picks its run back up (nothing without a manager).
    static void (*ContinueChallenge)();

    // Every entry back to its default (tests).
    static void Reset();
};

}  // namespace game

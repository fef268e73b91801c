/*
 * Starts the challenge entry on a do-nothing function, so calling it needs no null check.
 */
#include "game/core/controller_links.h"

namespace game {

namespace {

void Nothing() {}

}  // namespace

void (*ControllerLinks::ContinueChallenge)() = Nothing;

void ControllerLinks::Reset() { ContinueChallenge = Nothing; }

}  // namespace game

// ChallengeWiring: joins the challenge mode to what stands above it: the game controller (revive
// allowance, the endless scene's reset), the advertising (a rewarded video ready) and the
// challenge's own screens (the start dialog, the notice, the challenge menu).
#pragma once

namespace game {

// Installs the challenge mode's host once; the owners are looked up at each call.
void InstallChallengeWiring();

}  // namespace game

// ChallengeLaunch: `--mode challenge:ID`. Once the game's first menu is up and takes touches, it
// does what the challenge menu does for a row and its confirmation: it makes the goal of challenge
// ID, leaves the menu for the challenge HUD and starts the challenge, whose start dialog then waits
// for a tap. It acts once per run.
//
// IsKnownChallenge lets the command line refuse an ID the challenge table does not have.
#pragma once

#include "engine/scene/frame_system.h"

namespace engine {
class Runtime;
}

namespace app {

class ChallengeLaunch : public engine::FrameSystem {
  public:
    static ChallengeLaunch& Install(engine::Runtime& runtime, int challengeId);
    explicit ChallengeLaunch(int challengeId) : mId(challengeId) {}

    // Loads the tables if needed; true when the challenge table has a row with this ID.
    [[nodiscard]] static bool IsKnownChallenge(int challengeId);

    void EndFrame() override;
    [[nodiscard]] bool Launched() const { return mLaunched; }

  private:
    int mId;
    bool mLaunched = false;
};

}  // namespace app

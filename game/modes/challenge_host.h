// ChallengeHost: what the challenge mode asks of the owners above it: the game controller (its
// revive allowance, the scene change that lays a fresh endless track) and the challenge's screens
// (the start dialog, the notice, the challenge menu). The end screens are reached through ModeHost
// as the level mode reaches them. The game's boot installs the answers once; the built-in ones are
// what a game without a controller or screens does (no revive, no screens). Tests install fakes.
#pragma once

#include <string_view>

namespace game {

class ChallengeHost {
  public:
    virtual ~ChallengeHost() = default;

    // The game controller still allows a revive in this run.
    [[nodiscard]] virtual bool CanRevive() const { return false; }
    // A rewarded video is ready to be offered.
    [[nodiscard]] virtual bool RewardedVideoReady() const { return false; }
    // Resets the world on the endless-mode scene (a fresh main snake).
    virtual void ChangeToEndlessScene() {}
    // The tap-to-start dialog with the goal's mission text.
    virtual void OpenStartDialog() {}
    // The challenge notice with a text and the goal's progress; closeAfter below 0 keeps it open.
    virtual void ShowNotice(std::string_view /*text*/, float /*closeAfter*/) {}
    virtual void CloseNotice() {}
    // The challenge menu; offerConfirm asks it to offer the current challenge again.
    virtual void OpenChallengeMenu(bool /*offerConfirm*/) {}

    // The installed host, or the built-in one.
    [[nodiscard]] static ChallengeHost& Current();
    // host stays installed until replaced; null puts the built-in one back.
    static void Install(ChallengeHost* host);
};

}  // namespace game

// ViewHost: what the menus, HUDs and end screens ask of owners that live above them (the level
// mode, the game controller, the scene manager, the main snake, the challenge mode and the
// gain-skin dialog). The game's boot installs the owners' answers once; the built-in answers below
// are what a game without those owners shows (level 1, no scores, no revives, nothing started).
// Tests install fakes to feed and watch the views.
#pragma once

#include <string_view>

namespace game {

class ViewHost {
  public:
    virtual ~ViewHost() = default;

    // ---- level mode -----------------------------------------------------------------------------
    [[nodiscard]] virtual int CurLevel() const { return 1; }
    [[nodiscard]] virtual int LevelBestScore() const { return 0; }
    virtual void SetLevelBestScore(int /*score*/) {}
    // The game score, snake length and snake score the level mode carries into the next level.
    [[nodiscard]] virtual int LevelGameScore() const { return 0; }
    [[nodiscard]] virtual int LevelSnakeLength() const { return 0; }
    [[nodiscard]] virtual int LevelSnakeScore() const { return 0; }
    // The level start: the run begins through the game controller.
    virtual void StartLevel() {}

    // ---- game controller ------------------------------------------------------------------------
    [[nodiscard]] virtual int Score() const { return 0; }
    [[nodiscard]] virtual int CanReviveCount() const { return 0; }
    // The host's loading cover is hidden: menus take touches only after it.
    [[nodiscard]] virtual bool IsFakeLoadingHidden() const { return true; }
    [[nodiscard]] virtual bool ForTest() const { return false; }
    [[nodiscard]] virtual bool Invincible() const { return false; }
    virtual void SetInvincible(bool /*on*/) {}
    virtual void SetIsUnDeath(bool /*on*/) {}
    virtual void SetSoundOn(bool /*on*/) {}
    virtual void SetMusicOn(bool /*on*/) {}
    virtual void SetVibrateOn(bool /*on*/) {}
    [[nodiscard]] virtual int NumberOfGameCount() const { return 0; }
    virtual void SetNumberOfGameCount(int /*count*/) {}
    virtual void StartNormalGame() {}
    // Writes the records and play time to disk now: an end screen shows what is already saved.
    virtual void CommitProgress() {}

    // ---- scenes and the main snake --------------------------------------------------------------
    [[nodiscard]] virtual int LevelModeSceneID() const { return 0; }
    [[nodiscard]] virtual int EndlessModeSceneID() const { return 0; }
    // Stores the scene and resets the world (a fresh main snake).
    virtual void ChangeScene(int /*sceneID*/) {}
    [[nodiscard]] virtual int CurrentSceneID() const { return 0; }
    [[nodiscard]] virtual int DefaultSnakeLength() const { return 0; }
    virtual void SetMainSnakeLength(int /*length*/) {}
    virtual void SetMainSnakeScore(int /*score*/) {}
    // The always-invincible switch of the snake settings (test builds).
    virtual void SetAlwaysInvincible(bool /*on*/) {}

    // ---- challenge mode -------------------------------------------------------------------------
    [[nodiscard]] virtual std::string_view GoalInfoText() const { return {}; }
    // Abandons the running challenge.
    virtual void StopChallenge() {}

    // ---- skins ----------------------------------------------------------------------------------
    // Shows the gain-skin dialog's skin; onConfirm(user) runs once when the player confirms.
    virtual void ShowGainSkin(int /*skinID*/, void (* /*onConfirm*/)(void* user), void* /*user*/) {}

    // The installed host, or the built-in one.
    [[nodiscard]] static ViewHost& Current();
    // host stays installed until replaced; null puts the built-in one back.
    static void Install(ViewHost* host);
};

}  // namespace game

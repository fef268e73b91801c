// ViewLinks: what the menus, HUDs and end screens ask of owners that live elsewhere (the level
// mode, the game controller, the scene manager, the main snake, the challenge mode and the
// gain-skin dialog). Each owner sets its entries when it is created and puts the defaults back
// when it goes; the defaults are what a game without that owner shows (level 1,
// no scores, no revives, nothing started). Tests replace entries to feed and watch the views.
#pragma once

#include <string_view>

namespace game {

struct ViewLinks {
    // ---- level mode -----------------------------------------------------------------------------
    static int (*CurLevel)();
    static int (*LevelBestScore)();
    static void (*SetLevelBestScore)(int score);
    // The game score, snake length and snake score the level mode carries into the next level.
    static int (*LevelGameScore)();
    static int (*LevelSnakeLength)();
    static int (*LevelSnakeScore)();
    // The level start: the run begins through the game controller.
    static void (*StartLevel)();

    // ---- game controller ------------------------------------------------------------------------
    static int (*Score)();
    static int (*CanReviveCount)();
    // The host's loading cover is hidden: menus take touches only after it.
    static bool (*IsFakeLoadingHided)();
    static bool (*ForTest)();
    static bool (*Invincible)();
    static void (*SetInvincible)(bool on);
    static void (*SetIsUnDeath)(bool on);
    static void (*SetSoundOn)(bool on);
    static void (*SetMusicOn)(bool on);
    static void (*SetVibrateOn)(bool on);
    static int (*NumberOfGameCount)();
    static void (*SetNumberOfGameCount)(int count);
    static void (*StartNormalGame)();

    // ---- scenes and the main snake --------------------------------------------------------------
    static int (*LevelModeSceneID)();
    // Stores the scene and resets the world (a fresh main snake).
    static void (*ChangeScene)(int sceneID);
    static int (*CurrentSceneID)();
    static int (*DefaultSnakeLength)();
    static void (*SetMainSnakeLength)(int length);
    static void (*SetMainSnakeScore)(int score);
    // The always-invincible switch of the snake settings (test builds).
    static void (*SetAlwaysInvincible)(bool on);

    // ---- challenge mode -------------------------------------------------------------------------
    static std::string_view (*GoalInfoText)();
    // Abandons the running challenge (the goal ends, OnChallengeEnd is broadcast).
    static void (*StopChallenge)();

    // ---- skins ----------------------------------------------------------------------------------
    // Shows the gain-skin dialog's skin; onConfirm(user) runs once when the player confirms.
    static void (*ShowGainSkin)(int skinID, void (*onConfirm)(void* user), void* user);

    // Every entry back to its default (tests).
    static void Reset();
};

}  // namespace game

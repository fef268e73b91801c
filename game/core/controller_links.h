// ControllerLinks: the calls the game controller makes into owners that live elsewhere (the
// spawner, the level and challenge modes, the effect pools, the finish-line creators, the UI
// manager and its views). Each owner sets its entries when it is created and puts the defaults back
// when it goes; the defaults are what a game without that owner does. Tests replace entries to
// watch the calls.
#pragma once

#include <string_view>

namespace game {

struct ControllerLinks {
    // ---- spawner --------------------------------------------------------------------------------
    static void (*EnableSpawner)();

    // ---- level mode -----------------------------------------------------------------------------
    // The score and award count the level manager carries into the next level.
    static int (*LevelCarriedScore)();
    static int (*LevelAwardCount)();
    // Hands the award count to the award block manager.
    static void (*SetAwardBlockCount)(int count);
    static void (*ContinueLevel)();

    // ---- challenge mode -------------------------------------------------------------------------
    static void (*ContinueChallenge)();

    // ---- the reset's clearing of other owners ----------------------------------------------------
    static void (*ClearEffectPools)();      // the effect pools
    static void (*ClearFinishObjects)();    // finish-line, boat-fall-checker and level-info creators
    static void (*ClearEffectModels)();     // the effect model manager

    // ---- views ----------------------------------------------------------------------------------
    // The game-over screen with its enter animation.
    static void (*OpenGameOverMenu)();
    // Closes the game-over screen, then calls onClosed (at once when nothing is open).
    static void (*CloseGameOverMenu)(void (*onClosed)());
    // The in-game HUD, and the challenge HUD, with their enter animations.
    static void (*OpenGameMenu)();
    static void (*OpenChallengeGameMenu)();
    // The enumeration name of the interface the player is on.
    static std::string_view (*CurrentInterfaceName)();
    // The screen transition after delay seconds of unscaled time.
    static void (*StartTransition)(float delay);
    // The player is now on an interstitial advertisement.
    static void (*EnterInterstitialInterface)();

    // Every entry back to its default (tests).
    static void Reset();
};

}  // namespace game

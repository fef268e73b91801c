// ModeLinks: the calls the level mode and the tutorial make into owners that live elsewhere (the
// game controller, the spawner and its finish line, the award blocks, the scrolling ground, the
// UI manager and its end screens). The defaults ask those owners when they exist and do what a game
// without them does otherwise; the end screens replace the view entries to fill in their labels.
// Tests replace entries to watch the calls.
//
// LinkTaker is how the mode's managers take entries in the other owners' link tables: each entry
// it took is put back, when it goes, to what it held before, unless someone has replaced it since.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/core/game.h"

namespace engine {
class GameObject;
}

namespace game {



// What the finish screen shows and does when it opens.
struct FinishMenuSetup {
    std::string_view levelText;  // "LEVEL 7" for the level just finished
    std::string_view scoreText;  // the carried game score
    bool playInterstitial = false;
    void (*onContinue)() = nullptr;  // raised by the screen's continue button
};

struct ModeLinks {
    // ---- game controller ------------------------------------------------------------------------
    // Starts a run (input, spawner, OnLoadGame, state). Without a controller: the state is set and
    // OnLoadGame broadcast.
    static void (*StartGame)(GameState state);
    // The controller's first-play flag (true until the first run after install); false without one.
    static bool (*FirstPlay)();
    static void (*ClearFirstPlay)();
    // The run's score; the snake's game score without a controller.
    static int (*RunScore)();

    // ---- spawner, finish line, award blocks, ground -----------------------------------------------
    static void (*DisableSpawner)();
    // The spawner's fixed z offset plus its idle offset, in world units.
    static float (*SpawnerDistanceOffset)();
    // Lengthens the level by the rows the tutorial kept off the track.
    static void (*FixedGuideIdle)();
    static void (*ClearFinishLines)();
    // The award block manager's count.
    static int (*AwardBlockCount)();
    // Lights up the scrolling ground at the finish.
    static void (*LightGround)();
    // The first block of the live-object registry, or null.
    static engine::GameObject* (*FirstBlock)();

    // ---- views ----------------------------------------------------------------------------------
    static void (*OpenFinishMenu)(const FinishMenuSetup& setup);
    // completionText empty: the label keeps what it showed.
    static void (*OpenGameOverMenu)(std::string_view completionText, float progress);
    static void (*OpenMainMenu)();
    // The rate-us pop-up shows on the next menu.
    static void (*ShowRateUsOnNextMenu)();

    // Every entry back to its default (tests).
    static void Reset();
};

class LinkTaker {
public:
    LinkTaker() = default;
    LinkTaker(const LinkTaker&) = delete;
    LinkTaker& operator=(const LinkTaker&) = delete;
    ~LinkTaker() { GiveBack(); }

    template <class F>
    void Take(F*& slot, F* mine) {
        F* previous = slot;
        slot = mine;
        mUndo.emplace_back([&slot, previous, mine] {
            if (slot == mine) slot = previous;
        });
    }
    void GiveBack() {
        for (auto it = mUndo.rbegin(); it != mUndo.rend(); ++it) (*it)();
        mUndo.clear();
    }

private:
    std::vector<std::function<void()>> mUndo;
};

}  // namespace game

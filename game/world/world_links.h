// WorldLinks: the calls the track builders make into owners that live elsewhere in the game (level
// mode, the tutorial, the scene manager, the blocks), reached through one table.
//
// Each owner sets its entries when it is created and puts them back with Reset when it goes. Until
// then the entries give what a game without that owner does: level 1 with its standard row count,
// no tutorial, scene 0. The block entries reach the death-block pool; tests put stand-ins there.
#pragma once

#include <cstdint>

namespace game {

class Spawnable;
class Food;

// The tutorial stages the spawner tells apart; Inactive when no tutorial runs.
enum class SpawnGuideStage : std::int32_t { Inactive, Move, Length, PlayMethod, Interval, Food, Block, Other };

struct WorldLinks {
    // ---- level mode ------------------------------------------------------------------------------
    // The player's current level number (used in every mode).
    static int (*CurrentLevel)();
    // Rows of the current level before the spawner's ground-tile adjustment.
    static int (*LevelMaxLine)();
    // Where the adjusted row count is kept for the level's progress.
    static void (*SetCurrentLevelMaxLine)(int lines);
    // Rows between the last row and the finish line.
    static int (*FinishLineOffset)();
    // The head crossed the finish line in level mode.
    static void (*FinishLevel)();

    // ---- tutorial ----------------------------------------------------------------------------------
    static SpawnGuideStage (*GuideStage)();
    // Gives a tutorial food its speech box.
    static void (*AttachGuideTip)(Food& food);

    // ---- scene manager -----------------------------------------------------------------------------
    static int (*CurrentSceneId)();

    // ---- blocks --------------------------------------------------------------------------------------
    // A machine of the given value from the death-block pool, or null.
    static Spawnable* (*CreateBlock)(int value);
    // Records where the spawner put the block.
    static void (*SetBlockPlace)(Spawnable& block, bool inSection, int line, int column);
    static int (*BlockValue)(const Spawnable& block);
    // The block shows its hint state.
    static void (*ShowBlockHint)(Spawnable& block);

    // Every entry back to the behaviour above.
    static void Reset();
};

}  // namespace game

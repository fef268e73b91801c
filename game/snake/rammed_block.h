// SnakeLinks: the calls the snake makes into the run's other owners, reached through one table.
//
// The snake asks the game controller for the game score, the end of an endless run and its test
// switches, the level and challenge managers for a death in their mode, and the block that killed
// it for what the death analytics and the revive need. Each owner sets its entries when it is
// created; until then the entries hold the behaviour below, which is what a game without that
// owner does (the game score and its broadcast are kept here in full). The quality level, the
// sounds and the award settings the snake asks of their owners directly.
// Tests replace entries to watch the calls.
#pragma once

namespace game {

class PoolInstance;

// What the snake needs to know of a block (the world's block fills it in).
struct SnakeBlockFacts {
    int startCollisionSnakeLength = 0;  // the snake's length when it began ramming the block
    int currentLine = -1;               // row the spawner placed it in
    int currentColumn = -1;
    bool inSection = false;             // part of a section of blocks
    bool isDestroing = false;           // breaking now
    int value = 0;                      // its number now
};

struct SnakeLinks {
    // ---- game controller -------------------------------------------------------------------------
    // True once the controller has loaded its template groups; without a controller, always.
    static bool (*TemplatesLoaded)();
    // Adds to the game score and broadcasts OnScoreChange with the new score.
    static void (*AddGameScore)(int value);
    // Sets the game score and broadcasts OnScoreChange.
    static void (*SetGameScore)(int value);
    [[nodiscard]] static int GameScore();
    // End of an endless run: state GameOver and OnGameOver, until the controller takes over.
    static void (*GameOver)();
    // The controller's ForTest and IsUnDeath switches both on.
    static bool (*TestUnDeath)();

    // ---- modes -----------------------------------------------------------------------------------
    static void (*LevelPlayerDeath)();
    static void (*ChallengePlayerDeath)();

    // ---- blocks ------------------------------------------------------------------------------------
    static SnakeBlockFacts (*GetBlockFacts)(PoolInstance& block);
    // Breaks the block with its effect; without the world's blocks, it is given back to its pool.
    static void (*BreakBlockWithFX)(PoolInstance& block);
    // Records the snake's length when it begins ramming the block.
    static void (*SetBlockStartLength)(PoolInstance& block, int length);

    // Every entry back to the behaviour above (tests).
    static void Reset();
};

}  // namespace game

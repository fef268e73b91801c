// RunTally: what a run did, counted from the message bus (--report).
//
// The report needs levels passed, blocks broken, deaths, revives, food eaten, the score and the
// snake's length without knowing which class sends them, so it listens to the bus like any other
// part of the game. Listeners are added on construction and removed on destruction; one tally at
// a time. Game overs are counted as the game-over screens open (the view wiring tells the tally),
// since a level's death opens its screen without the endless mode's OnGameOver.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {
class Snake;
class Block;
}  // namespace game

namespace app {

struct RunCounts {
    std::uint64_t levelsCompleted = 0;
    std::uint64_t blocksBroken = 0;
    std::uint64_t blockHits = 0;
    std::uint64_t deaths = 0;
    std::uint64_t revives = 0;
    std::uint64_t gameOvers = 0;    // game-over screens opened (level, endless and challenge)
    std::uint64_t runsStarted = 0;  // OnLoadGame
    bool playedLevel = false;       // the game modes of the runs started
    bool playedEndless = false;
    bool playedChallenge = false;
    std::uint64_t foodEaten = 0;      // food items
    std::int64_t foodValueEaten = 0;  // their numbers added up
    int score = 0;
    int bestScoreSeen = 0;
    int snakeLength = -1;                 // -1 until the main snake reports a length
    std::uint64_t challengesStarted = 0;  // OnChallengeStart
    std::uint64_t challengesWon = 0;      // OnChallengeOver of a won challenge
    std::uint64_t challengesFailed = 0;   // OnChallengeOver of a lost one
};

class RunTally {
  public:
    RunTally();
    ~RunTally();
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;

    [[nodiscard]] const RunCounts& Counts() const { return mCounts; }
    // The counts of the tally that is listening now, or null when there is none.
    [[nodiscard]] static const RunCounts* Live();
    // A view opened; the live tally counts the game-over screens.
    static void NoteViewOpened(std::string_view name);

  private:
    void AddListeners();
    void RemoveListeners();

    void OnPassLevel();
    void OnBlockBreak(game::Block* block);
    void OnBlockCollided(game::Block* block, float progress);
    void OnMainSnakeDeath(game::Snake* snake);
    void OnRevive();
    void OnLoadGame();
    void OnChallengeStart();
    void OnChallengeOver();
    void OnMainSnakeEatFood(int value);
    void OnScoreChange(int score);
    void OnMainSnakeLengthChange(int length);

    RunCounts mCounts;
    bool mListening = false;
};

}  // namespace app

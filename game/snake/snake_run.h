// SnakeRun: what the snake asks of the run it plays in: whether the game's templates are loaded,
// the game score, and the test switch that keeps it alive. The game's boot installs the game
// controller's run once; until then (and in tests) the built-in run answers: templates loaded, a
// game score of its own, no test switch. Deaths are not asked here: the snake broadcasts
// OnPlayerDeath and the mode's owner takes it.
#pragma once

namespace game {

class SnakeRun {
  public:
    virtual ~SnakeRun() = default;

    [[nodiscard]] virtual bool TemplatesLoaded() const { return true; }
    // Adds to the game score and broadcasts OnScoreChange with the new score.
    virtual void AddGameScore(int value);
    // Sets the game score and broadcasts OnScoreChange.
    virtual void SetGameScore(int value);
    [[nodiscard]] virtual int GameScore() const { return mGameScore; }
    // The test switches that keep the snake from dying (test builds).
    [[nodiscard]] virtual bool TestUnDeath() const { return false; }

    // The installed run, or the built-in one.
    [[nodiscard]] static SnakeRun& Current();
    [[nodiscard]] static SnakeRun& BuiltIn();
    // run stays installed until replaced; null puts the built-in run back.
    static void Install(SnakeRun* run);
    // The built-in run back, with a game score of 0 (tests).
    static void Restore();

  private:
    int mGameScore = 0;
};

}  // namespace game

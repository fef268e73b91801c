// LevelManager: the main mode. A level is a run of fixed length that ends at a finish line; what the
// snake has there (length, its own score, the game score, the award-block count) is carried into
// the next level, and dying throws it away while the level number stays. The manager starts a
// level, measures its progress after each frame, decides finish or failure, stores the records and
// opens the finish or game-over screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/singleton.h"
#include "game/modes/mode_host.h"

namespace game {

class LevelManager : public SingletonScene<LevelManager> {
  public:
    // Stored records.
    static constexpr std::string_view kCurrentLevelKey = "Level_CurrentLevel";
    static constexpr std::string_view kGameScoreKey = "Level_GameScore";
    static constexpr std::string_view kSnakeScoreKey = "Level_SnakeScore";
    static constexpr std::string_view kSnakeLengthKey = "Level_SnakeLength";
    static constexpr std::string_view kAwardCountKey = "Level_AwardBlockCount";
    static constexpr std::string_view kLevelBestScoreKey = "Level_BestScore";
    static constexpr std::string_view kFirstPlayKey = "FirstPlay_Level";
    static constexpr std::string_view kIsFirstPlayLevelModeKey = "IsFirstPlayLevelMode";
    static constexpr std::string_view kFirstWinKey = "FirstWin_Level";

    static constexpr std::int32_t levelMaxLineStart = 30;
    static constexpr std::int32_t levelMaxLineMax = 80;
    static constexpr std::int32_t levelMaxLineStep = 5;

    // Rows of the current level before the spawner's adjustment: min(30 + 5 x level, 80).
    [[nodiscard]] static int LevelMaxLine();

    // The number of the level to play next (1 when never stored).
    [[nodiscard]] static int CurrentLevel();
    static void SetCurrentLevel(int level);
    [[nodiscard]] static int GameScore();
    static void SetGameScore(int score);
    [[nodiscard]] static int SnakeScore();
    static void SetSnakeScore(int score);
    // The snake settings' default length when never stored; 0 after a failure.
    [[nodiscard]] static int SnakeLength();
    static void SetSnakeLength(int length);
    [[nodiscard]] static int AwardCount();
    static void SetAwardCount(int count);
    [[nodiscard]] static int LevelBestScore();
    static void SetLevelBestScore(int score);

    // True until the first failed level ever.
    [[nodiscard]] static bool IsFirstPlayLevelMode();
    static void ChangeFirstPlayLevelModeState();
    // True while the current level number has not been started yet.
    [[nodiscard]] static bool IsFirstPlay();
    static void ModifyFirstPlayState(bool firstPlay);
    [[nodiscard]] static bool IsFirstWin(int level);
    static void ModifyWinState(int level);

    // Starts a level run (and the tutorial on the first run after install).
    void StartLevel();
    // Flags set by the snake's death and the finish line; the level is completed after the frame.
    void PlayerDeath() { mIsSnakeDeath = true; }
    void FinishLevel() { mFinishLevel = true; }
    // Resumes the run after a revive.
    void ContinueLevel();
    // The finish screen's continue: back to the main menu.
    static void BackToMainMenu();

    [[nodiscard]] bool LevelInProgress() const { return mInProgress; }

    void OnEnable() override;
    void OnDisable() override;
    // Progress and completion, after the frame's per-frame work.
    void LateUpdate() override;

    std::int32_t currentLevelMaxLine = 0;
    bool mIsSnakeDeath = false;
    bool mFinishLevel = false;
    bool mInProgress = false;
    float mCurDistance = 0.0f;
    float currentLevelProgress = 0.0f;
    float lastProgress = 0.0f;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;
    // The main snake died: a level run waits for its game-over screen.
    void OnPlayerDeath();

  private:
    void UpdateProgress();
    void OnLevelCompleted();
    void OnFinishLevel();
    void OnUnFinishLevel();
    void BackToFinishMenu();
    void ToGameOverMenu();
    void OnResetGame();

    // Label texts, kept so the screens can hold views of them.
    std::string mLevelText;
    std::string mScoreText;
    std::string mCompletionText;
};

}  // namespace game

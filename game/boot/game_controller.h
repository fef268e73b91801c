// GameController: owns the life of a run. At creation it copies the template groups that bring
// every manager, creator and setting holder into being; it starts endless, level and challenge
// runs, counts play time, turns the main snake's death in an endless run into a game over and,
// 2 s of real time later, the game-over screen; it grants a revive after a rewarded video; and it
// runs the reset that clears a finished run and builds a fresh main snake. It also keeps the score,
// the sound switches and the test switches, and reports play time and the exit page to the host
// when the app loses focus or quits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/game.h"
#include "game/core/singleton.h"

namespace game {

class GameController : public SingletonScene<GameController> {
  public:
    static constexpr std::string_view kTotalReviveCountKey = "TotalReviveCount";

    GameController();
    ~GameController() override;

    // The resource prefix of every creator's and manager's templates.
    [[nodiscard]] const std::string& PrefabPathPrefix() const { return mSausagePathPrefix; }

    // Setting always broadcasts OnScoreChange, also when the value is unchanged.
    [[nodiscard]] int Score() const { return mScore; }
    void SetScore(int score);

    [[nodiscard]] bool CanRevive() const { return CanReviveCount > 0; }

    // Revives taken, ever (stored).
    [[nodiscard]] static int TotalReviveCount();
    static void SetTotalReviveCount(int count);
    // True until the first endless or level run starts (stored inverted).
    // Started games, counted by the main menu.
    [[nodiscard]] int NumberOfGameCount() const;
    void SetNumberOfGameCount(int count);

    [[nodiscard]] bool MusicOn() const { return mMusicOn; }
    void SetMusicOn(bool on) { mMusicOn = on; }
    [[nodiscard]] bool SoundOn() const { return mSoundOn; }
    void SetSoundOn(bool on) { mSoundOn = on; }
    [[nodiscard]] bool VibrateOn() const { return mVibrateOn; }
    void SetVibrateOn(bool on) { mVibrateOn = on; }

    // Starts an endless run.
    void StartNormalGame();
    // What every mode's start shares; the modes pass Running.
    void StartGame(GameState state);
    // The main snake died in an endless run.
    void GameOver();
    // A snake died: an endless run is over.
    void OnPlayerDeath();
    // A rewarded video was watched: the run goes on with one of its revives.
    void Continue();
    // Counts a revive and broadcasts OnRevive.
    void Revive();
    // The end of a run (a level over, a game over, a challenge over): what the run has scored since
    // it started and not yet turned into points becomes points. A revived run that ends again adds
    // only what it scored after the revive, so each point of a run's score is paid once.
    void GrantRunPoints();
    // Score 0 and state Ready.
    void _ResetGame();
    // The full reset, run by every scene change.
    void ResetGame();
    // Stores sceneID as the current scene, then runs the controller's reset.
    static void ChangeScene(int sceneID);
    // Every pool of the scene tops up for the coming run (part of the reset, the loader's work).
    void RestockPools();
    void CreateMainPlayer();
    void CreatePlayer();
    // Hides the host's loading cover once.
    void HideFakeLoading();
    void ChangeHideFakeLoadingState();
    // Reads the music, sound and vibration switches from the stored settings.
    void InitSetting();
    // Opens the game-over screen with its enter animation.
    void ToGameOverMenu();
    // Sends the exit page and the play minutes to the host.
    void SaveDataToAndroid();
    // Adds the play time since the last call to the stored total; the new total in seconds.
    float RecordPlayTime();
    // Writes the play time and every change to disk now. Called where progress is made (a level
    // won, an end screen shown) and at least once a minute of play, so that a process killed at
    // any moment loses no more than the run in progress.
    static void CommitProgress();
    static constexpr float kCommitEverySeconds = 60.0f;

    // A test build (the command line's --tuning): every controller made from now on has ForTest set,
    // whatever its template says.
    static void SetTestBuild(bool on) { sTestBuild = on; }

    // Tuned by the template.
    bool IsUnDeath = true;
    bool Invincible = false;
    bool HasAds = true;
    bool ForTest = false;

    std::string mPenguinPathPrefix = "Prefab/Penguin/";
    std::string mSausagePathPrefix = "Prefab/Sausage/";
    std::int32_t CanReviveCount = 0;
    std::int32_t mDefaultCanReviveCount = 1;
    std::int32_t mScore = 0;
    static inline bool sTestBuild = false;
    bool mMusicOn = true;
    bool mSoundOn = true;
    bool mVibrateOn = true;
    bool mIsEndlessReviveState = false;
    float mEndlessPlayTime = 0.0f;
    float mEndlessRevivePlayTime = 0.0f;
    float mCurrentGamePlayTime = 0.0f;
    static constexpr std::string_view kNumberOfGameCountKey = "NumberOfGameCount_";
    static constexpr std::string_view kFirstPlayEndlessKey = "FirstPlay_Endless";
    float firstPlayTime = 0.0f;
    float firstPlayTimeStep = 10.0f;
    std::int32_t firstPlayLevelMax = 30;
    std::int32_t firstPlayLevel = 0;
    bool isFakeLoadingHidden = false;
    bool loadAllManager = false;
    bool mNeedToGameOverMenu = false;
    float mToGameOverMenuTimer = 0.0f;
    float SnakeDeathTime = 2.0f;
    std::int32_t CurrentUseBlockIndex = 0;
    std::int32_t mRunStartScore = 0;     // the score a run started from (a level's carried score)
    std::int32_t mRunPointsGranted = 0;  // points this run has already paid

    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Seconds since the app started already added to the stored total play time.
    [[nodiscard]] double SavedPlaySeconds() const { return mSavedPlaySeconds; }

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    class Flow;
    void LoadPrefab(std::string_view path);
    void ContinueNormalGame();
    void RecordEndlessGameOver();
    void SaveStore();

    std::unique_ptr<Flow> mFlow;
    double mSavedPlaySeconds = 0.0;
    float mSinceCommit = 0.0f;  // real seconds since the last CommitProgress
    float mHideFakeLoadingTimer = -1.0f;
};

}  // namespace game

/*
 * Carries one level from its start to its end screen and keeps the records that pass between
 * levels. StartLevel clears the run's flags and raises mInProgress; LateUpdate then measures
 * progress until PlayerDeath or FinishLevel has raised a flag, and hands over to OnLevelCompleted.
 * A win stores the snake's results and moves the level number up, a loss zeroes those results, and
 * both open their screen through ModeHost. ContinueLevel re-enters the same run with its distance
 * and progress intact.
 */
#include "game/modes/level_manager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/scene/log.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/game_statistics.h"
#include "game/data/spawn_setting.h"
#include "game/data/stored_records.h"
#include "game/host/ads_controller.h"
#include "game/host/flurry_manager.h"
#include "game/modes/guide_manager.h"
#include "game/modes/mode_host.h"
#include "game/snake/player_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_run.h"
#include "game/snake/snake_setting.h"

namespace game {

namespace {

// Null without a snake manager, so callers test the result before using it.
Snake* MainSnake() {
    SnakeManager* snakes = SnakeManager::Instance();
    return snakes ? snakes->MainSnake() : nullptr;
}

void HideBanner() {
    if (Ads::AdsController* ads = Ads::AdsController::Instance()) ads->HideAdsBanner();
}

}  // namespace

// ---- records ------------------------------------------------------------------------------------

int LevelManager::LevelMaxLine() {
    // Level 1 gives 30 + 5 x 1 = 35 rows; level 10 reaches 80, and from there on the cap holds.
    return std::min(levelMaxLineStart + levelMaxLineStep * CurrentLevel(), levelMaxLineMax);
}

int LevelManager::CurrentLevel() {
    return StoredRecords::GetInt(kCurrentLevelKey);
}
void LevelManager::SetCurrentLevel(int level) {
    StoredRecords::SetInt(kCurrentLevelKey, level);
}
int LevelManager::GameScore() {
    return StoredRecords::GetInt(kGameScoreKey);
}
void LevelManager::SetGameScore(int score) {
    StoredRecords::SetInt(kGameScoreKey, score);
}
int LevelManager::SnakeScore() {
    return StoredRecords::GetInt(kSnakeScoreKey);
}
void LevelManager::SetSnakeScore(int score) {
    StoredRecords::SetInt(kSnakeScoreKey, score);
}
int LevelManager::SnakeLength() {
    // Without the settings holder, the length the snake settings are built with.
    constexpr int kSettingsDefaultLength = 10;
    const SnakeSetting* setting = SnakeSetting::Instance();
    return StoredRecords::GetInt(kSnakeLengthKey,
                                 setting ? setting->DefaultLength() : kSettingsDefaultLength);
}
void LevelManager::SetSnakeLength(int length) {
    StoredRecords::SetInt(kSnakeLengthKey, length);
}
int LevelManager::AwardCount() {
    return StoredRecords::GetInt(kAwardCountKey);
}
void LevelManager::SetAwardCount(int count) {
    StoredRecords::SetInt(kAwardCountKey, count);
}
int LevelManager::LevelBestScore() {
    return StoredRecords::GetInt(kLevelBestScoreKey);
}
void LevelManager::SetLevelBestScore(int score) {
    StoredRecords::SetInt(kLevelBestScoreKey, score);
}

bool LevelManager::IsFirstPlayLevelMode() {
    // The stored number runs against the name: 0 means the first failure is still to come, 1 that
    // it has been reported.
    return StoredRecords::GetInt(kIsFirstPlayLevelModeKey) == 0;
}
void LevelManager::ChangeFirstPlayLevelModeState() {
    StoredRecords::SetInt(kIsFirstPlayLevelModeKey, 1);
}
bool LevelManager::IsFirstPlay() {
    return StoredRecords::GetInt(kFirstPlayKey) == 0;
}
void LevelManager::ModifyFirstPlayState(bool firstPlay) {
    // Stored inverted: true writes 0, which IsFirstPlay reads back as true.
    StoredRecords::SetInt(kFirstPlayKey, firstPlay ? 0 : 1);
}

bool LevelManager::IsFirstWin(int level) {
    // Each level has its own record, its number appended to the key: level 7 uses FirstWin_Level7.
    return StoredRecords::GetInt(std::string(kFirstWinKey) + std::to_string(level)) == 0;
}
void LevelManager::ModifyWinState(int level) {
    StoredRecords::SetInt(std::string(kFirstWinKey) + std::to_string(level), 1);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void LevelManager::OnAwake() {
    // Room for the usual labels up front ("99% COMPLETED" takes 13 characters), so refilling them
    // need not allocate.
    mLevelText.reserve(16);
    mScoreText.reserve(16);
    mCompletionText.reserve(24);
    // Held from awake to destruction, unlike the OnResetGame listener, so a death is still noted
    // while the manager is disabled.
    Messenger::AddListener<MsgType::OnPlayerDeath>(this, &LevelManager::OnPlayerDeath);
}

void LevelManager::OnDestroyed() {
    Messenger::RemoveListener<MsgType::OnPlayerDeath>(this, &LevelManager::OnPlayerDeath);
}

void LevelManager::OnPlayerDeath() {
    // The mode test keeps a death in another mode from ending a level. Only a flag goes up here;
    // LateUpdate does the ending.
    if (Game::Instance().GetGameMode() == GameMode::Level) PlayerDeath();
}

void LevelManager::OnEnable() {
    Messenger::AddListener<MsgType::OnResetGame>(this, &LevelManager::OnResetGame);
}
void LevelManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnResetGame>(this, &LevelManager::OnResetGame);
}
void LevelManager::OnResetGame() {
    mFinishLevel = false;
}

// ---- a level run --------------------------------------------------------------------------------

void LevelManager::StartLevel() {
    // The mode is set before StartGame, whose OnLoadGame broadcast may reach listeners that read
    // it.
    Game::Instance().SetGameMode(GameMode::Level);
    if (ModeHost::Current().FirstPlay()) {
        ModeHost::Current().ClearFirstPlay();
        if (GuideManager* guide = GuideManager::Instance()) guide->StartGuide();
    }
    ModeHost::Current().StartGame(GameState::Running);
    HideBanner();

    // Flags and distances of the previous run go before mInProgress opens LateUpdate; a leftover
    // death or finish flag would end the new run on its first frame.
    mIsSnakeDeath = false;
    mFinishLevel = false;
    mCurDistance = 0.0f;
    currentLevelProgress = 0.0f;
    mInProgress = true;

    // Read before it is cleared, so the event gets the old value: true on the first try of a
    // level, false on a retry. OnFinishLevel raises it again for the next level.
    const bool firstPlay = IsFirstPlay();
    if (firstPlay) ModifyFirstPlayState(false);
    FlurryManager::RecordLevelStart(CurrentLevel(), firstPlay);
    lastProgress = 0.0f;
}

void LevelManager::LateUpdate() {
    // While the game is not running, a raised flag stays up and is handled once it runs again.
    if (!mInProgress || !Game::Instance().IsRunning()) return;
    if (mIsSnakeDeath || mFinishLevel) {
        OnLevelCompleted();
        return;
    }
    UpdateProgress();
}

void LevelManager::UpdateProgress() {
    Snake* snake = MainSnake();
    if (!snake) {
        engine::Log::Error("No Main Snake");
        return;
    }
    const SpawnSetting* spawn = SpawnSetting::Instance();
    const float cellLength = spawn ? spawn->Cell().length : 0.0f;
    const float scope = spawn ? spawn->ScopeFixScreen() : 0.0f;
    // The whole way in world units: the level's rows plus the finish line's offset, times the cell
    // length, then the screen scope and the spawner's offset. Without spawn settings the first two
    // parts are 0.
    const float total = cellLength * static_cast<float>(currentLevelMaxLine + TrackRules::kFinishLineOffset) +
                        scope + ModeHost::Current().SpawnerDistanceOffset();

    // Progress follows the farthest distance reached, so a snake that falls back does not lower
    // it.
    const float d = std::max(snake->Distance(), mCurDistance);
    mCurDistance = d;
    float p = total > 0.0f ? std::clamp(d / total, 0.0f, 1.0f) : 0.0f;
    // The total can change during a run. At distance 50, growth from 100 to 125 would drop
    // progress from 0.5 to 0.4; keeping the last maximum holds it at 0.5.
    p = std::max(p, lastProgress);
    lastProgress = p;
    currentLevelProgress = p;
    Messenger::Broadcast<MsgType::OnLevelProgressUpdate>(p);
}

void LevelManager::OnLevelCompleted() {
    // Leaving the running state and lowering mInProgress makes completion happen once; otherwise
    // LateUpdate would come back here each frame while the flag is up.
    Game::Instance().SetGameState(GameState::GameOver);
    mInProgress = false;
    // A finish wins over a death in the same frame: the head was already over the line.
    if (mFinishLevel) {
        OnFinishLevel();
    } else {
        OnUnFinishLevel();
    }
    // Sent last, when the records are already written and the end screen has been requested.
    Messenger::Broadcast<MsgType::OnLevelOver>();
}

void LevelManager::OnFinishLevel() {
    Snake* snake = MainSnake();
    // A win still counts when the snake is gone; its score and length are then stored as 0.
    SetGameScore(ModeHost::Current().RunScore());
    SetSnakeScore(snake ? snake->Score() : 0);
    SetSnakeLength(snake ? snake->SnakeLength() : 0);
    SetAwardCount(ModeHost::Current().AwardBlockCount());

    // From here on CurrentLevel() is the next level, so the win event and the finish label
    // subtract 1 to name the one just won.
    StoredRecords::AddInt(kCurrentLevelKey, 1);
    ModifyFirstPlayState(true);
    // On disk before anything tells of the win: the finish screen, the analytics event.
    ModeHost::Current().CommitProgress();

    ModeHost::Current().DisableSpawner();
    if (const VibrateController* vibrate = VibrateController::Instance()) vibrate->HeavyVibrate();
    FlurryManager::RecordLevelWin(CurrentLevel() - 1);

    if (snake && snake->PlayerInput()) {
        snake->PlayerInput()->clear();
        snake->ShowFinishHappyFace();
    }
    Messenger::Broadcast<MsgType::OnPassLevel>();
    ModeHost::Current().LightGround();
    BackToFinishMenu();
}

void LevelManager::OnUnFinishLevel() {
    // The carried results are dropped, but the level number is left alone, so the same level is
    // played again.
    SetGameScore(0);
    SetSnakeScore(0);
    SetSnakeLength(0);
    SetAwardCount(0);

    ToGameOverMenu();
    Messenger::Broadcast<MsgType::OnMainSnakeDeathFeatureReback>();
    // The score comes from the run itself, as the stored one was zeroed above.
    FlurryManager::RecordFlurry(Event_Score::Score_Level_Death, ModeHost::Current().RunScore());
    // Reported for the first failure only; the record is changed before the event goes out.
    if (IsFirstPlayLevelMode()) {
        ChangeFirstPlayLevelModeState();
        FlurryManager::RecordFirstPlayLevelMax(CurrentLevel());
    }
}

void LevelManager::BackToFinishMenu() {
    bool interstitial = false;
    const GameStatistics* statistics = GameStatistics::Instance();
    // The rate-us pop-up and the interstitial exclude each other; without statistics the
    // interstitial is chosen.
    if (statistics && statistics->RateUsCanAppear()) {
        ModeHost::Current().ShowRateUsOnNextMenu();
    } else {
        interstitial = true;
    }
    mLevelText.clear();
    fmt::format_to(std::back_inserter(mLevelText), "LEVEL {0}", CurrentLevel() - 1);
    mScoreText.clear();
    fmt::format_to(std::back_inserter(mScoreText), "{0}", GameScore());
    FinishMenuSetup setup;
    // The setup holds views, not copies, so the text must live in members; views of local strings
    // would dangle once this method returns.
    setup.levelText = mLevelText;
    setup.scoreText = mScoreText;
    setup.playInterstitial = interstitial;
    // A plain function pointer carries no object, which is why BackToMainMenu is static.
    setup.onContinue = &LevelManager::BackToMainMenu;
    ModeHost::Current().OpenFinishMenu(setup);
}

void LevelManager::BackToMainMenu() {
    Messenger::Broadcast<MsgType::OnPassLevelAnimFinish>();
    ModeHost::Current().ClearFinishLines();
    ModeHost::Current().OpenMainMenu();
}

void LevelManager::ToGameOverMenu() {
    // Rounded up, so any progress above 0 shows at least 1%: 0.001 gives 1, while 0.995 gives 100
    // and is cut to 99 below.
    const int c = static_cast<int>(std::ceil(currentLevelProgress * 100.0f));
    // A failed level never shows 100%.
    mCompletionText.clear();
    // At 0 the text stays empty, which tells the screen to leave its label as it is.
    if (c != 0) {
        fmt::format_to(std::back_inserter(mCompletionText), "{0}% COMPLETED", std::min(c, 99));
    }
    ModeHost::Current().OpenGameOverMenu(mCompletionText, currentLevelProgress);
}

void LevelManager::ContinueLevel() {
    // Both flags must be down, or LateUpdate would end the revived run at once. The distance and
    // progress fields are left alone, so the gauge goes on from where the snake died.
    mIsSnakeDeath = false;
    mFinishLevel = false;
    mInProgress = true;
    Snake* snake = MainSnake();
    if (!snake) {
        engine::Log::Error("can't find snake death info");
        return;
    }
    // The snake is revived before the state returns to running, the state LateUpdate waits for.
    snake->ContinueGame();
    Game::Instance().SetGameState(GameState::Running);
    FlurryManager::RecordFlurry(Event_Score::Score_Level_Revive, ModeHost::Current().RunScore());
    HideBanner();
}

}  // namespace game

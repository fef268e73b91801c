/*
 * Moves a run through its states: Ready after a reset, the caller's state when a mode starts it,
 * GameOver when the main snake dies in an endless run, and Running again after an endless revive.
 * Update advances the play clocks and the countdown to the game-over screen. Messages announce
 * each step to the other subsystems and also bring the ends of runs back here, where score becomes
 * points. StartGame expects a main snake from an earlier reset, since it hooks the input to it.
 * The store is written at resets, on focus loss, pause and quit, and periodically in between.
 */
#include "game/boot/game_controller.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/loader_work.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/core/messenger.h"
#include "game/core/scene_manager.h"
#include "game/core/spawnable_manager.h"
#include "game/core/template_groups.h"
#include "game/core/time_controller.h"
#include "game/data/game_statistics.h"
#include "game/data/install_record.h"
#include "game/data/point_manager.h"
#include "game/data/stored_records.h"
#include "game/data/user_local_data.h"
#include "game/fx/fx_manager.h"
#include "game/host/ads_controller.h"
#include "game/host/flurry_manager.h"
#include "game/host/platform.h"
#include "game/host/run_flow.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/level_manager.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_manager.h"
#include "game/ui/interface_name.h"
#include "game/ui/ui_fx_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/world/boat_fall_checker.h"
#include "game/world/finish_line.h"
#include "game/world/food_creator.h"
#include "game/world/level_begin_info.h"
#include "game/world/spawner.h"

namespace game {

namespace {

// ---- the views: the UI manager and the transition manager ----------------------------------------

void ShowWithEnter(const UIData& view) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowUIWithEnter(view);
    } else {
        engine::Log::Warning("no UI manager to open {}", view.name);
    }
}
void OpenGameMenu() {
    ShowWithEnter(UIInfo::GameMenuUIRoot);
}
void OpenChallengeGameMenu() {
    ShowWithEnter(UIInfo::ChallengeGameMenuUIRoot);
}

// Closes the game-over screen, then calls onClosed; a screen that is not open has closed already,
// so what follows goes on at once.
void CloseGameOverMenu(void (*onClosed)()) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsOpen(UIInfo::GameOverMenuUIRoot.name)) {
        onClosed();
        return;
    }
    // The next menu opens from the close callback, so it follows the game-over screen instead of
    // opening over it.
    ui->CloseUI(UIInfo::GameOverMenuUIRoot, [onClosed] { onClosed(); });
}

std::string_view CurrentInterfaceName() {
    const UIManager* ui = UIManager::Instance();
    return InterfaceNameText(ui ? ui->CurrentInterface : InterfaceName::None);
}

}  // namespace

// What the advertising flow asks of the run: the controller's revive and ads switch, the UI
// manager's interface and the screen transition.
class GameController::Flow final : public RunFlow {
  public:
    explicit Flow(GameController& owner) : mOwner(owner) {}
    void Revive() override { mOwner.Continue(); }
    void StartTransition(float delay) override {
        if (UIFXManager* fx = UIFXManager::Instance()) {
            // The length of the delay goes no further than this: CutTo learns only whether it is
            // above zero.
            fx->CutTo(delay > 0.0f);
        } else {
            engine::Log::Warning("no transition manager to start the screen transition");
        }
    }
    void EnterInterstitialInterface() override {
        if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::InterstitialAds;
    }
    [[nodiscard]] bool HasAds() const override { return mOwner.HasAds; }

  private:
    GameController& mOwner;
};

namespace {

void HideBanner() {
    if (Ads::AdsController* ads = Ads::AdsController::Instance()) ads->HideAdsBanner();
}

engine::SettingsStore& Store() {
    return engine::SettingsStore::Main();
}

}  // namespace

// Defined here rather than in the header, because the unique_ptr to Flow needs the complete class
// to destroy it and the header only declares it.
GameController::GameController() = default;
GameController::~GameController() = default;

// The state, the flow and the listeners are in place before the template groups are instantiated,
// so objects that wake during the loading find them ready. loadAllManager turns true only after
// the last group and the stored switches.
void GameController::OnAwake() {
    isFakeLoadingHidden = false;
    if (sTestBuild) ForTest = true;
    Game::Instance().SetGameState(GameState::Ready);
    mFlow = std::make_unique<Flow>(*this);
    RunFlow::Attach(mFlow.get());
    Messenger::AddListener<MsgType::OnPlayerDeath>(this, &GameController::OnPlayerDeath);
    // Three kinds of run end share one handler. It pays only what is still due, so reaching it
    // more than once for the same score does not pay twice.
    Messenger::AddListener<MsgType::OnLevelOver>(this, &GameController::GrantRunPoints);
    Messenger::AddListener<MsgType::OnGameOver>(this, &GameController::GrantRunPoints);
    Messenger::AddListener<MsgType::OnChallengeOver>(this, &GameController::GrantRunPoints);

    LoadPrefab(TemplateGroups::kGameReference);
    LoadPrefab(TemplateGroups::kSetting);
    LoadPrefab(TemplateGroups::kManager);
    LoadPrefab(TemplateGroups::kCreator);
    LoadPrefab(TemplateGroups::kAdsController);
    LoadPrefab(mSausagePathPrefix + "Independent");

    engine::Tweens::Init(true, true, 500, 300);
    InitSetting();
    loadAllManager = true;
    CurrentUseBlockIndex = 0;
}

void GameController::OnDestroyed() {
    // Detached only while it is still the current flow: if another controller has attached its own
    // since, that one has to stay.
    if (RunFlow::Current() == mFlow.get()) RunFlow::Attach(nullptr);
    Messenger::RemoveListener<MsgType::OnPlayerDeath>(this, &GameController::OnPlayerDeath);
    Messenger::RemoveListener<MsgType::OnLevelOver>(this, &GameController::GrantRunPoints);
    Messenger::RemoveListener<MsgType::OnGameOver>(this, &GameController::GrantRunPoints);
    Messenger::RemoveListener<MsgType::OnChallengeOver>(this, &GameController::GrantRunPoints);
}

void GameController::GrantRunPoints() {
    // Example: a run that starts at 100 and ends at 130 pays 30. Revived and ended again at 150,
    // it has earned 50, of which 20 is due, and the granted total becomes 50. Another end message
    // at the same score finds 0 due and returns.
    const int earned = std::max(0, mScore - mRunStartScore);
    const int due = earned - mRunPointsGranted;
    if (due <= 0) return;
    // Counted as granted before the point manager is called, and also when there is none.
    mRunPointsGranted += due;
    if (PointManager* points = PointManager::Instance()) points->GainPointByScore(due);
}

// The copy becomes a child of this object. A group that can't be found is logged and skipped, and
// the remaining groups still load.
void GameController::LoadPrefab(std::string_view path) {
    const engine::Template* group = engine::Resources::Load(path);
    if (!group) {
        engine::Log::Error("load prefab error; path : {}", path);
        return;
    }
    group->Instantiate(&GetGameObject().GetTransform());
}

void GameController::ChangeScene(int sceneID) {
    // The id goes first, so that listeners and creators running during the reset find the new
    // scene as the current one.
    SceneManager::SetCurrentSceneID(sceneID);
    if (GameController* controller = Instance()) {
        controller->ResetGame();
    } else {
        engine::Log::Warning("scene changed with no game controller to reset the run");
    }
}

void GameController::SetScore(int score) {
    mScore = score;
    Messenger::Broadcast<MsgType::OnScoreChange>(mScore);
}

int GameController::TotalReviveCount() {
    return StoredRecords::GetInt(kTotalReviveCountKey);
}
void GameController::SetTotalReviveCount(int count) {
    StoredRecords::SetInt(kTotalReviveCountKey, count);
}
int GameController::NumberOfGameCount() const {
    return StoredRecords::GetInt(kNumberOfGameCountKey);
}
void GameController::SetNumberOfGameCount(int count) {
    StoredRecords::SetInt(kNumberOfGameCountKey, count);
}

// The three fields are copies. A later change in the stored settings reaches them only if they are
// set as well or this runs again.
void GameController::InitSetting() {
    const UserLocalData& data = UserLocalData::Instance();
    mMusicOn = data.GetSetting(UserLocalDataType::MusicOn);
    mSoundOn = data.GetSetting(UserLocalDataType::SoundOn);
    mVibrateOn = data.GetSetting(UserLocalDataType::ShakeOn);
}

// ---- starting and ending runs -----------------------------------------------------------------

void GameController::StartNormalGame() {
    // The mode has to be set before StartGame, which branches on it. Clearing the revive flag
    // makes the next game over report the whole run's clock.
    Game::Instance().SetGameMode(GameMode::Normal);
    mIsEndlessReviveState = false;
    mEndlessPlayTime = 0.0f;
    if (GameStatistics::Instance()) {
        StoredRecords::AddInt(GameStatistics::kNumberOfNormalGameKey, 1);
    } else {
        engine::Log::Warning("endless run started with no statistics to count it");
    }
    if (InstallRecord::IsFirstPlay()) InstallRecord::SetIsFirstPlay(false);
    StartGame(GameState::Running);
    HideBanner();
}

void GameController::StartGame(GameState state) {
    SnakeManager* snakes = SnakeManager::Instance();
    if (Snake* main = snakes ? snakes->MainSnake() : nullptr) main->AddInput();
    mCurrentGamePlayTime = 0.0f;
    SetScore(0);
    if (Spawner* spawner = Spawner::Instance()) spawner->SetEnabled(true);
    CanReviveCount = mDefaultCanReviveCount;
    // Listeners get this message with the score at 0 and the revive allowance refilled; a level's
    // carried score is set only afterwards, with a second OnScoreChange.
    Messenger::Broadcast<MsgType::OnLoadGame>();
    if (Game::Instance().GetGameMode() == GameMode::Level) {
        // The score and award count the level manager carries into the next level.
        const bool level = LevelManager::Instance() != nullptr;
        SetScore(level ? LevelManager::GameScore() : 0);
        if (AwardBlockManager* awards = AwardBlockManager::Instance()) {
            awards->SetAwardCount(level ? LevelManager::AwardCount() : 0);
        }
        // The level scene id moves on by one at the start of a level run, not at its end, so it
        // advances however the run turns out.
        if (SceneManager* scenes = SceneManager::Instance())
            scenes->SetLevelModeSceneID(scenes->LevelModeSceneID() + 1);
    }
    // A level run starts from the score it carries; only what it adds becomes points.
    mRunStartScore = mScore;
    mRunPointsGranted = 0;
    PointManager::BeginRun();
    // Running is announced only after the score, the allowance and the point bookkeeping are set,
    // so code that waits for this state does not meet the previous run's values.
    Game::Instance().SetGameState(state);
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->Menu2Game(1.0f, 1.5f);
}

void GameController::OnPlayerDeath() {
    // Deaths in the other modes have no effect here.
    if (Game::Instance().GetGameMode() == GameMode::Normal) GameOver();
}

void GameController::GameOver() {
    // The state changes before the broadcast, so listeners find the run ended; one of them is
    // GrantRunPoints, which pays the score. The screen is not opened here: the flag and timer
    // below leave that to Update, which gives the death time to play out.
    Game::Instance().SetGameState(GameState::GameOver);
    Messenger::Broadcast<MsgType::OnGameOver>();
    FlurryManager::RecordFlurry(Event_Score::Score_Endless_Death, mScore);
    RecordEndlessGameOver();
    mNeedToGameOverMenu = true;
    mToGameOverMenuTimer = SnakeDeathTime;
    Messenger::Broadcast<MsgType::CloseGameMenuUI>();
}

void GameController::RecordEndlessGameOver() {
    // mEndlessPlayTime keeps counting after a revive, so the revived part has a clock of its own.
    // Example: 40 s up to the first death and 15 s after the revive leave the clocks at 55 and 15;
    // the first game over reports 40, the second 15.
    const float played = mIsEndlessReviveState ? mEndlessRevivePlayTime : mEndlessPlayTime;
    FlurryManager::RecordEndlessTime(played, mIsEndlessReviveState);
    // The stored mark limits this extra report to the first endless game over.
    if (StoredRecords::GetInt(kFirstPlayEndlessKey) == 0) {
        StoredRecords::SetInt(kFirstPlayEndlessKey, 1);
        FlurryManager::RecordFirstEndlessTime(played);
    }
}

void GameController::ToGameOverMenu() {
    ShowWithEnter(UIInfo::GameOverMenuUIRoot);
}

// ---- revive ------------------------------------------------------------------------------------

void GameController::Revive() {
    StoredRecords::AddInt(kTotalReviveCountKey, 1);
    Messenger::Broadcast<MsgType::OnRevive>();
}

// Takes one revive without testing the allowance, so CanRevive has to be asked beforehand. The
// mode resumes its run first; then the game-over screen is closed and the menu that suits the mode
// opens once it is gone. OnGameContinue does not wait for that close.
void GameController::Continue() {
    --CanReviveCount;
    Revive();
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->GameBGMFadeIn(1.0f);
    switch (Game::Instance().GetGameMode()) {
        case GameMode::Normal:
            ContinueNormalGame();
            CloseGameOverMenu(OpenGameMenu);
            break;
        case GameMode::Level:
            if (LevelManager* level = LevelManager::Instance()) level->ContinueLevel();
            CloseGameOverMenu(OpenGameMenu);
            break;
        case GameMode::Challenge:
            if (ChallengeManager* challenge = ChallengeManager::Instance()) challenge->ContinueChallenge();
            CloseGameOverMenu(OpenChallengeGameMenu);
            break;
        default:
            break;
    }
    Messenger::Broadcast<MsgType::OnGameContinue>();
}

void GameController::ContinueNormalGame() {
    SnakeManager* snakes = SnakeManager::Instance();
    Snake* main = snakes ? snakes->MainSnake() : nullptr;
    // With no main snake nothing resumes: the state stays as it was and the revive clock is not
    // started.
    if (!main) return;
    main->ContinueGame();
    Game::Instance().SetGameState(GameState::Running);
    mIsEndlessReviveState = true;
    mEndlessRevivePlayTime = 0.0f;
    FlurryManager::RecordFlurry(Event_Score::Score_Endless_Revive, mScore);
    HideBanner();
}

// ---- reset -------------------------------------------------------------------------------------

void GameController::_ResetGame() {
    SetScore(0);
    Game::Instance().SetGameState(GameState::Ready);
}

// The order matters. The old run's objects are cleared first, then OnResetGame lets other owners
// tidy up, then score and state go back. Only after that are the pools topped up and the main
// snake made; CreateMainPlayer makes none while one is still registered, so it has to come after
// the snake manager's Clear. The store is written last, with whatever the reset changed.
void GameController::ResetGame() {
    if (TimeController* time = TimeController::Instance()) time->Reset();
    if (SpawnableManager* spawnables = SpawnableManager::Instance()) spawnables->Clear(false);
    if (SnakeManager* snakes = SnakeManager::Instance()) snakes->Clear();
    if (FXManager* fx = FXManager::Instance()) fx->Clear();
    if (FinishLineCreator* lines = FinishLineCreator::Instance()) lines->ClearFinishLineList();
    if (BoatFallCheckerCreator* checkers = BoatFallCheckerCreator::Instance())
        checkers->ClearBoatFallCheckerList();
    if (LevelBeginInfoCreator* infos = LevelBeginInfoCreator::Instance()) infos->ClearLevelInfoList();
    if (BaseFXModelManager* models = BaseFXModelManager::Instance()) models->Clear();
    Messenger::Broadcast<MsgType::OnResetGame>();
    _ResetGame();
    if (SnakeBodyCreator* bodies = SnakeBodyCreator::Instance()) bodies->AddSkinToRemainList();
    if (FoodCreator* food = FoodCreator::Instance()) food->AddSkinToRemainList();
    RestockPools();
    CreateMainPlayer();
    // Unloading and collecting run in about three resets out of ten, so their cost is not paid at
    // each one.
    if (engine::Random::Range(0.0f, 1.0f) <= 0.3f) {
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::CollectGarbage();
    }
    SaveStore();
}

void GameController::RestockPools() {
    // The reset runs behind a cover between runs, the loader's time: the one place in a scene's
    // life where the pools may grow.
    engine::LoaderWork::Scope loading;
    // Level 1 gives false, level 2 and later give true. Set before the loop, so that a pool can
    // take the new value into account when it restocks.
    Game::Instance().SetPastFirstLevel(LevelManager::CurrentLevel() > 1);
    for (const auto& object : GetScene().Objects()) {
        // An object marked for destruction can still be in the scene's list; filling its pool
        // would be wasted work.
        if (object->IsDestroying()) continue;
        if (PoolBase* pool = object->GetComponent<PoolBase>()) pool->Restock();
    }
}

void GameController::CreateMainPlayer() {
    SnakeManager* snakes = SnakeManager::Instance();
    if (!snakes) {
        engine::Log::Warning("no snake manager to make the main snake");
        return;
    }
    // An existing main snake is kept, so a repeated call does not make a second one.
    if (!snakes->HasMainSnake()) CreatePlayer();
}

void GameController::CreatePlayer() {
    SnakeManager* snakes = SnakeManager::Instance();
    if (!snakes) return;
    // Nothing is registered when the creation fails, so HasMainSnake goes on telling the truth.
    if (Snake* snake = snakes->CreateSnake()) snakes->Register(snake, true);
}

// ---- per frame -----------------------------------------------------------------------------------

void GameController::Update() {
    // Real time, so the periodic commit comes round even while game time is slowed or stopped.
    // CommitProgress sets the counter back to zero.
    mSinceCommit += engine::Time::UnscaledDeltaTime();
    if (mSinceCommit >= kCommitEverySeconds) CommitProgress();
    if (Game::Instance().IsRunning()) {
        const float dt = engine::Time::DeltaTime();
        mCurrentGamePlayTime += dt;
        // This clock runs in every mode; it is StartNormalGame's zeroing that makes it the length
        // of an endless run. All three clocks use game time and stand still unless the state is
        // Running.
        mEndlessPlayTime += dt;
        if (mIsEndlessReviveState) mEndlessRevivePlayTime += dt;
    }
    if (mNeedToGameOverMenu) {
        // Real time again, so a slowed or stopped game does not hold the screen back.
        mToGameOverMenuTimer -= engine::Time::UnscaledDeltaTime();
        if (mToGameOverMenuTimer <= 0.0f) {
            // Cleared before the broadcast and the opening, so one death opens the screen once.
            mNeedToGameOverMenu = false;
            Messenger::Broadcast<MsgType::OnMainSnakeDeathFeatureReback>();
            ToGameOverMenu();
        }
    }
    // A negative timer means idle. HideFakeLoading sets it to 0.1; when it runs out it goes back
    // to -1, because a value left at exactly 0 would pass this test again in the next frame.
    if (mHideFakeLoadingTimer >= 0.0f) {
        mHideFakeLoadingTimer -= engine::Time::DeltaTime();
        if (mHideFakeLoadingTimer <= 0.0f) {
            mHideFakeLoadingTimer = -1.0f;
            ChangeHideFakeLoadingState();
        }
    }
    // In a test build B adds one body piece to a living main snake, unless F goes down in the same
    // frame.
    if (ForTest && Game::Instance().IsRunning() && engine::Input::GetKeyDown(engine::Key::B) &&
        !engine::Input::GetKeyDown(engine::Key::F)) {
        SnakeManager* snakes = SnakeManager::Instance();
        Snake* main = snakes ? snakes->MainSnake() : nullptr;
        if (main && !main->IsDeath()) main->CreateBody();
    }
}

void GameController::HideFakeLoading() {
    if (isFakeLoadingHidden) return;
    Platform::HideFakeLoading();
    // The hidden flag does not turn true with the request: Update sets it when this tenth of a
    // second of game time has passed.
    mHideFakeLoadingTimer = 0.1f;
}

void GameController::ChangeHideFakeLoadingState() {
    isFakeLoadingHidden = true;
}

// ---- app life ------------------------------------------------------------------------------------

void GameController::SaveDataToAndroid() {
    Platform::SaveGameExitPage(CurrentInterfaceName());
    const float total = RecordPlayTime();
    // Both figures are whole minutes with the fraction dropped, so 150 s is sent as 2. The first
    // covers this launch, the second all recorded play.
    Platform::SaveGamePlayTime(static_cast<std::int64_t>(engine::Time::UnscaledNowPrecise() / 60.0),
                               static_cast<std::int64_t>(total / 60.0f));
}

float GameController::RecordPlayTime() {
    // Only the time since the last call is added: every focus loss and commit records, and adding
    // the whole launch each time would count its first minutes again and again.
    const double sinceStart = engine::Time::UnscaledNowPrecise();
    // Example: calls at 30 s and at 50 s after the start add 30 and then 20. The two max calls
    // keep a clock reading below the saved mark from taking time off the total or moving the mark
    // back.
    const double unsaved = std::max(0.0, sinceStart - mSavedPlaySeconds);
    mSavedPlaySeconds = std::max(mSavedPlaySeconds, sinceStart);
    float total = StoredRecords::GetFloat(GameStatistics::kTotalGamePlayTimeKey);
    // With the statistics present, their own total is the base and their setter takes the result;
    // the stored value serves only when they are absent.
    if (GameStatistics* stats = GameStatistics::Instance()) {
        total = stats->TotalGamePlayTime() + static_cast<float>(unsaved);
        stats->SetTotalGamePlayTime(total);
    } else {
        total += static_cast<float>(unsaved);
        StoredRecords::SetFloat(GameStatistics::kTotalGamePlayTimeKey, total);
    }
    return total;
}

void GameController::CommitProgress() {
    // The store is saved even with no controller; only the play time is left out then. Zeroing the
    // counter puts the next periodic commit a full interval after this one, whoever called.
    if (GameController* controller = Instance()) {
        controller->RecordPlayTime();
        controller->mSinceCommit = 0.0f;
    }
    (void)Store().Save();
}

// The store logs its own failures.
void GameController::SaveStore() {
    (void)Store().Save();
}

void GameController::OnApplicationFocus(bool focused) {
    if (focused) {
        Platform::ClearNotificationAlarm();
        return;
    }
    // Losing focus may be the last thing the process sees, so it is handled like a quit. The save
    // comes last, after SaveDataToAndroid has changed the play time total; regaining focus cancels
    // the notification set here.
    SaveDataToAndroid();
    Platform::SetNotificationAlarm();
    SaveStore();
}

void GameController::OnApplicationPause(bool paused) {
    // A pause only writes what is already recorded; the play time is brought up to date on focus
    // loss, on quit and at commits.
    if (paused) SaveStore();
}

void GameController::OnApplicationQuit() {
    // This can follow a focus loss that has already reported. RecordPlayTime adds only the time
    // since then, so the total does not grow twice.
    SaveDataToAndroid();
    Platform::SetNotificationAlarm();
    SaveStore();
}

}  // namespace game

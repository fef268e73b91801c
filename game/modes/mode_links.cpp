/*
 * Holds a table of replaceable function pointers through which a run's surroundings can be
 * reached. Every entry starts with a harmless default, so a call through an untouched entry needs
 * no null test. Reset puts all the defaults back after entries were replaced.
 */
#include "game/modes/mode_links.h"

#include "game/core/messenger.h"
#include "game/snake/snake_links.h"

namespace game {

namespace {

void DefaultStartGame(GameState state) {
    // State before broadcast, so that listeners find the new state in place.
    Game::Instance().SetGameState(state);
    Messenger::Broadcast<MsgType::OnLoadGame>();
}
// As the FirstPlay default, this reports that the first run is already over.
bool No() { return false; }
void Nothing() {}
int SnakeGameScore() { return SnakeLinks::GameScore(); }
float NoOffset() { return 0.0f; }
int Zero() { return 0; }
engine::GameObject* NoBlock() { return nullptr; }
void NoFinishMenu(const FinishMenuSetup&) {}
void NoGameOverMenu(std::string_view, float) {}

}  // namespace

// Function addresses are constants, so the table is filled before any dynamic initializer runs. A
// default changed here must be changed in Reset too, or the two would disagree.
void (*ModeLinks::StartGame)(GameState) = DefaultStartGame;
bool (*ModeLinks::FirstPlay)() = No;
void (*ModeLinks::ClearFirstPlay)() = Nothing;
int (*ModeLinks::RunScore)() = SnakeGameScore;
void (*ModeLinks::DisableSpawner)() = Nothing;
float (*ModeLinks::SpawnerDistanceOffset)() = NoOffset;
void (*ModeLinks::FixedGuideIdle)() = Nothing;
void (*ModeLinks::ClearFinishLines)() = Nothing;
int (*ModeLinks::AwardBlockCount)() = Zero;
void (*ModeLinks::LightGround)() = Nothing;
engine::GameObject* (*ModeLinks::FirstBlock)() = NoBlock;
void (*ModeLinks::OpenFinishMenu)(const FinishMenuSetup&) = NoFinishMenu;
void (*ModeLinks::OpenGameOverMenu)(std::string_view, float) = NoGameOverMenu;
void (*ModeLinks::OpenMainMenu)() = Nothing;
void (*ModeLinks::ShowRateUsOnNextMenu)() = Nothing;

void ModeLinks::Reset() {
    StartGame = DefaultStartGame;
    FirstPlay = No;
    ClearFirstPlay = Nothing;
    RunScore = SnakeGameScore;
    DisableSpawner = Nothing;
    SpawnerDistanceOffset = NoOffset;
    FixedGuideIdle = Nothing;
    ClearFinishLines = Nothing;
    AwardBlockCount = Zero;
    LightGround = Nothing;
    FirstBlock = NoBlock;
    OpenFinishMenu = NoFinishMenu;
    OpenGameOverMenu = NoGameOverMenu;
    OpenMainMenu = Nothing;
    ShowRateUsOnNextMenu = Nothing;
}

}  // namespace game

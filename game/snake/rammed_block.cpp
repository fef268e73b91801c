#include "game/snake/snake_links.h"

#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/pool_instance.h"

namespace game {

namespace {

int sGameScore = 0;

bool DefaultTemplatesLoaded() { return true; }
void DefaultAddGameScore(int value) {
    sGameScore += value;
    Messenger::Broadcast<MsgType::OnScoreChange>(sGameScore);
}
void DefaultSetGameScore(int value) {
    sGameScore = value;
    Messenger::Broadcast<MsgType::OnScoreChange>(sGameScore);
}
void DefaultGameOver() {
    Game::Instance().SetGameState(GameState::GameOver);
    Messenger::Broadcast<MsgType::OnGameOver>();
}
bool No() { return false; }
void Nothing() {}
SnakeBlockFacts NoFacts(PoolInstance&) { return {}; }
void GiveBack(PoolInstance& block) { block.Destroy(); }
void NoStartLength(PoolInstance&, int) {}

}  // namespace

bool (*SnakeLinks::TemplatesLoaded)() = DefaultTemplatesLoaded;
void (*SnakeLinks::AddGameScore)(int) = DefaultAddGameScore;
void (*SnakeLinks::SetGameScore)(int) = DefaultSetGameScore;
void (*SnakeLinks::GameOver)() = DefaultGameOver;
bool (*SnakeLinks::TestUnDeath)() = No;
void (*SnakeLinks::LevelPlayerDeath)() = Nothing;
void (*SnakeLinks::ChallengePlayerDeath)() = Nothing;
SnakeBlockFacts (*SnakeLinks::GetBlockFacts)(PoolInstance&) = NoFacts;
void (*SnakeLinks::BreakBlockWithFX)(PoolInstance&) = GiveBack;
void (*SnakeLinks::SetBlockStartLength)(PoolInstance&, int) = NoStartLength;

int SnakeLinks::GameScore() { return sGameScore; }

void SnakeLinks::Reset() {
    sGameScore = 0;
    TemplatesLoaded = DefaultTemplatesLoaded;
    AddGameScore = DefaultAddGameScore;
    SetGameScore = DefaultSetGameScore;
    GameOver = DefaultGameOver;
    TestUnDeath = No;
    LevelPlayerDeath = Nothing;
    ChallengePlayerDeath = Nothing;
    GetBlockFacts = NoFacts;
    BreakBlockWithFX = GiveBack;
    SetBlockStartLength = NoStartLength;
}

}  // namespace game

/*
 * Holds a table of replaceable function pointers through which snake code reaches scoring, game
 * over, quality settings, audio and blocks. Each pointer starts on a default from the unnamed
 * namespace, and other code may assign its own function. Reset puts the defaults back and zeroes
 * the score, so a new link needs a line both in the definitions and in Reset.
 */
#include "game/snake/snake_links.h"

#include "game/audio/audio_manager.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/pool_instance.h"
#include "game/fx/quality_manager.h"

namespace game {

namespace {

// Written only by the two default score functions and Reset. A replacement that does not pass its
// calls on to those defaults leaves GameScore unchanged.
int sGameScore = 0;

bool DefaultTemplatesLoaded() { return true; }
void DefaultAddGameScore(int value) {
    sGameScore += value;
    // Listeners get the new total, not the amount added: 10 plus 5 sends 15.
    Messenger::Broadcast<MsgType::OnScoreChange>(sGameScore);
}
void DefaultSetGameScore(int value) {
    sGameScore = value;
    Messenger::Broadcast<MsgType::OnScoreChange>(sGameScore);
}
void DefaultGameOver() {
    // The state changes before the message goes out, so the change has already been requested when
    // a listener runs.
    Game::Instance().SetGameState(GameState::GameOver);
    Messenger::Broadcast<MsgType::OnGameOver>();
}
bool No() { return false; }
void Nothing() {}
float ExpediteDurationDefault() { return 8.0f; }
float ExpediteRateDefault() { return 1.5f; }
float QualityLengthRate() { return QualityManager::GetSnakeLengthRate(); }
bool QualityLowPhone() { return QualityManager::CloseOnLowPhone(); }
bool QualityLowModel() { return QualityManager::UseLowModel(); }
bool QualityBansSkinEffect() { return QualityManager::IsBannedEffect(EffectType::SkinEffect); }
void ManagerSound(Audio::SoundType type) {
    // Without an audio manager the request is dropped silently; the two invincible functions below
    // do the same.
    if (Audio::AudioManager* a = Audio::AudioManager::Instance()) a->PlaySoundEffect(type);
}
void ManagerInvincible() {
    if (Audio::AudioManager* a = Audio::AudioManager::Instance()) a->PlayInvincible();
}
void ManagerStopInvincible() {
    if (Audio::AudioManager* a = Audio::AudioManager::Instance()) a->StopInvincible();
}
SnakeBlockFacts NoFacts(PoolInstance&) { return {}; }
void GiveBack(PoolInstance& block) { block.Destroy(); }
void NoStartLength(PoolInstance&, int) {}

}  // namespace

// These are initialised with function addresses, which happens before any dynamic initialisation,
// so start-up code in another source file already finds the defaults.
bool (*SnakeLinks::TemplatesLoaded)() = DefaultTemplatesLoaded;
void (*SnakeLinks::AddGameScore)(int) = DefaultAddGameScore;
void (*SnakeLinks::SetGameScore)(int) = DefaultSetGameScore;
void (*SnakeLinks::GameOver)() = DefaultGameOver;
bool (*SnakeLinks::TestUnDeath)() = No;
void (*SnakeLinks::LevelPlayerDeath)() = Nothing;
void (*SnakeLinks::ChallengePlayerDeath)() = Nothing;
float (*SnakeLinks::ExpediteDuration)() = ExpediteDurationDefault;
float (*SnakeLinks::ExpediteRate)() = ExpediteRateDefault;
void (*SnakeLinks::AddAwardCount)() = Nothing;
float (*SnakeLinks::SnakeLengthRate)() = QualityLengthRate;
bool (*SnakeLinks::IsLowPhone)() = QualityLowPhone;
bool (*SnakeLinks::UseLowModel)() = QualityLowModel;
bool (*SnakeLinks::BanSkinEffect)() = QualityBansSkinEffect;
void (*SnakeLinks::PlaySound)(Audio::SoundType) = ManagerSound;
void (*SnakeLinks::PlayInvincible)() = ManagerInvincible;
void (*SnakeLinks::StopInvincible)() = ManagerStopInvincible;
SnakeBlockFacts (*SnakeLinks::GetBlockFacts)(PoolInstance&) = NoFacts;
void (*SnakeLinks::BreakBlockWithFX)(PoolInstance&) = GiveBack;
void (*SnakeLinks::SetBlockStartLength)(PoolInstance&, int) = NoStartLength;

int SnakeLinks::GameScore() { return sGameScore; }

void SnakeLinks::Reset() {
    // No OnScoreChange is sent here, so listeners are not told that the score went back to zero.
    sGameScore = 0;
    TemplatesLoaded = DefaultTemplatesLoaded;
    AddGameScore = DefaultAddGameScore;
    SetGameScore = DefaultSetGameScore;
    GameOver = DefaultGameOver;
    TestUnDeath = No;
    LevelPlayerDeath = Nothing;
    ChallengePlayerDeath = Nothing;
    ExpediteDuration = ExpediteDurationDefault;
    ExpediteRate = ExpediteRateDefault;
    AddAwardCount = Nothing;
    SnakeLengthRate = QualityLengthRate;
    IsLowPhone = QualityLowPhone;
    UseLowModel = QualityLowModel;
    BanSkinEffect = QualityBansSkinEffect;
    PlaySound = ManagerSound;
    PlayInvincible = ManagerInvincible;
    StopInvincible = ManagerStopInvincible;
    GetBlockFacts = NoFacts;
    BreakBlockWithFX = GiveBack;
    SetBlockStartLength = NoStartLength;
}

}  // namespace game

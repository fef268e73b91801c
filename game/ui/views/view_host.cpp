#include "game/ui/views/view_links.h"

namespace game {

namespace {
int One() { return 1; }
int Zero() { return 0; }
bool True() { return true; }
bool False() { return false; }
void NoInt(int) {}
void NoBool(bool) {}
void Nothing() {}
std::string_view Empty() { return {}; }
void NoSkin(int, void (*)(void*), void*) {}
}  // namespace

int (*ViewLinks::CurLevel)() = One;
int (*ViewLinks::LevelBestScore)() = Zero;
void (*ViewLinks::SetLevelBestScore)(int) = NoInt;
int (*ViewLinks::LevelGameScore)() = Zero;
int (*ViewLinks::LevelSnakeLength)() = Zero;
int (*ViewLinks::LevelSnakeScore)() = Zero;
void (*ViewLinks::StartLevel)() = Nothing;

int (*ViewLinks::Score)() = Zero;
int (*ViewLinks::CanReviveCount)() = Zero;
bool (*ViewLinks::IsFakeLoadingHided)() = True;
bool (*ViewLinks::ForTest)() = False;
bool (*ViewLinks::Invincible)() = False;
void (*ViewLinks::SetInvincible)(bool) = NoBool;
void (*ViewLinks::SetIsUnDeath)(bool) = NoBool;
void (*ViewLinks::SetSoundOn)(bool) = NoBool;
void (*ViewLinks::SetMusicOn)(bool) = NoBool;
void (*ViewLinks::SetVibrateOn)(bool) = NoBool;
int (*ViewLinks::NumberOfGameCount)() = Zero;
void (*ViewLinks::SetNumberOfGameCount)(int) = NoInt;
void (*ViewLinks::StartNormalGame)() = Nothing;

int (*ViewLinks::LevelModeSceneID)() = Zero;
void (*ViewLinks::ChangeScene)(int) = NoInt;
int (*ViewLinks::CurrentSceneID)() = Zero;
int (*ViewLinks::DefaultSnakeLength)() = Zero;
void (*ViewLinks::SetMainSnakeLength)(int) = NoInt;
void (*ViewLinks::SetMainSnakeScore)(int) = NoInt;
void (*ViewLinks::SetAlwaysInvincible)(bool) = NoBool;

std::string_view (*ViewLinks::GoalInfoText)() = Empty;
void (*ViewLinks::StopChallenge)() = Nothing;

void (*ViewLinks::ShowGainSkin)(int, void (*)(void*), void*) = NoSkin;

void ViewLinks::Reset() {
    CurLevel = One;
    LevelBestScore = Zero;
    SetLevelBestScore = NoInt;
    LevelGameScore = Zero;
    LevelSnakeLength = Zero;
    LevelSnakeScore = Zero;
    StartLevel = Nothing;
    Score = Zero;
    CanReviveCount = Zero;
    IsFakeLoadingHided = True;
    ForTest = False;
    Invincible = False;
    SetInvincible = NoBool;
    SetIsUnDeath = NoBool;
    SetSoundOn = NoBool;
    SetMusicOn = NoBool;
    SetVibrateOn = NoBool;
    NumberOfGameCount = Zero;
    SetNumberOfGameCount = NoInt;
    StartNormalGame = Nothing;
    LevelModeSceneID = Zero;
    ChangeScene = NoInt;
    CurrentSceneID = Zero;
    DefaultSnakeLength = Zero;
    SetMainSnakeLength = NoInt;
    SetMainSnakeScore = NoInt;
    SetAlwaysInvincible = NoBool;
    GoalInfoText = Empty;
    StopChallenge = Nothing;
    ShowGainSkin = NoSkin;
}

}  // namespace game

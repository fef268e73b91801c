#include "game/core/controller_links.h"

namespace game {

namespace {

void Nothing() {}
int Zero() { return 0; }
void NothingInt(int) {}
void NothingFloat(float) {}
// Nothing is open, so the screen has closed already.
void ClosedAtOnce(void (*onClosed)()) {
    if (onClosed) onClosed();
}
std::string_view NoInterface() { return "None"; }

}  // namespace

void (*ControllerLinks::EnableSpawner)() = Nothing;
int (*ControllerLinks::LevelCarriedScore)() = Zero;
int (*ControllerLinks::LevelAwardCount)() = Zero;
void (*ControllerLinks::SetAwardBlockCount)(int) = NothingInt;
void (*ControllerLinks::ContinueLevel)() = Nothing;
void (*ControllerLinks::ContinueChallenge)() = Nothing;
void (*ControllerLinks::ClearEffectPools)() = Nothing;
void (*ControllerLinks::ClearFinishObjects)() = Nothing;
void (*ControllerLinks::ClearEffectModels)() = Nothing;
void (*ControllerLinks::OpenGameOverMenu)() = Nothing;
void (*ControllerLinks::CloseGameOverMenu)(void (*)()) = ClosedAtOnce;
void (*ControllerLinks::OpenGameMenu)() = Nothing;
void (*ControllerLinks::OpenChallengeGameMenu)() = Nothing;
std::string_view (*ControllerLinks::CurrentInterfaceName)() = NoInterface;
void (*ControllerLinks::StartTransition)(float) = NothingFloat;
void (*ControllerLinks::EnterInterstitialInterface)() = Nothing;

void ControllerLinks::Reset() {
    EnableSpawner = Nothing;
    LevelCarriedScore = Zero;
    LevelAwardCount = Zero;
    SetAwardBlockCount = NothingInt;
    ContinueLevel = Nothing;
    ContinueChallenge = Nothing;
    ClearEffectPools = Nothing;
    ClearFinishObjects = Nothing;
    ClearEffectModels = Nothing;
    OpenGameOverMenu = Nothing;
    CloseGameOverMenu = ClosedAtOnce;
    OpenGameMenu = Nothing;
    OpenChallengeGameMenu = Nothing;
    CurrentInterfaceName = NoInterface;
    StartTransition = NothingFloat;
    EnterInterstitialInterface = Nothing;
}

}  // namespace game

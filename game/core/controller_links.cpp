#include "game/core/controller_links.h"

#include "game/fx/fx_manager.h"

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
void ClearFXManager() {
    if (FXManager* fx = FXManager::Instance()) fx->Clear();
}
void ClearFXModelManager() {
    if (BaseFXModelManager* models = BaseFXModelManager::Instance()) models->Clear();
}

}  // namespace

void (*ControllerLinks::EnableSpawner)() = Nothing;
int (*ControllerLinks::LevelCarriedScore)() = Zero;
int (*ControllerLinks::LevelAwardCount)() = Zero;
void (*ControllerLinks::SetAwardBlockCount)(int) = NothingInt;
void (*ControllerLinks::ContinueLevel)() = Nothing;
void (*ControllerLinks::ContinueChallenge)() = Nothing;
void (*ControllerLinks::ClearEffectPools)() = ClearFXManager;
void (*ControllerLinks::ClearFinishObjects)() = Nothing;
void (*ControllerLinks::ClearEffectModels)() = ClearFXModelManager;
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
    ClearEffectPools = ClearFXManager;
    ClearFinishObjects = Nothing;
    ClearEffectModels = ClearFXModelManager;
    OpenGameOverMenu = Nothing;
    CloseGameOverMenu = ClosedAtOnce;
    OpenGameMenu = Nothing;
    OpenChallengeGameMenu = Nothing;
    CurrentInterfaceName = NoInterface;
    StartTransition = NothingFloat;
    EnterInterstitialInterface = Nothing;
}

}  // namespace game

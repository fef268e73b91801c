/*
 * Each EndFrame checks whether the managers exist, input is accepted and the loading cover is
 * gone, and does nothing until a first menu is open. It then sets mLaunched, chooses the
 * challenge, closes the menu and, from the close callback, shows the challenge HUD before starting
 * play.
 */
#include "app/challenge_launch.h"

#include "engine/scene/runtime.h"
#include "game/data/data_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/view_host.h"

namespace app {

ChallengeLaunch& ChallengeLaunch::Install(engine::Runtime& runtime, int challengeId) {
    return runtime.AddSystem<ChallengeLaunch>(challengeId);
}

bool ChallengeLaunch::IsKnownChallenge(int challengeId) {
    game::DataManager::LoadData();
    const auto* table = game::DataManager::GetChallengeDataByID();
    return table && table->Contains(challengeId);
}

void ChallengeLaunch::EndFrame() {
    if (mLaunched) return;
    game::UIManager* ui = game::UIManager::Instance();
    game::ChallengeManager* manager = game::ChallengeManager::Instance();
    if (!ui || !manager || !ui->CanInteraction() || !game::ViewHost::Current().IsFakeLoadingHidden()) return;
    // The first menu: the main menu, or the first install's welcome menu.
    const game::UIData* menu = nullptr;
    for (const game::UIData* m : {&game::UIInfo::MainMenuUIRoot, &game::UIInfo::GuideMainMenuUIRoot}) {
        if (ui->IsOpen(m->name)) menu = m;
    }
    if (!menu) return;
    // Set before ChooseChallenge, so a challenge it turns down is not tried again every frame; the
    // menu then simply stays open.
    mLaunched = true;
    if (!manager->ChooseChallenge(mId)) return;
    // The first install's welcome card stands over its menu; the challenge is played instead.
    if (ui->IsOpen(game::UIInfo::BeginnerGuide.name)) ui->CloseUI(game::UIInfo::BeginnerGuide);
    // The callback captures nothing and looks both managers up again, so it does not rely on this
    // call's pointers when it runs.
    ui->CloseUI(*menu, [] {
        if (game::UIManager* m = game::UIManager::Instance())
            m->ShowUIWithEnter(game::UIInfo::ChallengeGameMenuUIRoot);
        if (game::ChallengeManager* c = game::ChallengeManager::Instance()) c->StartChallenge();
    });
}

}  // namespace app

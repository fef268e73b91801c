/*
 * Both steps act on singletons held elsewhere; the one state kept here is the launch's login flag.
 */
#include "game/ui/views/menu_start.h"

#include "game/core/game.h"
#include "game/data/login_manager.h"
#include "game/data/point_manager.h"
#include "game/host/flurry_manager.h"
#include "game/ui/views/view_host.h"

namespace game {

void MenuStart::RecordLogin() {
    if (sLoginChecked) return;
    // Set before the manager is looked up, so a missing LoginManager also uses up the launch's one
    // check.
    sLoginChecked = true;
    LoginManager* login = LoginManager::Instance();
    if (!login || !login->IsFirstLoginToday()) return;
    login->LoginToday();
    FlurryManager::RecordPointBalance(PointManager::GamePoint());
}

void MenuStart::StartRun() {
    if (Game::Instance().MenuMode() == GameMode::Normal) {
        ViewHost::Current().StartNormalGame();
    } else {
        ViewHost::Current().StartLevel();
    }
    const int games = ViewHost::Current().NumberOfGameCount();
    // A stored 2 becomes 3; from 3 on nothing more is written.
    if (games <= 2) ViewHost::Current().SetNumberOfGameCount(games + 1);
}

}  // namespace game

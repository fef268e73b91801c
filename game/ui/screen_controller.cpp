#include "game/ui/screen_controller.h"

#include "game/data/install_record.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"

namespace game {

void ScreenController::Start() {
    UIManager* m = UIManager::Instance();
    if (!m) return;
    // A first install starts on the tutorial's menu; its level runs the tutorial.
    m->ShowUIWithEnter(InstallRecord::IsFirstPlay() ? UIInfo::GuideMainMenuUIRoot : UIInfo::MainMenuUIRoot);
}

}  // namespace game

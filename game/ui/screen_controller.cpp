#include "game/ui/screen_controller.h"

#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"

namespace game {

void ScreenController::Start() {
    if (UIManager* m = UIManager::Instance()) m->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
}

}  // namespace game

#include "game/ui/views/beginner_guide.h"

#include "game/audio/audio_manager.h"
#include "game/core/game.h"
#include "game/ui/views/menu_start.h"
#include "game/ui/views/view_host.h"

namespace game {

void BeginnerGuide::Confirm() {
    // The card opens while the loading cover is still sliding away; a tap on the cover must not
    // start a run behind a card the player has not seen. Like the menus, it waits for the cover.
    if (!ViewHost::Current().IsFakeLoadingHidden()) return;
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
    if (confirmAction) confirmAction();
    MenuStart::StartRun();
    CloseUI(UIAction{});
}

}  // namespace game

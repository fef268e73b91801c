#include "game/ui/views/quit_confirm_pop.h"

#include "engine/scene/runtime.h"
#include "game/audio/audio_manager.h"

namespace game {

namespace {
void Click() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}
}  // namespace

void QuitConfirmPop::Quit() {
    Click();
    // The frame loop ends after this frame, as for a closed window, and the app shuts down.
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

void QuitConfirmPop::Cancle() {
    Click();
    CloseUI({});
}

}  // namespace game

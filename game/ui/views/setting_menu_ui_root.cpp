/*
 * Moves three on/off settings between the store and their switches in both directions. Mirror
 * copies the store into the switches, while each change handler reads its switch, writes through
 * Store, tells the view host and then gives sound or vibration feedback. Mirroring can raise those
 * same handlers, so the result of Store decides whether feedback follows.
 */
#include "game/ui/views/setting_menu_ui_root.h"

#include "engine/widgets/ui_button.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/data/user_local_data.h"
#include "game/ui/views/view_host.h"

namespace game {

namespace {

void Click() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}

// Stores the switch's value when it differs from the stored one; false when they already agree.
bool Store(UserLocalDataType type, bool on) {
    UserLocalData& data = UserLocalData::Instance();
    if (data.GetSetting(type) == on) return false;
    data.SetSetting(type, on);
    return true;
}

}  // namespace

void SettingMenuUIRoot::Awake() {
    BaseView::Awake();
    Mirror();
}

void SettingMenuUIRoot::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    // Runs before the base class starts the entrance, so the switches already hold the stored
    // values when it begins.
    Mirror();
    BaseView::OnEnter(parm, enterFinish);
}

void SettingMenuUIRoot::Mirror() {
    const UserLocalData& data = UserLocalData::Instance();
    if (MusicToggle) MusicToggle->SetValue(data.GetSetting(UserLocalDataType::MusicOn));
    if (SoundToggle) SoundToggle->SetValue(data.GetSetting(UserLocalDataType::SoundOn));
    if (ShakeToggle) ShakeToggle->SetValue(data.GetSetting(UserLocalDataType::ShakeOn));
}

void SettingMenuUIRoot::MusicSettingChange() {
    if (!MusicToggle) return;
    const bool on = MusicToggle->Value();
    const bool changed = Store(UserLocalDataType::MusicOn, on);
    // Sits ahead of the early return on purpose: a notification that changes nothing still hands
    // the host the current value, which only the feedback below skips.
    ViewHost::Current().SetMusicOn(on);
    if (!changed) return;
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) {
        if (on) {
            audio->PlayMenuBG(0.0f);
            // The track has to be started first, as the fade acts on music that is already
            // playing.
            audio->BGMFadeTo(1.0f, audio->menuBGVolume);
        } else {
            audio->StopBG();
        }
    }
    Click();
}

void SettingMenuUIRoot::SoundSettingChange() {
    if (!SoundToggle) return;
    const bool on = SoundToggle->Value();
    const bool changed = Store(UserLocalDataType::SoundOn, on);
    // The host learns the new state before the click is requested, so the click obeys the setting
    // just made.
    ViewHost::Current().SetSoundOn(on);
    // Silent when sound has just gone off.
    if (changed) Click();
}

void SettingMenuUIRoot::ShakeSettingChange() {
    if (!ShakeToggle) return;
    const bool on = ShakeToggle->Value();
    const bool changed = Store(UserLocalDataType::ShakeOn, on);
    ViewHost::Current().SetVibrateOn(on);
    if (!changed) return;
    if (on) {
        if (VibrateController* v = VibrateController::Instance()) v->LightVibrate();
    }
    Click();
}

void SettingMenuUIRoot::Quit() {
    Click();
    CloseUI({});
}

}  // namespace game

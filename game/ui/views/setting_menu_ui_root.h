// SettingMenuUIRoot: the player's settings pop-up over the main menu: music, sound effects and
// vibration switches, each stored and applied the moment it flips, and a close button.
//
// The switches mirror the stored settings: each time the pop-up opens they are set from the store,
// and a switch's change notification whose value already equals the stored one is that mirroring
// (the toolkit also notifies once when a toggle starts), so it writes nothing and gives no
// feedback. Only a flip by the player changes the store and gives feedback: the music starts
// (fading in) or stops, a click, and a light vibration when vibration comes on.
#pragma once

#include <string_view>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UIToggle;
}  // namespace engine

namespace game {

class SettingMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/SettingMenuUIRoot";
    static void Build(engine::GameObject& root);

    void MusicSettingChange();
    void SoundSettingChange();
    void ShakeSettingChange();
    // Close button: a click, then the pop-up closes.
    void Quit();

    void Awake() override;
    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;

    engine::Ref<engine::UIToggle> MusicToggle;
    engine::Ref<engine::UIToggle> SoundToggle;
    engine::Ref<engine::UIToggle> ShakeToggle;

  private:
    // Sets the switches from the store.
    void Mirror();
};

}  // namespace game

// QuitConfirmPop: "leave the game?" over the main menus, opened by the back key. Quitting ends
// the app the way closing its window does (the same shutdown: the store saved, exit status 0);
// cancelling closes the pop-up.
#pragma once

#include <string_view>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class QuitConfirmPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/QuitConfirmPop";
    static void Build(engine::GameObject& root);

    // Quit button: a click, then the app ends.
    void Quit();
    // Cancel button: a click, then the pop-up closes.
    void Cancle();
};

}  // namespace game

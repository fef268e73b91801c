// BeginnerGuide: the welcome card of a first install, over the tutorial's main menu. Its confirm
// (and the back key) clicks, raises the confirm action, starts a run of the menus' mode (a level,
// or an endless run when the command line asked for them) and closes.
#pragma once

#include <string_view>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
}

namespace game {

class BeginnerGuide : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/BeginnerGuide";
    static void Build(engine::GameObject& root);

    void Confirm();
    void Back(const std::any&, const UIAction&) override { Confirm(); }

    // Raised by the confirm before the run starts; set by whoever opens the card.
    UIAction confirmAction;
};

}  // namespace game

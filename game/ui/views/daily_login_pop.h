// DailyLoginPop: the daily-login notice with the number of days played; its confirm button
// closes it. While it is up the main menu holds back its own announcements (the UI manager's
// IsDailyLoginPageOn). No flow of the game opens it yet.
#pragma once

#include <string_view>

#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class DailyLoginPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/DailyLoginPop";
    static void Build(engine::GameObject& root);

    // Confirm button: a click, then the pop-up closes.
    void Confirm();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;

    engine::Ref<engine::UILabel> DaysLabel;
};

}  // namespace game

// ChallengeMenuUIRoot: the list of every challenge of the challenge table, in a scrolling list of
// rows in table order and five difficulty groups of eight ("Easy Mode" .. "Hell Mode"). Each row
// shows its number, name, group, its tile and mark, and a tick once the challenge was won. A row's
// press makes that challenge's goal and asks for confirmation (ChallengeConfirmPop); confirming
// closes the menu, opens the challenge HUD and starts the challenge. Back leads to the main menu.
// Like the main menu it brings up a due rating request and the announcements of won skins.
//
// ChallengeItem: one row; its start button carries the challenge's ID.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class ChallengeItem : public engine::Component {
  public:
    // Shows the completed mark (and hides the open one) for a won challenge.
    void SetCompleted(bool completed);
    [[nodiscard]] bool Completed() const { return mCompleted; }

    int ID = 0;
    engine::Ref<engine::UILabel> ChallengeName;
    engine::Ref<engine::UILabel> ChallengeIndex;
    engine::Ref<engine::UIButton> ChallengeStart;
    engine::Ref<engine::UISprite> FinishSprite;
    engine::Ref<engine::UISprite> UnFinishSprite;
    engine::Ref<engine::UISprite> ModeSprite;
    engine::Ref<engine::UILabel> ModeLabel;
    engine::Ref<engine::UILabel> ModeDivideLabel;
    engine::Ref<engine::GameObject> FinishGO;
    engine::Ref<engine::GameObject> UnFinishGO;

  private:
    bool mCompleted = false;
};

class ChallengeMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/ChallengeMenuUIRoot";
    static constexpr std::string_view kItemTemplatePath = "UI/ChallengeItem2";
    static constexpr std::string_view kPlaceholderTemplatePath = "UI/ChallengeItemPlaceholderPre";
    static void Build(engine::GameObject& root);
    static void BuildItem(engine::GameObject& root);
    static void BuildPlaceholder(engine::GameObject& root);

    // A row's press: makes the goal of challenge id and asks for confirmation.
    void ChooseChallengeWithIndex(int id);
    // The back button (with a click) and the back key: to the main menu.
    void BackToMainMenu();
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    // The forty rows are made with the view at load, so the menu's first opening allocates nothing.
    void Prebuilt() override;
    // Scrolls the list to its start.
    void ResetScrollViewPosition();
    // Refreshes every row's completed mark from the stored results.
    void UpdateChallengeItemState();
    // The confirmation's OnConfirm: closes it, leaves for the challenge HUD and starts.
    void ChallengeConfirm();
    // Opens the confirmation of the current goal.
    void OpenConfirm();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnEnable() override;
    void Update() override;

    engine::Ref<engine::GameObject> scrollViewTS;
    engine::Ref<engine::UIScrollView> challengeScrollView;
    std::vector<engine::Ref<ChallengeItem>> challengeItemList;
    std::array<glm::vec4, 8> challengeModeColor{};
    bool mIsLoadChallenge = false;
    bool mIsShowGainSkin = false;
    bool needShowChallengeConfirm = false;

  private:
    void MakeRows();
    [[nodiscard]] static bool CanInteraction();
    static void GainSkinConfirmed(void* self);
};

}  // namespace game

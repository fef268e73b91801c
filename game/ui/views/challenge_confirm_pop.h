// The challenge's dialogs.
//
// ChallengeConfirmPop (pop layer): the chosen challenge's name and description with start and
// cancel; start runs whatever the opener added to OnConfirm, which is emptied on every exit, so each
// opening carries exactly its opener's action. A developer group (test builds only) marks the
// challenge won.
//
// ChallengeConfirmDialog (dialog layer): the tap-to-start overlay over the waiting chain with the
// goal's mission text. A press anywhere on it, or the back key, starts the run and closes it.
//
// ChallengeInfoDialog (dialog layer): the challenge's notices ("challenge\nsuccess", "Time Run
// Out") with the goal's progress under them; it closes itself after a time in real seconds, or
// stays while that time is negative.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "game/core/multicast.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UILabel;
class UIWidget;
}  // namespace engine

namespace game {

class ChallengeConfirmPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/ChallengeConfirmPop";
    static void Build(engine::GameObject& root);

    void Confirm();
    void Cancel();
    // Test builds: the current challenge counts as won.
    void Test_CompletedChallenge();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;

    Multicast<> OnConfirm{2};
    engine::Ref<engine::UILabel> challengeInfo;
    engine::Ref<engine::UILabel> challengeName;
    engine::Ref<BaseView> challengeMenuView;
    engine::Ref<engine::GameObject> CheatsGO;
};

class ChallengeConfirmDialog : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/ChallengeConfirmDialog";
    static void Build(engine::GameObject& root);

    // Starts the run (state Running) and closes the dialog.
    void StartChallenge();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void Back(const std::any& parm, const UIAction& closeFinish) override;

    engine::Ref<engine::UILabel> ChallengeInfo;
    engine::Ref<engine::GameObject> StartButton;

  private:
    bool mStarted = false;
};

class ChallengeInfoDialog : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/ChallengeInfoDialog";
    static constexpr float kDefaultCloseTime = 2.0f;
    static void Build(engine::GameObject& root);

    void SetChallengeInfo(std::string_view text);
    // Closes after t real seconds; a negative t keeps the dialog open.
    void SetAutoCloseTime(float t);
    // The goal's progress under the notice.
    void SetCompletedInfo(std::string_view text);

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    // The back key does nothing here.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void Update() override;

    engine::Ref<engine::UILabel> InfoLabel;
    engine::Ref<engine::UILabel> CompletedInfoLabel;
    bool mNeedToClose = false;
    float mCloseTimer = 0.0f;
};

}  // namespace game

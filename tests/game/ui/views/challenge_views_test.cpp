// The challenge menu and dialogs driven as the game drives them: opened through the UI manager,
// touched through the engine's input, with a real challenge manager behind them.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "game/core/game.h"
#include "game/data/data_manager.h"
#include "game/data/user_local_data.h"
#include "game/modes/challenge_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/challenge_confirm_pop.h"
#include "game/ui/views/challenge_menu_ui_root.h"
#include "game/ui/views/view_templates.h"
#include "tests/game/host/host_fixture.h"

namespace {

// Builds a canvas root, a UI manager below it and a challenge manager in the same scene. Templates
// are registered before the tests open views, and the screen size is set before the root is
// created.
class ChallengeViewsTest : public test::HostTest {
  protected:
    ChallengeViewsTest() {
        game::DataManager::LoadData();
        game::RegisterViewTemplates();
        engine::Input::SetScreen(540, 960, 0.0f);
        Step(1);
        root = engine::UICanvas::CreateRoot(*scene);
        ui = scene->CreateObject("UIManager", &root->GetGameObject().GetTransform())
                 ->AddComponent<game::UIManager>();
        manager = scene->CreateObject("Challenge")->AddComponent<game::ChallengeManager>();
        MakeAds();
        // The start dialog's test expects Ready until its dialog is dismissed, so each test begins
        // from that state.
        game::Game::Instance().SetGameState(game::GameState::Ready);
    }

    // The callback writes to a local through a reference, so the result relies on it running
    // before ShowUIWithEnter returns. The result is null if it has not run by then or if the view
    // is not a V, which is why callers check it before use.
    template <class V>
    V* Open(const game::UIData& entry) {
        V* out = nullptr;
        ui->ShowUIWithEnter(entry, [&out](game::BaseView* v, const std::any&) { out = dynamic_cast<V*>(v); },
                            {});
        return out;
    }
    // Finds a view that something else opened, such as the pop-up a tapped row brings up. The cast
    // gives null both when there is no view under that name and when it is of another type.
    template <class V>
    V* OpenView(const game::UIData& entry) const {
        return dynamic_cast<V*>(ui->GetOpenView(entry.name));
    }
    // Press and release go into separate frames, so the input is stepped once with the touch down
    // and once with it up. The pixel is worked out once, before the press, so the release lands on
    // the same point even if the widget moves in between.
    void Tap(engine::UIWidget& w) {
        const glm::vec2 px = root->RootToPixel(w.RootRect().Centre());
        engine::Input::PushTouch(engine::TouchAction::Down, 0, px);
        Step(1);
        engine::Input::PushTouch(engine::TouchAction::Up, 0, px);
        Step(1);
    }

    // Raw pointers to components of objects created in the scene; the fixture does not delete
    // them.
    engine::UIRoot* root = nullptr;
    game::UIManager* ui = nullptr;
    game::ChallengeManager* manager = nullptr;
};

TEST_F(ChallengeViewsTest, TheMenuListsEveryChallengeInGroupsWithItsArtAndItsStoredTick) {
    // Won in an earlier session of the game: the stored result is all the menu has.
    game::UserLocalData::Instance().SetChallengeState(9, true);
    auto* menu = Open<game::ChallengeMenuUIRoot>(game::UIInfo::ChallengeMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->challengeItemList.size(), 40u);
    EXPECT_EQ(ui->CurrentInterface, game::InterfaceName::ChallengeMenu);
    struct Case {
        std::size_t position;
        const char* group;
        const char* tile;
        const char* icon;
    };
    // Art numbers start again after eight rows: position 9 gives (9 - 1) % 8 + 1 = 1, and position
    // 40 gives 39 % 8 + 1 = 8. Positions 8 and 9 lie on either side of the border between the
    // first two groups.
    for (const Case c : {Case{1, "Easy Mode", "ZEM_UI_Challenge_01", "ZEM_UI_Challenge_icon_01"},
                         Case{8, "Easy Mode", "ZEM_UI_Challenge_08", "ZEM_UI_Challenge_icon_08"},
                         Case{9, "Normal Mode", "ZEM_UI_Challenge_01", "ZEM_UI_Challenge_icon_01"},
                         Case{40, "Hell Mode", "ZEM_UI_Challenge_08", "ZEM_UI_Challenge_icon_08"}}) {
        // Positions count from 1 and the list from 0, so position 9 reads index 8.
        game::ChallengeItem* row = menu->challengeItemList[c.position - 1].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ChallengeIndex->Text(), std::to_string(c.position));
        EXPECT_EQ(row->ModeLabel->Text(), c.group) << c.position;
        EXPECT_EQ(row->FinishSprite->SpriteName(), c.tile) << c.position;
        EXPECT_EQ(row->ModeSprite->SpriteName(), c.icon) << c.position;
    }
    EXPECT_EQ(menu->challengeItemList[0]->ChallengeName->Text(), "First Bite");
    // Index 8 is challenge 9, the one stored as won above; index 0 has no stored win and must show
    // the unfinished mark.
    EXPECT_TRUE(menu->challengeItemList[8]->Completed());
    EXPECT_TRUE(menu->challengeItemList[8]->FinishGO->ActiveInHierarchy());
    EXPECT_FALSE(menu->challengeItemList[0]->Completed());
    EXPECT_TRUE(menu->challengeItemList[0]->UnFinishGO->ActiveInHierarchy());
}

TEST_F(ChallengeViewsTest, ARowAsksForConfirmationAndTheStartDialogStartsTheRun) {
    auto* menu = Open<game::ChallengeMenuUIRoot>(game::UIInfo::ChallengeMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    Step(2);
    Tap(*menu->challengeItemList[1]->ChallengeStart.Get());
    auto* pop = OpenView<game::ChallengeConfirmPop>(game::UIInfo::ChallengeConfirmPop);
    ASSERT_NE(pop, nullptr);
    // Index 1 in the list is challenge 2. The tap alone already makes it the manager's current
    // level, before the player confirms.
    EXPECT_EQ(manager->CurrentLevel(), 2);
    EXPECT_EQ(pop->challengeName->Text(), "Smash Time");
    EXPECT_NE(pop->challengeInfo->Text().find("Break 3 machines"), std::string::npos);

    // Confirming closes both the menu and the pop-up, opens the challenge's game menu and switches
    // the game mode. It does not start the run: the state is still Ready when the start dialog is
    // up.
    pop->Confirm();
    Step(2);
    EXPECT_FALSE(ui->IsOpen(game::UIInfo::ChallengeMenuUIRoot.name));
    EXPECT_FALSE(ui->IsOpen(game::UIInfo::ChallengeConfirmPop.name));
    EXPECT_TRUE(ui->IsOpen(game::UIInfo::ChallengeGameMenuUIRoot.name));
    EXPECT_TRUE(manager->IsChallenge());
    EXPECT_EQ(game::Game::Instance().GetGameMode(), game::GameMode::Challenge);

    // The start dialog is opened by the challenge's host in the game; here it is opened as it would be.
    auto* dialog = Open<game::ChallengeConfirmDialog>(game::UIInfo::ChallengeConfirmDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ChallengeInfo->Text(), "Break 3 Machines");
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Ready);
    // The state must be Running as soon as the call returns, while the closing of the dialog is
    // checked only after another frame.
    dialog->Back({}, {});
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Running)
        << "the back key starts it too";
    Step(1);
    EXPECT_FALSE(ui->IsOpen(game::UIInfo::ChallengeConfirmDialog.name));
}

TEST_F(ChallengeViewsTest, TheNoticeClosesItselfInRealSecondsOrStays) {
    auto* notice = Open<game::ChallengeInfoDialog>(game::UIInfo::ChallengeInfoDialog);
    ASSERT_NE(notice, nullptr);
    notice->SetChallengeInfo("Time Run Out");
    notice->SetCompletedInfo("3/10");
    EXPECT_EQ(notice->InfoLabel->Text(), "Time Run Out");
    EXPECT_TRUE(notice->CompletedInfoLabel->GetGameObject().ActiveInHierarchy());
    // At 60 frames a second, 110 frames are about 1.83 s and the 15 more below make about 2.08 s,
    // so the default closing time has to fall between the two.
    Step(110);
    EXPECT_TRUE(ui->IsOpen(game::UIInfo::ChallengeInfoDialog.name));
    Step(15);
    EXPECT_FALSE(ui->IsOpen(game::UIInfo::ChallengeInfoDialog.name));

    notice = Open<game::ChallengeInfoDialog>(game::UIInfo::ChallengeInfoDialog);
    // A negative time turns the automatic closing off. The 600 frames are about 10 s, well past
    // the point at which the first notice had closed.
    notice->SetAutoCloseTime(-1.0f);
    Step(600);
    EXPECT_TRUE(ui->IsOpen(game::UIInfo::ChallengeInfoDialog.name));
}

}  // namespace

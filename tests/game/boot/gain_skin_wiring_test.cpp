// The main menu's announcement of a won skin reaches the real skin-gained pop-up, which tells the
// menu once when it is gone, so the next waiting skin can follow.
#include <gtest/gtest.h>

#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/skin_pops.h"
#include "game/ui/views/view_host.h"
#include "tests/game/boot/controller_fixture.h"

namespace {

class GainSkinWiringTest : public test::ControllerTest {
  protected:
    static void Confirmed(void* count) { ++*static_cast<int*>(count); }
};

TEST_F(GainSkinWiringTest, ThePopUpShowsTheSkinAndConfirmsOnceWhenItClosesByItself) {
    MakeController();
    Step();
    game::UIManager* ui = game::UIManager::Instance();
    ASSERT_TRUE(ui);

    // No pop-up open: the menu hears at once instead of waiting for ever.
    int confirmed = 0;
    game::ViewHost::Current().ShowGainSkin(3, &Confirmed, &confirmed);
    EXPECT_EQ(confirmed, 1);

    confirmed = 0;
    ui->ShowUIWithEnter(game::UIInfo::GainSkinConfirmPop);
    game::ViewHost::Current().ShowGainSkin(3, &Confirmed, &confirmed);
    auto* pop = dynamic_cast<game::GainSkinConfirmPop*>(ui->GetOpenView("GainSkinConfirmPop"));
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->mCurrentShowSkinID, 3);
    pop->Confirm();  // too early: presses are ignored for a moment
    EXPECT_EQ(confirmed, 0);
    Step(200);  // past its three seconds
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(ui->IsOpen("GainSkinConfirmPop"));
    Step(200);
    EXPECT_EQ(confirmed, 1);
}

}  // namespace

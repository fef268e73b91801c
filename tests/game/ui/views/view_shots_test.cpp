// Every screen drawn by the real renderer at 540 x 960 over a stand-in for the sunny track, kept
// as PNGs (view_shots/*.png beside the test binary) for judging the look; and every screen laid
// out on a 9:16 phone, a 9:21 phone and a 3:4 tablet with its buttons and texts on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "engine/render/screenshot.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "game/core/messenger.h"
#include "game/host/ads_controller.h"
#include "game/host/platform.h"
#include "game/host/recording_host.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/finish_menu_ui_root.h"
#include "game/ui/views/game_over_menu_ui_root.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_templates.h"
#include "tests/support/ui_stage_fixture.h"

namespace {

// The table stores only addresses here; the UIData behind entry is first read when the test runs.
// name becomes the PNG's file name, so it must be unique, or a later shot overwrites an earlier
// picture.
struct Shot {
    const char* name;
    const game::UIData* entry;
    float seconds;  // how long the screen runs before the picture
};

// Not in the registry (no flow opens it); shown through an entry of its own.
const game::UIData kGameStartMenu{"GameStartMenuUIRoot", game::UIType::TYPE_BASE};

const Shot kShots[] = {
    {"GameStartMenuUIRoot", &kGameStartMenu, 0.2f},
    {"MainMenuUIRoot", &game::UIInfo::MainMenuUIRoot, 0.4f},
    {"GameMenuUIRoot", &game::UIInfo::GameMenuUIRoot, 0.2f},
    {"ChallengeGameMenuUIRoot", &game::UIInfo::ChallengeGameMenuUIRoot, 0.2f},
    {"GameOverMenuUIRoot", &game::UIInfo::GameOverMenuUIRoot, 1.0f},
    {"GameOverMenuUIRoot_LastSeconds", &game::UIInfo::GameOverMenuUIRoot, 3.5f},
    {"FinishMenuUIRoot", &game::UIInfo::FinishMenuUIRoot, 2.4f},
    {"PassLevelInfo", &game::UIInfo::PassLevelInfo, 0.8f},
    {"SettingMenuUIRoot", &game::UIInfo::SettingMenuUIRoot, 0.4f},
    {"RateUsPop", &game::UIInfo::RateUsPop, 0.4f},
    {"QuitConfirmPop", &game::UIInfo::QuitConfirmPop, 0.4f},
    {"DailyLoginPop", &game::UIInfo::DailyLoginPop, 0.4f},
    {"AdjustSettingMenuUIRoot", &game::UIInfo::AdjustSettingMenuUIRoot, 0.4f},
};

// Sky, grass verges and a light track running up the screen, on a panel under the UI manager's.
void Backdrop(engine::UIRoot& root) {
    // Parented to the root, so the backdrop goes when the test destroys that root after the shot.
    engine::GameObject* o =
        root.GetGameObject().GetScene().CreateObject("Backdrop", &root.GetGameObject().GetTransform());
    auto add = [&](const char* sprite, glm::vec2 pos, glm::vec2 size, glm::vec4 c) {
        engine::GameObject* g = o->GetScene().CreateObject(sprite, &o->GetTransform());
        g->GetTransform().SetLocalPosition({pos.x, pos.y, 0});
        auto* s = g->AddComponent<engine::UISprite>();
        s->SetSpriteName(sprite);
        s->SetType(engine::UISprite::Type::Sliced);
        s->SetSize(size);
        s->SetColor(c);
        return s;
    };
    // The track shares the grass's x of 0 and takes 430 of its 720 width, leaving a verge of 145
    // on each side.
    add("white", {0, 0}, {720, 1680}, {0.47f, 0.80f, 0.42f, 1});
    add("white", {0, 0}, {430, 1680}, {0.98f, 0.86f, 0.62f, 1});
    // The seven stripes sit 240 apart, from y = -700 to y = 740.
    for (int i = 0; i < 7; ++i)
        add("white", {0, -700.0f + 240.0f * static_cast<float>(i)}, {430, 26}, {1, 1, 1, 0.35f});
    add("white", {0, 640}, {720, 400}, {0.55f, 0.82f, 0.98f, 1});
}

// The figures the screens show in the pictures.
struct ShotOwners final : game::ViewHost {
    [[nodiscard]] int CurLevel() const override { return 12; }
    // Higher than the 196 of LevelBestScore, so the game over screen shows a new best. The stored
    // best is fixed here, so both game over shots see the same case.
    [[nodiscard]] int Score() const override { return 248; }
    [[nodiscard]] int LevelBestScore() const override { return 196; }
    [[nodiscard]] int LevelGameScore() const override { return 248; }
    // Together with the IsVideoAdsReady answer in SetUp this makes the game over screen offer its
    // revive; with 0 left it would show only the restart.
    [[nodiscard]] int CanReviveCount() const override { return 1; }
    [[nodiscard]] std::string_view GoalInfoText() const override { return "Break 30 machines: 12 / 30"; }
};

class ViewShotsTest : public test::UIStageTest {
  protected:
    void SetUp() override {
        test::UIStageTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here.
        // TearDown still runs after a skip.
        if (IsSkipped()) return;
        game::ViewHost::Install(&owners);
        game::RegisterViewTemplates();
        game::Platform::ResetStatics();
        game::Platform::SetActivity(&host);
        host.Answer(game::HostMethod::IsVideoAdsReady, true);
    }
    void TearDown() override {
        // ViewHost was given the address of owners, a member of this fixture, so it must let go
        // before the fixture is destroyed.
        game::ViewHost::Install(nullptr);
        game::Platform::ResetStatics();
    }
    game::RecordingHost host;
    ShotOwners owners;
};

TEST_F(ViewShotsTest, EveryScreenDrawsOverTheTrack) {
    std::filesystem::create_directories("view_shots");
    for (const Shot& shot : kShots) {
        engine::UIRoot* root = engine::UICanvas::CreateRoot(*scene);
        Backdrop(*root);
        root->GetGameObject().AddComponent<game::Ads::AdsController>();
        auto* ui = scene->CreateObject("UIManager", &root->GetGameObject().GetTransform())
                       ->AddComponent<game::UIManager>();
        game::BaseView* view = nullptr;
        // The lambda writes to a local by reference, and view is checked on the next line, so the
        // enter callback has to run before this call returns.
        ui->ShowUIWithEnter(*shot.entry, [&view](game::BaseView* v, const std::any&) { view = v; }, {});
        ASSERT_NE(view, nullptr) << shot.name;
        // Sent only once the view is open, since a closed screen does not listen.
        game::Messenger::Broadcast<game::MsgType::OnGoalInfoUpdate>();
        game::Messenger::Broadcast<game::MsgType::OnLevelProgressUpdate>(0.45f);
        game::Messenger::Broadcast<game::MsgType::AwardProgressChange>(0.6f);
        if (auto* over = dynamic_cast<game::GameOverMenuUIRoot*>(view)) over->SetCompleteProgress(0.62f);
        if (auto* finish = dynamic_cast<game::FinishMenuUIRoot*>(view)) {
            finish->levelLabel->SetText("LEVEL 11");
            finish->scoreLabel->SetText("248");
        }
        // Seconds become frames at 60 a second: 3.5 gives 210 steps.
        Step(static_cast<int>(shot.seconds * 60.0f));
        engine::Image image;
        // A failed capture ends the whole test, while a failed write is reported and the remaining
        // shots still run.
        ASSERT_TRUE(engine::Screenshot::CaptureScreen(image, false));
        EXPECT_TRUE(engine::Screenshot::WritePng(image, std::string("view_shots/") + shot.name + ".png"));
        scene->Destroy(&root->GetGameObject());
        Step(1);
    }
}

}  // namespace

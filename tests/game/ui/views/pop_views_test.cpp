// The settings pop-up, the tuning panel and the pop-ups driven as a player drives them: opened
// through the UI manager, touched through the engine's input, read back from the store and the host.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_root.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/boot/game_boot.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/game_statistics.h"
#include "game/data/spawn_setting.h"
#include "game/data/user_local_data.h"
#include "game/snake/snake_setting.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/adjust_setting_menu_ui_root.h"
#include "game/ui/views/daily_login_pop.h"
#include "game/ui/views/finish_menu_ui_root.h"
#include "game/ui/views/game_menu_ui_root.h"
#include "game/ui/views/game_over_menu_ui_root.h"
#include "game/ui/views/main_menu_ui_root.h"
#include "game/ui/views/menu_start.h"
#include "game/ui/views/quit_confirm_pop.h"
#include "game/ui/views/rate_us_pop.h"
#include "game/ui/views/setting_menu_ui_root.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_templates.h"
#include "tests/game/host/host_fixture.h"

namespace {

namespace M = game::HostMethod;
using game::UIInfo;
using game::UserLocalDataType;

// The controller's switches as the views set them.
struct Switches final : game::ViewHost {
    static inline int musicCopies = 0;
    static inline bool music = true;
    static inline bool forTest = false;
    static void Install() {
        musicCopies = 0;
        music = true;
        forTest = false;
        game::MenuStart::ResetLaunch();
        static Switches owners;
        game::ViewHost::Install(&owners);
    }
    void SetMusicOn(bool on) override {
        ++musicCopies;
        music = on;
    }
    [[nodiscard]] bool ForTest() const override { return forTest; }
    [[nodiscard]] int CanReviveCount() const override { return 1; }
};

class PopViewsTest : public test::HostTest {
  protected:
    PopViewsTest() {
        Switches::Install();
        game::RegisterViewTemplates();
        engine::Input::SetScreen(540, 960, 0.0f);
        Step(1);
        root = engine::UICanvas::CreateRoot(*scene);
        ui = scene->CreateObject("UIManager", &root->GetGameObject().GetTransform())
                 ->AddComponent<game::UIManager>();
        MakeAds();
        scene->CreateObject("Vibrate")->AddComponent<game::VibrateController>();
        stats = scene->CreateObject("Statistics")->AddComponent<game::GameStatistics>();
    }
    ~PopViewsTest() override { game::ViewHost::Install(nullptr); }

    // Opens the view and lets its card finish popping in, as a player's first tap would.
    template <class V>
    V* Open(const game::UIData& entry) {
        V* out = nullptr;
        ui->ShowUIWithEnter(entry, [&out](game::BaseView* v, const std::any&) { out = dynamic_cast<V*>(v); });
        Seconds(0.25f);
        return out;
    }
    [[nodiscard]] static bool IsOpen(const game::BaseView* v) {
        return v && v->GetGameObject().ActiveInHierarchy();
    }
    // A tap on the middle of the named widget under the view.
    void TapOn(const game::BaseView& view, std::string_view path) {
        engine::Transform* t = view.GetGameObject().GetTransform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* w = t->GetGameObject().GetComponent<engine::UIWidget>();
        ASSERT_NE(w, nullptr) << path;
        TapAt(w->RootRect().Centre());
    }
    void TapAt(glm::vec2 rootPosition) {
        const glm::vec2 px = root->RootToPixel(rootPosition);
        engine::Input::PushTouch(engine::TouchAction::Down, 0, px);
        Step(1);
        engine::Input::PushTouch(engine::TouchAction::Up, 0, px);
        Step(1);
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    static engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }
    static std::string Key(UserLocalDataType type) {
        return game::UserLocalData::Instance().CheckAndGetKey(type);
    }

    engine::UIRoot* root = nullptr;
    game::UIManager* ui = nullptr;
    game::GameStatistics* stats = nullptr;
};

// The three switches: opening writes nothing and gives no feedback, whatever the store holds; each
// touch flips one switch, writes it and gives its feedback once.
TEST_F(PopViewsTest, SettingsSwitchesWriteOnlyOnATouch) {
    struct Row {
        UserLocalDataType type;
        const char* path;
    };
    const Row rows[] = {{UserLocalDataType::MusicOn, "Body/Music/Switch"},
                        {UserLocalDataType::SoundOn, "Body/Sound/Switch"},
                        {UserLocalDataType::ShakeOn, "Body/Vibration/Switch"}};
    auto* settings = Open<game::SettingMenuUIRoot>(UIInfo::SettingMenuUIRoot);
    ASSERT_NE(settings, nullptr);
    Step(2);  // the toggles' start notifications
    for (const Row& r : rows) EXPECT_FALSE(Store().HasKey(Key(r.type))) << r.path;
    EXPECT_TRUE(settings->MusicToggle->Value() && settings->SoundToggle->Value() &&
                settings->ShakeToggle->Value());
    EXPECT_EQ(host.Count(M::Vibrate), 0u);

    for (const Row& r : rows) {
        TapOn(*settings, r.path);
        EXPECT_EQ(Store().GetInt(Key(r.type), -1), 0) << r.path;
        // A stored "off" other than 0 shows whether anything writes it again.
        Store().SetInt(Key(r.type), 7);
    }
    EXPECT_FALSE(Switches::music);
    EXPECT_EQ(host.Count(M::Vibrate), 0u);  // vibration went off: no buzz

    // Closed and opened again: the switches show the store, and nothing is written.
    TapOn(*settings, "Body/Done");
    EXPECT_FALSE(IsOpen(settings));
    settings = Open<game::SettingMenuUIRoot>(UIInfo::SettingMenuUIRoot);
    Step(2);
    EXPECT_FALSE(settings->MusicToggle->Value() || settings->SoundToggle->Value() ||
                 settings->ShakeToggle->Value());
    for (const Row& r : rows) EXPECT_EQ(Store().GetInt(Key(r.type)), 7) << r.path;

    // Back on: one write each, and vibration coming on buzzes once.
    for (const Row& r : rows) {
        TapOn(*settings, r.path);
        EXPECT_EQ(Store().GetInt(Key(r.type)), 1) << r.path;
    }
    EXPECT_EQ(host.Count(M::Vibrate), 1u);
    EXPECT_TRUE(Switches::music);

    // The back key closes the pop-up.
    engine::Input::PushKey(engine::Key::Back, true);
    Step(1);
    engine::Input::PushKey(engine::Key::Back, false);
    Step(1);
    EXPECT_FALSE(IsOpen(settings));
}

TEST_F(PopViewsTest, SettingsSwitchesSurviveAStoreReopen) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("linkrun_settings_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    ASSERT_TRUE(Store().Open(file));
    auto* settings = Open<game::SettingMenuUIRoot>(UIInfo::SettingMenuUIRoot);
    Step(2);
    TapOn(*settings, "Body/Music/Switch");
    TapOn(*settings, "Body/Vibration/Switch");
    Store().Close();
    Store().DeleteAll();  // what a new launch has before it reads the file
    ASSERT_TRUE(Store().Open(file));
    EXPECT_FALSE(game::UserLocalData::Instance().GetSetting(UserLocalDataType::MusicOn));
    EXPECT_TRUE(game::UserLocalData::Instance().GetSetting(UserLocalDataType::SoundOn));
    EXPECT_FALSE(game::UserLocalData::Instance().GetSetting(UserLocalDataType::ShakeOn));
    ui->CloseUI(UIInfo::SettingMenuUIRoot);
    settings = Open<game::SettingMenuUIRoot>(UIInfo::SettingMenuUIRoot);
    EXPECT_FALSE(settings->MusicToggle->Value());
    EXPECT_TRUE(settings->SoundToggle->Value());
    EXPECT_FALSE(settings->ShakeToggle->Value());
    Store().Close();
    Store().DeleteAll();
    std::filesystem::remove(file);
}

// One tap on a star picks it and the stars left of it; three or more send the player to the
// host's rating once and end future requests, fewer only close.
TEST_F(PopViewsTest, RatingFromOneTapOnTheStars) {
    struct Case {
        int star;  // tapped, from 0
        std::size_t ratings;
        bool rated;
    };
    for (const Case c : {Case{1, 0u, false}, Case{2, 1u, true}, Case{4, 1u, true}, Case{0, 0u, false}}) {
        SCOPED_TRACE(c.star);
        stats->ChangeRateState(false);
        const std::size_t before = host.Count(M::Rating);
        auto* pop = Open<game::RateUsPop>(UIInfo::RateUsPop);
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(ui->IsRateUsPageOn);
        EXPECT_FALSE(ui->CanInteraction());
        EXPECT_FALSE(pop->rateButton->IsEnabled());
        // Within 0.4 s the buttons do nothing.
        pop->Quit();
        EXPECT_TRUE(IsOpen(pop));
        Seconds(0.5f);

        const float step = pop->rateSlider->RootRect().Width() / 5.0f;
        TapAt({pop->rateSlider->RootRect().min.x + step * (static_cast<float>(c.star) + 0.5f),
               pop->rateSlider->RootRect().Centre().y});
        EXPECT_EQ(pop->curStarCount, c.star + 1);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(pop->rateStars[i]->ActiveSelf(), i <= c.star) << i;
        EXPECT_TRUE(pop->rateButton->IsEnabled());
        TapOn(*pop, "Body/Rate");
        EXPECT_FALSE(IsOpen(pop));
        EXPECT_FALSE(ui->IsRateUsPageOn);
        EXPECT_EQ(host.Count(M::Rating) - before, c.ratings);
        EXPECT_EQ(stats->HaveRate(), c.rated);
    }
}

TEST_F(PopViewsTest, StarCountIsTheSliderShareRoundedUp) {
    auto* pop = Open<game::RateUsPop>(UIInfo::RateUsPop);
    ASSERT_NE(pop, nullptr);
    for (const auto& [v, stars] : {std::pair{0.5f, 3}, {0.4f, 2}, {0.01f, 1}, {1.0f, 5}, {0.0f, 0}}) {
        pop->rateSlider->SetValue(v);
        EXPECT_EQ(pop->curStarCount, stars) << v;
        EXPECT_EQ(pop->rateButton->IsEnabled(), stars > 0) << v;
    }
}

// A due request opens on the main menu and is counted once it is up; one that cannot open is not.
TEST_F(PopViewsTest, DueRatingRequestCountsOnlyWhenItOpened) {
    auto* menu = Open<game::MainMenuUIRoot>(UIInfo::MainMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    ui->NeedShowRateUsPage = true;
    Step(1);
    EXPECT_FALSE(ui->NeedShowRateUsPage);
    EXPECT_TRUE(ui->IsOpen("RateUsPop"));
    EXPECT_EQ(stats->CurrentNumberOfRateIndex(), 1);
    ui->CloseUI(UIInfo::RateUsPop);

    // A template that yields no pop-up: the request is dropped, not counted.
    ui->Clear();
    engine::Resources::Register("UI/RateUsPop", [](engine::GameObject&) {});
    menu = Open<game::MainMenuUIRoot>(UIInfo::MainMenuUIRoot);
    engine::LogCapture log;
    ui->NeedShowRateUsPage = true;
    Step(1);
    EXPECT_FALSE(ui->IsOpen("RateUsPop"));
    EXPECT_EQ(stats->CurrentNumberOfRateIndex(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RateUsPop"));
    game::RegisterViewTemplates();
}

TEST_F(PopViewsTest, BackKeyOnTheMenuAsksAndQuitEndsTheRun) {
    auto* menu = Open<game::MainMenuUIRoot>(UIInfo::MainMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    ui->Back();
    auto* quit = dynamic_cast<game::QuitConfirmPop*>(ui->GetOpenView("QuitConfirmPop"));
    ASSERT_NE(quit, nullptr);
    Seconds(0.25f);
    TapOn(*quit, "Body/Cancel");
    EXPECT_FALSE(IsOpen(quit));
    EXPECT_TRUE(IsOpen(menu));
    EXPECT_FALSE(runtime->QuitRequested());

    ui->Back();
    Seconds(0.25f);
    TapOn(*quit, "Body/Quit");
    EXPECT_TRUE(runtime->QuitRequested());

    // The back key on the pop-up itself closes it.
    ui->Back();
    EXPECT_FALSE(ui->IsOpen("QuitConfirmPop"));
}

TEST_F(PopViewsTest, DailyLoginNoticeHoldsItsFlagWhileUp) {
    auto* pop = Open<game::DailyLoginPop>(UIInfo::DailyLoginPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(ui->IsDailyLoginPageOn);
    TapOn(*pop, "Body/Confirm");
    EXPECT_FALSE(IsOpen(pop));
    EXPECT_FALSE(ui->IsDailyLoginPageOn);
}

// The tuning panel pauses the run, shows each value where it lies in its range, writes what the
// player moves (the forward speeds kept in order), stores nothing, and puts the game state back
// on closing, by its button or the back key.
TEST_F(PopViewsTest, TuningPanelPausesTunesLiveAndPutsTheStateBack) {
    using T = game::AdjustSettingMenuUIRoot::Tuned;
    auto* snake = scene->CreateObject("SnakeSetting")->AddComponent<game::SnakeSetting>();
    auto* spawn = scene->CreateObject("SpawnSetting")->AddComponent<game::SpawnSetting>();
    snake->SetSnakeVerticalSpeedMin(4.0f);
    snake->SetSnakeVerticalSpeedMax(6.0f);
    snake->CameraSmoothTime = 0.25f;
    snake->SmoothHorizontalTime = 0.9f;  // outside its range: shown at the end, left as it is
    const std::size_t storeSize = Store().Size();
    game::Game::Instance().SetGameState(game::GameState::Running);

    game::AdjustSettingMenuUIRoot* panel = nullptr;
    ui->ShowUI(UIInfo::AdjustSettingMenuUIRoot, [&](game::BaseView* v, const std::any&) {
        panel = dynamic_cast<game::AdjustSettingMenuUIRoot*>(v);
    });
    ASSERT_NE(panel, nullptr);
    Step(2);
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Pause);
    auto& rows = panel->Rows;
    auto row = [&](T t) -> game::AdjustSettingMenuUIRoot::Row& { return rows[static_cast<std::size_t>(t)]; };
    EXPECT_FLOAT_EQ(row(T::CameraSmoothTime).slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(row(T::HorizontalSmoothTime).slider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(snake->SmoothHorizontalTime, 0.9f);  // showing it wrote nothing
    EXPECT_EQ(row(T::CameraSmoothTime).label->Text(), "0.25");

    struct Move {
        T which;
        float value;  // slider position
        float (*read)(const game::SnakeSetting&, const game::SpawnSetting&);
        float expected;
        const char* label;
    };
    const Move moves[] = {
        {T::CameraSmoothTime, 0.2f, [](auto& s, auto&) { return s.CameraSmoothTime; }, 0.1f, "0.10"},
        {T::CmToM, 1.0f, [](auto& s, auto&) { return s.CentimeterToMeter; }, 2.0f, "2.00"},
        // 3.5 is below the minimum of 4: the maximum becomes 4.01.
        {T::MaxSpeed, 0.5f / 7.0f, [](auto& s, auto&) { return s.SnakeVerticalSpeedMax(); }, 4.01f, "4.01"},
        // 4.5 is above the maximum of 4.01: the minimum becomes 4.00.
        {T::MinSpeed, 3.5f / 4.0f, [](auto& s, auto&) { return s.SnakeVerticalSpeedMin(); }, 4.0f, "4.00"},
        {T::FoodProbability, 0.5f, [](auto&, auto& p) { return p.FoodProbability(); }, 0.125f, "12.50%"},
        {T::CellLength, 0.5f, [](auto&, auto& p) { return p.Cell().length; }, 1.25f, "1.25"},
    };
    for (const Move& m : moves) {
        row(m.which).slider->SetValue(m.value);
        EXPECT_NEAR(m.read(*snake, *spawn), m.expected, 1e-4f) << m.label;
        EXPECT_EQ(row(m.which).label->Text(), m.label);
    }

    // The back key closes it like its button: the run goes on with the tuned values.
    ui->Back();
    EXPECT_FALSE(IsOpen(panel));
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Running);
    EXPECT_NEAR(snake->CameraSmoothTime, 0.1f, 1e-4f);
    EXPECT_NEAR(spawn->FoodProbability(), 0.125f, 1e-4f);
    EXPECT_EQ(Store().Size(), storeSize);

    // Opened from the game-over state, it goes back to it.
    game::Game::Instance().SetGameState(game::GameState::GameOver);
    ui->ShowUI(UIInfo::AdjustSettingMenuUIRoot);
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Pause);
    Seconds(0.25f);
    TapOn(*panel, "Body/Done");
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::GameOver);
    game::Game::Instance().SetGameState(game::GameState::Ready);
}

// Every view the game can be asked to open has a template that makes it, view script included.
TEST_F(PopViewsTest, EveryRegistryEntryHasATemplate) {
    game::GameBoot::Register();
    for (const game::UIData* data : UIInfo::All) {
        SCOPED_TRACE(data->name);
        const engine::Template* tmpl = engine::Resources::Load("UI/" + data->path);
        ASSERT_NE(tmpl, nullptr) << "no template";
        engine::GameObject* o = tmpl->Instantiate(*scene, &root->GetGameObject().GetTransform());
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->GetComponent<game::BaseView>(), nullptr) << "the template makes no view";
        scene->Destroy(o);
    }
}

// What a button (or the back key) on a screen leads to.
enum class Leads {
    Opens,       // the named view opens; the back key there returns to the screen
    Transition,  // the screen transition, at whose end the named view opens
    Video,       // the rewarded video starts
    Nothing,     // the screen stays and nothing opens
};

struct FlowRow {
    const game::UIData* screen;
    const char* button;  // path under the screen; null: the back key
    Leads leads;
    const char* view;  // what opens
};

void ContinueToMainMenu() {
    if (auto* ui = game::UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
}
struct ContinueTarget {
    void Run() { ContinueToMainMenu(); }
} sContinueTarget;

// Every button of the main menu, the HUD and the end screens, and the back key on each of them.
TEST_F(PopViewsTest, EveryButtonLeadsToAView) {
    const FlowRow rows[] = {
        {&UIInfo::MainMenuUIRoot, "Settings", Leads::Opens, "SettingMenuUIRoot"},
        {&UIInfo::MainMenuUIRoot, "Bottom/Challenge", Leads::Opens, "ChallengeMenuUIRoot"},
        {&UIInfo::MainMenuUIRoot, "Bottom/Skins", Leads::Opens, "SkinMenuUIRoot"},
        {&UIInfo::MainMenuUIRoot, nullptr, Leads::Opens, "QuitConfirmPop"},
        {&UIInfo::GameMenuUIRoot, "Cheats/Adjust", Leads::Opens, "AdjustSettingMenuUIRoot"},
        {&UIInfo::GameMenuUIRoot, nullptr, Leads::Nothing, nullptr},
        {&UIInfo::GameOverMenuUIRoot, "Restart/RestartButton", Leads::Transition, "MainMenuUIRoot"},
        {&UIInfo::GameOverMenuUIRoot, "Revive/ReviveButton", Leads::Video, nullptr},
        {&UIInfo::GameOverMenuUIRoot, nullptr, Leads::Nothing, nullptr},
        {&UIInfo::FinishMenuUIRoot, "Controls/Continue", Leads::Transition, "MainMenuUIRoot"},
        {&UIInfo::FinishMenuUIRoot, nullptr, Leads::Nothing, nullptr},
    };
    Switches::forTest = true;  // the HUD's developer buttons are shown (--tuning)
    host.Answer(M::IsVideoAdsReady, true);
    for (const FlowRow& r : rows) {
        SCOPED_TRACE(std::string(r.screen->name) + " / " + (r.button ? r.button : "back key"));
        game::Game::Instance().SetGameState(game::GameState::Running);
        auto* screen = Open<game::BaseView>(*r.screen);
        ASSERT_NE(screen, nullptr);
        if (auto* finish = dynamic_cast<game::FinishMenuUIRoot*>(screen))
            finish->OnContinue.Add(&sContinueTarget, &ContinueTarget::Run);
        // The revive is offered for 5 s; the other end-screen buttons show after 2 s to 5 s.
        Seconds(r.leads == Leads::Video ? 0.5f : 5.5f);
        const std::size_t transitions = flow.transitionDelays.size();
        const std::size_t videos = host.Count(M::ShowVideoAds);
        if (r.button) {
            TapOn(*screen, r.button);
        } else {
            ui->Back();
            Step(1);
        }

        switch (r.leads) {
            case Leads::Opens:
                ASSERT_TRUE(ui->IsOpen(r.view));
                Seconds(0.25f);
                ui->Back();
                Step(1);
                EXPECT_FALSE(ui->IsOpen(r.view));
                EXPECT_TRUE(ui->IsOpen(r.screen->name));
                EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Running);
                break;
            case Leads::Transition:
                ASSERT_EQ(flow.transitionDelays.size(), transitions + 1);
                game::Messenger::Broadcast<game::MsgType::StartCutTo>();  // the cover is up
                Seconds(1.1f);
                EXPECT_FALSE(IsOpen(screen));
                EXPECT_TRUE(ui->IsOpen(r.view));
                break;
            case Leads::Video:
                EXPECT_EQ(host.Count(M::ShowVideoAds), videos + 1);
                EXPECT_TRUE(IsOpen(screen));
                break;
            case Leads::Nothing:
                EXPECT_TRUE(IsOpen(screen));
                EXPECT_EQ(ui->ShowViewList().back().Get(), screen);
                break;
        }
        // Everything closed for the next row.
        while (!ui->ShowViewList().empty()) ui->CloseUI(*ui->ShowViewList().back());
        while (!ui->ShowDialogList().empty()) ui->CloseUI(*ui->ShowDialogList().back());
    }
    game::Game::Instance().SetGameState(game::GameState::Ready);
}

}  // namespace

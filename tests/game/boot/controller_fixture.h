// A game scene with the game controller and everything its template groups bring, over a settings
// store of this process's own and the recording host.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/log.h"
#include "engine/store/settings_store.h"
#include "game/boot/game_boot.h"
#include "game/boot/game_controller.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/user_local_data.h"
#include "game/host/platform.h"
#include "game/host/quality_manager.h"
#include "game/host/recording_host.h"
#include "game/host/run_flow.h"
#include "game/snake/snake_run.h"
#include "tests/support/scene_fixture.h"

namespace test {

using KeyedEvent = std::tuple<std::string, std::string, std::string>;

inline game::DeviceInfo ControllerTestPhone() {
    return {6000, 2000, "Test"};
}

// Statics every controller test starts and ends with.
inline void FreshControllerStatics() {
    game::Messenger::Clear();
    game::SnakeRun::Restore();
    game::RunFlow::Attach(nullptr);
    game::QualityManager::ResetStatics();
    game::QualityManager::SetDeviceProbe(ControllerTestPhone);
    game::Platform::ResetStatics();
    game::UserLocalData::ClearInstance();
    game::Game::Instance().SetGameState(game::GameState::Ready);
    game::Game::Instance().SetGameMode(game::GameMode::Normal);
}

// A settings store in a directory of this process and test.
class StoreDir {
  public:
    explicit StoreDir(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mDir = std::filesystem::temp_directory_path() /
               ("linkrun_" + tag + "_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        EXPECT_TRUE(engine::SettingsStore::Main().Open(File()));
    }
    ~StoreDir() {
        engine::SettingsStore::Main().Close();
        std::filesystem::remove_all(mDir);
    }
    [[nodiscard]] std::filesystem::path File() const { return mDir / "settings.db"; }
    [[nodiscard]] const std::filesystem::path& Dir() const { return mDir; }

  private:
    std::filesystem::path mDir;
};

class ControllerTest : public SceneTest {
  protected:
    ControllerTest() : mStore("controller") {
        FreshControllerStatics();
        game::Platform::SetActivity(&host);
        engine::Input::SetScreen(540, 960, 320.0f);
        game::GameBoot::Register();
        mLogListener = engine::Log::AddListener(&ControllerTest::OnLog, this);
    }
    ~ControllerTest() override {
        engine::Log::RemoveListener(mLogListener);
        runtime.reset();
        game::Platform::SetActivity(nullptr);
        FreshControllerStatics();
    }

    game::GameController& MakeController() {
        controller = scene->CreateObject("GameController")->AddComponent<game::GameController>();
        return *controller;
    }

    [[nodiscard]] std::vector<KeyedEvent> KeyedEvents() const {
        std::vector<KeyedEvent> out;
        for (const auto& r : host.CallsOf(game::HostMethod::FlurryLogEventMap)) {
            out.emplace_back(std::get<std::string>(r.args.at(0)), std::get<std::string>(r.args.at(1)),
                             std::get<std::string>(r.args.at(2)));
        }
        return out;
    }
    // The values sent for an event name, in order.
    [[nodiscard]] std::vector<std::string> ValuesOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& [title, eventName, value] : KeyedEvents()) {
            if (eventName == name) out.push_back(value);
        }
        return out;
    }

    [[nodiscard]] bool Logged(const std::string& text) const {
        for (const auto& l : logs) {
            if (l == text) return true;
        }
        return false;
    }

    static void OnLog(void* self, engine::LogLevel /*level*/, std::string_view text) {
        static_cast<ControllerTest*>(self)->logs.emplace_back(text);
    }

    StoreDir mStore;
    game::RecordingHost host;
    game::GameController* controller = nullptr;
    std::vector<std::string> logs;
    int mLogListener = 0;
};

}  // namespace test

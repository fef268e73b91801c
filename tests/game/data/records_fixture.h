// A scene over a settings store backed by a file of this process's own, so tests can tell what was
// flushed and read it back as the next launch would. Clock, bus, game mode and the process-wide
// records start fresh.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/clock.h"
#include "engine/store/settings_store.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/game_statistics.h"
#include "game/data/user_local_data.h"
#include "game/host/ab_test.h"
#include "game/host/platform.h"
#include "tests/support/scene_fixture.h"

namespace test {

class RecordsTest : public SceneTest {
  protected:
    RecordsTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mDir = std::filesystem::temp_directory_path() /
               ("linkrun_records_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(mDir);
        Fresh();
        EXPECT_TRUE(Store().Open(StoreFile()));
    }
    ~RecordsTest() override {
        Store().Close();
        Fresh();
        std::filesystem::remove_all(mDir);
    }

    static engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }
    [[nodiscard]] std::filesystem::path StoreFile() const { return mDir / "settings.db"; }

    // What the next launch finds: the main store closed (saving what is pending) and opened again.
    void Relaunch() {
        Store().Close();
        game::UserLocalData::ClearInstance();
        ASSERT_TRUE(Store().Open(StoreFile()));
    }

    static void Fresh() {
        engine::Clock::Pin(std::nullopt);
        engine::SettingsStore::Main().DeleteAll();
        game::Messenger::Clear();
        game::Game::Instance().SetGameMode(game::GameMode::Normal);
        game::UserLocalData::ClearInstance();
        game::ABTest::ResetStatics();
        game::Platform::ResetStatics();
        game::GameStatistics::SetChallengeReminder({});
    }

    template <class T>
    T& Make(const char* name) {
        return *scene->CreateObject(name)->AddComponent<T>();
    }

  private:
    std::filesystem::path mDir;
};

// Records what the bus carried, in order, as "Kind:value".
struct BusRecorder {
    BusRecorder() {
        game::Messenger::AddListener<game::MsgType::OnGamePointChange>(this, &BusRecorder::OnChange);
        game::Messenger::AddListener<game::MsgType::OnGainPoint>(this, &BusRecorder::OnGain);
        game::Messenger::AddListener<game::MsgType::OnConsumePoint>(this, &BusRecorder::OnConsume);
    }
    ~BusRecorder() {
        game::Messenger::RemoveListener<game::MsgType::OnGamePointChange>(this, &BusRecorder::OnChange);
        game::Messenger::RemoveListener<game::MsgType::OnGainPoint>(this, &BusRecorder::OnGain);
        game::Messenger::RemoveListener<game::MsgType::OnConsumePoint>(this, &BusRecorder::OnConsume);
    }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    void OnChange(int v) { calls.push_back("Change:" + std::to_string(v)); }
    void OnGain(int v) { calls.push_back("Gain:" + std::to_string(v)); }
    void OnConsume(int v) { calls.push_back("Consume:" + std::to_string(v)); }

    std::vector<std::string> calls;
};

}  // namespace test

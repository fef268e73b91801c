#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/log.h"
#include "engine/store/settings_store.h"

namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    SettingsStoreTest() {
        dir = fs::temp_directory_path() / ("linkrun-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    ~SettingsStoreTest() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(SettingsStoreTest, RoundTripAcrossReopen) {
    {
        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetInt("Level", 7);
        s.SetFloat("Volume", 0.25f);
        s.SetString("LastLoginTime", "2026/12/22 10:00:00");
        s.SetString("Quote'); DROP TABLE settings; --", "x'y\"z");
        s.SetInt("Gone", 1);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("Gone");
        s.SetInt("Unsaved", 5);  // Close saves what is pending
    }
    engine::SettingsStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("Level"), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(s.GetString("LastLoginTime"), "2026/12/22 10:00:00");
    EXPECT_EQ(s.GetString("Quote'); DROP TABLE settings; --"), "x'y\"z");
    EXPECT_FALSE(s.HasKey("Gone"));
    EXPECT_EQ(s.GetInt("Unsaved"), 5);
    // A value of another type reads as the default.
    EXPECT_EQ(s.GetInt("Volume", -1), -1);
    EXPECT_EQ(s.GetString("Level", "none"), "none");

    s.DeleteAll();
    s.SetInt("After", 1);
    ASSERT_TRUE(s.Save());
    engine::SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.Size(), 1u);
    EXPECT_EQ(again.GetInt("After"), 1);
}

TEST_F(SettingsStoreTest, MissingFileStartsEmptyAndCorruptFileIsMovedAside) {
    {
        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(file));
        EXPECT_EQ(s.Size(), 0u);
    }
    {
        std::ofstream out(file, std::ios::trunc | std::ios::binary);
        out << "this is not a database, just some bytes that came from a broken disk";
    }
    engine::LogCapture log;
    engine::SettingsStore s;
    EXPECT_TRUE(s.Open(file));
    EXPECT_EQ(s.Size(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "moved it to"));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().find("settings.db.corrupt-") == 0) ++aside;
    }
    EXPECT_EQ(aside, 1);
    s.SetInt("Fresh", 3);
    EXPECT_TRUE(s.Save());
}

TEST_F(SettingsStoreTest, KilledDuringSaveKeepsEverySavedValue) {
    // A child saves generation after generation of 200 keys and reports each committed one through
    // a pipe; it is killed at a random moment. The file must then hold one whole generation, at
    // least the last one reported.
    std::mt19937 rng(12345);
    for (int round = 0; round < 5; ++round) {
        fs::remove(file);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            engine::Log::Quiet();
            engine::SettingsStore s;
            s.Open(file);
            for (int gen = 1;; ++gen) {
                for (int k = 0; k < 200; ++k) s.SetInt("key" + std::to_string(k), gen);
                if (s.Save() && ::write(fds[1], &gen, sizeof gen) != sizeof gen) _exit(1);
            }
        }
        ::close(fds[1]);
        int last = 0, gen = 0;
        const int wanted = 3 + static_cast<int>(rng() % 20);
        while (last < wanted && ::read(fds[0], &gen, sizeof gen) == sizeof gen) last = gen;
        ::usleep(static_cast<useconds_t>(rng() % 3000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        while (::read(fds[0], &gen, sizeof gen) == sizeof gen) last = gen;
        ::close(fds[0]);

        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(file));
        const int first = s.GetInt("key0", -1);
        EXPECT_GE(first, last) << "a committed save was lost";
        for (int k = 1; k < 200; ++k) {
            ASSERT_EQ(s.GetInt("key" + std::to_string(k), -1), first) << "a save landed in part";
        }
    }
}

}  // namespace

namespace {

// Every level writes its records at its end, and the first menu of a day its login time, during
// play: new and known keys alike cost no heap allocation, and what was written after a save is saved by the
// next one.
TEST_F(SettingsStoreTest, WritingKeysDuringPlayAllocatesNothingAndEveryWriteIsSaved) {
    {
        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetInt("LevelModeCurrentLevelNumber", 1);
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(s.HasUnsavedChanges());

        const std::uint64_t before = engine::AllocCounter::Total();
        s.SetInt("LevelModeCurrentLevelNumber", 2);
        s.SetInt("LevelModeGameScoreOfTheLastLevel", 40);
        s.SetFloat("LevelModeProgressOfTheLastLevel", 0.5f);
        s.DeleteKey("LevelModeProgressOfTheLastLevel");
        // Texts longer than a short string's inline room: a new key, then the same key again.
        s.SetString("LastLoginTime", "2026/03/09 07:15:00");
        s.SetString("LastLoginTime", "2026/03/10 08:00:00");
        const std::uint64_t allocations = engine::AllocCounter::Total() - before;
        EXPECT_EQ(allocations, 0u);
        EXPECT_TRUE(s.HasUnsavedChanges());
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(s.HasUnsavedChanges());
    }
    engine::SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("LevelModeCurrentLevelNumber"), 2);
    EXPECT_EQ(again.GetInt("LevelModeGameScoreOfTheLastLevel"), 40);
    EXPECT_FALSE(again.HasKey("LevelModeProgressOfTheLastLevel"));
    EXPECT_EQ(again.GetString("LastLoginTime"), "2026/03/10 08:00:00");
}

}  // namespace

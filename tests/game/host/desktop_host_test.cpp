/*
 * Exercises the host used on a desktop machine: analytics written to a file, simulated
 * advertisements and answers about the device. An advertisement runs on time, first a loading wait
 * and then a countdown while it is shown. Its end travels through the Platform callbacks to the
 * advertisement controller, which revives the run or lets the end screen move on. The callback
 * pump delivers that result, so a test pumps frames after ending an advertisement and only then
 * looks at the outcome.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/platform/alloc_counter.h"
#include "engine/platform/file_paths.h"
#include "engine/platform/system_info.h"
#include "game/host/desktop_host.h"
#include "game/host/flurry_manager.h"
#include "tests/game/host/host_fixture.h"

namespace {

using game::DesktopHost;
using game::Platform;
using game::Ads::AdsType;

// Advertisements load in 0.5 seconds and last 3. The data directory carries the process id, so
// test processes running side by side do not write to the same file. It is emptied before use
// because the analytics file is appended to.
class DesktopHostTest : public test::HostTest {
  protected:
    DesktopHostTest() : desktop(DesktopHost::Settings{0.5f, 3.0f}) {
        dir = std::filesystem::temp_directory_path() / ("linkrun-desktop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::FilePaths::SetDataDir(dir);
        Platform::SetActivity(&desktop);
    }
    ~DesktopHostTest() override {
        std::filesystem::remove_all(dir);
        engine::FilePaths::SetDataDir({});
    }
    // Seconds of real time at 60 frames a second, with the callback pump running.
    void Run(float seconds) { Pump(static_cast<int>(seconds * 60.0f)); }
    std::filesystem::path dir;
    DesktopHost desktop;
};

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
    game::FlurryManager::RecordLevelWin(51);
    // The quotes have to be escaped in the file, or the line would not parse back to the same
    // value.
    game::FlurryManager::RecordFlurry(game::Event_Ads::Ads_Show, "Banner \"quoted\"");
    game::FlurryManager::ChallengeRecordFlurry(4);

    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // parse throws on a malformed line, so a broken record fails the test here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        ASSERT_TRUE(l.is_object());
        EXPECT_TRUE(l.contains("category") && l.contains("name") && l.contains("value") &&
                    l.contains("time"));
    }
    EXPECT_EQ(lines[0]["category"], "Level");
    // The name carries only the level's bucket, 51 falling into the second, while the value keeps
    // the exact level.
    EXPECT_EQ(lines[0]["name"], "Level_Win_LV2(51-100+)");
    EXPECT_EQ(lines[0]["value"], "51");
    EXPECT_EQ(lines[1]["value"], "Banner \"quoted\"");
    EXPECT_EQ(lines[2]["name"], "Challenge_4");
}

TEST_F(DesktopHostTest, VideoIsReadyAfterLoadingAndRevivesWhenWatched) {
    auto& ads = MakeAds();
    EXPECT_FALSE(Platform::IsVideoAdsReady());
    // 0.6 seconds are 36 frames, just past the loading time of 0.5.
    Run(0.6f);
    EXPECT_TRUE(Platform::IsVideoAdsReady());
    EXPECT_TRUE(Platform::IsInterstitialAdsReady());

    ads.PlayVideoAds();
    EXPECT_EQ(desktop.ShowingAd(), DesktopHost::ShownAd::Video);
    EXPECT_FLOAT_EQ(desktop.SecondsLeft(), 3.0f);
    // 2 of the 3 seconds pass, so the video is still up and must not have revived yet. The 1.5
    // after that take it past its end.
    Run(2.0f);
    EXPECT_EQ(flow.revives, 0);
    EXPECT_GT(desktop.SecondsLeft(), 0.0f);
    Run(1.5f);  // ran out: counts as watched
    EXPECT_EQ(desktop.ShowingAd(), DesktopHost::ShownAd::None);
    EXPECT_EQ(flow.revives, 1);
    EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::None);
}

TEST_F(DesktopHostTest, SkipAndWatchedEndTheAdvertisementAtOnce) {
    auto& ads = MakeAds();
    ads.PlayVideoAds();
    desktop.Skip();
    // Skip ends the advertisement at once, but the controller learns of it when the callback is
    // pumped.
    Pump();
    EXPECT_EQ(flow.revives, 0);
    EXPECT_EQ(ads.CurrentPlayAdsType, AdsType::None);

    ads.PlayVideoAds();
    desktop.Watched();
    Pump();
    EXPECT_EQ(flow.revives, 1);

    // A skipped interstitial still closes, so the end screen moves on.
    ads.CurrentPlayAdsType = AdsType::Intersitial;
    // The controller's state is set by hand and the host asked directly, because no run has ended
    // and the pacing would refuse an interstitial.
    ads.IsPlayIntersitial = true;
    Platform::ShowAdsInterstitial();
    EXPECT_EQ(desktop.ShowingAd(), DesktopHost::ShownAd::Interstitial);
    desktop.Skip();
    Pump();
    EXPECT_EQ(flow.transitionDelays, std::vector<float>{0.2f});
    EXPECT_FALSE(ads.IsPlayIntersitial);
}

TEST_F(DesktopHostTest, AnIdleFrameAllocatesNothing) {
    MakeAds();
    Run(1.0f);  // loaded, the ready callback delivered
    // Measured after a second of warm-up, so that neither the loading nor its ready callback falls
    // into the 600 counted frames.
    const std::uint64_t before = engine::AllocCounter::Total();
    Pump(600);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

TEST_F(DesktopHostTest, DeviceAnswersComeFromThisMachine) {
    EXPECT_EQ(Platform::GetAPILevel(), DesktopHost::kApiLevel);
    EXPECT_FALSE(Platform::GetPhoneModel().empty());
    // The machine's memory, as the engine's platform query counts it (within a few MB of the kernel's).
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kb = 0;
    // The first line of the file has the form "MemTotal: <number> kB", so two reads give the key
    // and the size in kB.
    meminfo >> key >> kb;
    ASSERT_EQ(key, "MemTotal:");
    EXPECT_EQ(Platform::GetPhoneMemory(), engine::SystemInfo::MemoryMb());
    // The tolerance is 2 percent: a machine with 16384 MB may differ by about 327 MB.
    EXPECT_NEAR(static_cast<double>(Platform::GetPhoneMemory()), static_cast<double>(kb / 1024),
                0.02 * (kb / 1024));
    engine::Clock::Pin(engine::DateTime{2026, 12, 22, 8, 0, 0});
    // The server time is the engine's own clock here. Pinning it keeps the two reads from falling
    // on different seconds.
    EXPECT_EQ(Platform::GetServerTime(), engine::Clock::UnixSeconds());
    EXPECT_TRUE(Platform::IsNotificationOn());
    Platform::SetNotificationStatus(false);
    EXPECT_FALSE(Platform::IsNotificationOn());
}

}  // namespace

/*
 * Exercises the Platform bridge in both directions, along with the daily bonus and screenshot
 * features built on it. Outbound calls go to whichever host SetActivity attached, and are checked
 * for name, argument types, returned answer and the default used without a host. Inbound callbacks
 * may be posted from another thread but take effect only when Pump() steps the frame loop. Bridge,
 * settings and clock state is shared by the process, so the fixtures reset it around each test.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/file_paths.h"
#include "engine/platform/system_info.h"
#include "engine/render/graphics.h"
#include "engine/scene/log.h"
#include "game/host/desktop_host.h"
#include "game/host/host_callback_queue.h"
#include "tests/game/host/host_fixture.h"

namespace {

using game::HostArg;
using game::Platform;
namespace M = game::HostMethod;

class PlatformTest : public test::HostTest {};

TEST_F(PlatformTest, WithoutHostEveryCallReturnsItsDefault) {
    // The fixture has already attached the recording host, so it is detached here. The recorder
    // itself lives on, which lets the last check prove that no call slipped through to it.
    Platform::SetActivity(nullptr);
    engine::LogCapture log;

    EXPECT_FALSE(Platform::IsBannerAdsReady());
    EXPECT_FALSE(Platform::IsInterstitialAdsReady());
    EXPECT_FALSE(Platform::IsVideoAdsReady());
    // The fallbacks are not uniformly zero: the two time queries give -1, while network access and
    // notifications are assumed to be on. Callers have to treat -1 as no answer, not as a time.
    EXPECT_EQ(Platform::GetTimeLeft(), -1);
    EXPECT_EQ(Platform::GetServerTime(), -1);
    EXPECT_TRUE(Platform::CheckNetworkAccess());
    EXPECT_TRUE(Platform::IsNotificationOn());
    // The machine's own memory: a development machine is no 400 MB phone.
    EXPECT_EQ(Platform::GetPhoneMemory(), engine::SystemInfo::MemoryMb());
    EXPECT_GT(Platform::GetPhoneMemory(), 1000);
    EXPECT_EQ(Platform::GetAPILevel(), 20);
    EXPECT_EQ(Platform::GetPhoneModel(), "");
    EXPECT_FALSE(Platform::GetABType());
    Platform::PlatformTest();

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Platform GetServerTime >_<"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "platform CheckNetworkAccess"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Platform GetPhoneMemory >_<"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Platform GetAPILevel >_<"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "platform test"));

    // No advertisement is ever shown, whatever the pacing says.
    auto& ads = MakeAds();
    // Three ended runs give the pacing a chance to ask for an advertisement. The state must stay
    // as if nothing was requested, since without a host no callback would ever come to clear it.
    for (int i = 0; i < 3; ++i) ads.OnRunEnded();
    ads.ShowAdsBanner();
    ads.PlayInterstitial();
    EXPECT_FALSE(ads.hasBannerIn);
    EXPECT_FALSE(ads.IsPlayIntersitial);
    EXPECT_EQ(ads.CurrentPlayAdsType, game::Ads::AdsType::None);
    EXPECT_TRUE(host.Calls().empty());
}

// One row of the outbound table: a call through Platform and the single host call it must produce.
// The label only names the row in a failure message.
struct OutboundCase {
    const char* label;
    std::function<void()> call;
    std::string_view method;
    std::vector<HostArg> args;
};

TEST_F(PlatformTest, EachOperationCallsItsHostMethodWithTypedArguments) {
    // Argument types count as much as values, because a HostArg holding a 32-bit 7 does not equal
    // one holding a 64-bit 7. Thus ShareImage expects std::int32_t for its last argument, while
    // Vibrate and SaveGamePlayTime expect std::int64_t.
    const std::vector<OutboundCase> cases = {
        {"banner", [] { Platform::ShowAdsBanner(); }, M::ShowAdsBanner, {}},
        {"banner ready", [] { (void)Platform::IsBannerAdsReady(); }, M::BannerAdsReady, {}},
        {"hide banner", [] { Platform::HideAdsBanner(); }, M::HideAdsBanner, {}},
        {"interstitial", [] { Platform::ShowAdsInterstitial(); }, M::ShowAdsInterstitial, {}},
        {"interstitial ready",
         [] { (void)Platform::IsInterstitialAdsReady(); },
         M::IsInterstitialAdsReady,
         {}},
        {"video", [] { Platform::ShowVideoAds(); }, M::ShowVideoAds, {}},
        {"video ready", [] { (void)Platform::IsVideoAdsReady(); }, M::IsVideoAdsReady, {}},
        {"time left", [] { (void)Platform::GetTimeLeft(); }, M::GetTimeLeft, {}},
        {"loading cover", [] { Platform::HideFakeLoading(); }, M::HideFakeLoading, {}},
        {"server time", [] { (void)Platform::GetServerTime(); }, M::GetServerTime, {}},
        {"rating", [] { Platform::Rating(); }, M::Rating, {}},
        {"network", [] { (void)Platform::CheckNetworkAccess(); }, M::CheckNetworkAccess, {}},
        {"event",
         [] { Platform::FlurryLogEvent("Challenge_3"); },
         M::FlurryLogEvent,
         {std::string("Challenge_3")}},
        {"keyed event",
         [] { Platform::FlurryLogEventMap("Ads", "Ads_Show", "Banner"); },
         M::FlurryLogEventMap,
         {std::string("Ads"), std::string("Ads_Show"), std::string("Banner")}},
        {"model", [] { (void)Platform::GetPhoneModel(); }, M::GetModel, {}},
        {"share",
         [] { Platform::ShareImage("/d/1.png", "look", 7); },
         M::ShareImage,
         {std::string("/d/1.png"), std::string("look"), std::int32_t{7}}},
        {"toast long", [] { Platform::ToastLong("hi"); }, M::ShowToastLong, {std::string("hi")}},
        {"toast short", [] { Platform::ToastShort("yo"); }, M::ShowToastShort, {std::string("yo")}},
        {"memory", [] { (void)Platform::GetPhoneMemory(); }, M::GetPhoneMemory, {}},
        {"api level", [] { (void)Platform::GetAPILevel(); }, M::GetAPILevel, {}},
        {"notification status",
         [] { Platform::SetNotificationStatus(false); },
         M::SetNotificationStatus,
         {false}},
        {"notifications on", [] { (void)Platform::IsNotificationOn(); }, M::IsNotificationOn, {}},
        {"clear alarm", [] { Platform::ClearNotificationAlarm(); }, M::ClearNotification, {}},
        {"set alarm", [] { Platform::SetNotificationAlarm(); }, M::SetNotificationAlarm, {}},
        {"vibrate", [] { Platform::Vibrate(50); }, M::Vibrate, {std::int64_t{50}}},
        {"play time",
         [] { Platform::SaveGamePlayTime(3, 42); },
         M::SaveGamePlayTime,
         {std::int64_t{3}, std::int64_t{42}}},
        {"exit page",
         [] { Platform::SaveGameExitPage("OverMenu"); },
         M::SaveGameExitPage,
         {std::string("OverMenu")}},
        {"ab postfix", [] { Platform::SaveABTestPostfix("_B"); }, M::SaveABTestPostfix, {std::string("_B")}},
        {"ab type", [] { (void)Platform::GetABType(); }, M::GetCurrentABType, {}},
        {"test", [] { Platform::PlatformTest(); }, M::PlatformTest, {}},
    };
    // Pins the size of the table, so a row lost in an edit fails here instead of quietly narrowing
    // the test. Change the number together with the rows.
    ASSERT_EQ(cases.size(), 30u);
    for (const OutboundCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the record of the row before, so that exactly one call is expected each time and
        // index 0 belongs to this row.
        host.Clear();
        c.call();
        ASSERT_EQ(host.Calls().size(), 1u);
        EXPECT_EQ(host.Calls()[0].method, c.method);
        EXPECT_EQ(host.Calls()[0].args, c.args);
    }
}

// Answers are set per method and stay until replaced, which lets the second half overwrite the
// memory answer of 3000 with one of the wrong type.
TEST_F(PlatformTest, ReturnsTheHostsTypedAnswerAndRecoversFromAWrongType) {
    host.Answer(M::IsVideoAdsReady, true);
    host.Answer(M::GetServerTime, std::int64_t{1'700'000'000});
    host.Answer(M::GetModel, std::string("SM-C5000"));
    host.Answer(M::GetAPILevel, std::int32_t{28});
    host.Answer(M::GetPhoneMemory, std::int64_t{3000});
    host.Answer(M::GetCurrentABType, std::int32_t{2});
    host.Answer(M::CheckNetworkAccess, false);
    EXPECT_TRUE(Platform::IsVideoAdsReady());
    EXPECT_EQ(Platform::GetServerTime(), 1'700'000'000);
    EXPECT_EQ(Platform::GetPhoneModel(), "SM-C5000");
    EXPECT_EQ(Platform::GetAPILevel(), 28);
    EXPECT_EQ(Platform::GetPhoneMemory(), 3000);
    EXPECT_TRUE(Platform::GetABType());  // any int but 0 is group B
    EXPECT_FALSE(Platform::CheckNetworkAccess());

    engine::LogCapture log;
    // An answer of the wrong type is treated like no answer: text for the memory gives the
    // machine's own figure, and an integer 1 for a bool gives false rather than being converted.
    // Each mismatch logs one warning, hence the count of two.
    host.Answer(M::GetPhoneMemory, std::string("lots"));
    host.Answer(M::BannerAdsReady, std::int32_t{1});
    EXPECT_EQ(Platform::GetPhoneMemory(), engine::SystemInfo::MemoryMb());
    EXPECT_FALSE(Platform::IsBannerAdsReady());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(PlatformTest, ASecondBridgeDestroysItselfAndTheFirstStaysRegistered) {
    engine::LogCapture log;
    auto* first = scene->CreateObject("Platform")->AddComponent<Platform>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "platform awake"));
    EXPECT_EQ(Platform::Instance(), first);

    // The second bridge goes into another scene, so the check for duplicates has to span scenes.
    // After the step its whole object is gone, not just the component, and the registration still
    // points to the first.
    engine::Scene& later = runtime->CreateScene("Later", 2);
    engine::GameObject* second = later.CreateObject("Platform2");
    second->AddComponent<Platform>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "There is already an instance created (Platform). Destroying new one."));
    Step();
    EXPECT_EQ(later.Find("Platform2"), nullptr);
    EXPECT_EQ(Platform::Instance(), first);
}

TEST_F(PlatformTest, InstanceMakesABridgeWhenThereIsNone) {
    Platform* p = Platform::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetGameObject().Name(), "Platform");
    EXPECT_EQ(Platform::Instance(), p);
    // Gone with its scene: the next use makes another, and the host stays attached.
    engine::Ref<Platform> old(p);
    // Destroys the bridge's object and steps once, after which the engine reference tests false.
    // The raw pointer p must not be used from here on.
    scene->Destroy(&p->GetGameObject());
    Step();
    EXPECT_FALSE(old);
    // Registered() only reports and Instance() creates, so this check has to come before the next
    // line. The answer read at the end shows that the attached host does not depend on the life of
    // the bridge object.
    EXPECT_EQ(Platform::Registered(), nullptr);
    ASSERT_NE(Platform::Instance(), nullptr);
    host.Answer(M::IsVideoAdsReady, true);
    EXPECT_TRUE(Platform::IsVideoAdsReady());
}

TEST_F(PlatformTest, TheObserverSeesEveryCallThatReachesTheHost) {
    struct Seen {
        std::vector<std::string> methods;
        // The observer is a plain function with a user pointer, so it finds its list through that
        // pointer. The method arrives as a view, which owns nothing, and is therefore copied into
        // a string. Each entry joins the name and the argument count, as in "vibrate/1".
        static void On(void* user, std::string_view method, std::span<const HostArg> args) {
            static_cast<Seen*>(user)->methods.push_back(std::string(method) + "/" +
                                                        std::to_string(args.size()));
        }
    } seen;
    Platform::SetCallObserver(&Seen::On, &seen);
    Platform::Vibrate(20);
    Platform::FlurryLogEventMap("Ads", "Ads_Show", "Banner");
    Platform::SetActivity(nullptr);
    Platform::Vibrate(20);  // reaches no host
    EXPECT_EQ(seen.methods, (std::vector<std::string>{"vibrate/1", "flurryLogEventMap/3"}));
}

// One thread posts 2000 numbered entries while this one drains, so drains and posts overlap. The
// numbers make a lost, doubled or swapped entry visible.
TEST(HostCallbackQueueTest, KeepsTheOrderOfAnotherThreadsPosts) {
    game::HostCallbackQueue queue;
    std::atomic<bool> done{false};
    std::thread poster([&] {
        for (int i = 0; i < 2000; ++i) queue.Post("VideoAdsReadyCallBack", std::to_string(i));
        // Set only after the last post. The loop below reads this flag before testing for an empty
        // queue, so once it is true an empty queue means that nothing more will come; the drain
        // after the join collects whatever might remain.
        done = true;
    });
    std::vector<game::HostCallbackQueue::Entry> batch, all;
    auto take = [&] {
        // Only the first n entries are copied, n being what Drain reports, so the test does not
        // rely on the size of the reused batch vector.
        const std::size_t n = queue.Drain(batch);
        all.insert(all.end(), batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(n));
    };
    while (!done || !queue.Empty()) take();
    poster.join();
    take();
    ASSERT_EQ(all.size(), 2000u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(all[i].argument, std::to_string(i));
}

// The order of the two callbacks decides the outcome, so both orders are tried. The playing state
// is set by hand in place of a real video, and each thread is joined before the pump runs, which
// makes the arrival order certain.
TEST_F(PlatformTest, CallbacksFromAnotherThreadArriveOnTheMainThreadInOrder) {
    auto& ads = MakeAds();
    Pump();  // the bridge exists before the host reports

    // Closed then skipped: the watched video revives, the late skip finds nothing playing.
    ads.CurrentPlayAdsType = game::Ads::AdsType::RewardsAds;
    std::thread([&] {
        host.Send(game::HostCallback::VideoAdsClosed, "video");
        host.Send(game::HostCallback::VideoAdsSkipped, "video");
    }).join();
    EXPECT_EQ(flow.revives, 0);  // nothing happens off the frame loop
    Pump();
    EXPECT_EQ(flow.revives, 1);
    // Revive() stored the id of the thread it ran on. It must be this one, not the thread that
    // sent the callbacks.
    EXPECT_EQ(flow.reviveThread, std::this_thread::get_id());

    // Skipped then closed: no revive.
    ads.CurrentPlayAdsType = game::Ads::AdsType::RewardsAds;
    // With the skip first, the close that follows must not count as a watched video. The revive
    // total therefore stays at the 1 from the first half, and the state ends at None.
    std::thread([&] {
        host.Send(game::HostCallback::VideoAdsSkipped, "video");
        host.Send(game::HostCallback::VideoAdsClosed, "video");
    }).join();
    Pump();
    EXPECT_EQ(flow.revives, 1);
    EXPECT_EQ(ads.CurrentPlayAdsType, game::Ads::AdsType::None);
}

TEST_F(PlatformTest, UnknownCallbackIsLoggedAndDropped) {
    MakeAds();
    engine::LogCapture log;
    // The host can send any name, so one without a handler must end in a warning and leave the
    // frame loop running.
    host.Send("NoSuchCallBack", "x");
    Pump();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown host callback: NoSuchCallBack"));
}

// --- Daily bonus ---------------------------------------------------------------------------

class DailyBonusTest : public test::HostTest {
  protected:
    // Runs after the base constructor and so replaces the recording host it attached. With the
    // desktop host, pinning the clock also sets the server time.
    DailyBonusTest() { Platform::SetActivity(&desktop); }
    static void PinDay(int day, int hour) { engine::Clock::Pin(engine::DateTime{2026, 12, day, hour, 0, 0}); }
    game::DesktopHost desktop;  // answers the server time from the engine clock
};

// GetBonusAlreadyGot() gives the index last taken, or -1 for none. GetBonusCount() gives the index
// that can be taken now, or -1 when today's is gone. SetBonusCount() takes it and stores the index
// and the time.
TEST_F(DailyBonusTest, FirstUseSameDayAndNextDay) {
    PinDay(10, 9);
    const std::int64_t first = engine::Clock::UnixSeconds();
    engine::SettingsStore::Main().SetString("BonusTime", "123");  // ignored while none was taken
    EXPECT_EQ(Platform::GetBonusAlreadyGot(), -1);
    EXPECT_EQ(Platform::GetBonusCount(), 0);

    Platform::SetBonusCount();
    EXPECT_EQ(Platform::GetBonusAlreadyGot(), 0);
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("BonusCount", -1), 0);
    EXPECT_EQ(engine::SettingsStore::Main().GetString("BonusTime"), std::to_string(first));

    PinDay(10, 23);  // same server day: a second take changes nothing
    EXPECT_EQ(Platform::GetBonusCount(), -1);
    // This take is refused, so the stored time must remain that of 9 o'clock. Were it rewritten, a
    // refused take would alter the record.
    Platform::SetBonusCount();
    EXPECT_EQ(Platform::GetBonusAlreadyGot(), 0);
    EXPECT_EQ(engine::SettingsStore::Main().GetString("BonusTime"), std::to_string(first));

    PinDay(13, 1);  // days missed do not reset the index
    // Three days after the take of index 0 the next index is 1, not 3: the gap in days only
    // decides whether a bonus is due, not how far the index moves.
    EXPECT_EQ(Platform::GetBonusCount(), 1);
    Platform::SetBonusCount();
    EXPECT_EQ(Platform::GetBonusAlreadyGot(), 1);
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("BonusCount", -1), 1);
    EXPECT_EQ(engine::SettingsStore::Main().GetString("BonusTime"),
              std::to_string(engine::Clock::UnixSeconds()));
}

TEST_F(DailyBonusTest, ARelaunchCountsOnFromTheStoredRecord) {
    PinDay(11, 8);
    engine::SettingsStore::Main().SetInt("BonusCount", 4);
    // The stored time is 86400 seconds, exactly one day, before the pinned clock. The day
    // difference is 1, so the stored count of 4 leads to 5.
    engine::SettingsStore::Main().SetString("BonusTime",
                                            std::to_string(engine::Clock::UnixSeconds() - 86400));
    engine::LogCapture log;
    EXPECT_EQ(Platform::GetBonusCount(), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "  1   4"));  // d, then the count
    Platform::SetBonusCount();
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("BonusCount", -1), 5);
}

TEST_F(DailyBonusTest, NoServerTimeOrABadStoredTime) {
    Platform::SetActivity(&host);
    // A server time of 0 is no usable time: nothing is offered, and the take must not create a
    // record, which the missing key confirms.
    host.Answer(M::GetServerTime, std::int64_t{0});
    EXPECT_EQ(Platform::GetBonusCount(), -1);
    Platform::SetBonusCount();
    EXPECT_FALSE(engine::SettingsStore::Main().HasKey("BonusCount"));

    // A stored time that is not a number counts as now: already taken today.
    Platform::ResetStatics();
    Platform::SetActivity(&host);
    // This is ten seconds into day 5. Were the unreadable text taken as 0, the gap would be five
    // days and index 3 would be offered. Counted as now, the gap is 0, so the result is -1 and the
    // stored 2 stays.
    host.Answer(M::GetServerTime, std::int64_t{5 * 86400 + 10});
    engine::SettingsStore::Main().SetInt("BonusCount", 2);
    engine::SettingsStore::Main().SetString("BonusTime", "yesterday");
    EXPECT_EQ(Platform::GetBonusCount(), -1);
    Platform::SetBonusCount();
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("BonusCount", -1), 2);
}

// --- Screenshot ----------------------------------------------------------------------------

class FileCapture : public game::ScreenCapture {
  public:
    // Counts each attempt before looking at ok, so frames also includes failed captures while
    // written lists only successes. The file holds three placeholder bytes, enough for tests that
    // check only that it exists.
    bool WriteScreenPng(const std::filesystem::path& file) override {
        ++frames;
        if (!ok) return false;
        written.push_back(file);
        std::ofstream(file) << "png";
        return true;
    }
    bool ok = true;
    int frames = 0;
    std::vector<std::filesystem::path> written;
};

class ScreenshotTest : public test::HostTest {
  protected:
    ScreenshotTest() {
        // The process id keeps test programs running side by side out of each other's folder. The
        // removal that follows clears leftovers of an earlier process that had the same id.
        dir = std::filesystem::temp_directory_path() / ("linkrun-shot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::FilePaths::SetDataDir(dir);
        game::ScreenCapture::Attach(&capture);
    }
    ~ScreenshotTest() override {
        std::filesystem::remove_all(dir);
        // Takes back the override, so that later tests in this process do not inherit the deleted
        // folder.
        engine::FilePaths::SetDataDir({});
    }
    std::filesystem::path dir;
    FileCapture capture;
};

TEST_F(ScreenshotTest, SavesInTheDataFolderAndReportsThePath) {
    engine::Clock::Pin(engine::DateTime{2026, 12, 22, 10, 0, 0});
    Platform* p = Platform::Instance();
    int started = 0;
    std::vector<std::string> finished;
    auto shoot = [&] {
        p->TakeScreenshot([&] { ++started; }, [&](const std::string& path) { finished.push_back(path); });
    };
    shoot();
    // The start callback runs inside the call itself; the capture and the finish callback come
    // with the next step.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(capture.frames, 0);  // waits for the end of the frame
    Step();
    ASSERT_EQ(finished.size(), 1u);
    // Rebuilds the expected file name from the pinned clock: the Unix seconds plus a fixed offset,
    // times ten million. Only a pinned clock makes this exact, since a running one could move on
    // between the shot and this line.
    const std::int64_t ticks = (engine::Clock::UnixSeconds() + 11644473600) * 10'000'000;
    EXPECT_EQ(std::filesystem::path(finished[0]), dir / (std::to_string(ticks) + ".png"));
    ASSERT_EQ(host.Count(M::ShowToastLong), 1u);
    EXPECT_EQ(host.CallsOf(M::ShowToastLong)[0].args[0],
              HostArg(std::string("Wait a moment, we are taking a photo..")));

    shoot();  // the same second: a new file, not the first one overwritten
    Step();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_NE(finished[0], finished[1]);
    EXPECT_TRUE(std::filesystem::exists(finished[0]));
    EXPECT_TRUE(std::filesystem::exists(finished[1]));
}

TEST_F(ScreenshotTest, AFailedCaptureIsNotReportedAsSaved) {
    Platform* p = Platform::Instance();
    bool finished = false;
    engine::LogCapture log;
    capture.ok = false;
    // Passing no start callback is allowed. The finish callback must stay silent on failure,
    // because a caller would take its path for a saved file.
    p->TakeScreenshot(nullptr, [&](const std::string&) { finished = true; });
    Step();
    EXPECT_FALSE(finished);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    // The renderer's capture, with no GPU to read from.
    engine::Graphics::SetBackend(nullptr);
    // Detaching the test capture falls back to the renderer's own, which has no backend now. The
    // failure must leave no partial file behind, so the folder has to be empty at the end.
    game::ScreenCapture::Attach(nullptr);
    p->TakeScreenshot(nullptr, [&](const std::string&) { finished = true; });
    Step();
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "screenshot: the screen cannot be read"));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(ScreenshotTest, FileNamesCannotLeaveTheDataFolder) {
    engine::LogCapture log;
    // Covers the empty name, the dot names, a rooted path and both kinds of slash. A backslash is
    // refused even where the file system would accept it as an ordinary character. Each of the
    // seven names logs one error, which the count below relies on.
    for (const char* bad : {"", ".", "..", "../x.png", "/etc/passwd", "a/b.png", "..\\x.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Platform::DataFilePath(bad).has_value());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 7u);
    EXPECT_EQ(Platform::DataFilePath("1234.png"), dir / "1234.png");
}

}  // namespace

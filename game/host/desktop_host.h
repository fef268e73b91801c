// DesktopHost: the host activity on a desktop, standing in for the phone's app shell.
//
// Advertisements are simulated: every kind reads as ready once a short load has passed, and a
// shown interstitial or video counts down a few seconds of real time and then reports itself
// watched; Skip() and Watched() end it early, as a key or a script line would. The window's
// overlay reads ShowingAd() and SecondsLeft(). Analytics go to analytics.jsonl in the data folder,
// one JSON object a line: {"category", "name", "value", "time"} (time in Unix seconds; a plain
// event has an empty category and value). The file is a LineLog: rotated to analytics.jsonl.1 at
// 1 MB, never a torn line, and giving way on a nearly full disk so the store can still save.
// Notifications, vibration, toasts, rating and sharing are logged. The model comes from
// /proc/cpuinfo (or uname), memory from the engine's platform query, server time from the engine
// clock; the API level is a fixed 30, a current phone's, so device checks take the modern path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/line_log.h"
#include "game/host/host_activity.h"

namespace game {

class DesktopHost : public HostActivity {
  public:
    enum class ShownAd : std::int32_t { None, Interstitial, Video };

    static constexpr std::int32_t kApiLevel = 30;

    struct Settings {
        float loadSeconds = 1.0f;  // real time before advertisements read as ready
        float adSeconds = 5.0f;    // how long a shown advertisement runs before it counts as watched
    };

    DesktopHost();
    explicit DesktopHost(Settings settings);

    HostValue Call(std::string_view method, std::span<const HostArg> args) override;
    void Tick(float unscaledDt) override;

    // Ends the showing advertisement early: a video as skipped, an interstitial as closed.
    void Skip();
    // Ends the showing advertisement as watched.
    void Watched();

    [[nodiscard]] ShownAd ShowingAd() const { return mShowing; }
    // Seconds until the showing advertisement ends by itself; 0 when none shows.
    [[nodiscard]] float SecondsLeft() const { return mShowing == ShownAd::None ? 0.0f : mLeft; }
    [[nodiscard]] bool BannerShown() const { return mBanner; }
    [[nodiscard]] bool AdsReady() const { return mLoaded >= mSettings.loadSeconds; }
    // The answer to "getCurrentABType" (0 is group A).
    void SetABType(std::int32_t type) { mABType = type; }
    // Where analytics lines are appended.
    [[nodiscard]] std::filesystem::path AnalyticsFile() const;

  private:
    void Show(ShownAd ad);
    void Finish(bool watched);
    bool OpenAnalytics();
    void AppendAnalytics(std::string_view category, std::string_view name, std::string_view value);
    // The groups of Call's methods; each answers nullopt to a method not its own.
    std::optional<HostValue> CallAds(std::string_view method);
    std::optional<HostValue> CallDevice(std::string_view method, std::span<const HostArg> args);
    std::optional<HostValue> CallRecord(std::string_view method, std::span<const HostArg> args);

    Settings mSettings;
    float mLoaded = 0.0f;
    bool mReadySent = false;
    ShownAd mShowing = ShownAd::None;
    float mLeft = 0.0f;
    bool mBanner = false;
    bool mNotificationsOn = true;
    bool mAnalyticsFailed = false;
    // Kept open between events, and the line built in a kept buffer: analytics are sent during
    // play, where nothing may allocate.
    engine::LineLog mAnalyticsOut;
    std::filesystem::path mAnalyticsDir;  // the data folder mAnalyticsOut was opened in
    std::string mAnalyticsLine;
    std::int32_t mABType = 0;
    std::string mModel;
};

}  // namespace game

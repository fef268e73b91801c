/*
 * Answers the game's host calls on a desktop machine, with simulated advertisements, device facts,
 * and analytics written to a file as one JSON object per line. Call offers a method name to the
 * advertisement, device and record groups in turn, and the first that knows it supplies the
 * answer. Tick drives what is timed: it opens the analytics file, counts the simulated loading and
 * runs down the advertisement on show. Outcomes return to the game through PostCallback, so an
 * advertisement ends by itself only while Tick is being called.
 */
#include "game/host/desktop_host.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <sys/utsname.h>

#include "engine/platform/file_paths.h"
#include "engine/platform/system_info.h"
#include "engine/scene/clock.h"
#include "engine/scene/log.h"
#include "game/host/platform.h"

namespace game {
namespace {

// Takes the first processor or board line that has a value: "model name : Foo CPU" gives "Foo
// CPU". A matching line without a colon or with nothing after it is passed over. If the file
// cannot be opened, the loop does not run and the system name below is used.
std::string ReadModel() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpu, line)) {
        // x86 names its processor "model name", ARM boards give "Model".
        if (line.rfind("model name", 0) == 0 || line.rfind("Model", 0) == 0) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const auto start = line.find_first_not_of(" \t", colon + 1);
            if (start != std::string::npos) return line.substr(start);
        }
    }
    // The fallback joins system and machine, as in "Linux x86_64"; the result is empty if even
    // this call fails.
    utsname u{};
    if (::uname(&u) == 0) return std::string(u.sysname) + " " + u.machine;
    return {};
}

// A JSON string of text: quotes, backslashes and control characters escaped, bytes that are not
// UTF-8 replaced by U+FFFD, so a line always parses.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // Read as unsigned, because plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20) {
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // Length of a well-formed sequence starting here, or 0.
        std::size_t len = 0;
        // Lead bytes only. 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only begin
        // overlong forms of ASCII, and anything above 0xF4 would pass U+10FFFF, so all of these
        // leave len at 0.
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4;
        // The length test comes first, so a sequence cut off by the end of the text is refused
        // before the loop reads past it.
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        if (ok && len == 3) {
            // The second byte settles two cases: after 0xE0 a value below 0xA0 is an overlong
            // form, and after 0xED one above 0x9F is a UTF-16 surrogate, which UTF-8 forbids.
            ok = !(c == 0xE0 && s[i + 1] < 0xA0) && !(c == 0xED && s[i + 1] > 0x9F);
        } else if (ok && len == 4) {
            // Likewise for four bytes: after 0xF0 below 0x90 is overlong, and after 0xF4 above
            // 0x8F lies beyond U+10FFFF.
            ok = !(c == 0xF0 && s[i + 1] < 0x90) && !(c == 0xF4 && s[i + 1] > 0x8F);
        }
        if (ok) {
            out.append(text.data() + i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Steps over one byte only, so what follows is judged afresh: C3 41 becomes U+FFFD and
            // then "A", where skipping two bytes would lose the letter.
            ++i;
        }
    }
    out += '"';
}

// A string argument, looked at in place.
std::string_view StringArgAt(std::string_view method, std::span<const HostArg> args, std::size_t i) {
    // The view points into the caller's argument, so it must not outlive args. A missing or
    // wrongly typed argument is logged and read as empty.
    if (i < args.size()) {
        if (const std::string* t = std::get_if<std::string>(&args[i])) return *t;
    }
    engine::Log::Warning("desktop host: {} called without argument {} of the expected type", method, i);
    return {};
}

// The stored type must be exactly T, since get_if converts nothing: an argument held as another
// number type is logged and replaced by the fallback.
template <class T>
T ArgAt(std::string_view method, std::span<const HostArg> args, std::size_t i, T fallback) {
    if (i < args.size()) {
        if (const T* t = std::get_if<T>(&args[i])) return *t;
    }
    engine::Log::Warning("desktop host: {} called without argument {} of the expected type", method, i);
    return fallback;
}

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(Settings{}) {}

// The model is read once here, so GetModel answers without opening the file again.
DesktopHost::DesktopHost(Settings settings) : mSettings(settings), mModel(ReadModel()) {}

std::filesystem::path DesktopHost::AnalyticsFile() const {
    return engine::FilePaths::DataDir() / "analytics.jsonl";
}

void DesktopHost::Tick(float unscaledDt) {
    // The file is opened on the first frames, so the first event (often the first run's start,
    // after the warm-up) allocates nothing.
    if (!mAnalyticsFailed && !mAnalyticsOut.IsOpen()) (void)OpenAnalytics();
    if (!AdsReady()) {
        mLoaded += unscaledDt;
        // Tested again after adding the frame's time, so the callback goes out in the very frame
        // loading completes, and mReadySent keeps it to one.
        if (AdsReady() && !mReadySent) {
            mReadySent = true;
            PostCallback(HostCallback::VideoAdsReady, "video");
        }
    }
    if (mShowing != ShownAd::None) {
        mLeft -= unscaledDt;
        // Running out of time counts as watched; only Skip reports otherwise.
        if (mLeft <= 0.0f) Finish(true);
    }
}

void DesktopHost::Show(ShownAd ad) {
    mShowing = ad;
    mLeft = mSettings.adSeconds;
    engine::Log::Info("desktop host: showing {} advertisement",
                      ad == ShownAd::Video ? "video" : "interstitial");
}

void DesktopHost::Finish(bool watched) {
    const ShownAd ad = mShowing;
    // The state is cleared before the callback is posted, so an advertisement started in response
    // is not wiped by this one's ending. An interstitial reports the same closing whether or not
    // it was watched.
    mShowing = ShownAd::None;
    mLeft = 0.0f;
    if (ad == ShownAd::Video) {
        PostCallback(watched ? HostCallback::VideoAdsClosed : HostCallback::VideoAdsSkipped, "video");
    } else if (ad == ShownAd::Interstitial) {
        PostCallback(HostCallback::InterstitialClosed, "interstitial");
    }
}

void DesktopHost::Skip() {
    if (mShowing != ShownAd::None) Finish(false);
}

void DesktopHost::Watched() {
    if (mShowing != ShownAd::None) Finish(true);
}

// The analytics file of the current data folder, opened (again) when the folder changed; false
// when it cannot be written.
bool DesktopHost::OpenAnalytics() {
    const std::filesystem::path& dir = engine::FilePaths::DataDir();
    // An open file is kept only while the data folder is the same; after a change the next event
    // closes it and opens one in the new folder.
    if (mAnalyticsOut.IsOpen() && dir == mAnalyticsDir) return true;
    mAnalyticsOut.Close();
    mAnalyticsDir = dir;
    const std::filesystem::path file = AnalyticsFile();
    // This text stands when EnsureDir fails, because Open is then not reached.
    std::string why = "cannot make its folder";
    if (!engine::FilePaths::EnsureDir(file.parent_path()) || !mAnalyticsOut.Open(file, why)) {
        // Logged on the first failure only, as each later event comes through here again.
        if (!mAnalyticsFailed) engine::Log::Error("desktop host: cannot write {} ({})", file.string(), why);
        mAnalyticsFailed = true;
        return false;
    }
    // Room for a typical line up front; the buffer is reused from event to event, so only a longer
    // line has to grow it.
    mAnalyticsLine.reserve(512);
    return true;
}

void DesktopHost::AppendAnalytics(std::string_view category, std::string_view name, std::string_view value) {
    if (!OpenAnalytics()) return;
    std::string& line = mAnalyticsLine;
    line.clear();
    line += "{\"category\":";
    AppendJsonString(line, category);
    line += ",\"name\":";
    AppendJsonString(line, name);
    line += ",\"value\":";
    AppendJsonString(line, value);
    // The doubled brace is fmt's escape for one literal brace, which closes the object:
    // ,"time":1700000000} and a newline.
    fmt::format_to(std::back_inserter(line), ",\"time\":{}}}\n", engine::Clock::UnixSeconds());
    // Straight to the file, so a reader (or a crash) sees every event sent; the log reports its
    // own failures, and a dropped event is no reason to stop the game.
    (void)mAnalyticsOut.Append(line);
}

// A filled optional means the group knew the method, even when the HostValue inside is empty. Only
// when all three groups return nullopt is the method logged as unknown, and the caller gets an
// empty value.
HostValue DesktopHost::Call(std::string_view method, std::span<const HostArg> args) {
    if (std::optional<HostValue> answer = CallAds(method)) return *std::move(answer);
    if (std::optional<HostValue> answer = CallDevice(method, args)) return *std::move(answer);
    if (std::optional<HostValue> answer = CallRecord(method, args)) return *std::move(answer);
    engine::Log::Warning("desktop host has no method {}", method);
    return {};
}

// The simulated advertisements; nullopt for any other method.
std::optional<HostValue> DesktopHost::CallAds(std::string_view method) {
    namespace M = HostMethod;
    // The three kinds share one simulated loading, so they become ready together.
    if (method == M::BannerAdsReady || method == M::IsInterstitialAdsReady || method == M::IsVideoAdsReady) {
        return AdsReady();
    }
    if (method == M::ShowAdsBanner) {
        mBanner = true;
        // HostValue{} must be spelled out here and in the other groups: a bare {} would make an
        // empty optional, and Call would go on searching and log the method as unknown.
        return HostValue{};
    }
    if (method == M::HideAdsBanner) {
        mBanner = false;
        return HostValue{};
    }
    if (method == M::ShowAdsInterstitial) {
        Show(ShownAd::Interstitial);
        return HostValue{};
    }
    if (method == M::ShowVideoAds) {
        Show(ShownAd::Video);
        return HostValue{};
    }
    if (method == M::GetTimeLeft) {
        // Whole seconds left, rounded up; -1 when nothing shows.
        return mShowing == ShownAd::None ? std::int64_t{-1} : static_cast<std::int64_t>(std::ceil(mLeft));
    }
    return std::nullopt;
}

// What the phone is and says: time, memory, notifications, vibration; nullopt for any other method.
std::optional<HostValue> DesktopHost::CallDevice(std::string_view method, std::span<const HostArg> args) {
    namespace M = HostMethod;
    if (method == M::GetServerTime) return static_cast<std::int64_t>(engine::Clock::UnixSeconds());
    if (method == M::CheckNetworkAccess) return true;
    if (method == M::GetModel) return mModel;
    if (method == M::GetPhoneMemory) {
        const std::int64_t mb = engine::SystemInfo::MemoryMb();
        // Zero or less means the size could not be found, and the platform's constant for unknown
        // memory is answered instead.
        if (mb > 0) return mb;
        engine::Log::Warning("desktop host: the machine's memory is unknown, answering {} MB",
                             Platform::kUnknownMemoryMb);
        return Platform::kUnknownMemoryMb;
    }
    if (method == M::GetAPILevel) return kApiLevel;
    if (method == M::IsNotificationOn) return mNotificationsOn;
    if (method == M::GetCurrentABType) return mABType;
    if (method == M::SetNotificationStatus) {
        // Without a usable argument the current setting stays as it is.
        mNotificationsOn = ArgAt<bool>(method, args, 0, mNotificationsOn);
        engine::Log::Info("desktop host: notifications {}", mNotificationsOn ? "on" : "off");
        return HostValue{};
    }
    if (method == M::ClearNotification) {
        engine::Log::Info("desktop host: notification alarm cleared");
        return HostValue{};
    }
    if (method == M::SetNotificationAlarm) {
        engine::Log::Info("desktop host: notification alarm set");
        return HostValue{};
    }
    if (method == M::Vibrate) {
        // Formatted on the stack: machines buzz the phone at every hit during play.
        char text[64];
        const auto end = fmt::format_to_n(text, sizeof text, "desktop host: vibrate {} ms",
                                          ArgAt<std::int64_t>(method, args, 0, 0));
        // format_to_n writes no terminator and returns the full length the text needed, which
        // could exceed the buffer, so the view is built from the smaller of the two. The longest
        // number gives 45 characters and fits.
        engine::Log::Info(std::string_view(text, std::min(end.size, sizeof text)));
        return HostValue{};
    }
    return std::nullopt;
}

// Analytics and the calls the desktop only logs; nullopt for any other method.
std::optional<HostValue> DesktopHost::CallRecord(std::string_view method, std::span<const HostArg> args) {
    namespace M = HostMethod;
    if (method == M::FlurryLogEventMap) {
        // Missing arguments become empty strings, so the event is still written.
        AppendAnalytics(StringArgAt(method, args, 0), StringArgAt(method, args, 1),
                        StringArgAt(method, args, 2));
        return HostValue{};
    }
    if (method == M::FlurryLogEvent) {
        // A plain event has only a name; category and value are written empty, so every line keeps
        // the same four keys.
        AppendAnalytics({}, StringArgAt(method, args, 0), {});
        return HostValue{};
    }
    if (method == M::ShowToastLong || method == M::ShowToastShort) {
        engine::Log::Info("desktop host: toast: {}", ArgAt<std::string>(method, args, 0, {}));
        return HostValue{};
    }
    if (method == M::Rating) {
        engine::Log::Info("desktop host: rating requested");
        return HostValue{};
    }
    if (method == M::ShareImage) {
        engine::Log::Info("desktop host: share image {} with '{}'", ArgAt<std::string>(method, args, 0, {}),
                          ArgAt<std::string>(method, args, 1, {}));
        return HostValue{};
    }
    if (method == M::HideFakeLoading) {
        engine::Log::Info("desktop host: loading cover hidden");
        return HostValue{};
    }
    if (method == M::SaveGamePlayTime) {
        engine::Log::Info("desktop host: play time {} min, total {} min",
                          ArgAt<std::int64_t>(method, args, 0, 0), ArgAt<std::int64_t>(method, args, 1, 0));
        return HostValue{};
    }
    if (method == M::SaveGameExitPage) {
        engine::Log::Info("desktop host: exit page {}", ArgAt<std::string>(method, args, 0, {}));
        return HostValue{};
    }
    if (method == M::SaveABTestPostfix) {
        engine::Log::Info("desktop host: A/B postfix {}", ArgAt<std::string>(method, args, 0, {}));
        return HostValue{};
    }
    if (method == M::PlatformTest) {
        engine::Log::Info("desktop host: platform test");
        return HostValue{};
    }
    return std::nullopt;
}

}  // namespace game

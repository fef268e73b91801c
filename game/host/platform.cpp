/*
 * Carries calls from the game to the attached host activity and the host's callbacks back into the
 * game, and also keeps the daily bonus record and takes screenshots. Outbound wrappers all end in
 * Call, which does nothing without an activity; those that need an answer supply a fallback.
 * Inbound, the frame pump drains the callback queue into ReceiveCallback, whose handlers read and
 * clear the advertisement kind held by AdsController. The activity, queue and bonus record are
 * class-wide, so they outlast the component, which lives in a scene and is found or made again by
 * Instance.
 */
#include "game/host/platform.h"

#include <array>
#include <cassert>
#include <charconv>
#include <initializer_list>
#include <system_error>

#include "engine/platform/file_paths.h"
#include "engine/platform/system_info.h"
#include "engine/scene/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/core/messenger.h"
#include "game/data/stored_records.h"
#include "game/host/ads_controller.h"
#include "game/host/flurry_manager.h"
#include "game/host/run_flow.h"
#include "game/host/screen_capture.h"

namespace game {
namespace {

// The names the bonus record is stored under; with a changed key, a player's existing record would
// no longer be found.
constexpr std::string_view kBonusCountKey = "BonusCount";
constexpr std::string_view kBonusTimeKey = "BonusTime";
// Seconds from 1601-01-01 (where file times count from) to the Unix epoch.
constexpr std::int64_t kFileTimeEpochOffset = 11644473600;

// The answer must hold exactly T, as nothing is converted: a 32-bit answer where 64 bits are
// expected, or an empty one, logs a warning and gives the fallback.
template <class T>
T Expect(std::string_view method, const HostValue& v, T fallback) {
    if (const T* t = std::get_if<T>(&v)) return *t;
    engine::Log::Warning("host method {} answered with an unexpected type", method);
    return fallback;
}

// The whole text must be one number: an empty text, "12a", a leading space or a value too large
// for 64 bits gives nullopt. The bonus methods then take the current time instead, which makes
// zero days passed.
std::optional<std::int64_t> ParseSeconds(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

// --- Instance and activity -----------------------------------------------------------------

Platform* Platform::Instance() {
    // Tries the registered bridge, then a search of the loaded scenes, and only then makes a new
    // one. It returns null when there is no runtime or no scene to hold the object.
    if (Platform* p = _instance.Get()) return p;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return nullptr;
    for (const auto& scene : runtime->Scenes()) {
        if (Platform* p = scene->FindObjectOfType<Platform>()) {
            // A copy that Awake marked as a duplicate is about to be destroyed and must not be
            // adopted.
            if (!p->mDuplicate) {
                _instance = p;
                return p;
            }
        }
    }
    // Made where the game's managers live; a later scene change brings a new one on first use,
    // and everything that must outlast it (the activity, the bonus record) is class-wide.
    engine::Scene* home = engine::Scene::Active();
    if (!home && !runtime->Scenes().empty()) home = runtime->Scenes().front().get();
    if (!home) return nullptr;
    engine::GameObject* object = home->CreateObject("Platform");
    object->AddComponent<Platform>();  // registers itself in Awake
    // Reads back what Awake registered rather than the pointer from AddComponent, so callers get
    // the instance that the rest of the class uses.
    return _instance.Get();
}

// The derived host is already gone when this runs. SetActivity still reaches into this object, but
// only to clear the base's own mCallbacks, which is valid here.
HostActivity::~HostActivity() {
    if (Platform::CurrentActivity() == this) Platform::SetActivity(nullptr);
}

// The old activity loses its queue before the new one gets it, so attaching the same activity
// again leaves it connected. Callbacks already posted stay queued and are not tied to the activity
// that sent them.
void Platform::SetActivity(HostActivity* activity) {
    if (currentActivity) currentActivity->SetCallbackQueue(nullptr);
    currentActivity = activity;
    if (currentActivity) currentActivity->SetCallbackQueue(&Callbacks());
}

HostCallbackQueue& Platform::Callbacks() {
    // Made on first use, so an activity attached during program start already finds a constructed
    // queue.
    static HostCallbackQueue queue;
    return queue;
}

void Platform::Awake() {
    engine::Log::Info("platform awake");
    Platform* other = _instance.Get();
    if (other && other != this) {
        engine::Log::Warning("There is already an instance created ({}). Destroying new one.",
                             other->GetGameObject().Name());
        // Set before Destroy, because Instance's search relies on the mark to pass over this
        // object. The whole game object goes, not just this component.
        mDuplicate = true;
        GetScene().Destroy(&GetGameObject());
        return;
    }
    _instance = this;
}

void Platform::OnDestroy() {
    // Only the registered bridge clears the pointer; a duplicate's end must leave the real one in
    // place.
    if (_instance.Get() == this) _instance.Reset();
}

void Platform::OnApplicationQuit() {
    // Unregistered before the destroy, so OnDestroy later finds nothing of its own to clear.
    if (_instance.Get() == this) _instance.Reset();
    GetScene().Destroy(&GetGameObject());
}

void Platform::SetCallObserver(CallObserver observer, void* user) {
    sObserver = observer;
    sObserverUser = user;
}

// The activity is detached first, so it posts nothing more by the time the queue is emptied at the
// end. Clearing bonusLoaded makes the next bonus call read the store again.
void Platform::ResetStatics() {
    SetActivity(nullptr);
    SetCallObserver(nullptr);
    _instance.Reset();
    bonusCount = 0;
    bonusTime = std::string(1, '0');  // not a literal: GCC 12 misreads that assignment as overlapping
    bonusLoaded = false;
    std::vector<HostCallbackQueue::Entry> dropped;
    // Draining into a local vector discards the waiting callbacks without delivering them.
    Callbacks().Drain(dropped);
}

// --- Outbound ------------------------------------------------------------------------------

namespace {

// Text arguments of the calls sent during play (analytics, the exit page), kept between calls:
// once each string has grown to the longest text sent, a call allocates nothing. A call made while
// they are taken (a host that reports back from inside a call) builds its own.
struct TextArgs {
    // Three slots fit the longest call made this way, FlurryLogEventMap with title, name and
    // value.
    std::array<HostArg, 3> args;
    bool busy = false;

    TextArgs() {
        // Each slot is made a string once and must stay one, as Fill gets it with std::get, which
        // throws on another type. Hosts see the slots only as const.
        for (HostArg& a : args) {
            a = std::string();
            std::get<std::string>(a).reserve(64);
        }
    }
    // Marks the strings as taken; CallWithTexts releases them once the host returns. The span
    // covers only the slots just filled, since later ones may hold text from an earlier call.
    // Callers must not pass more than three texts.
    std::span<const HostArg> Fill(std::initializer_list<std::string_view> texts) {
        assert(texts.size() <= args.size());
        busy = true;
        std::size_t n = 0;
        for (std::string_view t : texts) std::get<std::string>(args[n++]).assign(t);
        return {args.data(), n};
    }
};

// Made with the program, so the first call with texts (often the first run's start) allocates nothing.
TextArgs gTextArgs;

TextArgs& SharedTextArgs() {
    return gTextArgs;
}

}  // namespace

// Calls the host with text arguments, through the kept strings unless a call in progress holds them.
void Platform::CallWithTexts(std::string_view method, std::initializer_list<std::string_view> texts) {
    TextArgs& t = SharedTextArgs();
    if (t.busy) {
        // Filling the shared strings here would change the arguments that the outer host call may
        // still be reading. The early return leaves busy set, because the outer call still owns
        // it.
        std::array<HostArg, 3> own;
        assert(texts.size() <= own.size());
        std::size_t n = 0;
        for (std::string_view text : texts) own[n++] = std::string(text);
        Call(method, std::span<const HostArg>(own.data(), n));
        return;
    }
    Call(method, t.Fill(texts));
    t.busy = false;
}

// The observer sees the call before the host does, and sees nothing while no activity is attached.
HostValue Platform::Call(std::string_view method, std::span<const HostArg> args) {
    if (!currentActivity) return std::monostate{};
    if (sObserver) sObserver(sObserverUser, method, args);
    return currentActivity->Call(method, args);
}

bool Platform::CallBool(std::string_view method, bool fallback) {
    // Checked before calling, because the empty answer of a missing host would otherwise log a
    // type warning on each query.
    if (!currentActivity) return fallback;
    return Expect<bool>(method, Call(method), fallback);
}

std::int64_t Platform::CallLong(std::string_view method, std::int64_t fallback) {
    if (!currentActivity) return fallback;
    return Expect<std::int64_t>(method, Call(method), fallback);
}

void Platform::ShowAdsBanner() {
    Call(HostMethod::ShowAdsBanner);
}
bool Platform::IsBannerAdsReady() {
    return CallBool(HostMethod::BannerAdsReady, false);
}
void Platform::HideAdsBanner() {
    Call(HostMethod::HideAdsBanner);
}
void Platform::ShowAdsInterstitial() {
    Call(HostMethod::ShowAdsInterstitial);
}
bool Platform::IsInterstitialAdsReady() {
    return CallBool(HostMethod::IsInterstitialAdsReady, false);
}
void Platform::ShowVideoAds() {
    Call(HostMethod::ShowVideoAds);
}
bool Platform::IsVideoAdsReady() {
    return CallBool(HostMethod::IsVideoAdsReady, false);
}
std::int64_t Platform::GetTimeLeft() {
    // -1 stands for no usable answer.
    return CallLong(HostMethod::GetTimeLeft, -1);
}
void Platform::HideFakeLoading() {
    Call(HostMethod::HideFakeLoading);
}

std::int64_t Platform::GetServerTime() {
    engine::Log::Info("Platform GetServerTime >_<");
    // The bonus methods treat this -1, like 0 or less from the host, as an unknown time and change
    // nothing.
    return CallLong(HostMethod::GetServerTime, -1);
}

void Platform::Rating() {
    // The bridge is looked up first, as the rating flow always did; the answer changes nothing.
    (void)Instance();
    Call(HostMethod::Rating);
}

bool Platform::CheckNetworkAccess() {
    engine::Log::Info("platform CheckNetworkAccess");
    // Without a host the network counts as reachable, whereas the advertisement queries answer not
    // ready.
    return CallBool(HostMethod::CheckNetworkAccess, true);
}

void Platform::FlurryLogEvent(std::string_view eventName) {
    if (!currentActivity) return;
    CallWithTexts(HostMethod::FlurryLogEvent, {eventName});
}

void Platform::FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value) {
    if (!currentActivity) return;
    CallWithTexts(HostMethod::FlurryLogEventMap, {title, name, value});
}

std::string Platform::GetPhoneModel() {
    if (!currentActivity) return {};
    return Expect<std::string>(HostMethod::GetModel, Call(HostMethod::GetModel), {});
}

void Platform::ShareImage(std::string_view imagePath, std::string_view text, std::int32_t extraData) {
    // Checked before the argument strings are built, so nothing is copied without a host.
    if (!currentActivity) return;
    // The host tells arguments apart by position and type alone, so this order and the 32-bit
    // number are part of the agreement with it.
    const HostArg args[] = {std::string(imagePath), std::string(text), extraData};
    Call(HostMethod::ShareImage, args);
}

void Platform::ToastLong(std::string_view toastString) {
    if (!currentActivity) return;
    const HostArg args[] = {std::string(toastString)};
    Call(HostMethod::ShowToastLong, args);
}

void Platform::ToastShort(std::string_view toastString) {
    if (!currentActivity) return;
    const HostArg args[] = {std::string(toastString)};
    Call(HostMethod::ShowToastShort, args);
}

std::int64_t Platform::GetPhoneMemory() {
    engine::Log::Info("Platform GetPhoneMemory >_<");
    // The machine's own figure, unless the host answers with one of its own.
    const std::int64_t machine = engine::SystemInfo::MemoryMb();
    // The fallback serves both a missing host and a mistyped answer; a machine figure of zero or
    // less becomes kUnknownMemoryMb.
    return CallLong(HostMethod::GetPhoneMemory, machine > 0 ? machine : kUnknownMemoryMb);
}

std::int32_t Platform::GetAPILevel() {
    engine::Log::Info("Platform GetAPILevel >_<");
    if (!currentActivity) return 20;
    return Expect<std::int32_t>(HostMethod::GetAPILevel, Call(HostMethod::GetAPILevel), 20);
}

void Platform::SetNotificationStatus(bool isNotificationOn) {
    const HostArg args[] = {isNotificationOn};
    Call(HostMethod::SetNotificationStatus, args);
}

bool Platform::IsNotificationOn() {
    return CallBool(HostMethod::IsNotificationOn, true);
}
void Platform::ClearNotificationAlarm() {
    Call(HostMethod::ClearNotification);
}
void Platform::SetNotificationAlarm() {
    Call(HostMethod::SetNotificationAlarm);
}

void Platform::Vibrate(std::int64_t time) {
    const HostArg args[] = {time};
    Call(HostMethod::Vibrate, args);
}

void Platform::SaveGamePlayTime(std::int64_t gamePlay, std::int64_t totalPlay) {
    // Two values of the same type: swapping them would compile and reach the host the wrong way
    // round.
    const HostArg args[] = {gamePlay, totalPlay};
    Call(HostMethod::SaveGamePlayTime, args);
}

void Platform::SaveGameExitPage(std::string_view exitPageName) {
    if (!currentActivity) return;
    CallWithTexts(HostMethod::SaveGameExitPage, {exitPageName});
}

void Platform::SaveABTestPostfix(std::string_view postfix) {
    if (!currentActivity) return;
    const HostArg args[] = {std::string(postfix)};
    Call(HostMethod::SaveABTestPostfix, args);
}

bool Platform::GetABType() {
    if (!currentActivity) return false;
    // The host answers with a number, so group 0 gives false and all others give true.
    return Expect<std::int32_t>(HostMethod::GetCurrentABType, Call(HostMethod::GetCurrentABType), 0) != 0;
}

void Platform::PlatformTest() {
    engine::Log::Info("platform test");
    Call(HostMethod::PlatformTest);
}

// --- Inbound -------------------------------------------------------------------------------

void Platform::ReceiveCallback(std::string_view method, std::string_view argument) {
    // Names must match exactly. The pump calls this at the start of a frame on the main thread, so
    // the handlers may touch scene objects and broadcast messages.
    if (method == HostCallback::VideoAdsReady) {
        VideoAdsReadyCallBack(argument);
    } else if (method == HostCallback::VideoAdsClosed) {
        VideoAdsClosedCallBack(argument);
    } else if (method == HostCallback::VideoAdsSkipped) {
        VideoAdsSkippedCallBack(argument);
    } else if (method == HostCallback::InterstitialClosed) {
        InterstitialClosedCallBack(argument);
    } else {
        engine::Log::Warning("unknown host callback: {}", method);
    }
}

// Readiness is asked for through IsVideoAdsReady, so nothing is done here; having a handler keeps
// the callback from being logged as unknown.
void Platform::VideoAdsReadyCallBack(std::string_view /*adsType*/) {}

void Platform::VideoAdsClosedCallBack(std::string_view /*adsType*/) {
    Ads::AdsController* ads = Ads::AdsController::Instance();
    if (!ads) {
        engine::Log::Warning("video closed with no advertising controller");
        return;
    }
    // Reset first: whatever the revive sets off, a repeated report must find nothing playing.
    const Ads::AdsType playing = ads->CurrentPlayAdsType;
    ads->CurrentPlayAdsType = Ads::AdsType::None;
    // A late or repeated report ends here, with no revive and no event.
    if (playing != Ads::AdsType::RewardsAds) return;
    if (RunFlow* flow = RunFlow::Current()) {
        flow->Revive();
    } else {
        engine::Log::Warning("video watched with no run to revive");
    }
    // Recorded even when there was no run to revive, since the video was watched either way.
    FlurryManager::RecordFlurry(Event_Ads::Ads_Show_Success, AdsEventValue::AwardVideo);
}

void Platform::VideoAdsSkippedCallBack(std::string_view /*content*/) {
    Ads::AdsController* ads = Ads::AdsController::Instance();
    if (!ads) {
        engine::Log::Warning("video skipped with no advertising controller");
        return;
    }
    const Ads::AdsType playing = ads->CurrentPlayAdsType;
    // Cleared before the broadcast, so listeners already find no advertisement playing.
    ads->CurrentPlayAdsType = Ads::AdsType::None;
    // The game-over screen withdraws its revive offer.
    if (playing == Ads::AdsType::RewardsAds) Messenger::Broadcast<MsgType::OnAdsVideoSkip>();
}

void Platform::InterstitialClosedCallBack(std::string_view /*s*/) {
    Ads::AdsController* ads = Ads::AdsController::Instance();
    if (!ads) {
        engine::Log::Warning("interstitial closed with no advertising controller");
        return;
    }
    const Ads::AdsType playing = ads->CurrentPlayAdsType;
    ads->CurrentPlayAdsType = Ads::AdsType::None;
    if (playing != Ads::AdsType::Intersitial) return;
    if (RunFlow* flow = RunFlow::Current()) {
        flow->StartTransition(0.2f);
    } else {
        engine::Log::Warning("interstitial closed with no screen transition");
    }
    // Still set while StartTransition runs, and left alone when the report was not for an
    // interstitial.
    ads->IsPlayIntersitial = false;
    FlurryManager::RecordFlurry(Event_Ads::Ads_Show_Success, AdsEventValue::Interstitial);
}

// --- Daily bonus ---------------------------------------------------------------------------

void Platform::InitDailyBonus() {
    bonusCount = StoredRecords::GetInt(kBonusCountKey);
    bonusTime = StoredRecords::GetString(kBonusTimeKey);
    // "0" parses as a time long past, so a player with no stored time has days behind them; an
    // unparsable text would give zero days.
    if (bonusTime.empty()) bonusTime = "0";
}

void Platform::EnsureDailyBonus() {
    // Read the stored record before the first use; otherwise a relaunch would count from the
    // class defaults and write over the player's record.
    if (bonusLoaded) return;
    InitDailyBonus();
    bonusLoaded = true;
}

int Platform::GetBonusAlreadyGot() {
    EnsureDailyBonus();
    return bonusCount;
}

// Returns the number of the bonus that can be collected now, or -1 when there is none or the time
// is unknown. With bonusCount 3, a record from an earlier day gives 4 and one from today gives -1.
int Platform::GetBonusCount() {
    EnsureDailyBonus();
    const std::int64_t s = GetServerTime();
    if (s <= 0) return -1;
    const std::int64_t t = ParseSeconds(bonusTime).value_or(s);
    // Each time is divided before the subtraction, so this counts day boundaries crossed, not time
    // elapsed: t = XDAY - 1 and s = XDAY give 1 although one second passed.
    const std::int64_t d = s / XDAY - t / XDAY;
    engine::Log::Info("days: {}  {}  {}   {}", t, s, d, bonusCount);
    // A stored -1 makes bonus 0 available whatever the date, so it is tested before the days.
    if (bonusCount == -1) return 0;
    if (d > 0) return bonusCount + 1;
    return -1;
}

// Repeats the test of GetBonusCount, so a second call on the same day changes nothing.
void Platform::SetBonusCount() {
    EnsureDailyBonus();
    const std::int64_t s = GetServerTime();
    if (s <= 0) return;
    const std::int64_t t = ParseSeconds(bonusTime).value_or(s);
    const std::int64_t d = s / XDAY - t / XDAY;
    engine::Log::Info("days: {}  {}  {}", t, s, d);
    if (bonusCount != -1 && d <= 0) return;
    // Goes up by one however many days were missed: from 3, a gap of five days still gives 4.
    bonusCount = bonusCount == -1 ? 0 : bonusCount + 1;
    bonusTime = std::to_string(s);
    // Count and time are stored together, as the next launch judges the count by its time.
    StoredRecords::SetInt(kBonusCountKey, bonusCount);
    StoredRecords::SetString(kBonusTimeKey, bonusTime);
}

// --- Screenshot ----------------------------------------------------------------------------

std::optional<std::filesystem::path> Platform::DataFilePath(std::string_view fileName) {
    // Accepts only a bare file name. Both kinds of slash are refused on every platform; a name
    // starting with a slash would even replace the data folder in the join below. Dots inside a
    // name, as in "a..b", pass.
    const bool escapes = fileName.empty() || fileName == "." || fileName == ".." ||
                         fileName.find('/') != std::string_view::npos ||
                         fileName.find('\\') != std::string_view::npos ||
                         fileName.find('\0') != std::string_view::npos;
    if (escapes) {
        engine::Log::Error("file name would leave the data folder: '{}'", fileName);
        return std::nullopt;
    }
    return engine::FilePaths::DataDir() / std::filesystem::path(fileName);
}

void Platform::TakeScreenshot(std::function<void()> onStart,
                              std::function<void(const std::string&)> onFinish) {
    StartRoutine(ScreenshotRoutine(std::move(onStart), std::move(onFinish)));
}

// The callbacks are taken by value so they live in the coroutine's frame across the wait. onFinish
// runs only after the file has been written; each failure ends the routine without calling it.
engine::Routine Platform::ScreenshotRoutine(std::function<void()> onStart,
                                            std::function<void(const std::string&)> onFinish) {
    if (onStart) onStart();
    // Whatever onStart changed gets the rest of this frame before the screen is captured.
    co_await engine::EndOfFrame();
    ToastLong("Wait a moment, we are taking a photo..");
    if (!engine::FilePaths::EnsureDir(engine::FilePaths::DataDir())) co_return;
    // Named by the local time as a file time (100 ns ticks since 1601); a second shot within the
    // same second takes the next free tick rather than overwrite the first.
    std::int64_t ticks = (engine::Clock::UnixSeconds() + kFileTimeEpochOffset) * 10'000'000;
    std::optional<std::filesystem::path> file;
    std::error_code ec;
    // The clock gives whole seconds, so a first name ends in seven zeros and a second shot in that
    // second ends in 0000001.
    for (;; ++ticks) {
        file = DataFilePath(std::to_string(ticks) + ".png");
        // A failed existence check does not throw with an error code; it reads as not existing and
        // ends the search, leaving the write to succeed or fail.
        if (!file || !std::filesystem::exists(*file, ec)) break;
    }
    if (!file) co_return;
    if (!ScreenCapture::Current().WriteScreenPng(*file)) {
        engine::Log::Error("screenshot could not be saved: {}", file->string());
        co_return;
    }
    if (onFinish) onFinish(file->string());
}

}  // namespace game

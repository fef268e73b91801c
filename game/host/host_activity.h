// HostActivity: the activity the game runs inside (the phone's app shell, or a stand-in on the
// desktop and in tests). The bridge (Platform) reaches it through one call by method name with a
// short list of typed arguments, and the activity answers with one typed value. The activity
// reports the end of advertisements back through a HostCallbackQueue, from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// One argument as the host sees it: int is 32-bit, long is 64-bit.
using HostArg = std::variant<std::int32_t, std::int64_t, bool, std::string>;
// An answer; monostate for methods that return nothing.
using HostValue = std::variant<std::monostate, std::int32_t, std::int64_t, bool, std::string>;

class HostCallbackQueue;

class HostActivity {
  public:
    // An activity that goes away while attached detaches itself, so the bridge never calls a
    // dead host.
    virtual ~HostActivity();

    // Runs the named host method and returns its answer. Called on the main thread only.
    virtual HostValue Call(std::string_view method, std::span<const HostArg> args) = 0;

    // Once a frame on the main thread with the real time since the last frame, for hosts that
    // simulate something over time. Most hosts need nothing here.
    virtual void Tick(float /*unscaledDt*/) {}

    // Where the host posts its callbacks; set by the bridge when the activity is attached.
    void SetCallbackQueue(HostCallbackQueue* queue) { mCallbacks = queue; }

  protected:
    // Posts a callback if a queue is attached (thread-safe through the queue).
    void PostCallback(std::string_view method, std::string_view argument);

  private:
    HostCallbackQueue* mCallbacks = nullptr;
};

// The host method names the bridge calls.
namespace HostMethod {
inline constexpr std::string_view ShowAdsBanner = "internalShowAdsBanner";
inline constexpr std::string_view BannerAdsReady = "internalBannerAdsReady";
inline constexpr std::string_view HideAdsBanner = "internalHideAdsBanner";
inline constexpr std::string_view ShowAdsInterstitial = "internalShowAdsInterstitial";
inline constexpr std::string_view IsInterstitialAdsReady = "internalIsInterstitialAdsReady";
inline constexpr std::string_view ShowVideoAds = "internalShowVideoAds";
inline constexpr std::string_view IsVideoAdsReady = "internalIsVideoAdsReady";
inline constexpr std::string_view GetTimeLeft = "internalGetTimeLeft";
inline constexpr std::string_view HideFakeLoading = "internalHideFakeLoading";
inline constexpr std::string_view GetServerTime = "internalGetServerTime";
inline constexpr std::string_view Rating = "internalRating";
inline constexpr std::string_view CheckNetworkAccess = "CheckNetworkAccess";
inline constexpr std::string_view FlurryLogEvent = "flurryLogEvent";
inline constexpr std::string_view FlurryLogEventMap = "flurryLogEventMap";
inline constexpr std::string_view GetModel = "getModel";
inline constexpr std::string_view ShareImage = "shareImage";
inline constexpr std::string_view ShowToastLong = "showToastLong";
inline constexpr std::string_view ShowToastShort = "showToastShort";
inline constexpr std::string_view GetPhoneMemory = "getPhoneMemory";
inline constexpr std::string_view GetAPILevel = "getAPILevel";
inline constexpr std::string_view SetNotificationStatus = "setNotificationStatus";
inline constexpr std::string_view IsNotificationOn = "isNotificationOn";
inline constexpr std::string_view ClearNotification = "clearNotification";
inline constexpr std::string_view SetNotificationAlarm = "setNotificationAlarm";
inline constexpr std::string_view Vibrate = "vibrate";
inline constexpr std::string_view SaveGamePlayTime = "saveGamePlayTime";
inline constexpr std::string_view SaveGameExitPage = "saveGameExitPage";
inline constexpr std::string_view SaveABTestPostfix = "saveABTestPostfix";
inline constexpr std::string_view GetCurrentABType = "getCurrentABType";
inline constexpr std::string_view PlatformTest = "platformTest";
}  // namespace HostMethod

// The callbacks a host sends back, by the bridge method they call.
namespace HostCallback {
inline constexpr std::string_view VideoAdsReady = "VideoAdsReadyCallBack";
inline constexpr std::string_view VideoAdsClosed = "VideoAdsClosedCallBack";
inline constexpr std::string_view VideoAdsSkipped = "VideoAdsSkippedCallBack";
inline constexpr std::string_view InterstitialClosed = "InterstitialClosedCallBack";
}  // namespace HostCallback

}  // namespace game

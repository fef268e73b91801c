// Platform: the game's one bridge to the host activity.
//
// Outbound, each operation calls the host method of the same purpose by name and returns the
// host's answer. With no activity attached (a development run, `--host none`, or before the
// application attaches one) every operation returns its fixed default and calls nothing:
// advertisements are never ready, network and notifications read as on, times are -1, memory is
// the machine's own (400 MB if the platform cannot tell), the API level is 20 and the phone model
// is empty.
//
// Inbound, the host posts its advertisement callbacks to Callbacks() from any thread; the
// HostCallbackPump hands them to the bridge on the main thread at the start of each frame, where
// they act on the advertising controller.
//
// The bridge also keeps the daily bonus counter (whole days of the host's server time, stored as
// "BonusCount" and "BonusTime") and a screenshot routine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/host/host_activity.h"
#include "game/host/host_callback_queue.h"

namespace game {

class Platform : public engine::Component {
  public:
    static constexpr std::int64_t XDAY = 86400;  // seconds in a day

    // The registered bridge. Without one it takes the first bridge in a loaded scene, else makes an
    // object "Platform" carrying a new bridge in the active scene. Null only when there is no scene.
    [[nodiscard]] static Platform* Instance();
    // The bridge if one is registered, without making one.
    [[nodiscard]] static Platform* Registered() { return _instance.Get(); }

    // Attaches the host activity (null detaches: every call returns its default). The activity
    // must outlive its attachment; the bridge does not own it.
    static void SetActivity(HostActivity* activity);
    [[nodiscard]] static HostActivity* CurrentActivity() { return currentActivity; }
    // Where hosts post their callbacks.
    [[nodiscard]] static HostCallbackQueue& Callbacks();
    // Sees every call that reaches the host, before the host runs it (the trace). Null by default.
    using CallObserver = void (*)(void* user, std::string_view method, std::span<const HostArg> args);
    static void SetCallObserver(CallObserver observer, void* user = nullptr);

    // Advertising.
    static void ShowAdsBanner();
    [[nodiscard]] static bool IsBannerAdsReady();
    static void HideAdsBanner();
    static void ShowAdsInterstitial();
    [[nodiscard]] static bool IsInterstitialAdsReady();
    static void ShowVideoAds();
    [[nodiscard]] static bool IsVideoAdsReady();
    [[nodiscard]] static std::int64_t GetTimeLeft();
    // Removes the host's loading cover.
    static void HideFakeLoading();
    // Seconds of the host's clock; -1 without a host.
    [[nodiscard]] static std::int64_t GetServerTime();
    static void Rating();
    [[nodiscard]] static bool CheckNetworkAccess();

    // Analytics.
    static void FlurryLogEvent(std::string_view eventName);
    static void FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value);

    // Device.
    [[nodiscard]] static std::string GetPhoneModel();
    static void ShareImage(std::string_view imagePath, std::string_view text, std::int32_t extraData);
    static void ToastLong(std::string_view toastString);
    static void ToastShort(std::string_view toastString);
    // Megabytes of memory: the host's answer, else the machine's (engine::SystemInfo), else 400.
    [[nodiscard]] static std::int64_t GetPhoneMemory();
    static constexpr std::int64_t kUnknownMemoryMb = 400;
    [[nodiscard]] static std::int32_t GetAPILevel();

    // Notifications and app life.
    static void SetNotificationStatus(bool isNotificationOn);
    [[nodiscard]] static bool IsNotificationOn();
    static void ClearNotificationAlarm();
    static void SetNotificationAlarm();
    // Vibrates for time milliseconds.
    static void Vibrate(std::int64_t time);
    // Whole minutes of this launch and of all launches.
    static void SaveGamePlayTime(std::int64_t gamePlay, std::int64_t totalPlay);
    static void SaveGameExitPage(std::string_view exitPageName);
    static void SaveABTestPostfix(std::string_view postfix);
    // The host's A/B group: false for "A", true for "B".
    [[nodiscard]] static bool GetABType();
    static void PlatformTest();

    // Inbound callbacks from the host; the argument's content is not used.
    void VideoAdsReadyCallBack(std::string_view adsType);
    void VideoAdsClosedCallBack(std::string_view adsType);
    void VideoAdsSkippedCallBack(std::string_view content);
    void InterstitialClosedCallBack(std::string_view s);
    // Calls the callback of this name; an unknown name is logged and dropped.
    void ReceiveCallback(std::string_view method, std::string_view argument);

    // Daily bonus. The stored count and time are read on first use.
    // Index of the last bonus taken; -1 when none ever was.
    [[nodiscard]] static int GetBonusAlreadyGot();
    // Index of the bonus that may be taken now, or -1 for none (already taken today, or no
    // server time).
    [[nodiscard]] static int GetBonusCount();
    // Records that the bonus was taken now; nothing when it already was today.
    static void SetBonusCount();

    // Screenshot: calls onStart, waits for the end of the frame, shows a toast, saves the screen
    // as a PNG in the data folder named by the local time, then calls onFinish with its path.
    // onFinish is not called when nothing could be saved.
    void TakeScreenshot(std::function<void()> onStart, std::function<void(const std::string&)> onFinish);
    // A file name joined to the data folder, or nullopt (logged) when the name would leave it.
    [[nodiscard]] static std::optional<std::filesystem::path> DataFilePath(std::string_view fileName);

    // Back to a fresh process: no activity or observer, bonus fields at their class defaults (tests).
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    static HostValue Call(std::string_view method, std::span<const HostArg> args = {});
    // Call with up to three text arguments, through strings kept between calls (play sends these).
    static void CallWithTexts(std::string_view method, std::initializer_list<std::string_view> texts);
    static bool CallBool(std::string_view method, bool fallback);
    static std::int64_t CallLong(std::string_view method, std::int64_t fallback);
    static void InitDailyBonus();
    static void EnsureDailyBonus();
    engine::Routine ScreenshotRoutine(std::function<void()> onStart,
                                      std::function<void(const std::string&)> onFinish);

    static inline engine::Ref<Platform> _instance;
    static inline HostActivity* currentActivity = nullptr;
    static inline int bonusCount = 0;
    static inline std::string bonusTime = "0";
    static inline bool bonusLoaded = false;
    static inline CallObserver sObserver = nullptr;
    static inline void* sObserverUser = nullptr;
    bool mDuplicate = false;
};

}  // namespace game

// QualityManager: how much the device can draw, decided once from its memory and asked by every
// effect, model and decoration before it spends anything.
//
// The first query sorts the device into a quality level from the system and graphics memory the
// host reports: each figure gives a level and the weaker one wins. A known weak model is forced
// to Worst. The level is reported to analytics once per installation ("HasFlurryPhoneQuality" in
// the settings store). Every later query compares a cached number.
//
// The host reports system memory only. Phones share one memory between processor and graphics,
// and drivers let graphics take about a quarter of it, so the graphics figure defaults to a
// quarter of the system figure; a probe installed with SetDeviceProbe can report both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

enum class Quality : std::int32_t { Worst = 0, Low = 100, Medium = 200, High = 300 };

enum class EffectType : std::int32_t {
    SkinEffect,
    ScreenEffect,
    BlockEffect,
    BlockCollidedEffect,
    BlockDestroyEffect,
    EatFoodEffect,
    EatFoodScaleAnim,
    FoodFloatAnim,
    BlockCollidedScaleAnim,
    FoodAnimation,
    BodyAnimation,
    BodyFaceChange,
    BlockAnimation,
    BlockModel,
    SausageModel,
};

enum class LowModeType : std::int32_t { LowSausage, LowBlock, LowFood };

// What detection reads from the device.
struct DeviceInfo {
    std::int64_t systemMemoryMb = 0;
    std::int64_t graphicsMemoryMb = 0;
    std::string model;
};

class QualityManager {
  public:
    static constexpr std::string_view kHasFlurryPhoneQualityKey = "HasFlurryPhoneQuality";
    // The model that is Worst whatever its memory says.
    static constexpr std::string_view kForcedWorstModel = "SM-C5000";

    // The detected level; detects on the first call.
    [[nodiscard]] static Quality CurrentQuality();
    // Whether an effect kind is left out on this device. Numbers outside EffectType are never banned.
    [[nodiscard]] static bool IsBannedEffect(EffectType effectType);
    [[nodiscard]] static bool UseLowMode(LowModeType modeType);
    // Decorative parts flagged needCloseOnLowPhone are hidden.
    [[nodiscard]] static bool CloseOnLowPhone() { return Level() <= 0; }
    [[nodiscard]] static bool UseLowRiver() { return Level() <= 0; }
    [[nodiscard]] static bool UseLowModel() { return Level() <= 0; }
    // Set by detection from the memory level (the model override leaves it alone).
    [[nodiscard]] static bool UseLowShader();
    // Share of the snake's maximum visible length that is drawn.
    [[nodiscard]] static float GetSnakeLengthRate();

    // Runs detection now if it has not run. Reading any query does the same.
    static void Init();

    // Level of one memory figure, in MB.
    [[nodiscard]] static Quality MemoryLevel(std::int64_t systemMemoryMb);
    [[nodiscard]] static Quality GraphicsLevel(std::int64_t graphicsMemoryMb);
    // "Worst", "Low", "Medium" or "High"; "Unknown" for any other value.
    [[nodiscard]] static std::string_view QualityName(Quality quality);

    // Where detection reads the device; null (the default) reads the host bridge.
    using DeviceProbe = DeviceInfo (*)();
    static void SetDeviceProbe(DeviceProbe probe) { sProbe = probe; }
    // The figures from the host bridge: its memory, a quarter of it as graphics memory, its model.
    [[nodiscard]] static DeviceInfo HostDeviceInfo();

    // The shadow map's size for a level (the filter stays the backend's).
    static void ApplyShadowSettings(Quality quality);

    // Back to a fresh process: not detected, default probe (tests).
    static void ResetStatics();

    static inline bool useLowShader = false;
    static inline bool hasInit = false;
    static inline Quality currentQuality = Quality::Low;

  private:
    [[nodiscard]] static int Level() { return static_cast<int>(CurrentQuality()); }
    static inline DeviceProbe sProbe = nullptr;
};

}  // namespace game

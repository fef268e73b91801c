/*
 * Sorts the device into a quality level once and turns that level into the limits other code draws
 * by. Init takes the memory figures, keeps the weaker of two levels in static state and pushes
 * shadow settings to the engine. The queries go through CurrentQuality or UseLowShader, which run
 * Init first, so callers need no set-up order. Answers then follow from comparing the level's
 * number (0, 100, 200 or 300) with a threshold.
 */
#include "game/host/quality_manager.h"

#include "game/data/stored_records.h"

#include <algorithm>

#include "engine/render/light.h"
#include "engine/scene/log.h"
#include "game/host/flurry_manager.h"
#include "game/host/platform.h"

namespace game {

// Upper bounds belong to the lower level: 3000 gives Medium, 1600 gives Low and 1000 gives Worst.
// Zero or a negative figure is Worst.
Quality QualityManager::MemoryLevel(std::int64_t mb) {
    if (mb > 3000) return Quality::High;
    if (mb > 1600) return Quality::Medium;
    if (mb <= 1000) return Quality::Worst;
    return Quality::Low;
}

Quality QualityManager::GraphicsLevel(std::int64_t mb) {
    if (mb > 450) return Quality::High;
    if (mb > 280) return Quality::Medium;
    if (mb <= 100) return Quality::Worst;
    return Quality::Low;
}

std::string_view QualityManager::QualityName(Quality quality) {
    switch (quality) {
        case Quality::Worst:
            return "Worst";
        case Quality::Low:
            return "Low";
        case Quality::Medium:
            return "Medium";
        case Quality::High:
            return "High";
    }
    return "Unknown";
}

DeviceInfo QualityManager::HostDeviceInfo() {
    DeviceInfo info;
    info.systemMemoryMb = Platform::GetPhoneMemory();
    // With a quarter share the graphics level never falls below the memory level: 1601 MB gives
    // 400, Medium in both. Only a probe can make graphics the weaker figure.
    info.graphicsMemoryMb = info.systemMemoryMb / 4;
    info.model = Platform::GetPhoneModel();
    return info;
}

void QualityManager::Init() {
    if (hasInit) return;
    // Set before any work, so a query made during detection returns the current fields instead of
    // starting detection again.
    hasInit = true;
    const DeviceInfo device = sProbe ? sProbe() : HostDeviceInfo();

    const Quality memory = MemoryLevel(device.systemMemoryMb);
    engine::Log::Info("Memory Test : memory {}", device.systemMemoryMb);
    const Quality graphics = GraphicsLevel(device.graphicsMemoryMb);
    engine::Log::Info("Memory Test : graphics memory {}", device.graphicsMemoryMb);

    // The enumerators grow with strength, so the smaller number is the weaker level: 3500 MB of
    // memory (300) with 250 MB of graphics (100) gives Low.
    currentQuality = static_cast<Quality>(std::min(static_cast<int>(memory), static_cast<int>(graphics)));
    if (static_cast<int>(currentQuality) < 1) useLowShader = true;

    const std::string_view name = QualityName(currentQuality);
    // The stored flag outlives the process, so later launches detect again but do not report.
    if (!StoredRecords::GetFlag(kHasFlurryPhoneQualityKey)) {
        FlurryManager::RecordFlurry(Event_Phone::Phone_Quality_Level, name);
        StoredRecords::SetInt(kHasFlurryPhoneQualityKey, 1);
    }
    engine::Log::Info("quality{}", name);

    // Comes after the report, so analytics receives the level the memory gave, but before the
    // shadow settings, which must follow the forced level.
    if (device.model == kForcedWorstModel) currentQuality = Quality::Worst;
    ApplyShadowSettings(currentQuality);
}

void QualityManager::ApplyShadowSettings(Quality quality) {
    // The softer shadow filter where the device can afford its nine taps.
    engine::RenderSettings::wideShadowFilter = quality >= Quality::High;
    // The map's texels a side: a low-end phone's fill rate goes to the screen, not the shadows.
    switch (quality) {
        case Quality::High:
        case Quality::Medium:
            engine::RenderSettings::shadowMapSize = 2048;
            break;
        case Quality::Low:
            engine::RenderSettings::shadowMapSize = 1024;
            break;
        default:
            engine::RenderSettings::shadowMapSize = 512;
            break;
    }
}

Quality QualityManager::CurrentQuality() {
    Init();
    return currentQuality;
}

bool QualityManager::UseLowShader() {
    Init();
    return useLowShader;
}

// Thresholds include their own level: q <= 0 bans on Worst only, q <= 100 also on Low, and q <=
// 200 on everything but High. The first group is banned at every level.
bool QualityManager::IsBannedEffect(EffectType effectType) {
    const int q = Level();
    switch (effectType) {
        case EffectType::BlockCollidedEffect:
        case EffectType::BlockDestroyEffect:
        case EffectType::BlockModel:
        case EffectType::SausageModel:
            return true;
        case EffectType::BlockEffect:
        case EffectType::FoodFloatAnim:
            return q <= 100;
        case EffectType::EatFoodEffect:
        case EffectType::EatFoodScaleAnim:
        case EffectType::BlockCollidedScaleAnim:
        case EffectType::BlockAnimation:
            return q <= 0;
        case EffectType::SkinEffect:
        case EffectType::ScreenEffect:
        case EffectType::FoodAnimation:
        case EffectType::BodyAnimation:
        case EffectType::BodyFaceChange:
            return q <= 200;
    }
    return false;
}

bool QualityManager::UseLowMode(LowModeType modeType) {
    const int q = Level();
    switch (modeType) {
        case LowModeType::LowSausage:
        case LowModeType::LowFood:
            return q <= 200;
        case LowModeType::LowBlock:
            return q <= 0;
    }
    return false;
}

float QualityManager::GetSnakeLengthRate() {
    switch (CurrentQuality()) {
        case Quality::High:
            return 1.0f;
        case Quality::Medium:
            return 0.8f;
        case Quality::Low:
            return 0.6f;
        case Quality::Worst:
            return 0.5f;
    }
    return 1.0f;
}

// The stored analytics flag stays, so a detection after a reset does not report again once it is
// set.
void QualityManager::ResetStatics() {
    useLowShader = false;
    hasInit = false;
    currentQuality = Quality::Low;
    sProbe = nullptr;
    engine::RenderSettings::shadowMapSize = 2048;
}

}  // namespace game

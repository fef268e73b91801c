// Quality detection from the device's memory and model, the queries built on it, and the
// once-per-install analytics report.
#include "game/host/quality_manager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/platform/system_info.h"
#include "engine/render/light.h"
#include "engine/scene/log.h"
#include "engine/store/settings_store.h"
#include "game/host/host_activity.h"
#include "tests/game/host/host_fixture.h"

namespace {

using game::EffectType;
using game::LowModeType;
using game::Quality;
using game::QualityManager;

// The probe is handed over as a plain function pointer and cannot carry data of its own, so
// Detect() leaves the figures here for Probe() to return.
game::DeviceInfo gDevice;
game::DeviceInfo Probe() {
    return gDevice;
}

class QualityTest : public test::HostTest {
  protected:
    // The detected quality is kept for the whole process. Resetting both before and after keeps a
    // level from leaking into or out of a test.
    QualityTest() { QualityManager::ResetStatics(); }
    ~QualityTest() override { QualityManager::ResetStatics(); }

    // Runs a fresh detection for the given figures. The reset must come first, as a level already
    // detected would be returned unchanged, and the device and probe must be in place before
    // CurrentQuality() triggers the detection.
    Quality Detect(std::int64_t system, std::int64_t graphics, std::string model = {}) {
        QualityManager::ResetStatics();
        gDevice = {system, graphics, std::move(model)};
        QualityManager::SetDeviceProbe(&Probe);
        return QualityManager::CurrentQuality();
    }
};

TEST_F(QualityTest, TheWeakerOfTheTwoMemoryLevelsWinsAndAWeakModelIsWorst) {
    struct Case {
        std::int64_t system, graphics;
        const char* model;
        Quality quality;
        bool lowShader;
    };
    // Neighbouring rows change one figure so that the cause of a new level is clear. With 451 MB
    // of graphics, 3001 MB of system memory is High and 3000 is Medium; with 281, the step from
    // 1601 to 1600 turns Medium into Low and from 1001 to 1000 turns Low into Worst.
    const Case cases[] = {
        {2048, 512, "", Quality::Medium, false},
        {4096, 200, "", Quality::Low, false},
        {900, 4096, "", Quality::Worst, true},  // whatever the graphics memory
        {8192, 100, "", Quality::Worst, true},  // 100 MB of graphics is Worst, 101 is Low
        {8192, 101, "", Quality::Low, false},
        {3001, 451, "", Quality::High, false},  // thresholds are strictly above
        {3000, 451, "", Quality::Medium, false},
        {1601, 281, "", Quality::Medium, false},
        {1600, 281, "", Quality::Low, false},
        {1001, 281, "", Quality::Low, false},
        {1000, 281, "", Quality::Worst, true},
        {8192, 2048, "SM-C5000", Quality::Worst, false},  // the model does not pick the shaders
        {8192, 2048, "SM-C5000x", Quality::High, false},  // exact name only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Detect(c.system, c.graphics, c.model), c.quality)
            << c.system << "/" << c.graphics << " " << c.model;
        EXPECT_EQ(QualityManager::UseLowShader(), c.lowShader)
            << c.system << "/" << c.graphics << " " << c.model;
    }
}

TEST_F(QualityTest, QueriesFollowTheLevel) {
    struct Case {
        std::int64_t system;
        bool closeOnLow;
        bool lowSausage, lowBlock;
        float lengthRate;
        bool blockEffect, eatFood, skinEffect;
        int shadowMap;
    };
    // One row per level. Graphics memory is held at 4096 in the loop, so the system figure alone
    // picks the level. The three effect columns show how bans widen as quality drops: eatFood is
    // banned only at Worst, blockEffect also at Low, and skinEffect everywhere but High.
    const Case cases[] = {
        {900, true, true, true, 0.5f, true, true, true, 512},          // Worst
        {1200, false, true, false, 0.6f, true, false, true, 1024},     // Low
        {2048, false, true, false, 0.8f, false, false, true, 2048},    // Medium
        {4096, false, false, false, 1.0f, false, false, false, 2048},  // High
    };
    for (const Case& c : cases) {
        // The returned level is not needed; the call is made because the queries below all answer
        // from the detection it leaves behind.
        Detect(c.system, 4096);
        SCOPED_TRACE(c.system);
        EXPECT_EQ(QualityManager::CloseOnLowPhone(), c.closeOnLow);
        EXPECT_EQ(QualityManager::UseLowRiver(), c.closeOnLow);
        EXPECT_EQ(QualityManager::UseLowModel(), c.closeOnLow);
        EXPECT_EQ(QualityManager::UseLowMode(LowModeType::LowSausage), c.lowSausage);
        EXPECT_EQ(QualityManager::UseLowMode(LowModeType::LowFood), c.lowSausage);
        EXPECT_EQ(QualityManager::UseLowMode(LowModeType::LowBlock), c.lowBlock);
        EXPECT_FLOAT_EQ(QualityManager::GetSnakeLengthRate(), c.lengthRate);
        EXPECT_EQ(QualityManager::IsBannedEffect(EffectType::BlockEffect), c.blockEffect);
        EXPECT_EQ(QualityManager::IsBannedEffect(EffectType::FoodFloatAnim), c.blockEffect);
        EXPECT_EQ(QualityManager::IsBannedEffect(EffectType::EatFoodEffect), c.eatFood);
        EXPECT_EQ(QualityManager::IsBannedEffect(EffectType::BlockAnimation), c.eatFood);
        EXPECT_EQ(QualityManager::IsBannedEffect(EffectType::SkinEffect), c.skinEffect);
        EXPECT_EQ(QualityManager::IsBannedEffect(EffectType::BodyFaceChange), c.skinEffect);
        // These four are reported as banned at each of the four levels, High included, so they
        // need no column in the table.
        for (EffectType always : {EffectType::BlockCollidedEffect, EffectType::BlockDestroyEffect,
                                  EffectType::BlockModel, EffectType::SausageModel}) {
            EXPECT_TRUE(QualityManager::IsBannedEffect(always));
        }
        // Detection also writes this engine-wide setting, so each row must see its own value and
        // not the one left by the row before.
        EXPECT_EQ(engine::RenderSettings::shadowMapSize, c.shadowMap);
        // Raw values cast to the enums, for which the answer is false at each level, even at Worst
        // where the named effects are all banned.
        EXPECT_FALSE(QualityManager::IsBannedEffect(static_cast<EffectType>(15)));
        EXPECT_FALSE(QualityManager::UseLowMode(static_cast<LowModeType>(3)));
    }
}

// No probe is set here, so the figures come through Platform from the recording host.
TEST_F(QualityTest, DetectsOnceFromTheHostAndLogsTheFigures) {
    host.Answer(game::HostMethod::GetPhoneMemory, std::int64_t{2048});
    host.Answer(game::HostMethod::GetModel, std::string("A1"));
    engine::LogCapture log;
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Medium);  // 512 MB of graphics: High
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Memory Test : memory 2048"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Memory Test : graphics memory 512"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "qualityMedium"));

    // The answer now would mean Worst. That the level stays Medium and the host was asked only
    // once shows that the first result is reused.
    host.Answer(game::HostMethod::GetPhoneMemory, std::int64_t{900});
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Medium) << "detected once per process";
    EXPECT_EQ(host.Count(game::HostMethod::GetPhoneMemory), 1u);
}

TEST_F(QualityTest, ThePhoneQualityEventIsSentOncePerInstall) {
    host.Answer(game::HostMethod::GetPhoneMemory, std::int64_t{900});
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Worst);
    EXPECT_EQ(KeyedEvents(), (std::vector<test::KeyedEvent>{{"Phone", "Phone_Quality_Level", "Worst"}}));
    // The flag in the settings store is what outlives a launch. ResetStatics() drops the detected
    // level but not this flag, which is how the test imitates a restart.
    EXPECT_EQ(engine::SettingsStore::Main().GetInt(QualityManager::kHasFlurryPhoneQualityKey), 1);

    // A later launch of the same install: detection runs again, the event does not.
    QualityManager::ResetStatics();
    host.Answer(game::HostMethod::GetPhoneMemory, std::int64_t{4096});
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::High);
    EXPECT_EQ(KeyedEvents().size(), 1u);

    // A flag that is not exactly 1 counts as not sent.
    engine::SettingsStore::Main().SetInt(QualityManager::kHasFlurryPhoneQualityKey, 2);
    QualityManager::ResetStatics();
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::High);
    // The size is asserted before the second entry is read. Its value is "High" because the host
    // still answers 4096 MB.
    ASSERT_EQ(KeyedEvents().size(), 2u);
    EXPECT_EQ(std::get<2>(KeyedEvents()[1]), "High");
}

TEST_F(QualityTest, WithoutAHostTheMachinesOwnMemoryDecides) {
    game::Platform::SetActivity(nullptr);
    const std::int64_t mb = engine::SystemInfo::MemoryMb();
    // Guards the last check: above 2000 MB the system level is at least Medium, and a quarter of
    // it, 500 MB or more, counts as graphics memory, so neither side can be Worst.
    ASSERT_GT(mb, 2000) << "a development machine";
    // Taking the minimum relies on the enumerators being ordered from Worst up to High; reordering
    // them would make the stronger level win.
    const Quality expected = std::min(QualityManager::MemoryLevel(mb), QualityManager::GraphicsLevel(mb / 4));
    EXPECT_EQ(QualityManager::CurrentQuality(), expected);
    EXPECT_NE(QualityManager::CurrentQuality(), Quality::Worst);
}

}  // namespace

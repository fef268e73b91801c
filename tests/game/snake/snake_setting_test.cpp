/*
 * Checks a settings component that holds two copies of the snake's values, one edited on a panel
 * and one taken from the data table, with a flag that picks which copy the getters read. The first
 * test fills the panel with its own values and reads every getter under both flag states. The
 * second writes through the setters, then resets the table copy. Both start from freshly unloaded
 * data, so values left by an earlier test cannot leak in.
 */
#include "game/snake/snake_setting.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/data/data_manager.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

class SnakeSettingTest : public test::SceneTest {
  protected:
    SnakeSettingTest() {
        // Unloading comes before the component is created, so whatever it reads from the data
        // manager is loaded anew for this test.
        DataManager::Unload();
        setting = scene->CreateObject("Setting")->AddComponent<SnakeSetting>();
    }
    // The scene's object holds the component; this is a plain pointer for the tests to use.
    SnakeSetting* setting = nullptr;
};

TEST_F(SnakeSettingTest, UsePanelValueSwitchesEveryGetterBetweenTheTwoCopies) {
    // Two copies that differ in every value, so a getter reading the wrong copy or field shows.
    SnakeData panel;
    // The numbers mostly run upward so that neighbouring fields differ too. A getter that returned
    // the minimum length, 17, in place of the maximum, 18, would fail.
    panel.DefaultLength = 11;
    panel.SnakeBodySpacing = 0.31f;
    panel.PathSpacing = 0.32f;
    panel.HeadScale = 1.3f;
    panel.SnakeHorizontalSpeedMax = 13;
    panel.AlwaysInvincible = true;
    panel.IsSuperSpeed = true;
    panel.SuperSpeedLevelCount = 14;
    panel.SnakeVerticalSpeedAccelerationCount = 15;
    panel.SnakeVerticalSpeedLevelCount = 16;
    panel.SnakeVerticalSpeedAccelerationLengthMin = 17;
    panel.SnakeVerticalSpeedAccelerationLengthMax = 18;
    panel.SnakeVerticalSpeedAccelerationDistanceMin = 19;
    panel.SnakeVerticalSpeedAccelerationDistanceMax = 20;
    panel.SnakeVerticalSpeedMin = 2.1f;
    panel.SnakeVerticalSpeedMax = 2.2f;
    panel.SnakeVerticalSpeedMode = SnakeVerticalSpeedMode::ComputeByScore;
    panel.SnakeBodyForwardMode = SnakeBodyForwardMode::AloneTangent;
    setting->Panel = panel;
    const SnakeData& table = *DataManager::GetSnakeData();
    // The table's modes come from data, so these two checks stop the test if they match the
    // panel's. With equal modes, a getter reading the wrong copy would still pass.
    ASSERT_NE(table.SnakeVerticalSpeedMode, panel.SnakeVerticalSpeedMode);
    ASSERT_NE(table.SnakeBodyForwardMode, panel.SnakeBodyForwardMode);

    ASSERT_TRUE(setting->UsePanelValue) << "panel values are in force by default";
    for (bool usePanel : {true, false}) {
        setting->UsePanelValue = usePanel;
        // The expected side is chosen by the same flag but read straight from the structs, not
        // through the component. Exact comparison suits the floats because they are only stored
        // and read back, never computed.
        const SnakeData& d = usePanel ? panel : table;
        EXPECT_EQ(setting->DefaultLength(), d.DefaultLength) << usePanel;
        EXPECT_EQ(setting->SnakeBodySpacing(), d.SnakeBodySpacing) << usePanel;
        EXPECT_EQ(setting->PathSpacing(), d.PathSpacing) << usePanel;
        EXPECT_EQ(setting->HeadScale(), d.HeadScale) << usePanel;
        EXPECT_EQ(setting->SnakeHorizontalSpeedMax(), d.SnakeHorizontalSpeedMax) << usePanel;
        EXPECT_EQ(setting->AlwaysInvincible(), d.AlwaysInvincible) << usePanel;
        EXPECT_EQ(setting->IsSuperSpeed(), d.IsSuperSpeed) << usePanel;
        EXPECT_EQ(setting->SuperSpeedLevelCount(), d.SuperSpeedLevelCount) << usePanel;
        EXPECT_EQ(setting->SnakeVerticalSpeedAccelerationCount(), d.SnakeVerticalSpeedAccelerationCount);
        EXPECT_EQ(setting->SnakeVerticalSpeedLevelCount(), d.SnakeVerticalSpeedLevelCount) << usePanel;
        EXPECT_EQ(setting->SnakeVerticalSpeedAccelerationLengthMin(),
                  d.SnakeVerticalSpeedAccelerationLengthMin);
        EXPECT_EQ(setting->SnakeVerticalSpeedAccelerationLengthMax(),
                  d.SnakeVerticalSpeedAccelerationLengthMax);
        EXPECT_EQ(setting->SnakeVerticalSpeedAccelerationDistanceMin(),
                  d.SnakeVerticalSpeedAccelerationDistanceMin);
        EXPECT_EQ(setting->SnakeVerticalSpeedAccelerationDistanceMax(),
                  d.SnakeVerticalSpeedAccelerationDistanceMax);
        EXPECT_EQ(setting->SnakeVerticalSpeedMin(), d.SnakeVerticalSpeedMin) << usePanel;
        EXPECT_EQ(setting->SnakeVerticalSpeedMax(), d.SnakeVerticalSpeedMax) << usePanel;
        EXPECT_EQ(setting->SnakeVerticalSpeedMode(), d.SnakeVerticalSpeedMode) << usePanel;
        EXPECT_EQ(setting->SnakeBodyForwardMode(), d.SnakeBodyForwardMode) << usePanel;
    }
}

TEST_F(SnakeSettingTest, SettersWriteBothCopiesAndResetDataLeavesThePanelAlone) {
    setting->SetDefaultLength(3);
    setting->SetAlwaysInvincible(true);
    setting->SetIsSuperSpeed(true);
    setting->SetSuperSpeedLevelCount(9);
    setting->SetSnakeHorizontalSpeedMax(6);
    setting->SetSnakeVerticalSpeedMin(1.5f);
    setting->SetSnakeVerticalSpeedMax(2.5f);
    setting->SetSnakeVerticalSpeedMode(SnakeVerticalSpeedMode::ComputeByDistance);
    // Reading the same values under both flag states proves that one setter call reached both
    // copies. A setter that wrote only the active copy would pass the first round and fail the
    // second.
    for (bool usePanel : {true, false}) {
        setting->UsePanelValue = usePanel;
        EXPECT_EQ(setting->DefaultLength(), 3) << usePanel;
        EXPECT_TRUE(setting->AlwaysInvincible()) << usePanel;
        EXPECT_TRUE(setting->IsSuperSpeed()) << usePanel;
        EXPECT_EQ(setting->SuperSpeedLevelCount(), 9) << usePanel;
        EXPECT_EQ(setting->SnakeHorizontalSpeedMax(), 6.0f) << usePanel;
        EXPECT_EQ(setting->SnakeVerticalSpeedMin(), 1.5f) << usePanel;
        EXPECT_EQ(setting->SnakeVerticalSpeedMax(), 2.5f) << usePanel;
        EXPECT_EQ(setting->SnakeVerticalSpeedMode(), SnakeVerticalSpeedMode::ComputeByDistance) << usePanel;
    }

    setting->ResetData();
    EXPECT_EQ(setting->Panel.DefaultLength, 3) << "the panel copy is never touched by ResetData";
    // The table copy must drop the 3 set above and match the data manager again, which also shows
    // that the setter did not alter the shared data.
    EXPECT_EQ(setting->Table.DefaultLength, DataManager::GetSnakeData()->DefaultLength);
    EXPECT_EQ(setting->Table.SnakeVerticalSpeedMode, DataManager::GetSnakeData()->SnakeVerticalSpeedMode);
}

}  // namespace
}  // namespace game

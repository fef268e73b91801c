/*
 * Exercises a scene component that keeps two copies of the spawn settings, one filled from the
 * data table and one for the panel, with a flag that picks which copy the getters read. Creating
 * the component registers it as the shared instance and fills the table copy, so loaded data has
 * to be dropped before that. The setters tried here write to both copies, while ResetData refills
 * only the table one. Two further cases parse a table row with columns left out and scale the
 * scope to the shape of the screen.
 */
#include "game/data/spawn_setting.h"

#include <gtest/gtest.h>

#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "game/data/data_manager.h"
#include "game/data/data_reader.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

class SpawnSettingTest : public test::SceneTest {
  protected:
    SpawnSettingTest() {
        // Data left loaded by an earlier test has to go before the component is created, because
        // creation is when the table copy is filled.
        DataManager::Unload();
        setting = scene->CreateObject("Setting")->AddComponent<SpawnSetting>();
    }
    // The screen size is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    ~SpawnSettingTest() override { engine::Graphics::SetScreenSize(mOldWidth, mOldHeight); }
    SpawnSetting* setting = nullptr;
    // Member initialisers run before the constructor body and the test, so these hold the size
    // from before any change.
    int mOldWidth = engine::Graphics::ScreenWidth();
    int mOldHeight = engine::Graphics::ScreenHeight();
};

TEST_F(SpawnSettingTest, RegistersItselfAndFillsTheTableCopyAtCreation) {
    EXPECT_EQ(SpawnSetting::Instance(), setting);
    const SpawnData& data = *DataManager::GetSpawnData();
    EXPECT_EQ(setting->Table.CellWidth, data.CellWidth);
    EXPECT_EQ(setting->Table.BlockValueMax, data.BlockValueMax);
    EXPECT_EQ(setting->Table.HasWarmSection, data.HasWarmSection);
    EXPECT_EQ(setting->Table.FoodProbability, data.FoodProbability);

    // The shared instance must not outlive its object. The Step lets the scene carry out the
    // removal before the pointer is checked.
    scene->Destroy(&setting->GetGameObject());
    Step();
    EXPECT_EQ(SpawnSetting::Instance(), nullptr);
}

TEST_F(SpawnSettingTest, UsePanelValueSwitchesEveryGetterBetweenTheTwoCopies) {
    // Distinct panel values, so a getter that reads the wrong copy shows.
    setting->Panel.BlockValueMin = 3;
    setting->Panel.BlockValueMax = 33;
    setting->Panel.Column = 7;
    setting->Panel.Scope = 21;
    setting->Panel.AllowHole = false;
    const SpawnData& d = *DataManager::GetSpawnData();

    // From here to the switch, the expected literals are the panel's built-in values, except for
    // the five fields set above: BlockValueMin 3 and BlockValueMax 33, for example, come back as
    // Range(3, 33).
    ASSERT_TRUE(setting->UsePanelValue) << "panel values are in force by default";
    EXPECT_EQ(setting->Cell(), Cell(1, 1));
    EXPECT_EQ(setting->BlockLineInterval(), Range(2, 5));
    EXPECT_EQ(setting->SectionInterval(), Range(1, 3));
    EXPECT_EQ(setting->BlockInBlockLine(), Range(1, 3));
    EXPECT_EQ(setting->BlockValue(), Range(3, 33));
    EXPECT_EQ(setting->FoodValue(), Range(1, 5));
    EXPECT_EQ(setting->BlockScaleRange(), FloatRange(0.5f, 0.7f));
    EXPECT_EQ(setting->Column(), 7);
    EXPECT_EQ(setting->Scope(), 21.0f);
    EXPECT_EQ(setting->BackScope(), 10.0f);
    EXPECT_FLOAT_EQ(setting->FoodProbability(), 0.1f);
    EXPECT_FLOAT_EQ(setting->WallProbability(), 0.2f);
    EXPECT_FLOAT_EQ(setting->SectionBlockGiftValueRate(), 0.5f);
    EXPECT_FLOAT_EQ(setting->BlockLineGiftValueRate(), 0.25f);
    EXPECT_EQ(setting->FirstSectionInterval(), 4);
    EXPECT_EQ(setting->FirstSectionFoodCount(), 5);
    EXPECT_EQ(setting->SecondSectionInterval(), 4);
    EXPECT_TRUE(setting->HasWarmUpSection());
    EXPECT_FALSE(setting->SetHole());
    EXPECT_FALSE(setting->NoFood());
    EXPECT_FALSE(setting->AllowHole());

    // The flag is read at each call, so flipping it takes effect at once without refilling either
    // copy. Expected values now come from the loaded data itself, so this half holds whatever
    // numbers the table contains.
    setting->UsePanelValue = false;
    EXPECT_EQ(setting->Cell(), Cell(d.CellWidth, d.CellLength));
    EXPECT_EQ(setting->BlockLineInterval(), Range(d.BlockLineIntervalMin, d.BlockLineIntervalMax));
    EXPECT_EQ(setting->SectionInterval(), Range(d.SectionIntervalMin, d.SectionIntervalMax));
    EXPECT_EQ(setting->BlockInBlockLine(), Range(d.BlockInBlockLineMin, d.BlockInBlockLineMax));
    EXPECT_EQ(setting->BlockValue(), Range(d.BlockValueMin, d.BlockValueMax));
    EXPECT_EQ(setting->FoodValue(), Range(d.FoodValueMin, d.FoodValueMax));
    EXPECT_EQ(setting->BlockScaleRange(), FloatRange(d.BlockScaleMin, d.BlockScaleMax));
    EXPECT_EQ(setting->Column(), d.Column);
    EXPECT_EQ(setting->Scope(), d.Scope);
    EXPECT_EQ(setting->BackScope(), d.BackScope);
    EXPECT_EQ(setting->FoodProbability(), d.FoodProbability);
    EXPECT_EQ(setting->WallProbability(), d.WallProbability);
    EXPECT_EQ(setting->SectionBlockGiftValueRate(), d.SectionBlockGiftValueRate);
    EXPECT_EQ(setting->BlockLineGiftValueRate(), d.BlockLineGiftValueRate);
    EXPECT_EQ(setting->FirstSectionInterval(), d.FirstSectionInterval);
    EXPECT_EQ(setting->FirstSectionFoodCount(), d.FirstSectionFoodCount);
    EXPECT_EQ(setting->SecondSectionInterval(), d.SecondSectionInterval);
    EXPECT_EQ(setting->HasWarmUpSection(), d.HasWarmSection);
    EXPECT_EQ(setting->SetHole(), d.SetHole);
    EXPECT_EQ(setting->NoFood(), d.NoFood);
    EXPECT_EQ(setting->AllowHole(), d.AllowHole);
}

TEST_F(SpawnSettingTest, SettersWriteBothCopiesAndResetDataLeavesThePanelAlone) {
    setting->UsePanelValue = false;
    // The writes happen while the table copy is in force. A setter that wrote only the copy in use
    // would pass the first round of the loop below and fail the second.
    setting->SetCell(2, 3);
    setting->SetFoodProbability(0.75f);
    setting->SetHasWarmUpSection(false);
    setting->SetSetHole(true);
    setting->SetNoFood(true);
    for (bool panel : {false, true}) {
        setting->UsePanelValue = panel;
        EXPECT_EQ(setting->Cell(), Cell(2, 3)) << panel;
        EXPECT_EQ(setting->FoodProbability(), 0.75f) << panel;
        EXPECT_FALSE(setting->HasWarmUpSection()) << panel;
        EXPECT_TRUE(setting->SetHole()) << panel;
        EXPECT_TRUE(setting->NoFood()) << panel;
    }

    setting->ResetData();
    EXPECT_EQ(setting->Panel.CellWidth, 2) << "the panel copy is never touched by ResetData";
    EXPECT_EQ(setting->Panel.CellLength, 3);
    EXPECT_TRUE(setting->Panel.SetHole);
    // The setters put true and 0.75 here, so matching the loaded data again shows that ResetData
    // overwrote them.
    EXPECT_EQ(setting->Table.SetHole, DataManager::GetSpawnData()->SetHole);
    EXPECT_EQ(setting->Table.FoodProbability, DataManager::GetSpawnData()->FoodProbability);
}

TEST(SpawnDataTest, ATableRowLeavingColumnsOutKeepsTheirBuiltInValues) {
    // Values are matched to fields by the column names in the header line: 9 goes to Column and
    // 1.5 to CellLength, and fields without a column keep what the type's own initialisers gave
    // them.
    const std::vector<SpawnData> rows =
        DataReader::ParseTable<SpawnData>("*,Column,CellLength\n*,9,1.5\n", "SpawnData");
    // This has to stop the test on failure, since the checks below index the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Column, 9);
    EXPECT_EQ(rows[0].CellLength, 1.5f) << "cells may be fractions of a world unit";
    const SpawnData builtIn;
    EXPECT_EQ(rows[0].Scope, builtIn.Scope);
    EXPECT_EQ(rows[0].BlockValueMax, builtIn.BlockValueMax);
    EXPECT_EQ(rows[0].AllowHole, builtIn.AllowHole);
}

TEST_F(SpawnSettingTest, ScopeFixScreenScalesTheScopeToTheScreenShape) {
    struct Case {
        // The result is Scope × cell length × (height / width) / (1280 / 720). With a scope of 20,
        // 1080x2340 gives 20 × 2.1667 / 1.7778 = 24.375, and 1536x2048 gives 20 × 1.3333 / 1.7778
        // = 15.
        float width, height, cellLength, scope;
    } const cases[] = {
        {720, 1280, 1, 20},        // the reference screen: Scope × cell length
        {1080, 2340, 1, 24.375f},  // a 9:19.5 phone sees 1.21875 × as far
        {1080, 1920, 2, 40},       // same shape as the reference, longer cells
        {1536, 2048, 1, 15},       // a 3:4 tablet sees less far
    };
    for (const Case& c : cases) {
        engine::Graphics::SetScreenSize(static_cast<int>(c.width), static_cast<int>(c.height));
        // Written to the panel copy because that is the one in force by default; the table copy
        // would have no effect here.
        setting->Panel.CellLength = c.cellLength;
        EXPECT_FLOAT_EQ(setting->ScopeFixScreen(), c.scope) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace game

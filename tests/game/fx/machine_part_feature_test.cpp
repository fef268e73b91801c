// Machine parts and sausage features: what their creators load, what they hand out (and refuse),
// a part's material swap, a feature's lifetime and the sweep when a run continues.
#include <gtest/gtest.h>

#include "game/core/messenger.h"
#include "game/data/data_manager.h"
#include "game/fx/machine_part_model.h"
#include "game/fx/sausage_feature.h"
#include "game/fx/sausage_fx_creators.h"
#include "tests/game/world/block_fixture.h"

namespace {

// The templates are registered before either creator is added, so they exist when the creators
// index them. Both pointers refer to components owned by the scene and are valid only as long as
// it is.
class MachinePartFeatureTest : public test::BlockSceneTest {
  protected:
    void SetUp() override {
        game::RegisterSausageFXTemplates();
        parts = scene->CreateObject("MachinePartModelCreator")->AddComponent<game::MachinePartModelCreator>();
        features = scene->CreateObject("SausageFeatureCreator")->AddComponent<game::SausageFeatureCreator>();
    }
    game::MachinePartModelCreator* parts = nullptr;
    game::SausageFeatureCreator* features = nullptr;
};

TEST_F(MachinePartFeatureTest, PartsAreFoundByKindGroundAndAwardBlockAndNoneOutOfRange) {
    ASSERT_EQ(parts->prefabIndexEachBlock.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(parts->GetBlockModelCount(k), 2) << k;
    EXPECT_EQ(parts->GetGroundTypeCount(), 2);
    EXPECT_EQ(parts->GetAwardBlockTypeCount(), 1);
    // The types add up from the counts above: 5 kinds * 2 models + 2 grounds + 1 award block = 13.
    // Valid types are therefore 0 to 12.
    EXPECT_EQ(parts->TypeCount(), 13);
    // Machine debris is banned on every device: nothing made before it is asked for.
    EXPECT_EQ(parts->IdleObjectCount(), 0);

    // Kind and model number lead through prefabIndexEachBlock to a type, and the part handed out
    // must carry that type.
    game::MachinePartModel* blade = parts->CreateMachinePartModel(4, 1);
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->Type(), parts->prefabIndexEachBlock[4][1]);
    ASSERT_NE(parts->CreateMachinePartGround(), nullptr);
    game::MachinePartModel* award = parts->CreateMachinePartAwardBlock(0);
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->Type(), parts->mAwardBlockPrefabIndexList[0]);
    ASSERT_NE(parts->CreateRandomMachinePartModel(2), nullptr);

    // Kinds run from 0 to 4, models and grounds from 0 to 1, and the only award block is 0. An
    // index outside its range gives null and not the nearest part, so callers have to check the
    // result.
    EXPECT_EQ(parts->CreateMachinePartModel(5, 0), nullptr);
    EXPECT_EQ(parts->CreateMachinePartModel(-1, 0), nullptr);
    EXPECT_EQ(parts->CreateMachinePartModel(0, 2), nullptr);
    EXPECT_EQ(parts->CreateRandomMachinePartModel(7), nullptr);
    EXPECT_EQ(parts->CreateMachinePartGround(2), nullptr);
    EXPECT_EQ(parts->CreateMachinePartAwardBlock(1), nullptr);
    EXPECT_EQ(parts->CreateMachinePartModelWithType(13), nullptr);
    EXPECT_GE(blade->LifeTime, 2.0f);
}

TEST_F(MachinePartFeatureTest, APartWearsAnotherMaterialAndPutsItsOwnBack) {
    game::MachinePartModel* plate = parts->CreateMachinePartModel(0, 0);
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->needChangeMaterialRender.size(), 1u);
    engine::MeshRenderer* r = plate->needChangeMaterialRender[0].Get();
    const auto own = r->SharedMaterial();
    ASSERT_NE(own, nullptr);
    // A copy looks the same but is a separate object, so the pointer comparisons below can tell
    // the two materials apart.
    const auto glow = std::make_shared<engine::Material>(*own);
    plate->ChangeMaterial(glow);
    EXPECT_EQ(r->SharedMaterial(), glow);
    // Null means "put the own material back", not "wear none", and so does the same as
    // ResetMaterial.
    plate->ChangeMaterial(nullptr);
    EXPECT_EQ(r->SharedMaterial(), own);
    // The second swap shows that the part still knows its own material after one round of changing
    // and restoring.
    plate->ChangeMaterial(glow);
    plate->ResetMaterial();
    EXPECT_EQ(r->SharedMaterial(), own);
}

TEST_F(MachinePartFeatureTest, FeaturesAreFoundBySkinAndNumberLiveTwoSecondsAndGoOnContinue) {
    const auto* skins = game::DataManager::GetSkinItemDataByID();
    ASSERT_NE(skins, nullptr);
    ASSERT_EQ(features->prefabIndexDic.size(), skins->Size());
    EXPECT_EQ(features->IdleObjectCount(), 0);
    // The id is read from the skin table and not written in. Entry 0 of prefabIndexDic belongs to
    // this skin, as the type check on chip confirms.
    const int firstSkin = skins->At(0).first;
    EXPECT_EQ(features->prefabIndexDic[0].size(), 2u);

    game::SausageFeature* chip = features->CreateFeature(0, firstSkin);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->Type(), features->prefabIndexDic[0].at(0));
    // The first skin has two features, so number 5 is past its end, and no skin goes by -42. Both
    // requests give null and leave nothing in mFeatureList, which later holds just chip and last.
    EXPECT_EQ(features->CreateFeature(5, firstSkin), nullptr);
    EXPECT_EQ(features->CreateFeature(0, -42), nullptr);
    // Clamped to the templates there are.
    game::SausageFeature* last = features->CreateFeatureWithIndex(1000);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Type(), features->prefabCount - 1);
    EXPECT_EQ(features->mFeatureList.size(), 2u);

    // At 60 frames a second, 115 frames are 1.92 seconds. The 6 after them make 121, or 2.02
    // seconds, so the end of the lifetime falls between the two checks.
    Step(115);  // just under two seconds
    EXPECT_FALSE(chip->IsDestroyInPool());
    Step(6);
    EXPECT_TRUE(chip->IsDestroyInPool());
    EXPECT_TRUE(last->IsDestroyInPool());

    game::SausageFeature* again = features->CreateFeature(1, firstSkin);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(features->mFeatureList.size(), 1u);  // those back in the pool are no longer listed
    // This feature has not lived a single frame, so only the message can have sent it back to the
    // pool.
    game::Messenger::Broadcast<game::MsgType::OnGameContinue>();
    EXPECT_TRUE(again->IsDestroyInPool());
    EXPECT_TRUE(features->mFeatureList.empty());
}

}  // namespace

// The skin previews: one per skin of the registry, drawn only while open and only when changed,
// and made of bodies that the chain, the pools and the resets never see.
#include "game/ui/skin_camera_manager.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "game/data/data_manager.h"
#include "game/skins/skin_manager.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_manager.h"
#include "tests/game/boot/controller_fixture.h"

namespace {

class SkinCameraManagerTest : public test::ControllerTest {
  protected:
    SkinCameraManagerTest() {
        MakeController();
        Step();
        controller->ResetGame();
        Step();
        // The skin menu's list, as it registers its rows.
        game::SkinManager* skins = game::SkinManager::Instance();
        for (const auto& [id, row] : *game::DataManager::GetSkinItemDataByID()) {
            auto* item = scene->CreateObject("Row")->AddComponent<game::UISkinItem>();
            item->Init(row);
            skins->RegisterItem(item);
        }
    }
};

TEST_F(SkinCameraManagerTest, PreviewsAreDrawnOnlyWhileOpenAndOnlyWhenChanged) {
    const std::size_t chainBodies = game::SnakeBodyManager::Instance()->Count();
    const int idleBodies = game::SnakeBodyCreator::Instance()->IdleObjectCount();
    auto* cameras = scene->CreateObject("SkinCameraManager")->AddComponent<game::SkinCameraManager>();
    Step();
    ASSERT_TRUE(cameras->IsInit());
    for (int id = 0; id < 16; ++id) {
        const auto texture = cameras->GetRenderTexture(id);
        ASSERT_TRUE(texture) << id;
        EXPECT_EQ(texture->Width(), 360);
        EXPECT_EQ(texture->Height(), 512);
        EXPECT_NE(cameras->GetTextureBySkinID(id), engine::UITextureId{});
    }
    EXPECT_EQ(cameras->GetRenderTexture(99), nullptr);

    // Closed: nothing is drawn, however often the picture is on screen.
    cameras->ShowOnScreen(3);
    EXPECT_EQ(cameras->DrawCount(), 0u);
    cameras->OpenAllCamera();
    cameras->ShowOnScreen(3);
    cameras->ShowOnScreen(3);
    cameras->ShowOnScreen(4);
    EXPECT_EQ(cameras->DrawCount(), 2u);
    cameras->MarkChanged(3);
    cameras->ShowOnScreen(3);
    EXPECT_EQ(cameras->DrawCount(), 3u);

    // Under the skin menu a pop-up closing leaves the previews open; without it the one closes.
    cameras->IsInSkinMenu = true;
    cameras->CloseCamera(5);
    EXPECT_TRUE(cameras->IsCameraOpen(5));
    cameras->IsInSkinMenu = false;
    cameras->CloseCamera(5);
    EXPECT_FALSE(cameras->IsCameraOpen(5));
    EXPECT_TRUE(cameras->IsCameraOpen(6));

    // Sixteen sausages, and the chain, its registry and the body pool have not noticed.
    EXPECT_EQ(game::SnakeBodyManager::Instance()->Count(), chainBodies);
    EXPECT_EQ(game::SnakeBodyCreator::Instance()->IdleObjectCount(), idleBodies);
    controller->ResetGame();
    Step();
    EXPECT_EQ(game::SnakeBodyManager::Instance()->Count(), chainBodies);
    int previews = 0;
    for (engine::Transform* child : cameras->GetTransform().Children()) {
        if (child->GetGameObject().GetComponent<game::SnakeBody>()) ++previews;
    }
    EXPECT_EQ(previews, 16);
}

TEST_F(SkinCameraManagerTest, NothingIsBuiltBeforeTheMenuHasFilledTheRegistry) {
    game::SkinManager::Instance()->skinItems.Clear();
    auto* cameras = scene->CreateObject("SkinCameraManager")->AddComponent<game::SkinCameraManager>();
    Step();
    EXPECT_FALSE(cameras->IsInit());
    EXPECT_EQ(cameras->GetTextureBySkinID(0), engine::UITextureId{});
}

}  // namespace

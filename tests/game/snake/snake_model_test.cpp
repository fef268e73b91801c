#include <gtest/gtest.h>

#include "engine/render/animation/animation.h"
#include "game/host/quality_manager.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_templates.h"
#include "tests/support/scene_fixture.h"

namespace {

class SnakeModelTest : public test::SceneTest {};

TEST_F(SnakeModelTest, BodyModelsPlayOnePoseSlowlyAndStopWhenGivenBack) {
    game::QualityManager::ResetStatics();
    game::QualityManager::SetDeviceProbe([] { return game::DeviceInfo{6000, 2000, "Test"}; });
    game::RegisterSnakeTemplates();
    auto* creator = scene->CreateObject("Models")->AddComponent<game::SnakeModelCreator>();
    ASSERT_EQ(creator->TypeCount(), 2);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 30; ++i) {
        game::SnakeModel* m = creator->CreateSnakeBody();
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->isHead);
        m->PlayAnimation();
        engine::Animation* anim = m->bodyAnimation.Get();
        ASSERT_NE(anim, nullptr);
        int playing = 0;
        for (int k = 0; k < 3; ++k) {
            const std::string pose = "Pose" + std::to_string(k);
            if (!anim->IsPlaying(pose)) continue;
            ++playing;
            ++seen[k];
            EXPECT_GE(anim->GetState(pose)->speed, 0.3f);
            EXPECT_LE(anim->GetState(pose)->speed, 0.6f);
        }
        EXPECT_EQ(playing, 1);
        m->Destroy();
        EXPECT_FALSE(anim->IsPlaying());
    }
    for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k], 0) << "Pose" << k;
    EXPECT_TRUE(creator->CreateSnakeHead()->isHead);
    game::QualityManager::ResetStatics();
}

}  // namespace

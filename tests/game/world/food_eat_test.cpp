// Food against a real snake: eating grows the chain and parks the food; the digits and the tip.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/transform.h"
#include "game/core/spawnable_manager.h"
#include "game/world/eat_food_tip_creator.h"
#include "game/world/food_creator.h"
#include "game/world/food_templates.h"
#include "game/world/number.h"
#include "game/world/number_creator.h"
#include "game/world/number_manager.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

// Puts food in a scene with a real snake and lets physics frames carry a contact through: the
// snake grows by the food's value, the food returns to its pool and leaves the spawnable list, and
// a tip shows the amount. The remaining tests read the digits, which are laid out again whenever
// the value is set or OnUpdateValue is called. Digits come from a pool per numeral, so pool sizes
// show whether old ones were returned.
class FoodTest : public test::SnakeSceneTest {
  protected:
    FoodTest() {
        // Registered before the creators are added, since the food creator builds its foods from
        // these templates.
        game::RegisterFoodTemplates();
        auto* managers = scene->CreateObject("WorldManagers");
        managers->AddComponent<game::SpawnableManager>();
        numberManager = managers->AddComponent<game::NumberManager>();
        numbers = scene->CreateObject("NumberCreator")->AddComponent<game::NumberCreator>();
        tips = scene->CreateObject("EatFoodTipCreator")->AddComponent<game::EatFoodTipCreator>();
        foods = scene->CreateObject("FoodCreator")->AddComponent<game::FoodCreator>();
    }

    // The tips handed out and not yet back.
    std::vector<game::EatFoodTip*> LiveTips() const {
        // Looks among the creator's children, skipping any without the component, and leaves out
        // the tips that are parked.
        std::vector<game::EatFoodTip*> live;
        for (engine::Transform* c : tips->GetTransform().Children()) {
            auto* tip = c->GetGameObject().GetComponent<game::EatFoodTip>();
            if (tip && !tip->IsDestroyInPool()) live.push_back(tip);
        }
        return live;
    }

    game::NumberManager* numberManager = nullptr;
    game::NumberCreator* numbers = nullptr;
    game::EatFoodTipCreator* tips = nullptr;
    game::FoodCreator* foods = nullptr;
};

TEST_F(FoodTest, TouchingTheHeadGrowsTheSnakeByTheValueAndParksTheFood) {
    game::Snake* s = MakeMainSnake(4);
    Step(1);
    ASSERT_TRUE(s->HasHead());
    game::Food* food = foods->CreateFood(3);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->Value(), 3);
    EXPECT_EQ(game::SpawnableManager::Instance()->GetFirstFood(), food);
    // Read after CreateFood, with this food already out of the pool, so eating it must raise the
    // count by exactly one.
    const int idleBefore = foods->GetPoolSize(food->Type());
    // The food is set on the snake's own position and the contact is left to the physics frames;
    // nothing calls the eating directly. The length then goes from 4 to 4 + 3 = 7.
    food->GetTransform().SetPosition(s->Position());
    Step(3);
    EXPECT_EQ(s->SnakeLength(), 7);
    EXPECT_TRUE(food->IsDestroyInPool());
    EXPECT_EQ(foods->GetPoolSize(food->Type()), idleBefore + 1);
    EXPECT_EQ(game::SpawnableManager::Instance()->GetFirstFood(), nullptr);

    // The tip reads "+3", grows from nothing to 1.25 and goes back once faded.
    std::vector<game::EatFoodTip*> live = LiveTips();
    ASSERT_EQ(live.size(), 1u);
    game::EatFoodTip* tip = live.front();
    EXPECT_EQ(tip->textMesh->Text(), "+3");
    EXPECT_FLOAT_EQ(tip->endScale.x, 1.25f);
    // The tip is at most three frames old here, so it must still be near the start of its growth.
    EXPECT_LT(tip->showTrans->GetTransform().LocalScale().x, 0.3f);
    Step(27);  // 0.5 s in all
    EXPECT_NEAR(tip->showTrans->GetTransform().LocalScale().x, 1.25f, 0.1f);
    // 42 frames in all since the food was placed, 0.7 s, by which time the tip must have faded and
    // been parked.
    Step(12);
    EXPECT_TRUE(tip->IsDestroyInPool());
}

TEST_F(FoodTest, AContactWithoutAMainSnakeLeavesTheFood) {
    game::Food* food = foods->CreateFood(2);
    auto* other = scene->CreateObject("Other");
    auto* rb = other->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body stays where it is, so the overlap lasts through all
    // three frames and the food is left alone for want of a main snake, not for want of a contact.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    other->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    food->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_FALSE(food->IsDestroyInPool());
    EXPECT_TRUE(LiveTips().empty());
}

TEST_F(FoodTest, DigitsAreLaidCentredOverTheFoodLeastSignificantRightmost) {
    struct Case {
        int value;
        std::vector<int> digits;  // least significant first
    };
    const float gap = numberManager->NumberInterval;
    // 120 has its zero in the ones place and 105 in the middle, so both must be kept as digits.
    // The value 0 gives an empty list, not a single "0".
    for (const Case& c : {Case{7, {7}}, Case{120, {0, 2, 1}}, Case{105, {5, 0, 1}}, Case{0, {}}}) {
        SCOPED_TRACE(c.value);
        game::Food* food = foods->CreateFood(c.value);
        food->GetTransform().SetPosition({2.0f, 0.0f, 30.0f});
        // Called by hand because the food has moved since its digits were first laid out.
        food->OnUpdateValue();
        const auto& list = food->Numbers();
        ASSERT_EQ(list.size(), c.digits.size());
        const glm::vec3 p = food->ValuePosTransform->GetTransform().Position();
        // Glyph edges: each digit takes its own width, one gap from its neighbours.
        float left = 0.0f, right = 0.0f;
        // The list runs from right to left. The first digit fixes the right edge, and each pass
        // leaves `left` at the current digit's left edge for the next one to be measured against.
        // For 120, the 2 must end one gap left of the 0, and the 1 one gap left of the 2; `left`
        // then holds the left edge of the whole number.
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->Type(), c.digits[i]);
            const glm::vec3 at = list[i]->GetTransform().Position();
            const float mid = at.x + list[i]->mCenterX * list[i]->GetTransform().LossyScale().x;
            EXPECT_NEAR(at.y, p.y, 1e-4f);
            EXPECT_NEAR(at.z, p.z, 1e-4f);
            if (i == 0) right = mid + list[i]->Width() * 0.5f;
            if (i > 0) {
                EXPECT_NEAR(left - (mid + list[i]->Width() * 0.5f), gap, 1e-4f);
            }
            left = mid - list[i]->Width() * 0.5f;
        }
        // With no digits both edges are still 0 and say nothing about the anchor.
        if (!list.empty()) {
            EXPECT_NEAR((left + right) * 0.5f, p.x, 1e-4f);
        }
        food->Destroy();
    }
}

TEST_F(FoodTest, RedrawingReturnsTheOldDigitsToTheirPool) {
    game::Food* food = foods->CreateFood(88);
    // Counted while the food holds both of its 8s. Changing to 3 must hand both back, hence the
    // rise of two.
    const int idle8 = numbers->GetPoolSize(8);
    food->SetValue(3);
    EXPECT_EQ(numbers->GetPoolSize(8), idle8 + 2);
    ASSERT_EQ(food->Numbers().size(), 1u);
    EXPECT_EQ(food->Numbers()[0]->Type(), 3);
}

}  // namespace

// The sausages' and the food's own animation: when bodies roll, the head winks, eyes blink and
// faces return, food floats and twists, and which devices keep them all still.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/animation/animator.h"
#include "engine/scene/resources.h"
#include "game/core/spawnable_manager.h"
#include "game/host/quality_manager.h"
#include "game/snake/boating_animator_controller.h"
#include "game/snake/sausage_face_change.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_templates.h"
#include "game/snake/zem_body_animation_controller.h"
#include "game/world/food.h"
#include "game/world/food_animation_controller.h"
#include "game/world/food_creator.h"
#include "game/world/food_templates.h"
#include "game/world/number_creator.h"
#include "tests/support/scene_fixture.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class CharacterAnimationTest : public test::SceneTest {
  protected:
    CharacterAnimationTest() { UseQuality(game::Quality::High); }
    ~CharacterAnimationTest() override { game::QualityManager::ResetStatics(); }

    static void UseQuality(game::Quality q) {
        game::QualityManager::ResetStatics();
        game::QualityManager::hasInit = true;
        game::QualityManager::currentQuality = q;
    }

    void MakeCreators() {
        game::RegisterSnakeTemplates();
        game::RegisterFoodTemplates();
        models = scene->CreateObject("Models")->AddComponent<game::SnakeModelCreator>();
        scene->CreateObject("Spawnables")->AddComponent<game::SpawnableManager>();
        scene->CreateObject("Numbers")->AddComponent<game::NumberCreator>();
        foods = scene->CreateObject("Foods")->AddComponent<game::FoodCreator>();
    }

    // A body with its model hung, as the snake does it.
    game::SnakeModel* Hang(bool head) {
        engine::GameObject* o = scene->CreateObject(head ? "Head" : "Body");
        auto* body = o->AddComponent<game::SnakeBody>();
        body->mIsHead = head;
        game::SnakeModel* m = head ? models->CreateSnakeHead() : models->CreateSnakeBody();
        m->GetTransform().SetParent(&o->GetTransform(), false);
        m->PlayAnimation();
        return m;
    }

    // Seconds at which the controller's flag turned on, over `seconds` of play.
    template <typename Flag>
    std::vector<float> Starts(Flag flag, float seconds) {
        std::vector<float> at;
        bool was = flag();
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Step(1, kDt);
            const bool now = flag();
            if (now && !was) at.push_back(static_cast<float>(i + 1) * kDt);
            was = now;
        }
        return at;
    }

    game::SnakeModelCreator* models = nullptr;
    game::FoodCreator* foods = nullptr;
};

TEST_F(CharacterAnimationTest, TheHeadNeverRollsButWinksAndBodiesRollEveryOneToTwoAndAHalfSeconds) {
    MakeCreators();
    game::SnakeModel* body = Hang(false);
    game::SnakeModel* head = Hang(true);
    game::ZEMBodyAnimationController* roller = body->bodyAnimController.Get();
    game::ZEMBodyAnimationController* rider = head->bodyAnimController.Get();
    ASSERT_TRUE(roller && rider);
    const int rolling = engine::Animator::StringToHash("Rolling");
    bool sawRollState = false;
    std::vector<float> rolls, winks;
    bool wasRolling = false, wasWinking = false, headRolled = false;
    for (int i = 0; i < static_cast<int>(30.0f / kDt); ++i) {
        Step(1, kDt);
        const float t = static_cast<float>(i + 1) * kDt;
        if (roller->IsRolling() && !wasRolling) rolls.push_back(t);
        if (rider->IsWinking() && !wasWinking) winks.push_back(t);
        wasRolling = roller->IsRolling();
        wasWinking = rider->IsWinking();
        headRolled |= rider->IsRolling();
        sawRollState |= roller->GetAnimator()->GetCurrentAnimatorStateInfo().nameHash == rolling;
    }
    EXPECT_FALSE(headRolled);
    EXPECT_TRUE(sawRollState) << "the trigger reaches the body's animator";
    ASSERT_GE(rolls.size(), 8u);
    EXPECT_GE(rolls.front(), 0.3f - kDt);
    EXPECT_LE(rolls.front(), 1.5f + kDt);
    for (std::size_t i = 1; i < rolls.size(); ++i) {
        // A roll lasts 0.75 s, then the next interval is drawn.
        const float gap = rolls[i] - rolls[i - 1];
        EXPECT_GE(gap, 0.75f + 1.0f - 2 * kDt);
        EXPECT_LE(gap, 0.75f + 2.5f + 2 * kDt);
    }
    ASSERT_GE(winks.size(), 5u);
    for (std::size_t i = 1; i < winks.size(); ++i) {
        const float gap = winks[i] - winks[i - 1];
        EXPECT_GE(gap, 0.3f + 2.0f - 2 * kDt);
        EXPECT_LE(gap, 0.3f + 4.0f + 2 * kDt);
    }
    // The body's plain model never winks: it has no eyes to wink with.
    EXPECT_FALSE(roller->HasWink);
}

TEST_F(CharacterAnimationTest, EyesBlinkOnceOrTwiceAndFacesReturnToOpen) {
    MakeCreators();
    game::SnakeModel* head = Hang(true);
    game::ZEMBodyEyesAnimationController* eyes = head->eyesAnimController.Get();
    ASSERT_NE(eyes, nullptr);
    ASSERT_EQ(eyes->eyes.size(), 2u);
    head->bodyAnimController->SetEnabled(false);  // its winks would blink the eyes as well
    auto eyeY = [&] { return eyes->eyes[0]->GetTransform().LocalScale().y; };

    // A blink closes for 0.2 s, opens for 0.2 s; one or two of them, then open and waiting.
    std::vector<int> blinkCounts;
    for (int run = 0; run < 12; ++run) {
        eyes->PlayWinkFace();
        EXPECT_EQ(eyes->Face(), game::EyeFace::Closed);
        EXPECT_LT(eyeY(), 0.2f);
        int closes = 1;
        bool closed = true;
        int frames = 0;
        while (eyes->AnyFaceOn() && frames < 120) {
            Step(1, kDt);
            ++frames;
            const bool now = eyes->Face() == game::EyeFace::Closed;
            if (now && !closed) ++closes;
            closed = now;
        }
        EXPECT_FALSE(eyes->AnyFaceOn());
        EXPECT_EQ(eyes->Face(), game::EyeFace::Open);
        EXPECT_FLOAT_EQ(eyeY(), 1.0f);
        EXPECT_NEAR(frames * kDt, closes == 1 ? 0.2f : 0.6f, 2 * kDt);
        blinkCounts.push_back(closes);
    }
    EXPECT_NE(std::find(blinkCounts.begin(), blinkCounts.end(), 1), blinkCounts.end());
    EXPECT_NE(std::find(blinkCounts.begin(), blinkCounts.end(), 2), blinkCounts.end());
    EXPECT_EQ(std::count_if(blinkCounts.begin(), blinkCounts.end(), [](int n) { return n < 1 || n > 2; }), 0);

    struct Case {
        void (game::ZEMBodyEyesAnimationController::*play)();
        game::EyeFace face;
        float seconds;
    };
    for (const Case c :
         {Case{&game::ZEMBodyEyesAnimationController::PlayShockFace, game::EyeFace::Shock, 0.2f},
          Case{&game::ZEMBodyEyesAnimationController::PlayHappyFace, game::EyeFace::Happy, 0.3f}}) {
        (eyes->*c.play)();
        EXPECT_EQ(eyes->Face(), c.face);
        EXPECT_TRUE(eyes->AnyFaceOn());
        Step(static_cast<int>(c.seconds / kDt) - 2, kDt);
        EXPECT_EQ(eyes->Face(), c.face);
        Step(3, kDt);
        EXPECT_EQ(eyes->Face(), game::EyeFace::Open);
        EXPECT_FALSE(eyes->AnyFaceOn());
    }

    // Left alone, the eyes blink by themselves every 1 to 2.5 s, and the head's wink clip blinks too.
    const auto starts = Starts([&] { return eyes->Face() == game::EyeFace::Closed; }, 12.0f);
    EXPECT_GE(starts.size(), 4u);
}

// One face system: the finish faces and the shock and happy looks go through the body's switcher;
// a plain body shows one face object for its time and then none, a head shows the look in its eyes.
TEST_F(CharacterAnimationTest, ABodyShowsOneFaceAtATimeThroughItsSwitcherAndTheHeadInItsEyes) {
    MakeCreators();
    const engine::Template* t = engine::Resources::Load("Prefab/Sausage/SnakeBody/Skin_0");
    ASSERT_NE(t, nullptr);
    auto* body = t->Instantiate(*scene)->GetComponent<game::SnakeBody>();
    ASSERT_NE(body, nullptr);
    body->InitInstance();
    game::SausageFaceChange* face = body->faceChange.Get();
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(body->faces.size(), 2u);
    auto shown = [&] {
        int n = 0;
        for (auto& f : body->faces) n += f->ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);

    face->PlayShockFace();
    EXPECT_TRUE(face->ShockFaceGO->ActiveSelf());
    face->PlayHappyFace();  // the later look replaces the earlier
    EXPECT_TRUE(face->HappyFaceGO->ActiveSelf());
    EXPECT_EQ(shown(), 1);
    Step(static_cast<int>(0.6f / kDt) - 2, kDt);
    EXPECT_TRUE(face->IsExciting());
    Step(3, kDt);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(face->IsExciting());

    // The finish line's face: one of the two, for 1 to 3 s, then gone.
    for (int run = 0; run < 6; ++run) {
        body->ShowRandomFace(1.0f, 3.0f);
        EXPECT_EQ(shown(), 1);
        EXPECT_TRUE(face->IsShock() || face->IsExciting());
        const int frames = static_cast<int>(body->showFaceTimer / kDt);
        EXPECT_GE(body->showFaceTimer, 1.0f);
        EXPECT_LE(body->showFaceTimer, 3.0f);
        Step(frames - 2, kDt);
        EXPECT_EQ(shown(), 1);
        Step(3, kDt);
        EXPECT_EQ(shown(), 0);
    }

    // As the head: no face object (its face root is off), the look is in the head's eyes.
    body->SetHead(true, false);
    game::SnakeModel* head = body->currentModel.Get();
    ASSERT_NE(head, nullptr);
    game::ZEMBodyEyesAnimationController* eyes = head->eyesAnimController.Get();
    ASSERT_NE(eyes, nullptr);
    head->bodyAnimController->SetEnabled(false);
    face->PlayShockFace();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(face->IsShock());
    EXPECT_EQ(eyes->Face(), game::EyeFace::Shock);
    Step(static_cast<int>(0.3f / kDt) - 2, kDt);
    EXPECT_EQ(eyes->Face(), game::EyeFace::Shock);
    Step(3, kDt);
    EXPECT_EQ(eyes->Face(), game::EyeFace::Open);
    face->PlayHappyFace(1.0f);
    EXPECT_EQ(eyes->Face(), game::EyeFace::Happy);
}

TEST_F(CharacterAnimationTest, FoodFloatsUpAndBackAndTwistsInTurns) {
    MakeCreators();
    game::Food* food = foods->CreateFoodWithSkinID(0);
    ASSERT_NE(food, nullptr);
    game::FoodZEMAnimationController* floater = food->floatAnimController.Get();
    game::ZEMFoodAnimationController* twister = food->twistAnimController.Get();
    ASSERT_TRUE(floater && twister && food->eyesAnimController.Get());
    engine::Transform& model = food->foodAnim->GetTransform();
    const float rest = model.LocalPosition().y;
    float top = 0.0f;
    int tops = 0, bottoms = 0;
    bool rising = true;
    float last = 0.0f;
    // Each leg eases in over several of its smoothing times: a float takes a few seconds.
    for (int i = 0; i < static_cast<int>(20.0f / kDt); ++i) {
        Step(1, kDt);
        const float h = model.LocalPosition().y - rest;
        EXPECT_GE(h, -1e-4f);
        EXPECT_LE(h, floater->riseHeightMax + 1e-4f);
        top = std::max(top, h);
        if (rising && h < last - 1e-4f) {
            ++tops;
            EXPECT_GE(last, floater->riseHeightMin - 0.002f) << "it turns only at the drawn height";
            rising = false;
        } else if (!rising && h > last + 1e-4f) {
            ++bottoms;
            EXPECT_LE(last, 0.002f) << "it rises again only from the ground";
            rising = true;
        }
        last = h;
    }
    EXPECT_TRUE(floater->IsFloating());
    EXPECT_GE(tops, 3);
    EXPECT_GE(bottoms, 2);
    EXPECT_GE(top, floater->riseHeightMin - 0.002f);

    // The twist flag alternates: off for 1 to 2 s, on for 0.5 to 1.5 s.
    const int twistID = engine::Animator::StringToHash("Twist");
    engine::Animator* animator = twister->mAnimator.Get();
    ASSERT_NE(animator, nullptr);
    std::vector<std::pair<bool, float>> spans;
    bool was = animator->GetBool(twistID);
    float since = 0.0f;
    for (int i = 0; i < static_cast<int>(12.0f / kDt); ++i) {
        Step(1, kDt);
        since += kDt;
        const bool now = animator->GetBool(twistID);
        EXPECT_EQ(now, twister->IsTwisting());
        if (now != was) {
            spans.emplace_back(was, since);
            since = 0.0f;
            was = now;
        }
    }
    ASSERT_GE(spans.size(), 5u);
    for (std::size_t i = 1; i < spans.size(); ++i) {  // the first span is the 0.2 to 0.5 s start
        const auto [on, seconds] = spans[i];
        EXPECT_GE(seconds, (on ? 0.5f : 1.0f) - 2 * kDt);
        EXPECT_LE(seconds, (on ? 1.5f : 2.0f) + 2 * kDt);
    }

    // Back in the pool it stands still on the ground.
    food->Destroy();
    Step(30, kDt);
    EXPECT_NEAR(model.LocalPosition().y, rest, 1e-5f);
}

// Bodies, faces and food animation need a High device; the float needs Medium; Worst and Low
// keep everything still.
TEST_F(CharacterAnimationTest, TheControllersSwitchOffAtTheirQualityLevels) {
    struct Case {
        game::Quality quality;
        bool body, eyes, foodAnim, foodFloat;
    };
    for (const Case c : {Case{game::Quality::Worst, false, false, false, false},
                         Case{game::Quality::Low, false, false, false, false},
                         Case{game::Quality::Medium, false, false, false, true},
                         Case{game::Quality::High, true, true, true, true}}) {
        UseQuality(c.quality);
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        scene = &runtime->CreateScene("Quality", 1);
        engine::Scene::SetActive(scene);
        MakeCreators();
        game::SnakeModel* body = Hang(false);
        game::SnakeModel* head = Hang(true);
        game::Food* food = foods->CreateFoodWithSkinID(0);
        const int q = static_cast<int>(c.quality);
        EXPECT_EQ(body->bodyAnimController->Enabled(), c.body) << q;
        EXPECT_EQ(head->bodyAnimController->Enabled(), c.body) << q;
        EXPECT_EQ(head->eyesAnimController->Enabled(), c.eyes) << q;
        EXPECT_EQ(food->twistAnimController->Enabled(), c.foodAnim) << q;
        EXPECT_EQ(food->eyesAnimController->Enabled(), c.foodAnim) << q;
        EXPECT_EQ(food->floatAnimController->Enabled(), c.foodFloat) << q;
        // The head rides on every device; a switched-off controller leaves its body unrolled.
        EXPECT_FALSE(head->boatingAnimController->IsStopped()) << q;
        Step(180, kDt);
        if (!c.body) {
            EXPECT_FALSE(body->bodyAnimController->IsRolling()) << q;
        }
        if (!c.foodFloat) {
            EXPECT_FALSE(food->floatAnimController->IsFloating()) << q;
        }
    }
}

}  // namespace

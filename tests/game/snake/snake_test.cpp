/*
 * Drives a snake through whole frames and checks its length, speed, steering, body spacing,
 * falling, death, length label and pooling. Tests push touch events, step the scene so that the
 * frame takes them in, and then read positions or messages. A press usually gets its own frame
 * before the first move, so that the drag has an anchor to be measured from. Game state, settings
 * and message listeners are shared, so listeners on stack objects are removed before those objects
 * go out of scope.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/log.h"
#include "engine/scene/smooth_damp.h"
#include "game/snake/player_input.h"
#include "game/snake/snake_body_move_controller.h"
#include "game/snake/snake_length_info.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

// Keeps the lengths in order of arrival, so a test can tell three single steps from one jump of
// three, while food messages are just counted.
struct Counter {
    std::vector<int> lengths;
    int eats = 0;
    void OnLength(int l) { lengths.push_back(l); }
    void OnEat(int) { ++eats; }
};

class SnakeTest : public test::SnakeSceneTest {};

TEST_F(SnakeTest, LengthAndVisibleBodiesFollowTheMaximum) {
    game::Snake* s = snakes->CreateSnake();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SnakeLength(), 1);
    EXPECT_EQ(s->Bodies().size(), 1u);
    ASSERT_EQ(setting->SnakeMaxLength(), 25);

    s->ForceSetLength(10);
    s->EatFood(30);
    EXPECT_EQ(s->SnakeLength(), 40);
    // The length is 10 + 30 = 40, but the bodies stop at the maximum of 25 plus one. Length and
    // visible bodies are therefore separate numbers, and code must not take one for the other.
    EXPECT_EQ(s->Bodies().size(), 26u);

    s->LoseHead(nullptr);
    EXPECT_EQ(s->SnakeLength(), 39);
    // Losing the head removes a real body at once, 26 to 25, although 39 is still above the
    // maximum. The next body must take over as head.
    EXPECT_EQ(s->Bodies().size(), 25u);
    EXPECT_TRUE(s->HasHead());
    EXPECT_TRUE(s->Head()->IsHead());

    s->ForceSetLength(40);
    s->ForceSetLength(30);
    EXPECT_EQ(s->SnakeLength(), 30);
    // Going from 40 to 30 stays above the maximum, so the visible count remains 26. Only below it,
    // as with 20 next, do bodies and length agree.
    EXPECT_EQ(s->Bodies().size(), 26u);
    s->ForceSetLength(20);
    EXPECT_EQ(s->SnakeLength(), 20);
    EXPECT_EQ(s->Bodies().size(), 20u);
}

TEST_F(SnakeTest, EatingBroadcastsTheLengthPerBodyAndTheFoodOnce) {
    game::Snake* s = MakeMainSnake(5);
    Counter c;
    game::Messenger::AddListener<game::MsgType::OnMainSnakeLengthChange>(&c, &Counter::OnLength);
    game::Messenger::AddListener<game::MsgType::OnMainSnakeEatFood>(&c, &Counter::OnEat);
    s->EatFood(3);
    // Eating 3 at length 5 announces 6, 7 and 8, one message per added body, while the food
    // message comes once for the whole meal.
    EXPECT_EQ(c.lengths, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(c.eats, 1);
    s->ForceSetLength(8);  // the same length still refreshes listeners
    EXPECT_EQ(c.lengths.size(), 4u);
    game::Messenger::RemoveListener<game::MsgType::OnMainSnakeLengthChange>(&c, &Counter::OnLength);
    game::Messenger::RemoveListener<game::MsgType::OnMainSnakeEatFood>(&c, &Counter::OnEat);
}

TEST_F(SnakeTest, SpeedRules) {
    game::Snake* s = MakeMainSnake(10);
    struct Case {
        game::SnakeVerticalSpeedMode mode;
        int length;
        int score;
        float speed;
    };
    // By length, speed climbs from 4 at length 10 to 7 at length 80, so 45 lies halfway at 5.5 and
    // 120 stays capped. By score it climbs in steps: 49 still gives 4.0, 50 gives 4.3, and ten
    // steps reach 7.0 at 500.
    const Case cases[] = {
        {game::SnakeVerticalSpeedMode::ComputeByLength, 10, 0, 4.0f},
        {game::SnakeVerticalSpeedMode::ComputeByLength, 45, 0, 5.5f},
        {game::SnakeVerticalSpeedMode::ComputeByLength, 80, 0, 7.0f},
        {game::SnakeVerticalSpeedMode::ComputeByLength, 120, 0, 7.0f},
        {game::SnakeVerticalSpeedMode::ComputeByScore, 10, 49, 4.0f},
        {game::SnakeVerticalSpeedMode::ComputeByScore, 10, 50, 4.3f},
        {game::SnakeVerticalSpeedMode::ComputeByScore, 10, 500, 7.0f},
        {game::SnakeVerticalSpeedMode::ComputeByScore, 10, 5000, 7.0f},
        {game::SnakeVerticalSpeedMode::ComputeByDistance, 10, 0, 4.0f},  // standing at the start
    };
    for (const Case& c : cases) {
        setting->SetSnakeVerticalSpeedMode(c.mode);
        s->ForceSetLength(c.length);
        s->SetScore(c.score);
        EXPECT_NEAR(s->ForwardSpeed(), c.speed, 1e-4f)
            << static_cast<int>(c.mode) << " " << c.length << " " << c.score;
    }
    setting->SetSnakeVerticalSpeedMode(game::SnakeVerticalSpeedMode::ComputeByLength);
    s->ForceSetLength(45);
    s->StartExpedite();
    // The boost multiplies the speed found by the current rule, here 5.5 to 8.25. Stopping it
    // restores the speed at once, while the remaining-power flag lasts until the next frame.
    EXPECT_NEAR(s->ForwardSpeed(), 5.5f * 1.5f, 1e-4f);
    s->StopExpedite();
    EXPECT_NEAR(s->ForwardSpeed(), 5.5f, 1e-4f);
    EXPECT_TRUE(s->IsInRemainingPower());
    Step(1);
    EXPECT_FALSE(s->IsInRemainingPower());  // the after-glow ends on the next frame
}

TEST_F(SnakeTest, DragOfTwoCentimetresMovesTheTargetTwoUnits) {
    for (bool reverse : {false, true}) {
        setting->IsReverse = reverse;
        game::Snake* s = MakeMainSnake(3);
        StartRun(*s);
        Step(1);
        const float anchor = s->Position().x;
        engine::Input::PushTouch(engine::TouchAction::Down, 0, {200.0f, 500.0f});
        Step(1);
        engine::Input::PushTouch(engine::TouchAction::Move, 0, {200.0f + Cm(2.0f), 500.0f});
        Step(1);
        // The target is measured from the drag's own anchor, so the check does not depend on where
        // the snake stood. Two centimetres must give two units, with the sign flipped when
        // reversed.
        const float target = s->PlayerInput()->HorizontalTarget() - s->PlayerInput()->mStartDragPosX;
        EXPECT_NEAR(target, reverse ? -2.0f : 2.0f, 1e-3f);
        Step(30);
        // The factor of -1 mirrors the reversed run, so one comparison covers both directions.
        EXPECT_GT((s->Position().x - anchor) * (reverse ? -1.0f : 1.0f), 1.0f);
        engine::Input::PushTouch(engine::TouchAction::Up, 0, {200.0f + Cm(2.0f), 500.0f});
        Step(2);
        const float released = s->Position().x;
        Step(10);
        EXPECT_NEAR(s->Position().x, released, 1e-4f);  // no sideways motion once the finger is up
        // The first snake is cleared and a frame is stepped before the next round registers its
        // own main snake.
        snakes->Clear();
        Step(1);
    }
}

TEST_F(SnakeTest, DragPastTheEdgeStopsAtTheLimitAndComesBackAtOnce) {
    game::Snake* s = MakeMainSnake(3);
    StartRun(*s);
    Step(1);
    const float width = s->Head()->SnakeMoveController->SnakeWidth();
    // Half the track's width, columns times cell width, less the snake's width, is the furthest
    // the head may stand from the middle.
    const float limit = spawn->Cell().width * static_cast<float>(spawn->Column()) * 0.5f - width;
    engine::Input::PushTouch(engine::TouchAction::Down, 0, {100.0f, 500.0f});
    Step(1);
    // Sixty small moves carry the finger 6 cm from the press, well past what the track allows.
    for (int i = 1; i <= 60; ++i) {
        engine::Input::PushTouch(engine::TouchAction::Move, 0, {100.0f + Cm(0.1f * i), 500.0f});
        Step(1);
    }
    Step(20);
    EXPECT_NEAR(s->Position().x, limit, 0.02f);
    // Dragging back moves the head at once: no slack past the edge to take up first.
    engine::Input::PushTouch(engine::TouchAction::Move, 0, {100.0f + Cm(5.5f), 500.0f});
    // The finger comes back by only 0.5 cm. If the drag past the edge had been stored, the target
    // would still lie 5.5 units from the anchor and the head would not stir.
    Step(2);
    EXPECT_LT(s->Position().x, limit - 0.05f);
}

TEST_F(SnakeTest, AFingerHeldAgainstAWallBuildsNoOffset) {
    game::Snake* s = MakeMainSnake(3);
    StartRun(*s);
    Step(1);
    // A wall just right of the head.
    auto* wall = scene->CreateObject("Wall");
    // The wall is 0.4 wide and centred 0.9 to the right, so its near face stands 0.7 from the
    // head's centre. Its depth of 200 keeps it alongside the snake as it runs.
    wall->GetTransform().SetPosition({s->Position().x + 0.9f, 0.5f, 0.0f});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({0.4f, 1.0f, 200.0f});
    const float start = s->Position().x;
    engine::Input::PushTouch(engine::TouchAction::Down, 0, {100.0f, 500.0f});
    Step(1);
    engine::Input::PushTouch(engine::TouchAction::Move, 0, {100.0f + Cm(2.0f), 500.0f});
    // The finger asks for 2 units and stays there for 60 frames, long enough for any unused offset
    // to build up.
    Step(60);
    const float blocked = s->Position().x;
    EXPECT_LT(blocked, start + 0.8f);
    scene->Destroy(wall);
    // An offset kept from the blocked drag would now pull the head on towards the 2 units.
    Step(30);
    // With the wall gone the head stays: the held finger's mapping followed the head.
    EXPECT_NEAR(s->Position().x, blocked, 0.05f);
}

TEST_F(SnakeTest, BodiesStandOneSpacingApartAlongACurveAndLeaveTheTailOneByOne) {
    game::Snake* s = MakeMainSnake(8);
    StartRun(*s);
    Step(1);
    engine::Input::PushTouch(engine::TouchAction::Down, 0, {100.0f, 500.0f});
    Step(1);
    for (int i = 1; i <= 150; ++i) {
        // The finger swings on a sine for 150 frames, nearly one full wave since 150 × 0.04 = 6
        // radians, which bends the path behind the head.
        engine::Input::PushTouch(engine::TouchAction::Move, 0,
                                 {100.0f + Cm(1.5f * std::sin(i * 0.04f)), 500.0f});
        Step(1);
    }
    // Distance between the centres of neighbouring bodies: one body length plus the spacing as a
    // fraction of it. A spacing of 0.1 would put them 1.1 lengths apart.
    const float D = s->Head()->Length() * (1.0f + setting->SnakeBodySpacing());
    const auto& bodies = s->Bodies();
    ASSERT_EQ(bodies.size(), 8u);
    float maxGapError = 0.0f;
    bool curved = false;
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        const glm::vec3 a = bodies[i - 1]->GetTransform().Position();
        const glm::vec3 b = bodies[i]->GetTransform().Position();
        maxGapError = std::max(maxGapError, std::fabs(glm::distance(a, b) - D));
        // Guards against a hollow pass: on a straight path the spacing check would say nothing
        // about curves.
        if (std::fabs(a.x - b.x) > 0.05f) curved = true;
    }
    EXPECT_TRUE(curved);
    // Chords of a curved path are a little shorter than the arc.
    EXPECT_LT(maxGapError, 0.06f);

    // Eating 3: the new bodies wait on the tail and come out one at a time.
    s->EatFood(3);
    // Counts the bodies standing on the last path point, leaving out the head. It reads the live
    // body list through the reference, so bodies added by eating are included.
    auto atTail = [&] {
        int n = 0;
        const glm::vec3 tail = s->Path().back();
        for (std::size_t i = 1; i < bodies.size(); ++i) {
            if (glm::distance(bodies[i]->GetTransform().Position(), tail) < 1e-4f) ++n;
        }
        return n;
    };
    Step(1);
    std::vector<int> stacked{atTail()};
    for (int f = 0; f < 60; ++f) {
        Step(1);
        // Only changes are recorded, so a count that holds for many frames appears once. The list
        // should then fall by exactly one each time, for instance 4, 3, 2, 1; two bodies leaving
        // together would skip a number.
        if (atTail() != stacked.back()) stacked.push_back(atTail());
    }
    ASSERT_GE(stacked.size(), 3u);
    for (std::size_t i = 1; i < stacked.size(); ++i) EXPECT_EQ(stacked[i], stacked[i - 1] - 1);
    EXPECT_EQ(stacked.back(), 1);  // only the tail itself
}

TEST_F(SnakeTest, ARevivedSnakeStandsAtTheDeathBlocksXWithTheDefaultLength) {
    game::Game::Instance().SetGameMode(game::GameMode::Level);
    struct Deaths {
        int count = 0;
        void OnDeath() { ++count; }
    } levelDeaths;
    game::Messenger::AddListener<game::MsgType::OnPlayerDeath>(&levelDeaths, &Deaths::OnDeath);
    game::Snake* s = MakeMainSnake(2);
    StartRun(*s);
    Step(20);
    // A pooled block one column to the right.
    game::Snake* blockHolder = snakes->CreateSnake();  // any pooled object serves as the rammed block
    blockHolder->GetTransform().SetPosition({1.0f, 0.0f, 3.0f});
    const float z = s->Position().z;
    s->LoseHead(blockHolder);
    EXPECT_FALSE(s->IsDeath());
    // The snake has length 2, so the first hit leaves it alive with one body and the second kills
    // it.
    s->LoseHead(blockHolder);
    EXPECT_TRUE(s->IsDeath());
    EXPECT_EQ(levelDeaths.count, 1);
    game::Messenger::RemoveListener<game::MsgType::OnPlayerDeath>(&levelDeaths, &Deaths::OnDeath);
    s->ContinueGame();
    EXPECT_EQ(s->SnakeLength(), setting->DefaultLength());
    EXPECT_NEAR(s->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(s->Position().z, z, 0.3f);
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Running);
}

TEST_F(SnakeTest, AFallingHeadStopsAtTheLowerLevelAndRunsOn) {
    game::Snake* s = MakeMainSnake(3);
    Step(5);
    s->Head()->Fall();
    Step(120);
    EXPECT_FLOAT_EQ(s->Position().y, game::SnakeBody::kFallFloorY);
    // Both the height and the flag are checked, since the head must rest on the lower floor and
    // also end its falling state before it runs on.
    EXPECT_FALSE(s->Head()->isSnakeFinishFall);
    const float z = s->Position().z;
    Step(30);
    EXPECT_NEAR(s->Position().y, game::SnakeBody::kFallFloorY, 1e-4f);
    EXPECT_GT(s->Position().z, z + 1.0f);
}

TEST_F(SnakeTest, LengthLabelShowsTheDigitsCentredAndNeverMovesBack) {
    game::Snake* s = MakeMainSnake(120);
    game::SnakeLengthInfo* info = s->SnakeLengthInfo.Get();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->ShownDigits(), 3);
    // Least significant first: "0" at the right, "1" at the left.
    EXPECT_GT(info->mNumberList[0]->GetTransform().LocalPosition().x,
              info->mNumberList[2]->GetTransform().LocalPosition().x);
    // Three digits need a wider plate, 1.4 times the original scale; a single digit goes back to
    // exactly the original, so the factor must not pile up between changes.
    EXPECT_FLOAT_EQ(info->NumberBGTS->GetTransform().LocalScale().x, info->OriginNumberBGTSScale.x * 1.4f);
    s->ForceSetLength(7);
    EXPECT_EQ(info->ShownDigits(), 1);
    EXPECT_FLOAT_EQ(info->NumberBGTS->GetTransform().LocalScale().x, info->OriginNumberBGTSScale.x);
    Step(30);
    const float z = info->GetTransform().Position().z;
    // The head is put 2 units back by hand. The label may wait where it is, but its z must not
    // drop.
    s->Head()->GetTransform().SetPosition(s->Position() - glm::vec3(0, 0, 2));
    Step(1);
    EXPECT_GE(info->GetTransform().Position().z, z);
}

TEST_F(SnakeTest, ASteeredFortyLongSnakeAllocatesNothingAfterWarmUp) {
    // The pool is filled and 600 frames are run before counting, so buffers and pooled bodies have
    // reached their working size. The next 600 frames must then add nothing.
    game::SnakeBodyCreator::Instance()->SupplementPool();
    game::Snake* s = MakeMainSnake(40);
    StartRun(*s);
    engine::Input::PushTouch(engine::TouchAction::Down, 0, {270.0f, 800.0f});
    int frame = 0;
    auto step = [&] {
        // The frame counter runs on through both loops, so the finger's path has no jump where
        // counting begins.
        engine::Input::PushTouch(engine::TouchAction::Move, 0,
                                 {270.0f + Cm(1.5f) * std::sin(frame++ * 0.05f), 800.0f});
        Step(1);
    };
    for (int i = 0; i < 600; ++i) step();
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 600; ++i) step();
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(s->Bodies().size(), 26u);
}

TEST_F(SnakeTest, DeathInAModeWithoutAnOwnerIsRecordedWithAWarning) {
    engine::LogCapture log;
    game::Game::Instance().SetGameMode(game::GameMode::Guide);
    // With a length of 1, a single lost head is enough for death.
    game::Snake* s = MakeMainSnake(1);
    game::Snake* seen = nullptr;
    struct Watch {
        game::Snake** out;
        void OnDeath(game::Snake* d) { *out = d; }
    } watch{&seen};
    game::Messenger::AddListener<game::MsgType::OnMainSnakeDeath>(&watch, &Watch::OnDeath);
    s->LoseHead(nullptr);
    EXPECT_TRUE(s->IsDeath());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "wrong game mode"));
    EXPECT_EQ(seen, s);
    // In this mode the death is still announced to listeners, but the game must not move to game
    // over.
    EXPECT_NE(game::Game::Instance().GetGameState(), game::GameState::GameOver);
    game::Messenger::RemoveListener<game::MsgType::OnMainSnakeDeath>(&watch, &Watch::OnDeath);
}

TEST_F(SnakeTest, TheRammedBlockIsForgottenWhenItGoesBackToItsPool) {
    game::Snake* s = MakeMainSnake(5);
    game::Snake* block = snakes->CreateSnake();  // any pooled object stands in for a block
    s->LoseHead(block);
    EXPECT_EQ(s->CurrentCollidedBlock(), block);
    EXPECT_EQ(s->CurrentCollidedCount(), 1);
    s->LoseHead(block);
    EXPECT_EQ(s->CurrentCollidedCount(), 2);
    block->Destroy();
    // A pooled object can be handed out again for another use, so the snake must not go on holding
    // the returned block as the one it hit. Until then, repeated hits on the same block raise the
    // count.
    EXPECT_EQ(s->CurrentCollidedBlock(), nullptr);
}

TEST_F(SnakeTest, MenusTrackTheFingerButDoNotSteerAndEveryTouchReanchors) {
    game::Snake* s = MakeMainSnake(3);
    Step(1);
    engine::Input::PushTouch(engine::TouchAction::Down, 0, {100.0f, 500.0f});
    Step(1);
    engine::Input::PushTouch(engine::TouchAction::Move, 0, {100.0f + Cm(2.0f), 500.0f});
    Step(20);
    EXPECT_TRUE(input->IsDown);
    EXPECT_NEAR(input->Horizontal(), 2.0f, 1e-3f);
    // No run has been started, so the input reports the full 2 units while the head keeps its x
    // and still moves forward.
    EXPECT_NEAR(s->Position().x, 0.0f, 1e-4f);  // the menus' snake runs straight ahead
    EXPECT_GT(s->Position().z, 1.0f);
    engine::Input::PushTouch(engine::TouchAction::Up, 0, {100.0f + Cm(2.0f), 500.0f});
    Step(1);

    StartRun(*s);
    engine::Input::PushTouch(engine::TouchAction::Down, 0, {100.0f, 500.0f});
    Step(1);
    engine::Input::PushTouch(engine::TouchAction::Move, 0, {100.0f + Cm(1.0f), 500.0f});
    Step(40);
    const float x = s->Position().x;
    EXPECT_GT(x, 0.5f);
    // A second finger: the anchor restarts where the head is, so the head does not jump.
    engine::Input::PushTouch(engine::TouchAction::Down, 1, {400.0f, 500.0f});
    Step(1);
    // The new finger lands 300 pixels from the first press. Measured from the old anchor that
    // would be a large sideways jump, so the anchor must restart at the head.
    EXPECT_NEAR(s->PlayerInput()->mStartDragPosX, s->Position().x, 0.05f);
    Step(10);
    EXPECT_NEAR(s->Position().x, x, 0.1f);
}

TEST_F(SnakeTest, ResetReplacesTheMainSnakeWithTwoChangeMessages) {
    std::vector<game::Snake*> changes;
    struct Watch {
        std::vector<game::Snake*>* out;
        void OnChange(game::Snake* s) { out->push_back(s); }
    } watch{&changes};
    game::Messenger::AddListener<game::MsgType::OnMainSnakeChange>(&watch, &Watch::OnChange);
    game::Snake* first = MakeMainSnake(4);
    snakes->Clear();
    EXPECT_FALSE(snakes->HasMainSnake());
    EXPECT_TRUE(first->IsDestroyInPool());
    game::Snake* second = MakeMainSnake(4);
    // The first snake appears twice, once when it is registered and once when it is cleared. The
    // second follows on its own registration.
    EXPECT_EQ(changes, (std::vector<game::Snake*>{first, first, second}));
    EXPECT_EQ(snakes->MainSnake(), second);
    EXPECT_EQ(snakes->Snakes().size(), 1u);
    game::Messenger::RemoveListener<game::MsgType::OnMainSnakeChange>(&watch, &Watch::OnChange);
}

// The plate leans back toward the camera; turned, it keeps its edges level against that lean, so
// its digits stay upright on screen instead of rolling with the turn.
TEST_F(SnakeTest, LabelTurnsTowardTheMiddleNearTheRightEdge) {
    game::Snake* s = MakeMainSnake(12);
    game::SnakeLengthInfo* info = s->SnakeLengthInfo.Get();
    const glm::vec3 leanUp = info->OriginValueLean * glm::vec3(0, 1, 0);
    // Requires a lean of more than about 25 degrees, since cos 25.8° is 0.9. On an almost upright
    // plate the level-edge check below would prove little.
    ASSERT_LT(leanUp.y, 0.9f);
    struct Case {
        float x;
        float yawDegrees;
    };
    // At x = 2 the label is turned about 55 degrees toward -x; from 1.56 inward it is left alone.
    const Case cases[] = {{2.0f, -54.83f}, {2.05f, -60.16f}, {1.7f, -20.96f}};
    for (const Case& c : cases) {
        // The turn is cleared before each case so that the previous angle cannot carry over into
        // the result.
        info->LengthInfo->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        s->Head()->GetTransform().SetPosition({c.x, 0.0f, s->Position().z});
        Step(1);
        const glm::vec3 f = info->LengthInfo->GetTransform().Forward();
        // The angle is 0 when the label faces straight along z and negative when it turns towards
        // -x, the middle of the track as seen from the right edge.
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c.yawDegrees, 0.1f) << c.x;
        EXPECT_NEAR(glm::dot(info->ValuePosTransform->GetTransform().Right(), leanUp), 0.0f, 1e-4f) << c.x;
    }
    info->LengthInfo->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    // At 1.2 the head is inside the 1.56 limit, so the label keeps the straight rotation just
    // given to it.
    s->Head()->GetTransform().SetPosition({1.2f, 0.0f, s->Position().z});
    Step(1);
    EXPECT_NEAR(info->LengthInfo->GetTransform().Forward().z, 1.0f, 1e-4f);
}

TEST_F(SnakeTest, FinishFacesMarkOneBodyInEveryFourBehindTheHead) {
    game::Snake* s = MakeMainSnake(10);
    s->ShowFinishHappyFace();
    const auto& b = s->Bodies();
    EXPECT_FALSE(b[0]->shouldShowFinishFace);
    auto marked = [&](int from, int to) {
        int n = 0;
        for (int i = from; i <= to; ++i) n += b[static_cast<std::size_t>(i)]->shouldShowFinishFace ? 1 : 0;
        return n;
    };
    EXPECT_EQ(marked(1, 4), 1);
    EXPECT_EQ(marked(5, 8), 1);
    // Ten bodies leave index 9 alone in the last group after 1 to 4 and 5 to 8, and even that
    // unfinished group must carry a mark.
    EXPECT_EQ(marked(9, 9), 1);
}

TEST(SmoothDamp, SettlesOnTheTargetWithoutPassingIt) {
    float v = 0.0f, x = 0.0f;
    for (int i = 0; i < 100; ++i) {
        // The velocity v is carried from call to call, so it must start at zero and belong to this
        // one motion. Checking after each call catches a brief overshoot that the final value
        // would hide.
        x = engine::SmoothDamp(x, 1.0f, v, 0.1f, 0.01f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

}  // namespace

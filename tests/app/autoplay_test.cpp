// The bot on a hand-made track: food and a real snake in a headless scene, steered through touches.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "app/lane_planner.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_root.h"
#include "game/world/block_creator.h"
#include "game/world/eat_food_tip_creator.h"
#include "game/world/food.h"
#include "game/world/food_creator.h"
#include "tests/game/world/block_fixture.h"

namespace {

// Adds food to the block fixture, which supplies the scene, the snake, the cell size, the death
// blocks and the input that these tests read.
class AutoplayTest : public test::BlockSceneTest {
  protected:
    AutoplayTest() {
        scene->CreateObject("EatFoodTipCreator")->AddComponent<game::EatFoodTipCreator>();
        foods = scene->CreateObject("FoodCreator")->AddComponent<game::FoodCreator>();
    }

    // Frames with the bot looking first, as its BeginFrame does in the game.
    void Play(app::Autoplay& bot, int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.Tick();
            Step(1);
        }
    }

    // Places food of a given value on the ground at x and z. The creator supplies the object, so
    // callers use the pointer only to look at it.
    game::Food* FoodAt(int value, float x, float z) {
        game::Food* f = foods->CreateFood(value);
        f->GetTransform().SetPosition({x, 0.0f, z});
        return f;
    }

    game::FoodCreator* foods = nullptr;
};

TEST_F(AutoplayTest, ReadsTheFoodOnTheTrack) {
    FoodAt(3, 1.0f, 7.0f);
    FoodAt(5, -2.0f, 9.0f);
    std::vector<app::TrackItem> track;
    // ReadTrack is static and reads the scene directly, so neither a bot nor a snake is needed
    // here.
    app::Autoplay::ReadTrack(track);
    ASSERT_EQ(track.size(), 2u);
    EXPECT_EQ(track[0].kind, app::TrackItem::Kind::Food);
    EXPECT_EQ(track[0].value, 3);
    EXPECT_FLOAT_EQ(track[0].x, 1.0f);
    // The item covers a stretch along z around the food's centre. Only that it encloses 7 is
    // checked, not how long it is.
    EXPECT_LT(track[0].zMin, 7.0f);
    EXPECT_GT(track[0].zMax, 7.0f);
    EXPECT_EQ(track[1].value, 5);
}

TEST_F(AutoplayTest, DragsTheSnakeOntoFoodInAnotherLaneAndEatsIt) {
    game::Snake* s = MakeMainSnake(4);
    Step(1);
    StartRun(*s);
    app::Autoplay bot(1);
    // Two frames are enough for the bot to notice the run and put its finger down, which the next
    // line requires before any food appears.
    Play(bot, 2);
    ASSERT_TRUE(bot.FingerDown());
    const glm::vec3 head = s->Position();
    // Two cell widths right of the centre is the last of five lanes, index 4, the lane LastChoice
    // must name below.
    const float laneX = 2.0f * spawn->Cell().width;
    game::Food* food = FoodAt(5, laneX, head.z + 6.0f * spawn->Cell().length);
    int frames = 0;
    // Ends as soon as the length changes. The cap of 600 frames keeps a bot that misses the food
    // from looping forever, and the length check then fails: 4 plus the food's 5 must give 9.
    while (s->SnakeLength() == 4 && frames < 600) {
        Play(bot, 1);
        ++frames;
    }
    EXPECT_EQ(s->SnakeLength(), 9) << "head at x " << s->Position().x << " after " << frames << " frames";
    EXPECT_TRUE(food->IsDestroyInPool());
    EXPECT_EQ(bot.LastChoice().lane, 4);
    // It stays where the food was while nothing else calls it away.
    Play(bot, 60);
    EXPECT_NEAR(s->Position().x, laneX, 0.3f);
}

TEST_F(AutoplayTest, RamsTheCheapestMachineOfAFullLineAndLivesOn) {
    game::Snake* s = MakeMainSnake(6);
    Step(1);
    StartRun(*s);
    app::Autoplay bot(2);
    Play(bot, 2);
    const game::Cell cell = spawn->Cell();
    const float lineZ = s->Position().z + 8.0f * cell.length;
    // With 6 sausages the snake cannot get through a 9, so lane 3 with its 2 is the only way to
    // survive the line.
    const int values[] = {9, 9, 9, 2, 9};
    std::vector<game::DeathBlock*> line;
    for (int k = 0; k < 5; ++k) {
        game::DeathBlock* b = deathBlocks->CreateDeathBlock(values[k]);
        ASSERT_NE(b, nullptr);
        b->GetTransform().SetPosition({app::LanePlanner::LaneX(k, 5, cell.width), 0.0f, lineZ});
        line.push_back(b);
    }
    std::vector<app::TrackItem> track;
    app::Autoplay::ReadTrack(track);
    ASSERT_EQ(track.size(), 5u);
    EXPECT_EQ(track[3].kind, app::TrackItem::Kind::Block);
    EXPECT_EQ(track[3].value, 2);
    EXPECT_LT(track[3].zMin, lineZ);
    EXPECT_GT(track[3].zMax, lineZ);

    int frames = 0;
    // Runs until the head is two cells past the line, with 900 frames as the cap and an early end
    // if the snake is used up.
    while (s->Position().z < lineZ + 2.0f * cell.length && frames < 900 && s->SnakeLength() > 0) {
        Play(bot, 1);
        ++frames;
    }
    EXPECT_EQ(bot.LastChoice().lane, 3);
    EXPECT_GT(s->Position().z, lineZ) << "through the line after " << frames << " frames";
    // The block's value is paid in length: 6 - 2 = 4.
    EXPECT_EQ(s->SnakeLength(), 4);
    // The broken block may still be playing out its destruction or already be back in its pool;
    // both count as broken.
    EXPECT_TRUE(line[3]->IsDestroyInPool() || line[3]->isDestroying);
}

TEST_F(AutoplayTest, OffTheTrackItPressesTheStartAreaAndHoldsThenTriesAgain) {
    app::Autoplay bot(1);
    Play(bot, 30);
    EXPECT_FALSE(bot.FingerDown()) << "it reads the screen before touching it";
    Play(bot, 30);
    EXPECT_TRUE(bot.FingerDown());
    // Shows that the press reached the game's input and is not just the bot's own idea of it.
    EXPECT_TRUE(input->IsDown);
    Play(bot, 150);  // nothing starts: it lifts after 2 s
    EXPECT_FALSE(bot.FingerDown());
    EXPECT_GE(bot.Taps(), 1u);
}

TEST_F(AutoplayTest, OnTheGameOverScreenItRevivesOnceThenRestarts) {
    engine::UIRoot* root = engine::UICanvas::CreateRoot(*scene);
    int revives = 0, restarts = 0;
    // The click handler holds the counter by reference, so the counters are declared outside the
    // lambda and outlive the frames played below.
    auto button = [&](const char* name, glm::vec2 at, int& count) {
        engine::GameObject* o = scene->CreateObject(name, &root->GetTransform());
        o->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
        auto* b = o->AddComponent<engine::UIButton>();
        b->SetSpriteName("button");
        b->SetSize({300, 120});
        b->OnClick().Add([&count](engine::UIButton&) { ++count; });
        return b;
    };
    // Both buttons share sprite and size; only name and position tell them apart.
    button("ReviveButton", {0, 100}, revives);
    button("RestartButton", {0, -200}, restarts);
    app::Autoplay bot(3);
    // One second: long enough for the revive press, too short for the bot to give up on it.
    Play(bot, 60);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(restarts, 0);
    Play(bot, 9 * 60);  // the video's wait, then the screen is still there: restart
    EXPECT_EQ(revives, 1) << "one revive a run";
    // The buttons do nothing but count, so the screen never closes and the bot may press restart
    // more than once.
    EXPECT_GE(restarts, 1);
}

}  // namespace

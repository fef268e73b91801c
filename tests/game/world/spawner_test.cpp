// The spawner's rhythm: warm-up, first section, quiet stretch, block lines, gift columns, holes,
// walls, pauses and the level's end.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/random.h"
#include "game/modes/level_manager.h"
#include "tests/support/track_fixture.h"

namespace {

using test::TrackBlock;

// Drives the spawner through the track fixture: a test adjusts spawn->Panel or the config tables,
// calls StartTrack with a snake length, advances with LayLines or MoveSpawnerTo, then reads the
// spawner's counters or what Live() reports. Settings come before StartTrack and LayLines because
// lines are decided while they are laid. Tests that loop over runs clear the spawnables first, so
// that Live() describes one run and exact counts hold.
class SpawnerTest : public test::TrackSceneTest {};

TEST_F(SpawnerTest, WarmUpGivesFoodThenOneAffordableSectionThenQuietLines) {
    // Fixed seeds make the random draws repeatable, and a failure message naming the seed can be
    // replayed.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        spawnables->Clear(false);
        StartTrack(30);
        LayLines(10);
        ASSERT_EQ(spawner->mCurrentLineIndex, 10);
        // Line 9 is the quiet block line: it has drawn the spacers before the next block line.
        EXPECT_GE(spawner->mLineNeedCreateBeforeNextBlockLine, 2);
        EXPECT_LE(spawner->mLineNeedCreateBeforeNextBlockLine, 5);
        EXPECT_FALSE(spawner->mIsFirstSection);
        EXPECT_FALSE(spawner->mIsSecondSection);

        const Placed p = Live();
        EXPECT_EQ(p.food.size(), 5u) << "seed " << seed;
        // The set drops duplicates, so two foods in the same column and line would leave fewer
        // than five entries.
        std::set<std::pair<int, int>> cells;
        for (game::Food* f : p.food) {
            EXPECT_LE(LineOf(*f), 3) << "warm-up food only";
            cells.emplace(ColumnOf(*f), LineOf(*f));
        }
        EXPECT_EQ(cells.size(), 5u) << "five different cells";
        ASSERT_EQ(p.blocks.size(), 5u) << "line 4 is a full section";
        std::set<int> columns;
        for (TrackBlock* b : p.blocks) {
            EXPECT_EQ(LineOf(*b), 4);
            EXPECT_TRUE(b->inSection);
            EXPECT_GE(b->value, 1);
            // The snake has length 30, so the cap is 30 / 2 = 15.
            EXPECT_LE(b->value, 15) << "capped at half the snake's length";
            columns.insert(b->column);
        }
        EXPECT_EQ(columns.size(), 5u);
        EXPECT_TRUE(p.walls.empty());
    }
}

// Both probabilities are 1, so chance cannot delay the first wall or food; the earliest line found
// reflects the spawner's own gating.
TEST_F(SpawnerTest, WallsAndChanceFoodOnlyStartAfterTheQuietBlockLine) {
    spawn->Panel.WallProbability = 1.0f;
    spawn->Panel.FoodProbability = 1.0f;
    StartTrack(30);
    LayLines(60);
    // A sentinel beyond any laid line. If no chance food appeared it would survive and satisfy the
    // lower bound, which is why the upper bound is checked too.
    int earliestChanceFood = 1 << 20;
    for (game::Food* f : Live().food) {
        if (LineOf(*f) > 3) earliestChanceFood = std::min(earliestChanceFood, LineOf(*f));
    }
    EXPECT_GT(earliestChanceFood, 9);
    EXPECT_LT(earliestChanceFood, 1 << 20);
    const Placed p = Live();
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(p.walls.empty());
    for (game::Wall* w : p.walls)
        EXPECT_GT(FirstWallLine(*w), 10) << "the first wall follows a block line after 9";
}

TEST_F(SpawnerTest, OrdinaryBlockLinesNeverHoldNeighbouringBlocks) {
    spawn->Panel.HasWarmSection = false;
    spawn->Panel.NoFood = true;
    spawn->Panel.WallProbability = 0.0f;
    spawn->Panel.BlockValueMin = 1;
    spawn->Panel.BlockValueMax = 5;
    bool sawThree = false;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        engine::Random::Seed(seed);
        spawnables->Clear(false);
        StartTrack(200);
        LayLines(300);
        std::map<int, std::vector<int>> byLine;
        for (TrackBlock* b : Live().blocks) {
            // Section blocks are left out because a section fills neighbouring columns by design.
            if (!b->inSection) byLine[b->line].push_back(b->column);
        }
        for (auto& [line, cols] : byLine) {
            // The gap check compares consecutive entries, so the columns must be in order first:
            // {0, 2, 4} gives gaps of 2, while {1, 2} gives 1 and fails.
            std::sort(cols.begin(), cols.end());
            for (std::size_t i = 1; i < cols.size(); ++i)
                EXPECT_GT(cols[i] - cols[i - 1], 1) << "line " << line;
            ASSERT_LE(cols.size(), 3u);
            // Five columns with at least one free column between blocks have room for three only
            // as 0, 2, 4.
            if (cols.size() == 3) {
                sawThree = true;
                EXPECT_EQ(cols, (std::vector<int>{0, 2, 4}));
            }
        }
    }
    // Shows that the fullest pattern came up in at least one seed, so the check on it was really
    // exercised.
    EXPECT_TRUE(sawThree);
}

// A one-body snake meets a section with three gift columns (rate 0.5: cap 0).
struct GiftCase {
    bool allowHole;
    int expectedHoles;
};

// Runs the same body once with holes allowed and once without.
class GiftColumnTest : public SpawnerTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftColumnTest, ALengthOneSnakeGetsOneHoleAtMostAndValueOneElsewhere) {
    const GiftCase c = GetParam();
    spawn->Panel.HasWarmSection = false;
    spawn->Panel.AllowHole = c.allowHole;
    spawn->Panel.NoFood = true;
    // Entry 1 supplies the three gift columns asserted below; it is set before StartTrack and read
    // in level mode.
    spawner->specialLevelData[1] = game::SpecialLevelConfigData{1, 0.0f, 3};
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::Seed(seed);
        spawnables->Clear(false);
        StartTrack(1, game::GameMode::Level);
        LayLines(1);
        ASSERT_EQ(spawner->GiftIndexs.size(), 3u);
        int holes = 0;
        bool anyHint = false;
        for (int col = 0; col < 5; ++col) {
            // GiftIndexs lists column numbers, so counting a column in it is a membership test.
            const bool gift = std::count(spawner->GiftIndexs.begin(), spawner->GiftIndexs.end(), col) > 0;
            auto* b =
                static_cast<TrackBlock*>(spawner->currentLineBlocks[static_cast<std::size_t>(col)].Get());
            // An empty slot in the current line is how a hole shows up; it has no value or hint to
            // read, so the loop moves on.
            if (!b) {
                EXPECT_TRUE(gift) << "only a gift column can be a hole";
                ++holes;
                continue;
            }
            anyHint = anyHint || b->hint;
            if (gift) {
                // Length 1 at rate 0.5 rounds down to a cap of 0, yet a block still costs at least
                // 1.
                EXPECT_EQ(b->value, 1);
            }
        }
        EXPECT_EQ(holes, c.expectedHoles);
        // A hole in the section takes its hint away; otherwise the cheapest block shows one.
        EXPECT_EQ(anyHint, c.expectedHoles == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(HoleRule, GiftColumnTest, ::testing::Values(GiftCase{true, 1}, GiftCase{false, 0}));

// Checks one hint per section and its value. Which of several equally cheap blocks wins is left to
// the next test.
TEST_F(SpawnerTest, AHintPicksTheCheapestBlockNearestTheSnake) {
    spawn->Panel.HasWarmSection = false;
    spawn->Panel.NoFood = true;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::Seed(seed);
        spawnables->Clear(false);
        StartTrack(60);
        LayLines(1);
        int lowest = 1 << 20;
        TrackBlock* hinted = nullptr;
        for (TrackBlock* b : Live().blocks) {
            lowest = std::min(lowest, b->value);
            if (b->hint) {
                // Checked before the assignment, so a second hinted block finds the pointer
                // already set and fails.
                EXPECT_EQ(hinted, nullptr) << "one hint per section";
                hinted = b;
            }
        }
        ASSERT_NE(hinted, nullptr);
        EXPECT_EQ(hinted->value, lowest);
    }
}

// Equal blocks all along a section: the hint goes to the column nearest the head.
TEST_F(SpawnerTest, AHintAmongEqualBlocksGoesToTheColumnNearestTheHead) {
    spawn->Panel.HasWarmSection = false;
    spawn->Panel.NoFood = true;
    // Equal minimum and maximum take value out of the choice, leaving distance alone to decide.
    spawn->Panel.BlockValueMin = 5;
    spawn->Panel.BlockValueMax = 5;
    const float W = spawn->Cell().width;
    struct Case {
        float headColumns;  // the head's x in column widths from the middle of the track
        int hinted;
    };
    // Column 2 is centred on x = 0, so the nearest column is 2 plus the offset, rounded: 0.6 gives
    // 2.6 and column 3, -0.6 gives 1.4 and column 1. An offset of 0.5 is equally far from columns
    // 2 and 3, and the lower one wins.
    const Case cases[] = {{0.0f, 2},  {0.4f, 2},  {0.6f, 3}, {-0.4f, 2},
                          {-0.6f, 1}, {-2.0f, 0}, {1.9f, 4}, {0.5f, 2}};
    for (const Case c : cases) {
        spawnables->Clear(false);
        game::Snake* snake = StartTrack(60);
        engine::Transform& head = snake->Head()->GetTransform();
        const glm::vec3 at = head.Position();
        // The head moves after StartTrack but before the line is laid, since the hint is chosen
        // during laying. Keeping y and z leaves the spawner's progress alone.
        head.SetPosition({c.headColumns * W, at.y, at.z});
        LayLines(1);
        int hinted = -1;
        for (TrackBlock* b : Live().blocks) {
            ASSERT_EQ(b->value, 5);
            if (b->hint) hinted = b->column;
        }
        EXPECT_EQ(hinted, c.hinted) << "head at " << c.headColumns << " columns";
    }
}

TEST_F(SpawnerTest, APauseShiftsTheNextLinesByWholeCells) {
    spawn->Panel.HasWarmSection = false;
    spawn->Panel.FoodProbability = 1.0f;
    spawn->Panel.WallProbability = 0.0f;
    StartTrack(30);
    const float startZ = spawner->mStartZ;
    LayLines(3);
    ASSERT_EQ(spawner->mCurrentLineIndex, 3);

    game::Game::Instance().SetGameState(game::GameState::Pause);
    // Three lines are down after 2 units of travel, so the further 2.5 is all idle distance;
    // rounded up to whole cells it becomes 3.
    MoveSpawnerTo(startZ + 2.0f + 2.5f);
    EXPECT_EQ(spawner->mCurrentLineIndex, 3) << "nothing is laid while paused";
    EXPECT_FLOAT_EQ(spawner->mIdleLength, 2.5f);
    EXPECT_FLOAT_EQ(spawner->IdleFixed(), 3.0f);

    game::Game::Instance().SetGameState(game::GameState::Running);
    MoveSpawnerTo(startZ + 4.5f + 0.9f);
    EXPECT_EQ(spawner->mCurrentLineIndex, 3) << "the paused distance does not count as progress";
    MoveSpawnerTo(startZ + 4.5f + 1.0f);
    ASSERT_EQ(spawner->mCurrentLineIndex, 4);
    const float base = spawner->mSnakeStartZ + spawn->ScopeFixScreen();
    bool found = false;
    for (engine::Component* c : Live().food) {
        const float z = c->GetTransform().Position().z;
        if (z > base + 3.0f + 0.1f) {
            EXPECT_FLOAT_EQ(z, base + 3.0f + 3.0f + 0.5f) << "line 3, three whole cells further";
            found = true;
        }
    }
    for (engine::Component* c : Live().blocks) {
        const float z = c->GetTransform().Position().z;
        if (z > base + 3.0f + 0.1f) {
            EXPECT_FLOAT_EQ(z, base + 3.0f + 3.0f + 0.5f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(SpawnerTest, ALevelEndsWithItsLastLineAndWallsNeverRunPastIt) {
    spawn->Panel.WallProbability = 1.0f;
    spawn->Panel.NoFood = true;
    auto* level = scene->CreateObject("LevelManager")->AddComponent<game::LevelManager>();
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Random::Seed(seed);
        spawnables->Clear(false);
        finishLines->ClearFinishLineList();
        // The level manager outlives each seed's run, so the reset proves that this StartTrack
        // stored the row count.
        level->currentLevelMaxLine = -1;
        StartTrack(40, game::GameMode::Level);
        const int maxLine = spawner->mMaxLine;
        EXPECT_EQ(level->currentLevelMaxLine, maxLine) << "level mode keeps the adjusted rows";
        // The finish falls 2 before a ground-tile boundary (5 + 10·n).
        const float end = spawner->mSnakeStartZ + spawn->ScopeFixScreen() + static_cast<float>(maxLine);
        // Adding 1000, a multiple of 10, keeps fmod's argument positive without changing the
        // remainder. An end at 13 gives 13 + 2 - 5 = 10 and r = 0; an end a hair short gives r
        // just under 10, hence the two accepted ranges.
        const float r = std::fmod(end + 2.0f - 5.0f + 1000.0f, 10.0f);
        EXPECT_TRUE(r < 1e-3f || r > 9.0f) << end;

        LayLines(maxLine + 20);
        EXPECT_EQ(spawner->mCurrentLineIndex, maxLine);
        EXPECT_TRUE(spawner->mLastLineSpawned);
        for (game::Wall* w : Live().walls) {
            EXPECT_LE(FirstWallLine(*w) + SpanOf(*w), maxLine) << "seed " << seed;
        }
        ASSERT_EQ(finishLines->Listed().size(), 1u);
        const float finishZ = finishLines->Listed().front()->GetTransform().Position().z;
        EXPECT_FLOAT_EQ(finishZ, end + 0.5f);
        // Laying stops for the run.
        LayLines(maxLine + 40);
        EXPECT_EQ(finishLines->Listed().size(), 1u);
        EXPECT_EQ(spawner->mCurrentLineIndex, maxLine);
    }
}

TEST_F(SpawnerTest, EachRunStartsWithALevelSignHalfACellBeforeLineZero) {
    game::LevelManager::SetCurrentLevel(7);
    StartTrack(10);
    // Restored before the assertions, because a failed ASSERT returns early and would leave level
    // 7 set for later tests. The sign must therefore have taken its text during StartTrack.
    game::LevelManager::SetCurrentLevel(1);
    ASSERT_EQ(levelInfos->Listed().size(), 1u);
    game::LevelBeginInfo* info = levelInfos->Listed().front().Get();
    EXPECT_EQ(info->levelInfoText->Text(), "LEVEL 7");
    EXPECT_FLOAT_EQ(info->GetTransform().Position().z,
                    spawner->mSnakeStartZ + spawn->ScopeFixScreen() - 0.5f);
}

TEST_F(SpawnerTest, GiftCountFollowsTheEndlessStagesAndNeverExceedsTheColumns) {
    game::SpecialEndlessConfigData d{};
    d.PlayCount = 0;
    d.Stage1 = 1;
    d.Stage2 = 2;
    d.Stage3 = 3;
    d.Stage6 = 9;
    spawner->specialEndlessData[0] = d;  // no statistics object: zero endless runs played
    game::Game::Instance().SetGameMode(game::GameMode::Normal);
    struct Row {
        int score;
        int gifts;
    };
    // Score 0 uses Stage1, 40 is still Stage2, 41 starts Stage3, and 500 reaches Stage6, whose 9
    // is cut to the five columns.
    for (const Row row : {Row{0, 1}, Row{40, 2}, Row{41, 3}, Row{500, 5}}) {
        game::SnakeRun::Current().SetGameScore(row.score);
        EXPECT_EQ(spawner->GetGiftCount(), row.gifts) << row.score;
    }
    // The last score set was 500, worth five gifts in Normal mode, so the 1 here does not come
    // from the score.
    game::Game::Instance().SetGameMode(game::GameMode::Challenge);
    EXPECT_EQ(spawner->GetGiftCount(), 1);
}

TEST_F(SpawnerTest, LineIndexOfAPositionAndTheGridAlignment) {
    spawner->NeedToFixedZAxis = true;
    StartTrack(10);
    // The snake starts at a whole cell and the scope is whole cells at this screen: no shift.
    const float r = std::fmod(spawner->mSnakeStartZ + spawn->ScopeFixScreen(), spawn->Cell().length);
    // The shift fills up to the next cell edge: with a cell of 1, a remainder of 0.25 gives 0.75.
    // A remainder of 0 must give 0, not a whole extra cell.
    EXPECT_FLOAT_EQ(spawner->mFixedZ, r == 0.0f ? 0.0f : spawn->Cell().length - r);
    const float base = spawner->mSnakeStartZ + spawn->ScopeFixScreen();
    EXPECT_EQ(spawner->CalcPositionLineIndex(base - 5.0f), 0);
    EXPECT_EQ(spawner->CalcPositionLineIndex(base + 0.5f), 0);
    EXPECT_EQ(spawner->CalcPositionLineIndex(base + 3.6f), 3);
}

}  // namespace

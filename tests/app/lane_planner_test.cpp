/*
 * Feeds hand-built tracks to the lane planner and checks the lane it picks, whether it expects to
 * survive, and the length, score and rows it counts. At and WallBetweenLanes place items by lane
 * number, Query describes the head and the grid, and Plan turns both into a choice. Most checks
 * use the same grid, so lane numbers and x positions convert through LaneX alone. The last test
 * checks that conversion and its inverse directly.
 */
#include "app/lane_planner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using app::LanePlanner;
using app::TrackItem;
using Kind = TrackItem::Kind;

// Five lanes of width 2 (centres -4 -2 0 2 4), cells 2 long, the head at z 0.
TrackItem At(Kind kind, int lane, float z, int value = 0) {
    // An item spans 1.8 of a 2-long cell, so rows one cell apart stay separate: z 2 covers 1.1 to
    // 2.9 and z 4 starts at 3.1.
    return {kind, LanePlanner::LaneX(lane, 5, 2.0f), z - 0.9f, z + 0.9f, value};
}
TrackItem WallBetweenLanes(int left, float z0, float z1) {
    // Half a lane width past the centre puts the wall on the border: left 2 gives x = 0 + 1,
    // between the centres 0 and 2.
    return {Kind::Wall, LanePlanner::LaneX(left, 5, 2.0f) + 1.0f, z0, z1, 0};
}

app::TrackQuery Query(int lane, int length) {
    app::TrackQuery q;
    q.headX = LanePlanner::LaneX(lane, 5, 2.0f);
    q.length = length;
    q.columns = 5;
    q.cellWidth = 2.0f;
    q.cellLength = 2.0f;
    // Reaches past the furthest row meant to count, at z 10, and stops short of the food at z 40
    // that must be ignored.
    q.lookAhead = 16.0f;
    return q;
}

struct Case {
    std::string name;
    int headLane;
    int length;
    std::vector<TrackItem> track;
    // The -1 check accepts lanes 1 and 3 literally, so such a case needs its head in lane 2.
    int lane;       // expected; -1: either neighbour of the head's lane
    bool survives;  // expected
};

TEST(LanePlannerTest, ChoosesTheLaneAGoodPlayerWould) {
    // A block takes its value off the length and something must be left: length 4 cannot pay for a
    // 4, while 3 + 6 of food pays for a 5 and leaves 4.
    const std::vector<Case> cases = {
        {"empty track: stay", 1, 5, {}, 1, true},
        {"food beside: take it", 2, 5, {At(Kind::Food, 3, 4.0f, 3)}, 3, true},
        {"full line: the cheapest affordable block",
         2,
         10,
         {At(Kind::Block, 0, 6.0f, 4), At(Kind::Block, 1, 6.0f, 9), At(Kind::Block, 2, 6.0f, 7),
          At(Kind::Block, 3, 6.0f, 2), At(Kind::Block, 4, 6.0f, 12)},
         3,
         true},
        {"a block it cannot afford: go round", 2, 4, {At(Kind::Block, 2, 4.0f, 4)}, -1, true},
        {"a wall keeps it from the food",
         2,
         5,
         {WallBetweenLanes(2, -2.0f, 10.0f), At(Kind::Food, 3, 4.0f, 5)},
         2,
         true},
        {"food first, then the line it pays for",
         1,
         3,
         {At(Kind::Food, 0, 3.0f, 6), At(Kind::Block, 0, 9.0f, 5), At(Kind::Block, 1, 9.0f, 20),
          At(Kind::Block, 2, 9.0f, 20), At(Kind::Block, 3, 9.0f, 20), At(Kind::Block, 4, 9.0f, 20)},
         0,
         true},
        {"no way through: the longest survival",
         2,
         3,
         {At(Kind::Block, 0, 4.0f, 9), At(Kind::Block, 1, 4.0f, 9), At(Kind::Block, 2, 4.0f, 9),
          At(Kind::Block, 3, 4.0f, 9), At(Kind::Block, 4, 4.0f, 9)},
         2,
         false},
        {"behind the head: ignored", 2, 5, {At(Kind::Food, 4, -6.0f, 9)}, 2, true},
        {"beyond the look-ahead: ignored", 2, 5, {At(Kind::Food, 3, 40.0f, 9)}, 2, true},
    };
    // One planner serves every case, so no plan may depend on the one before it.
    LanePlanner planner;
    for (const Case& c : cases) {
        const app::LaneChoice choice = planner.Plan(Query(c.headLane, c.length), c.track);
        if (c.lane < 0) {
            EXPECT_TRUE(choice.lane == 1 || choice.lane == 3) << c.name << ": lane " << choice.lane;
        } else {
            EXPECT_EQ(choice.lane, c.lane) << c.name;
        }
        EXPECT_EQ(choice.survives, c.survives) << c.name;
        EXPECT_FLOAT_EQ(choice.targetX, LanePlanner::LaneX(choice.lane, 5, 2.0f)) << c.name;
    }
}

TEST(LanePlannerTest, PlansThroughSeveralRowsAndCountsWhatItExpects) {
    // Eat 4 in lane 3, ram the 3 there, then slide to lane 4 for the 2 and its 5 of food.
    const std::vector<TrackItem> track = {
        At(Kind::Food, 3, 2.0f, 4),   At(Kind::Block, 0, 6.0f, 30), At(Kind::Block, 1, 6.0f, 30),
        At(Kind::Block, 2, 6.0f, 30), At(Kind::Block, 3, 6.0f, 3),  At(Kind::Block, 4, 6.0f, 30),
        At(Kind::Food, 4, 10.0f, 5),
    };
    LanePlanner planner;
    const app::LaneChoice choice = planner.Plan(Query(2, 2), track);
    // The choice names the first lane to steer to, not lane 4 where the plan ends.
    EXPECT_EQ(choice.lane, 3);
    EXPECT_TRUE(choice.survives);
    // The length runs 2, 6, 3, 8; the score counts only the block's 3, and items sharing a z make
    // one row.
    EXPECT_EQ(choice.expectedLength, 2 + 4 - 3 + 5);
    EXPECT_EQ(choice.expectedScore, 3);
    EXPECT_EQ(choice.rows, 3);
}

// The head slides a lane per cell it runs: a line of machines one cell ahead leaves it only its own
// lane and the next, while a plan that ignores the reach sends it to a lane it cannot get to in time.
TEST(LanePlannerTest, OnlyLanesTheHeadCanReachInTimeCount) {
    struct Reach {
        const char* name;
        float lineZ;
        float lanesPerUnitZ;
        bool survives;
        // Here -1 leaves the lane unchecked, unlike in Case.
        int lane;
    };
    const Reach cases[] = {
        {"a cell ahead: the 1 two lanes over is out of reach", 2.0f, 0.5f, false, -1},
        {"two cells ahead: in reach", 4.0f, 0.5f, true, 2},
        {"no limit: reached however near", 2.0f, 0.0f, true, -1},
    };
    LanePlanner planner;
    for (const Reach& c : cases) {
        std::vector<TrackItem> line;
        // Only lane 2 is affordable at length 5, and the single food raises that to 6, still short
        // of 9. At 0.5 lanes per unit, z 2 allows one lane of sliding and z 4 allows the two
        // needed.
        for (int k = 0; k < 5; ++k) line.push_back(At(Kind::Block, k, c.lineZ, k == 2 ? 1 : 9));
        // Food right at the head's z in lane 1: sliding there first costs the time it takes.
        line.push_back(At(Kind::Food, 1, 0.2f, 1));
        app::TrackQuery q = Query(0, 5);
        q.lanesPerUnitZ = c.lanesPerUnitZ;
        const app::LaneChoice choice = planner.Plan(q, line);
        EXPECT_EQ(choice.survives, c.survives) << c.name;
        if (c.lane >= 0) {
            EXPECT_EQ(choice.lane, c.lane) << c.name;
        }
    }
}

TEST(LanePlannerTest, LaneOfClampsToTheTrack) {
    EXPECT_EQ(LanePlanner::LaneOf(-100.0f, 5, 2.0f), 0);
    EXPECT_EQ(LanePlanner::LaneOf(100.0f, 5, 2.0f), 4);
    // The border between lanes 2 and 3 lies at x = 1, so these two values fall on either side of
    // it.
    EXPECT_EQ(LanePlanner::LaneOf(0.9f, 5, 2.0f), 2);
    EXPECT_EQ(LanePlanner::LaneOf(1.1f, 5, 2.0f), 3);
    // With an even number of columns the track's middle is a border, so centres fall on halves:
    // -1.5, -0.5, 0.5, 1.5.
    EXPECT_FLOAT_EQ(LanePlanner::LaneX(0, 4, 1.0f), -1.5f);
}

}  // namespace

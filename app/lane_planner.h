// LanePlanner: the bot's choice of lane, from what lies on the track a few lines ahead.
//
// The track is columns of equal width centred on x = 0; food, blocks and walls arrive in lines
// across it. The planner groups what lies ahead into rows by z and walks them as a player reading
// the track would: in each row the snake may stay in its lane or slide a lane or two sideways, as
// far as it can slide in the distance since it last changed lanes, unless a wall stands on a lane
// boundary it would cross between the rows. Food adds its number to
// the length; ramming a block costs its number and scores it, and a block that costs the whole
// length is death. Of all paths it keeps, per lane, the best: alive first, then the length kept,
// then the points scored. So in a full line of blocks it rams the cheapest one it can afford, it
// goes round what it cannot afford, and it takes food on the way.
//
// Plan() is a pure function of its inputs, allocates nothing once its buffers have grown, and is
// what the tests drive with hand-made tracks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace app {

struct TrackItem {
    enum class Kind : std::uint8_t { Food, Block, Wall };
    Kind kind = Kind::Food;
    float x = 0.0f;     // centre across the track (a wall: the boundary it stands on)
    float zMin = 0.0f;  // extent along the track
    float zMax = 0.0f;
    int value = 0;  // the number on food or block
};

struct TrackQuery {
    float headX = 0.0f;
    float headZ = 0.0f;
    int length = 1;
    int columns = 5;
    float cellWidth = 1.0f;
    float cellLength = 1.0f;
    float lookAhead = 12.0f;  // how far ahead of the head the planner reads
    int maxShiftPerRow = 2;   // lanes the head can slide between two rows
    // Lanes the head can slide per unit it runs forward (0: no limit). The head cannot leave its
    // lane for one a row away in no time, and a plan that asks it to is one it dies on.
    float lanesPerUnitZ = 0.0f;
};

struct LaneChoice {
    int lane = 0;            // column to steer into now
    float targetX = 0.0f;    // its centre
    bool survives = true;    // the best path keeps the snake alive through the rows read
    int expectedLength = 0;  // length at the end of the rows read
    int expectedScore = 0;   // points on the way
    int rows = 0;            // rows read
};

class LanePlanner {
  public:
    static constexpr int kMaxColumns = 16;

    LanePlanner();

    [[nodiscard]] LaneChoice Plan(const TrackQuery& query, std::span<const TrackItem> items);

    // Centre of column k of `columns` at `cellWidth` spacing.
    [[nodiscard]] static float LaneX(int k, int columns, float cellWidth);
    // Column whose centre is nearest to x, clamped to the track.
    [[nodiscard]] static int LaneOf(float x, int columns, float cellWidth);

  private:
    struct Event {
        float z = 0.0f;
        int lane = 0;
        TrackItem::Kind kind = TrackItem::Kind::Food;
        int value = 0;
    };
    struct State {
        bool reachable = false;
        bool alive = false;
        int rowsSurvived = 0;
        int length = 0;
        int score = 0;
        int firstLane = 0;
        float settledZ = 0.0f;  // where the head last arrived in its lane
    };

    [[nodiscard]] static bool Better(const State& a, const State& b);
    // A wall on a boundary between lanes a and b anywhere in [z0, z1].
    [[nodiscard]] bool WallBetween(int a, int b, float z0, float z1, const TrackQuery& q) const;

    // The steps of Plan, in their order.
    void CollectEvents(const TrackQuery& q, std::span<const TrackItem> items, int columns, float zEnd);
    // Moves every lane's best path on to the row of events [begin, end) at rowZ.
    void AdvanceRow(const TrackQuery& q, int columns, std::size_t begin, std::size_t end, float prevZ,
                    float rowZ, bool decides);
    // What a path in lane meets in the row of events [begin, end).
    void MeetRow(State& t, int lane, std::size_t begin, std::size_t end) const;
    void OpenLanesPastLastRow(const TrackQuery& q, int columns, int here, float zEnd);
    [[nodiscard]] LaneChoice Choose(const TrackQuery& q, int columns, int here, int rows) const;

    std::vector<Event> mEvents;
    std::vector<const TrackItem*> mWalls;
    std::array<State, kMaxColumns> mStates{};
    std::array<State, kMaxColumns> mNext{};
};

}  // namespace app

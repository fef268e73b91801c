#include "app/lane_planner.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace app {

LanePlanner::LanePlanner() {
    mEvents.reserve(256);
    mWalls.reserve(64);
}

float LanePlanner::LaneX(int k, int columns, float cellWidth) {
    return (static_cast<float>(k) - static_cast<float>(columns - 1) * 0.5f) * cellWidth;
}

int LanePlanner::LaneOf(float x, int columns, float cellWidth) {
    const float k = x / cellWidth + static_cast<float>(columns - 1) * 0.5f;
    return std::clamp(static_cast<int>(std::lround(k)), 0, columns - 1);
}

bool LanePlanner::Better(const State& a, const State& b) {
    if (!b.reachable) return a.reachable;
    if (!a.reachable) return false;
    if (a.alive != b.alive) return a.alive;
    if (!a.alive && a.rowsSurvived != b.rowsSurvived) return a.rowsSurvived > b.rowsSurvived;
    // A sausage kept is worth more than a point scored: length is what carries the run on.
    const int va = a.length * 3 + a.score;
    const int vb = b.length * 3 + b.score;
    return va > vb;
}

bool LanePlanner::WallBetween(int a, int b, float z0, float z1, const TrackQuery& q) const {
    if (a == b) return false;
    const float lo = LaneX(std::min(a, b), q.columns, q.cellWidth);
    const float hi = LaneX(std::max(a, b), q.columns, q.cellWidth);
    // The head is as wide as a sausage: a wall end a little ahead or behind still catches it.
    const float margin = q.cellLength * 0.5f;
    for (const TrackItem* w : mWalls) {
        if (w->x <= lo || w->x >= hi) continue;
        if (w->zMax + margin < z0 || w->zMin - margin > z1) continue;
        return true;
    }
    return false;
}

LaneChoice LanePlanner::Plan(const TrackQuery& q, std::span<const TrackItem> items) {
    assert(q.columns >= 1 && q.columns <= kMaxColumns && q.cellWidth > 0.0f);
    const int columns = std::clamp(q.columns, 1, kMaxColumns);
    const int here = LaneOf(q.headX, columns, q.cellWidth);
    const float zEnd = q.headZ + q.lookAhead;
    CollectEvents(q, items, columns, zEnd);

    for (int k = 0; k < columns; ++k) mStates[k] = State{};
    State& start = mStates[static_cast<std::size_t>(here)];
    start = {true, true, 0, q.length, 0, here, q.headZ};
    // The lane to steer for is the path's lane in the first row the head can still change lanes
    // for; in the rows nearer than that it keeps its lane anyway.
    bool chosen = false;

    float prevZ = q.headZ;
    int rows = 0;
    std::size_t i = 0;
    while (i < mEvents.size()) {
        // One row: the events within half a cell of the first one.
        const float rowZ = mEvents[i].z;
        std::size_t end = i;
        while (end < mEvents.size() && mEvents[end].z - rowZ < q.cellLength * 0.5f) ++end;
        const bool decides =
            !chosen && (q.lanesPerUnitZ <= 0.0f || (rowZ - q.headZ) * q.lanesPerUnitZ >= 1.0f);
        AdvanceRow(q, columns, i, end, prevZ, rowZ, decides);
        chosen = chosen || decides;
        prevZ = rowZ;
        ++rows;
        i = end;
    }
    if (rows == 0) OpenLanesPastLastRow(q, columns, here, zEnd);
    return Choose(q, columns, here, rows);
}

// What lies ahead, as events in lanes; walls kept apart for the crossings.
void LanePlanner::CollectEvents(const TrackQuery& q, std::span<const TrackItem> items, int columns,
                                float zEnd) {
    mEvents.clear();
    mWalls.clear();
    // Something the head is already on still counts (a block being rammed).
    const float zStart = q.headZ - q.cellLength * 0.5f;
    for (const TrackItem& item : items) {
        if (item.zMax < zStart || item.zMin > zEnd) continue;
        if (item.kind == TrackItem::Kind::Wall) {
            mWalls.push_back(&item);
            continue;
        }
        Event e;
        e.z = std::max(q.headZ, 0.5f * (item.zMin + item.zMax));
        e.lane = LaneOf(item.x, columns, q.cellWidth);
        e.kind = item.kind;
        e.value = item.value;
        mEvents.push_back(e);
    }
    std::sort(mEvents.begin(), mEvents.end(), [](const Event& a, const Event& b) { return a.z < b.z; });
}

void LanePlanner::AdvanceRow(const TrackQuery& q, int columns, std::size_t begin, std::size_t end,
                             float prevZ, float rowZ, bool decides) {
    for (int j = 0; j < columns; ++j) {
        State best;
        for (int from = std::max(0, j - q.maxShiftPerRow);
             from <= std::min(columns - 1, j + q.maxShiftPerRow); ++from) {
            const State& s = mStates[static_cast<std::size_t>(from)];
            if (!s.reachable || WallBetween(from, j, prevZ, rowZ, q)) continue;
            if (from != j && q.lanesPerUnitZ > 0.0f &&
                static_cast<float>(std::abs(j - from)) > (rowZ - s.settledZ) * q.lanesPerUnitZ) {
                continue;
            }
            State t = s;
            if (from != j) t.settledZ = rowZ;
            if (decides) t.firstLane = j;
            if (t.alive) MeetRow(t, j, begin, end);
            if (Better(t, best)) best = t;
        }
        mNext[static_cast<std::size_t>(j)] = best;
    }
    mStates = mNext;
}

void LanePlanner::MeetRow(State& t, int lane, std::size_t begin, std::size_t end) const {
    // Food first within the row: a sausage eaten beside a block is there to lose.
    for (std::size_t e = begin; e < end; ++e) {
        if (mEvents[e].lane == lane && mEvents[e].kind == TrackItem::Kind::Food) t.length += mEvents[e].value;
    }
    for (std::size_t e = begin; e < end && t.alive; ++e) {
        if (mEvents[e].lane != lane || mEvents[e].kind != TrackItem::Kind::Block) continue;
        if (mEvents[e].value >= t.length) {
            t.alive = false;
        } else {
            t.length -= mEvents[e].value;
            t.score += mEvents[e].value;
        }
    }
    if (t.alive) ++t.rowsSurvived;
}

// Past the last row: any lane the head can still reach without a wall in the way.
void LanePlanner::OpenLanesPastLastRow(const TrackQuery& q, int columns, int here, float zEnd) {
    for (int j = 0; j < columns; ++j) {
        if (j != here && std::abs(j - here) <= q.maxShiftPerRow && !WallBetween(here, j, q.headZ, zEnd, q)) {
            mStates[static_cast<std::size_t>(j)] = {true, true, 0, q.length, 0, j, zEnd};
        }
    }
}

// Ties go to the lane nearest the head, then to the middle of the track: fewer moves, more room.
LaneChoice LanePlanner::Choose(const TrackQuery& q, int columns, int here, int rows) const {
    const State* best = &mStates[static_cast<std::size_t>(here)];
    auto nearer = [&](int a, int b) {
        const int da = std::abs(a - here), db = std::abs(b - here);
        if (da != db) return da < db;
        const float mid = static_cast<float>(columns - 1) * 0.5f;
        return std::abs(static_cast<float>(a) - mid) < std::abs(static_cast<float>(b) - mid);
    };
    for (int j = 0; j < columns; ++j) {
        const State& s = mStates[static_cast<std::size_t>(j)];
        if (Better(s, *best) || (!Better(*best, s) && s.reachable && nearer(s.firstLane, best->firstLane))) {
            best = &s;
        }
    }
    LaneChoice c;
    c.lane = best->reachable ? best->firstLane : here;
    c.targetX = LaneX(c.lane, columns, q.cellWidth);
    c.survives = best->alive;
    c.expectedLength = best->length;
    c.expectedScore = best->score;
    c.rows = rows;
    return c;
}

}  // namespace app

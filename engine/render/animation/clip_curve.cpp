/*
 * Builds keyframed curves and evaluates them. The factories only choose tangents and pass their
 * keys to the sorting constructor; AddKey keeps that order, which the binary search in Evaluate
 * relies on.
 */
#include "engine/render/animation/clip_curve.h"

#include <algorithm>

namespace engine {

ClipCurve::ClipCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    std::sort(mKeys.begin(), mKeys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

ClipCurve ClipCurve::Linear(float t0, float v0, float t1, float v1) {
    // A slope equal to the chord makes the cubic a straight line; times that do not increase get 0
    // instead of a division by zero.
    const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return ClipCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

ClipCurve ClipCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return ClipCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

// Each slope runs from the previous point to the next: (0,0), (1,2), (3,2) gives 2/3 in the
// middle. End points stand in for their missing neighbour. Pass points in time order, since slopes
// are taken before the sort.
ClipCurve ClipCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& prev = points[i > 0 ? i - 1 : i];
        const auto& next = points[i + 1 < points.size() ? i + 1 : i];
        const float dt = next.first - prev.first;
        const float slope = dt > 0.0f ? (next.second - prev.second) / dt : 0.0f;
        keys.push_back({points[i].first, points[i].second, slope, slope});
    }
    return ClipCurve(std::move(keys));
}

void ClipCurve::AddKey(const Keyframe& key) {
    // Goes after keys of equal time, so the key added last gives the value at that instant.
    auto it = std::upper_bound(mKeys.begin(), mKeys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    mKeys.insert(it, key);
}

float ClipCurve::Evaluate(float time) const {
    if (mKeys.empty()) return 0.0f;
    if (time <= mKeys.front().time) return mKeys.front().value;
    if (time >= mKeys.back().time) return mKeys.back().value;
    // The end checks above guarantee a key on both sides, so it - 1 and *it are valid.
    auto it = std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. EaseInOut from
    // (0,0) to (2,10) at 0.5 has s = 0.25, h01 = 0.15625 and gives 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine

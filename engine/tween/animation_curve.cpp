/*
 * Builds, edits and samples keyframed curves. The factories work out tangents and hand their keys
 * to a constructor, which sorts them by time; AddKey keeps that order, and the binary search in
 * Evaluate depends on it. Evaluate first brings a time outside the keys into the keyed span by the
 * wrap mode, then blends the values and slopes of the two keys around it.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : mKeys(keys) {
    SortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    SortKeys();
}

void AnimationCurve::SortKeys() {
    // Stable, so keys that share a time keep the order they were given: the curve arrives at the
    // first of them and leaves from the last.
    std::stable_sort(mKeys.begin(), mKeys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // At either end the point itself stands in for the missing neighbour. Points (0,0), (1,2),
        // (3,3) get the slopes 2, 1 and 0.5; a lone point has dt 0 and stays flat.
        const auto& prev = points[i > 0 ? i - 1 : i];
        const auto& next = points[i + 1 < points.size() ? i + 1 : i];
        const float dt = next.first - prev.first;
        const float slope = dt > 0.0f ? (next.second - prev.second) / dt : 0.0f;
        keys.push_back({points[i].first, points[i].second, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(mKeys.begin(), mKeys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != mKeys.end() && it->time == key.time) {
        *it = key;
    } else {
        it = mKeys.insert(it, key);
    }
    return static_cast<int>(it - mKeys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    assert(index >= 0 && index < Length() && "curve key index out of range");
    mKeys.erase(mKeys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index) {
    assert(index >= 0 && index < Length() && "curve key index out of range");
    const int n = Length();
    if (n < 2) return;
    const Keyframe& a = mKeys[static_cast<std::size_t>(std::max(index - 1, 0))];
    const Keyframe& b = mKeys[static_cast<std::size_t>(std::min(index + 1, n - 1))];
    const float slope = (b.time != a.time) ? (b.value - a.value) / (b.time - a.time) : 0.0f;
    mKeys[static_cast<std::size_t>(index)].inTangent = slope;
    mKeys[static_cast<std::size_t>(index)].outTangent = slope;
}

namespace {

// Brings t into [start, end] by the wrap mode; Clamp is handled by the caller.
float Wrap(float t, float start, float end, CurveWrap mode) {
    const float span = end - start;
    if (span <= 0.0f) return start;
    // fmod keeps the sign of its first argument, so a time before the keys needs one span added:
    // over 0 to 2, -0.5 becomes 1.5.
    float local = std::fmod(t - start, span);
    if (local < 0.0f) local += span;
    if (mode == CurveWrap::PingPong) {
        // Odd passes are mirrored: over 0 to 2, time 2.5 is in pass 1 with local 0.5, which
        // becomes 1.5.
        const float cycles = std::floor((t - start) / span);
        if (static_cast<long long>(cycles) % 2 != 0) local = span - local;
    }
    return start + local;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (mKeys.empty()) return 0.0f;
    const Keyframe& first = mKeys.front();
    const Keyframe& last = mKeys.back();
    if (mKeys.size() == 1) return first.value;
    if (time < first.time) {
        if (preWrapMode == CurveWrap::Clamp) return first.value;
        time = Wrap(time, first.time, last.time, preWrapMode);
    } else if (time > last.time) {
        if (postWrapMode == CurveWrap::Clamp) return last.value;
        time = Wrap(time, first.time, last.time, postWrapMode);
    }
    // The segment whose end is the first key after time.
    auto it = std::upper_bound(mKeys.begin(), mKeys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // At exactly the last key's time no later key exists.
    if (it == mKeys.end()) return last.value;
    if (it == mKeys.begin()) return first.value;
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // Must come before the spline, where an infinite tangent times a weight of 0 would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // Tangents are slopes per second, so they are multiplied by dt to fit the 0 to 1 range of s.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine

// AnimationCurve: a keyframed curve of one float over time, as templates tune them.
//
// Keys hold a time, a value and the slopes coming in and going out; between two keys the curve is
// the cubic Hermite spline those four numbers define. An infinite tangent makes a step (the value
// holds until the next key). Outside the keys the wrap modes decide: Clamp holds the end values,
// Loop repeats the keyed span, PingPong repeats it mirrored. Tweens use a curve as their ease
// (time 0 to the last key's time is the tween's 0 to 1); the animation module reuses it as is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per second)
    float outTangent = 0.0f;  // slope leaving the key
};

enum class CurveWrap : std::int32_t { Clamp, Loop, PingPong };

class AnimationCurve {
  public:
    // An empty curve evaluates to 0.
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through (t0, v0) and (t1, v1); the tuned defaults are Linear(0, 0, 1, 1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: eases in and out between the two values.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float value);
    // Through (time, value) points with each key's slope taken from its neighbours.
    [[nodiscard]] static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

    [[nodiscard]] float Evaluate(float time) const;

    // Inserts the key in time order and returns its index; a key at an existing time replaces it.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void RemoveKey(int index);
    void Clear() { mKeys.clear(); }
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return mKeys; }
    [[nodiscard]] int Length() const { return static_cast<int>(mKeys.size()); }
    [[nodiscard]] bool Empty() const { return mKeys.empty(); }
    // Time of the first and of the last key (0 for an empty curve).
    [[nodiscard]] float StartTime() const { return mKeys.empty() ? 0.0f : mKeys.front().time; }
    [[nodiscard]] float EndTime() const { return mKeys.empty() ? 0.0f : mKeys.back().time; }

    // Sets the tangents of key i to the slope between its neighbours (a smooth curve through it).
    void SmoothTangents(int index);

    CurveWrap preWrapMode = CurveWrap::Clamp;  // before the first key
    CurveWrap postWrapMode = CurveWrap::Clamp;

  private:
    void SortKeys();
    std::vector<Keyframe> mKeys;
};

}  // namespace engine

// ClipCurve: a keyframed float curve for animation clips (Hermite between keys).
//
// Each key has a time, a value and the slopes leaving it on either side; between two keys the
// value follows the cubic Hermite spline those make. Before the first key and after the last the
// curve holds the end value.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class ClipCurve {
public:
    ClipCurve() = default;
    explicit ClipCurve(std::vector<Keyframe> keys);
    // Straight from (t0, v0) to (t1, v1).
    [[nodiscard]] static ClipCurve Linear(float t0, float v0, float t1, float v1);
    // Ease in and out from (t0, v0) to (t1, v1): flat tangents at both ends.
    [[nodiscard]] static ClipCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Keys at (time, value) pairs with tangents that make it smooth (Catmull-Rom-like).
    [[nodiscard]] static ClipCurve Smooth(const std::vector<std::pair<float, float>>& points);

    void AddKey(const Keyframe& key);
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return mKeys; }
    [[nodiscard]] float Evaluate(float time) const;
    // Time of the last key (0 for an empty curve).
    [[nodiscard]] float Duration() const { return mKeys.empty() ? 0.0f : mKeys.back().time; }

private:
    std::vector<Keyframe> mKeys;  // sorted by time
};

}  // namespace engine

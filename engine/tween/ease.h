// Ease: the easing functions that shape a tween's progress.
//
// Every ease maps a fraction of time t in [0, 1] to a fraction of the change, with f(0) = 0 and
// f(1) = 1; Back and Elastic overshoot on the way. They are usable on their own (a camera slide
// that runs its own timer calls EvaluateEase directly). A tween that names no ease uses OutQuad.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Shape parameters of the overshooting eases. Period 0 picks the usual one (0.3, or 0.45 for
// InOutElastic); an amplitude below 1 is taken as 1.
struct EaseShape {
    float overshoot = 1.70158f;  // Back
    float amplitude = 1.0f;      // Elastic
    float period = 0.0f;         // Elastic
};

// The eased fraction for time fraction t; t is clamped to [0, 1].
[[nodiscard]] float EvaluateEase(Ease ease, float t, const EaseShape& shape = {});

// "OutQuad" and so on, as written in the enumeration.
[[nodiscard]] std::string_view EaseName(Ease ease);
// The ease with that name (case-sensitive); false and `out` untouched when there is none.
[[nodiscard]] bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine

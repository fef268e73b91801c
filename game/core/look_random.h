// LookRandom: the draws of purely cosmetic timing (when a sausage rolls or blinks, how food floats).
//
// It is a generator of its own, apart from the engine's seeded one, so how many looks are on
// screen never shifts the track, the food or the machines a seed lays out. Same draws on every
// run; both ends of a range are included, as with the engine's generator.
#pragma once

#include <cstdint>

namespace game {

class LookRandom {
  public:
    // Uniform float in [min, max].
    [[nodiscard]] static float Range(float min, float max) {
        const double u = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
        return min + static_cast<float>(u) * (max - min);
    }
    // Uniform integer in [min, max].
    [[nodiscard]] static int Range(int min, int max) {
        if (max < min) {
            const int t = min;
            min = max;
            max = t;
        }
        const std::uint64_t span = static_cast<std::uint64_t>(max - min) + 1;
        return min + static_cast<int>(Next() % span);
    }
    // Starts the sequence over (tests that count draws).
    static void Reset() { sState = kStart; }

  private:
    // splitmix64: small, fast and good enough for timing jitter.
    static std::uint64_t Next() {
        std::uint64_t z = (sState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static constexpr std::uint64_t kStart = 0x4C696E6B72756E21ull;
    static inline std::uint64_t sState = kStart;
};

}  // namespace game

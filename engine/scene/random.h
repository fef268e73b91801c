// Random: the engine's one seedable generator (xoshiro256**).
//
// Both ends of a range are included, for integers and floats alike: Range(1, 6) can give 1 and 6.
// The draws are our own code, not the standard library's distributions, so a seed gives the same
// run on every compiler.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    [[nodiscard]] static std::uint64_t Seed() { return sSeed; }

    // Uniform integer in [min, max], both included. Arguments in either order.
    [[nodiscard]] static int Range(int min, int max);
    // Uniform float in [min, max], both included.
    [[nodiscard]] static float Range(float min, float max);
    // Uniform float in [0, 1], both included.
    [[nodiscard]] static float Value();
    // True with probability p (a draw u <= p).
    [[nodiscard]] static bool Chance(float p) { return Value() <= p; }
    [[nodiscard]] static std::uint64_t NextBits();

  private:
    static inline std::uint64_t sSeed = 0;
};

}  // namespace engine

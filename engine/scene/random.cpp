/*
 * Produces the engine's random numbers from one shared 256-bit state. Seed fills the state,
 * NextBits advances it, and the integer and float draws each reduce its output to their range.
 * Because the callers share one sequence, an added or removed draw changes what later ones get
 * from the same seed.
 */
#include "engine/scene/random.h"

#include <utility>

namespace engine {
namespace {

std::uint64_t gState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                           0x2545F4914F6CDD1Dull};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    sSeed = seed;
    std::uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ even for seed 0; an all-zero
    // state would yield zeros forever.
    for (auto& s : gState) s = SplitMix(x);
}

std::uint64_t Random::NextBits() {
    std::uint64_t* s = gState;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below; the order of these steps defines the sequence.
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (min > max) std::swap(min, max);
    // Widened to 64 bits first, as the full int range has a span of 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Lemire's multiply-and-reject: unbiased for any span.
    std::uint64_t x = NextBits() >> 32;
    std::uint64_t m = x * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For Range(1, 6) it is 4, so a low half of 0 to 3 is redrawn. With
        // x = 0xC0000000 the high half is 4, giving 5.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            x = NextBits() >> 32;
            m = x * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine

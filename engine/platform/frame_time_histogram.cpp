/*
 * Counts frame times in buckets that widen with the time, and finds percentiles by walking them in
 * order. BucketOf and MiddleOf share one layout, so a change to either needs the other and the
 * constructor's size.
 */
#include "engine/platform/frame_time_histogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {
// Exponents of the first doubling above the exact range (2^10 = 1024 us) up to the top.
constexpr int kFirstExponent = 10;
}  // namespace

// 1024 exact buckets and 30 doublings of 512 make 16384.
FrameTimeHistogram::FrameTimeHistogram()
    : mBuckets(kExactBelow + static_cast<std::size_t>(kTopExponent - kFirstExponent) * (1u << kSubBits), 0) {}

std::size_t FrameTimeHistogram::BucketOf(std::uint64_t us) {
    if (us < kExactBelow) return static_cast<std::size_t>(us);
    const int exponent = std::bit_width(us) - 1;  // 2^exponent <= us
    if (exponent >= kTopExponent) return kExactBelow + (kTopExponent - kFirstExponent) * (1u << kSubBits) - 1;
    // The 9 bits below the top one: 3000 us has exponent 11, 3000 >> 2 is 750 and 750 & 511 is
    // 238, so the bucket is 1024 + 512 + 238 = 1774.
    const std::uint64_t sub = (us >> (exponent - kSubBits)) & ((1u << kSubBits) - 1);
    return kExactBelow + static_cast<std::size_t>(exponent - kFirstExponent) * (1u << kSubBits) +
           static_cast<std::size_t>(sub);
}

double FrameTimeHistogram::MiddleOf(std::size_t bucket) {
    if (bucket < kExactBelow) return static_cast<double>(bucket);
    const std::size_t i = bucket - kExactBelow;
    // Bucket 1774 gives i = 750, exponent 11 and width 4, so low is 2048 + 238 * 4 = 3000 and the
    // middle 3002.
    const int exponent = kFirstExponent + static_cast<int>(i >> kSubBits);
    const double width = std::ldexp(1.0, exponent - kSubBits);
    const double low = std::ldexp(1.0, exponent) + static_cast<double>(i & ((1u << kSubBits) - 1)) * width;
    return low + width / 2.0;
}

void FrameTimeHistogram::Add(float ms) {
    if (!(ms > 0.0f)) ms = 0.0f;  // also NaN
    // The cap keeps llround within 64 bits, for infinity too.
    const double us = std::min(static_cast<double>(ms) * 1000.0, 1.0e18);
    ++mBuckets[BucketOf(static_cast<std::uint64_t>(std::llround(us)))];
    mMin = mCount == 0 ? ms : std::min(mMin, ms);
    mMax = mCount == 0 ? ms : std::max(mMax, ms);
    ++mCount;
}

float FrameTimeHistogram::Percentile(double p) const {
    if (mCount == 0) return 0.0f;
    const double clamped = std::clamp(p, 0.0, 1.0);
    // Zero-based and rounded: the median of 4 times has rank 0.5 * 3 + 0.5 = 2, the third.
    const auto rank = static_cast<std::uint64_t>(clamped * static_cast<double>(mCount - 1) + 0.5);
    std::uint64_t seen = 0;
    for (std::size_t b = 0; b < mBuckets.size(); ++b) {
        seen += mBuckets[b];
        if (seen > rank) {
            // Exact buckets hold whole microseconds; the ends of the run are known exactly.
            const float ms = static_cast<float>(MiddleOf(b) / 1000.0);
            // Without the clamp a lone 3 ms time would come back as 3.002.
            return std::clamp(ms, mMin, mMax);
        }
    }
    return mMax;
}

}  // namespace engine

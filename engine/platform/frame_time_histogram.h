// FrameTimeHistogram: the frame times of a run in a fixed amount of memory, however long it lasts.
//
// Each time is counted in a bucket: one per microsecond below 1.024 ms, then 512 per doubling, so a
// bucket is at most 0.2 % wide. The median and the 99th percentile come back within that width
// (nearest rank, as a sorted list of every time would give them); the minimum and maximum are kept
// exactly. Times past about 12 days share the last bucket. The buckets are allocated once, when
// the histogram is made; adding a time allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class FrameTimeHistogram {
  public:
    FrameTimeHistogram();

    // Counts one frame time, in milliseconds (negative counts as 0).
    void Add(float ms);

    [[nodiscard]] std::uint64_t Count() const { return mCount; }
    // The time at fraction p (0 to 1) of the sorted times, by nearest rank; 0 with no times.
    [[nodiscard]] float Percentile(double p) const;
    [[nodiscard]] float Max() const { return mCount ? mMax : 0.0f; }
    [[nodiscard]] float Min() const { return mCount ? mMin : 0.0f; }

  private:
    static constexpr std::uint32_t kExactBelow = 1024;  // microseconds
    static constexpr int kSubBits = 9;                  // 512 buckets per doubling
    static constexpr int kTopExponent = 40;             // 2^40 us, about 12.7 days

    [[nodiscard]] static std::size_t BucketOf(std::uint64_t us);
    // The middle of the bucket's range, in microseconds.
    [[nodiscard]] static double MiddleOf(std::size_t bucket);

    std::vector<std::uint64_t> mBuckets;
    std::uint64_t mCount = 0;
    float mMin = 0.0f;
    float mMax = 0.0f;
};

}  // namespace engine

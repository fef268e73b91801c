// Frame times kept in fixed memory: the percentiles the report shows agree with those of the full
// sorted list within the bucket width, the extremes are exact, and counting allocates nothing.
#include "engine/platform/frame_time_histogram.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/alloc_counter.h"

namespace {

float NearestRank(std::vector<float> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

TEST(FrameTimeHistogramTest, PercentilesMatchTheSortedTimesWithinTheBucketWidth) {
    std::mt19937 rng(7);
    struct Case {
        const char* name;
        std::vector<float> times;
    };
    std::vector<Case> cases(4);
    cases[0].name = "steady sub-millisecond";
    cases[1].name = "a frame budget with spikes";
    cases[2].name = "spread over four decades";
    cases[3].name = "one frame";
    std::normal_distribution<float> steady(0.42f, 0.05f);
    std::normal_distribution<float> budget(14.0f, 2.0f);
    std::uniform_real_distribution<float> decades(-2.0f, 2.0f);
    for (int i = 0; i < 50'000; ++i) {
        cases[0].times.push_back(std::max(0.01f, steady(rng)));
        cases[1].times.push_back(i % 97 == 0 ? 250.0f + static_cast<float>(i % 13)
                                             : std::max(1.0f, budget(rng)));
        cases[2].times.push_back(std::pow(10.0f, decades(rng)));
    }
    cases[3].times.push_back(3.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameTimeHistogram h;
        for (float t : c.times) h.Add(t);
        EXPECT_EQ(h.Count(), c.times.size());
        EXPECT_EQ(h.Max(), *std::max_element(c.times.begin(), c.times.end()));
        EXPECT_EQ(h.Min(), *std::min_element(c.times.begin(), c.times.end()));
        for (double p : {0.0, 0.5, 0.9, 0.99, 1.0}) {
            const float exact = NearestRank(c.times, p);
            // 0.2 % above a millisecond; half a microsecond below it.
            EXPECT_NEAR(h.Percentile(p), exact, std::max(0.002f * exact, 0.0005f)) << "p" << p;
        }
    }
}

TEST(FrameTimeHistogramTest, EmptyOddAndHugeTimesAreCountedWithoutAllocating) {
    engine::FrameTimeHistogram h;
    EXPECT_EQ(h.Percentile(0.5), 0.0f);
    EXPECT_EQ(h.Max(), 0.0f);
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 1'000'000; ++i) h.Add(16.0f);
    h.Add(-1.0f);  // a clock step back counts as 0
    h.Add(std::nanf(""));
    h.Add(1.0e12f);  // past the last bucket
    EXPECT_EQ(engine::AllocCounter::Total(), before);
    EXPECT_EQ(h.Count(), 1'000'003u);
    EXPECT_EQ(h.Min(), 0.0f);
    EXPECT_EQ(h.Max(), 1.0e12f);
    EXPECT_NEAR(h.Percentile(0.5), 16.0f, 0.032f);
}

}  // namespace

/*
 * Checks the synthesiser's building blocks by measuring the samples they produce. Most cases fill
 * a buffer from a generator or helper and then reduce it to a few numbers, such as a mean, a peak,
 * a crossing count or a period, which are compared within a tolerance. The small measuring helpers
 * at the top are plain arithmetic on a buffer, so a failure points at the generator under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/audio/synth.h"

namespace {

namespace synth = engine::synth;

// The 0.0 start value makes the sum run in double, which keeps rounding from piling up over a long
// buffer. An empty buffer would divide zero by zero.
double Mean(const synth::Buffer& b) {
    return std::accumulate(b.begin(), b.end(), 0.0) / static_cast<double>(b.size());
}

// Counts steps from below zero to zero or above, one per cycle of a simple wave. A cycle already
// under way at the first sample can go uncounted, hence the tolerance of 1 where this is used.
int RisingCrossings(const synth::Buffer& b) {
    int n = 0;
    for (std::size_t i = 1; i < b.size(); ++i) n += (b[i - 1] < 0.0f && b[i] >= 0.0f) ? 1 : 0;
    return n;
}

// The period in samples with the strongest self-similarity near `guess`, refined between samples.
double MeasuredPeriod(const synth::Buffer& b, double guess) {
    // Sums products over the overlap alone, so a longer lag adds up fewer terms.
    auto corr = [&](int lag) {
        double s = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < b.size(); ++i)
            s += b[i] * b[i + static_cast<std::size_t>(lag)];
        return s;
    };
    // The range of 0.8 to 1.25 times the guess leaves out half and double the period, where a
    // periodic signal could also match well and put the result an octave off.
    int best = static_cast<int>(guess * 0.8);
    for (int lag = best; lag <= static_cast<int>(guess * 1.25); ++lag) {
        if (corr(lag) > corr(best)) best = lag;
    }
    // Fits a parabola through the best lag and its two neighbours and returns the position of its
    // top. With 8, 10 and 9 the shift is 0.5 * (8 - 9) / (8 - 20 + 9), about 0.17 of a sample
    // towards the larger neighbour.
    const double a = corr(best - 1), c = corr(best), d = corr(best + 1);
    return best + 0.5 * (a - d) / (a - 2 * c + d);
}

TEST(Synth, OscillatorsHitTheirFrequencyAtFullScaleWithoutOffset) {
    for (synth::Wave wave :
         {synth::Wave::Sine, synth::Wave::Triangle, synth::Wave::Saw, synth::Wave::Square}) {
        SCOPED_TRACE(static_cast<int>(wave));
        synth::Oscillator osc(wave, 0.1);
        // One second of samples, so the crossing count can be read directly as hertz.
        synth::Buffer b(synth::kSampleRate);
        for (float& s : b) s = osc.Next(441.0f);
        EXPECT_NEAR(RisingCrossings(b), 441, 1);
        EXPECT_NEAR(synth::Peak(b), 1.0f, 0.15f);
        EXPECT_NEAR(Mean(b), 0.0, 0.01);
    }
}

TEST(Synth, TableSineMatchesTheLibrary) {
    for (double c = -2.0; c < 2.0; c += 0.0137)
        EXPECT_NEAR(synth::SinCycles(c), std::sin(2.0 * synth::kPi * c), 2e-6);
}

TEST(Synth, PluckedStringsAreInTune) {
    for (float midi : {57.0f, 69.0f, 81.0f, 83.0f}) {
        SCOPED_TRACE(midi);
        synth::Pluck pluck(synth::NoteHz(midi), 0.5f, 0.3f, 7u);
        synth::Buffer b(synth::Frames(0.3));
        for (float& s : b) s = pluck.Next();
        const double period = synth::kSampleRate / synth::NoteHz(midi);
        const double measured = MeasuredPeriod(b, period);
        // 100 cents make a semitone. A measured period that is too short gives a positive value,
        // and the limit of 5 cents is about 0.3 percent of the period.
        const double cents = 1200.0 * std::log2(period / measured);
        EXPECT_LT(std::fabs(cents), 5.0);
        EXPECT_TRUE(synth::AllFinite(b));
    }
}

TEST(Synth, NoiseIsSeededAndBounded) {
    synth::Noise a(5), b(5), c(6);
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.White();
        EXPECT_EQ(x, b.White());
        // Single samples of two seeds may coincide, so one difference anywhere in the run is
        // enough.
        differs |= x != c.White();
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(Synth, FiltersPassAndStopWhereTheySay) {
    // Sends a sine through a fresh filter and reads the output peak in decibels. The first half is
    // dropped so that the start-up transient does not count, and the remaining 0.1 s still holds
    // ten cycles at 100 Hz.
    auto gainAt = [](synth::Biquad::Kind kind, float cutoff, float hz) {
        synth::Biquad f(kind, cutoff, 0.707f);
        synth::Oscillator osc(synth::Wave::Sine);
        synth::Buffer out(synth::Frames(0.2));
        for (float& s : out) s = f.Process(osc.Next(hz));
        return synth::GainToDb(synth::Peak(std::span(out).subspan(out.size() / 2)));
    };
    using K = synth::Biquad::Kind;
    EXPECT_GT(gainAt(K::LowPass, 1000.0f, 200.0f), -1.0f);
    EXPECT_LT(gainAt(K::LowPass, 1000.0f, 8000.0f), -30.0f);
    EXPECT_GT(gainAt(K::HighPass, 1000.0f, 8000.0f), -1.0f);
    EXPECT_LT(gainAt(K::HighPass, 1000.0f, 100.0f), -30.0f);
    EXPECT_GT(gainAt(K::BandPass, 1000.0f, 1000.0f), -1.0f);
    // The limit is looser than for the other two kinds because a second-order band-pass falls off
    // half as steeply on each side, to about -17 dB a decade away at this Q.
    EXPECT_LT(gainAt(K::BandPass, 1000.0f, 100.0f), -15.0f);
}

TEST(Synth, EnvelopeRisesHoldsAndEndsInSilence) {
    const synth::Adsr env{0.01f, 0.1f, 0.5f, 0.2f};
    EXPECT_EQ(env.At(0.0f, 1.0f), 0.0f);
    EXPECT_NEAR(env.At(0.01f, 1.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(env.At(0.5f, 1.0f), 0.5f, 1e-3f);
    EXPECT_NEAR(env.At(1.1f, 1.0f), 0.25f, 1e-3f);
    EXPECT_EQ(env.At(1.2f, 1.0f), 0.0f);
    // A note let go during its attack releases from where it got to.
    EXPECT_NEAR(env.At(0.005f + 0.1f, 0.005f), 0.25f, 1e-3f);
}

TEST(Synth, FoldingALoopPutsItsTailOnTheStart) {
    synth::Buffer b = {1, 1, 1, 1, 1, 1, 0.5f, 0.25f};  // mono, a loop of 6 with a tail of 2
    synth::FoldLoopTail(b, 1, 6);
    EXPECT_EQ(b, (synth::Buffer{1.5f, 1.25f, 1, 1, 1, 1}));
}

TEST(Synth, CleaningLeavesSilentEdgesZeroMeanAndTheChosenPeak) {
    synth::Buffer b(2000);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = 0.3f + 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    synth::FadeIn(b, 2, 100);
    synth::FadeOut(b, 2, 100);
    synth::RemoveDc(b, 2, 100);
    synth::NormalizePeak(b, -1.5f);
    EXPECT_NEAR(Mean(b), 0.0, 1e-6);
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_EQ(b[1], 0.0f);
    EXPECT_EQ(b[b.size() - 1], 0.0f);
    EXPECT_EQ(b[b.size() - 2], 0.0f);
    EXPECT_NEAR(synth::GainToDb(synth::Peak(b)), -1.5f, 1e-3f);
}

TEST(Synth, StereoMixingPansWithEqualPower) {
    const synth::Buffer one(4, 1.0f);
    synth::Buffer s;
    synth::MixStereo(s, one, 2, 1.0f, -1.0f);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_NEAR(s[4], std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(s[5], 0.0f, 1e-5f);
    synth::Buffer c;
    synth::MixStereo(c, one, 0, 1.0f, 0.0f);
    EXPECT_NEAR(c[0], 1.0f, 1e-5f);
    EXPECT_NEAR(c[1], 1.0f, 1e-5f);
}

}  // namespace

/*
 * Makes, shapes, mixes and measures sound as float samples. Noise, Oscillator and Pluck give one
 * sample per call, and the filters take one and return one; they carry state from call to call, so
 * samples must come in order and each channel needs a filter of its own. The effects and mixing
 * functions work on whole buffers, interleaved when there are several channels, and change them in
 * place. The measuring functions at the end only read.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace engine::synth {

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the pitch, so note 81 gives 880
// Hz.
float NoteHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float GainToDb(float gain) {
    // The logarithm has no value at or below zero, so silence reads as a floor of -200 dB.
    return gain > 0.0f ? 20.0f * std::log10(gain) : -200.0f;
}

// ---- Sources ------------------------------------------------------------------------------------

namespace {
constexpr int kSineSize = 4096;
// The table is built on first use. Its one extra entry repeats the start of the cycle, which gives
// the last cell a right-hand neighbour to interpolate towards.
const std::array<float, kSineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * kPi * i / kSineSize));
        return t;
    }();
    return table;
}
}  // namespace

float SinCycles(double cycles) {
    // Only the fraction of the cycle counts, and floor makes negative input wrap too: -0.25
    // becomes 0.75, table position 3072, where the sine is -1.
    const double x = (cycles - std::floor(cycles)) * kSineSize;
    const auto i = static_cast<std::size_t>(x);
    const auto f = static_cast<float>(x - static_cast<double>(i));
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

float Noise::White() {
    // xorshift32: cheap, and its own state keeps the game's generator untouched.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // Dividing by 2^31 maps the 32-bit state to about -1..1; a state of 2^30 gives -0.5. The
    // shifts never turn a nonzero state into zero, so the sequence doesn't get stuck.
    return static_cast<float>(mState) / 2147483648.0f - 1.0f;
}

float Noise::Pink() {
    // Paul Kellet's filter bank, scaled to about ±1.
    const float w = White();
    // Each line is a leaky sum of the same white noise, from slowest to fastest. Added up, they
    // approximate a spectrum that falls by 3 dB per octave.
    mB0 = 0.99886f * mB0 + w * 0.0555179f;
    mB1 = 0.99332f * mB1 + w * 0.0750759f;
    mB2 = 0.96900f * mB2 + w * 0.1538520f;
    mB3 = 0.86650f * mB3 + w * 0.3104856f;
    mB4 = 0.55000f * mB4 + w * 0.5329522f;
    mB5 = -0.7616f * mB5 - w * 0.0168980f;
    const float pink = mB0 + mB1 + mB2 + mB3 + mB4 + mB5 + mB6 + w * 0.5362f;
    // Set after the sum, so this term adds the white sample of the previous call.
    mB6 = w * 0.115926f;
    return pink * 0.11f;
}

namespace {
// Rounds off a jump at the phase wrap, which would otherwise alias. It acts only within one step
// dt of the wrap: -1 at t = 0, -0.25 at t = dt / 2, 0.25 at t = 1 - dt / 2, and 0 elsewhere. With
// dt = 0 neither branch is taken, so there is no division by zero.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Oscillator::Next(float hz) {
    // Keeping dt below 0.5 stops the two correction zones from overlapping and lets a single
    // subtraction wrap the phase. A negative hz holds the phase still.
    const double dt = std::clamp(static_cast<double>(hz) / kSampleRate, 0.0, 0.49);
    double v = 0.0;
    switch (mWave) {
        case Wave::Sine:
            v = SinCycles(mPhase);
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::fabs(mPhase - 0.5);
            break;
        case Wave::Saw:
            // At phase 0 the raw saw is -1 and the correction adds 1, giving 0, the middle of the
            // jump.
            v = 2.0 * mPhase - 1.0 - PolyBlep(mPhase, dt);
            break;
        case Wave::Square: {
            v = mPhase < 0.5 ? 1.0 : -1.0;
            v += PolyBlep(mPhase, dt);
            // The falling edge lies half a cycle on, so the phase is shifted to put that edge at 0
            // and corrected with the opposite sign.
            const double half = mPhase < 0.5 ? mPhase + 0.5 : mPhase - 0.5;
            v -= PolyBlep(half, dt);
            break;
        }
    }
    mPhase += dt;
    if (mPhase >= 1.0) mPhase -= 1.0;
    return static_cast<float>(v);
}

Pluck::Pluck(float hz, float brightness, float damping, std::uint32_t seed)
    : mDamping(0.9995f - 0.01f * std::clamp(damping, 0.0f, 1.0f)) {
    // The loop delays by its length less half a sample (the averaging filter) plus the all-pass's
    // fraction d, kept in 0.1..1.1 where the all-pass is well behaved; this tunes every note
    // exactly rather than to the nearest whole-sample period.
    const double period = kSampleRate / std::clamp(static_cast<double>(hz), 20.0, kSampleRate / 4.0);
    // A period of 100.7 gives length 101, d = 0.2 and an all-pass coefficient of 0.8 / 1.2 =
    // 0.667. The loop then delays by 101 - 0.5 + 0.2 = 100.7 samples.
    const auto length = static_cast<std::size_t>(std::floor(period + 0.4));
    const double d = period + 0.5 - static_cast<double>(length);
    mAllPass = static_cast<float>((1.0 - d) / (1.0 + d));
    mLine.resize(std::max<std::size_t>(length, 2));
    Noise noise(seed);
    OnePole tone;
    // The starting noise is low-passed, so brightness decides how much treble the pluck begins
    // with.
    tone.SetLowPass(200.0f + 8000.0f * std::clamp(brightness, 0.0f, 1.0f));
    float mean = 0.0f;
    for (float& s : mLine) {
        s = tone.LowPass(noise.White());
        mean += s;
    }
    // The averaging in Next passes a constant offset with hardly any loss, so one left here would
    // linger under the note.
    mean /= static_cast<float>(mLine.size());
    for (float& s : mLine) s -= mean;  // a string at rest has no offset
}

float Pluck::Next() {
    const std::size_t next = (mPos + 1) % mLine.size();
    const float out = mLine[mPos];
    // Averaging two neighbours weakens high partials more than low ones on each trip round the
    // line, so the tone mellows as it fades.
    const float averaged = (out + mLine[next]) * 0.5f * mDamping;
    const float tuned = mAllPass * averaged + mApIn - mAllPass * mApOut;
    mApIn = averaged;
    mApOut = tuned;
    // The filtered sample replaces the one just read and is heard again after a full trip, which
    // is what makes the pitch.
    mLine[mPos] = tuned;
    mPos = next;
    return out;
}

// ---- Shapes -------------------------------------------------------------------------------------

float Adsr::At(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    auto level = [this](float u) {
        if (u < attack) return u / std::max(attack, 1e-6f);
        const float d = u - attack;
        if (d < decay) return 1.0f + (sustain - 1.0f) * (d / std::max(decay, 1e-6f));
        return sustain;
    };
    if (t < held) return level(t);
    const float r = t - held;
    if (r >= release) return 0.0f;
    // Release falls from the level reached when the note ended, so letting go early doesn't jump.
    // With attack 0.1 and release 0.2, a note held for 0.05 starts its release at 0.5 and is at
    // 0.25 when t is 0.15.
    return level(held) * (1.0f - r / std::max(release, 1e-6f));
}

float AttackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    // An attack of 0 never gets here, so it can't divide by zero. After the peak, each further tau
    // leaves about 37% of the level.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// ---- Filters ------------------------------------------------------------------------------------

void OnePole::SetLowPass(float hz) {
    const float x =
        std::exp(-2.0f * static_cast<float>(kPi) * std::clamp(hz, 1.0f, kSampleRate * 0.49f) / kSampleRate);
    // A higher cutoff brings mA closer to 1, so the output follows the input faster. mY is left
    // alone, which lets the cutoff move during a sound.
    mA = 1.0f - x;
}

float OnePole::LowPass(float x) {
    mY += mA * (x - mY);
    return mY;
}

void Biquad::Set(Kind kind, float hz, float q) {
    // The usual cookbook forms.
    const double w0 = 2.0 * kPi * std::clamp(static_cast<double>(hz), 10.0, kSampleRate * 0.45) / kSampleRate;
    // The clamp above keeps w0 at or below 0.9 pi, short of the Nyquist limit. Only coefficients
    // are set here; the sample history stays.
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * std::max(0.05, static_cast<double>(q)));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            break;
        case Kind::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    // Dividing through by a0 means Process needs no factor on its output.
    mB0 = static_cast<float>(b0 / a0);
    mB1 = static_cast<float>(b1 / a0);
    mB2 = static_cast<float>(b2 / a0);
    mA1 = static_cast<float>(-2 * cw / a0);
    mA2 = static_cast<float>((1 - alpha) / a0);
}

float Biquad::Process(float x) {
    const float y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    // The older slots are filled first; the other way round, both would end up with the newest
    // sample.
    mX2 = mX1;
    mX1 = x;
    mY2 = mY1;
    mY1 = y;
    return y;
}

float DcBlocker::Process(float x) {
    // A constant input cancels in x - mX1, and what remains shrinks by 0.9995 per sample, to about
    // 37% after 2000 samples.
    const float y = x - mX1 + 0.9995f * mY1;
    mX1 = x;
    mY1 = y;
    return y;
}

// ---- Effects ------------------------------------------------------------------------------------

void Echo(Buffer& interleaved, int channels, float delaySeconds, float feedback, float mix) {
    // Counting whole frames times channels keeps each echo on the channel it came from.
    const std::size_t delay = Frames(delaySeconds) * static_cast<std::size_t>(channels);
    if (delay == 0 || delay >= interleaved.size()) return;
    Buffer wet(interleaved.size(), 0.0f);
    for (std::size_t i = delay; i < interleaved.size(); ++i) {
        // Reading wet as well as the dry signal makes the repeats: with feedback 0.5, a click of 1
        // returns as 0.5, 0.25, 0.125. The buffer isn't lengthened, so echoes past its end are
        // lost.
        wet[i] = (interleaved[i - delay] + wet[i - delay]) * feedback;
    }
    for (std::size_t i = 0; i < interleaved.size(); ++i) interleaved[i] += wet[i] * mix;
}

namespace {

// A feedback delay that repeats its input every mLine.size() samples. mStore low-passes the
// repeats, so a higher damping makes each one duller than the last.
class Comb {
  public:
    Comb(std::size_t length, float feedback, float damping)
        : mLine(length, 0.0f), mFeedback(feedback), mDamp(damping) {}
    float Process(float x) {
        const float out = mLine[mPos];
        mStore = out * (1.0f - mDamp) + mStore * mDamp;
        mLine[mPos] = x + mStore * mFeedback;
        if (++mPos == mLine.size()) mPos = 0;
        return out;
    }

  private:
    std::vector<float> mLine;
    std::size_t mPos = 0;
    float mFeedback;
    float mDamp;
    float mStore = 0.0f;
};

// Thickens the echoes: a click of 1 comes out as -1 at once, then 1, 0.5, 0.25 at each further
// line length.
class AllPass {
  public:
    explicit AllPass(std::size_t length) : mLine(length, 0.0f) {}
    float Process(float x) {
        const float delayed = mLine[mPos];
        const float out = delayed - x;
        mLine[mPos] = x + delayed * 0.5f;
        if (++mPos == mLine.size()) mPos = 0;
        return out;
    }

  private:
    std::vector<float> mLine;
    std::size_t mPos = 0;
};

}  // namespace

void Reverb(Buffer& stereo, float roomSize, float damping, float wet) {
    // Delay lengths in samples at 44.1 kHz, mutually prime; the right channel is spread a little
    // for width.
    static constexpr std::array<std::size_t, 4> kCombs = {1116, 1277, 1422, 1557};
    static constexpr std::array<std::size_t, 2> kAllPasses = {556, 341};
    constexpr std::size_t kSpread = 23;
    // Feedback lies between 0.7 and 0.98. It stays below 1, so the tail dies away.
    const float feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    const float damp = std::clamp(damping, 0.0f, 1.0f) * 0.4f;
    const std::size_t frames = stereo.size() / 2;
    // The input is mixed to mono before either channel is written, or the left channel's reverb
    // would feed into the right. The tail ends with the buffer, so room for it must already be
    // there.
    Buffer in(frames);
    for (std::size_t f = 0; f < frames; ++f) in[f] = (stereo[2 * f] + stereo[2 * f + 1]) * 0.125f;
    for (int ch = 0; ch < 2; ++ch) {
        const std::size_t spread = ch == 0 ? 0 : kSpread;
        std::vector<Comb> combs;
        for (std::size_t len : kCombs) combs.emplace_back(len + spread, feedback, damp);
        std::vector<AllPass> passes;
        for (std::size_t len : kAllPasses) passes.emplace_back(len + spread);
        for (std::size_t f = 0; f < frames; ++f) {
            float out = 0.0f;
            // The combs run side by side and are summed; the all-passes then run one after the
            // other on that sum.
            for (Comb& c : combs) out += c.Process(in[f]);
            for (AllPass& a : passes) out = a.Process(out);
            stereo[2 * f + static_cast<std::size_t>(ch)] += out * wet;
        }
    }
}

// ---- Mixing -------------------------------------------------------------------------------------

void MixInto(Buffer& dst, std::span<const float> src, std::size_t offset, float gain) {
    // Growing can move dst's storage, so src must not be a view into dst when the mix reaches past
    // its end.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void MixStereo(Buffer& stereo, std::span<const float> mono, std::size_t frameOffset, float gain, float pan) {
    const std::size_t need = (frameOffset + mono.size()) * 2;
    if (stereo.size() < need) stereo.resize(need, 0.0f);
    // Constant-power panning. The centre gives both sides a gain of 1, and hard left gives 1.414
    // and 0, so loudness holds steady as a sound moves across.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    const auto l = static_cast<float>(std::cos(angle) * std::sqrt(2.0)) * gain;
    const auto r = static_cast<float>(std::sin(angle) * std::sqrt(2.0)) * gain;
    float* out = stereo.data() + frameOffset * 2;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        out[2 * i] += mono[i] * l;
        out[2 * i + 1] += mono[i] * r;
    }
}

void FadeIn(Buffer& buffer, int channels, std::size_t frames) {
    const auto ch = static_cast<std::size_t>(channels);
    // A fade longer than the buffer is shortened to fit. Four frames get gains 0, 0.25, 0.5 and
    // 0.75, and the next frame is at full level.
    frames = std::min(frames, buffer.size() / ch);
    for (std::size_t f = 0; f < frames; ++f) {
        const float g = static_cast<float>(f) / static_cast<float>(frames);
        for (std::size_t c = 0; c < ch; ++c) buffer[f * ch + c] *= g;
    }
}

void FadeOut(Buffer& buffer, int channels, std::size_t frames) {
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t total = buffer.size() / ch;
    frames = std::min(frames, total);
    for (std::size_t f = 0; f < frames; ++f) {
        // The last frame lands on exactly zero.
        const float g = static_cast<float>(f) / static_cast<float>(frames);
        // Counts back from the end, so four frames fade as 0.75, 0.5, 0.25, 0.
        const std::size_t at = total - 1 - f;
        for (std::size_t c = 0; c < ch; ++c) buffer[at * ch + c] *= g;
    }
}

void RemoveDc(Buffer& buffer, int channels, std::size_t taperFrames) {
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t frames = buffer.size() / ch;
    if (frames == 0) return;
    taperFrames = std::min(taperFrames, frames / 2);
    // Weights rise 0, 1/T, ... over the first T frames and fall the same way over the last T.
    const double taper = static_cast<double>(taperFrames);
    // The sum of all the weights. With 10 frames and T = 3, the middle has 4 and each taper 0 +
    // 1/3 + 2/3 = 1, so it is 6. The outermost frames have weight 0, so ends already faded to zero
    // stay there.
    const double weights = static_cast<double>(frames - 2 * taperFrames) + (taper > 0 ? (taper - 1.0) : 0.0);
    // Two frames with T = 1 leave no weight to spread the correction over, so the buffer is left
    // as it is.
    if (weights <= 0.0) return;
    for (std::size_t c = 0; c < ch; ++c) {
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f) sum += buffer[f * ch + c];
        // Subtracting mean' * weight removes exactly the sum, so the mean becomes zero.
        const double mean = sum / weights;
        for (std::size_t f = taperFrames; f < frames - taperFrames; ++f)
            buffer[f * ch + c] -= static_cast<float>(mean);
        for (std::size_t f = 0; f < taperFrames; ++f) {
            const auto m = static_cast<float>(mean * static_cast<double>(f) / taper);
            buffer[f * ch + c] -= m;
            buffer[(frames - 1 - f) * ch + c] -= m;
        }
    }
}

void NormalizePeak(Buffer& buffer, float peakDb) {
    const float peak = Peak(buffer);
    // Silence has no peak to scale from and stays as it is.
    if (peak <= 0.0f) return;
    const float g = DbToGain(peakDb) / peak;
    for (float& s : buffer) s *= g;
}

void FoldLoopTail(Buffer& buffer, int channels, std::size_t loopFrames) {
    const std::size_t loop = loopFrames * static_cast<std::size_t>(channels);
    assert(loop > 0);
    // Adds what rings past the loop point onto the start, so the loop repeats without a cut. A
    // tail longer than the loop wraps again: with loop = 100, entry 230 lands on 30.
    for (std::size_t i = loop; i < buffer.size(); ++i) buffer[(i - loop) % loop] += buffer[i];
    // This drops the folded tail, or pads a buffer shorter than the loop with silence.
    buffer.resize(loop, 0.0f);
}

namespace {
// A rational stand-in for tanh: the same soft knee, a fraction of the cost, exact at ±3.
float SoftClip(float x) {
    // The curve reaches exactly ±1 at ±3 (3 * 36 / 108), so clamping there keeps the output within
    // ±1.
    x = std::clamp(x, -3.0f, 3.0f);
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}
}  // namespace

void Saturate(Buffer& buffer, float drive) {
    // Scales so that an input of 1 still comes out as 1 while quieter parts are lifted: with drive
    // 2, 0.5 becomes about 0.79. drive must not be zero, since SoftClip(0) is 0.
    const float norm = 1.0f / SoftClip(drive);
    for (float& s : buffer) s = SoftClip(s * drive) * norm;
}

// ---- Measuring ----------------------------------------------------------------------------------

float Peak(std::span<const float> buffer) {
    float p = 0.0f;
    // std::max keeps p when s is NaN, so a NaN doesn't show in the peak; AllFinite finds it.
    for (float s : buffer) p = std::max(p, std::fabs(s));
    return p;
}

float Rms(std::span<const float> buffer) {
    if (buffer.empty()) return 0.0f;
    // Summed in double, since a long float sum would lose the small squares.
    double sum = 0.0;
    for (float s : buffer) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

bool AllFinite(std::span<const float> buffer) {
    return std::all_of(buffer.begin(), buffer.end(), [](float s) { return std::isfinite(s); });
}

}  // namespace engine::synth

// synth: building blocks for making sounds in code.
//
//   Signals       mono buffers of float samples (full scale ±1) and interleaved stereo buffers
//   Sources       band-limited oscillators, seeded noise, plucked strings
//   Shapes        envelopes (attack-decay-sustain-release, exponential decay)
//   Filters       one-pole, biquad (low-, high-, band-pass), DC blocker
//   Effects       feedback delay, a small stereo reverb
//   Mixing        mixing at an offset with gain and pan, fades, DC removal, peak normalising,
//                 folding a loop's tail onto its start so the loop point is seamless
//   Measuring     peak, RMS, decibels
//
// Everything is deterministic: noise has its own seed and never draws from the game's generator,
// so making sounds does not change a seeded run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Frames in a span of seconds at the synth rate.
[[nodiscard]] std::size_t Frames(double seconds);
// Equal-tempered frequency of a MIDI note (69 = A4 = 440 Hz).
[[nodiscard]] float NoteHz(float midiNote);
[[nodiscard]] float DbToGain(float db);
[[nodiscard]] float GainToDb(float gain);

// ---- Sources ------------------------------------------------------------------------------------

// sin(2π·cycles) from a table with linear interpolation: accurate to about -120 dB and several
// times faster than std::sin, which matters when whole pieces of music are rendered at start-up.
[[nodiscard]] float SinCycles(double cycles);

class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : mState(seed ? seed : 1u) {}
    // Uniform in [-1, 1].
    float White();
    // Softer, darker noise (-3 dB per octave).
    float Pink();

  private:
    std::uint32_t mState;
    float mB0 = 0, mB1 = 0, mB2 = 0, mB3 = 0, mB4 = 0, mB5 = 0, mB6 = 0;
};

enum class Wave : std::int32_t { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator; saw and square are band-limited (polyBLEP), so high notes do
// not alias into harsh tones.
class Oscillator {
  public:
    explicit Oscillator(Wave wave, double phase = 0.0) : mWave(wave), mPhase(phase) {}
    // The next sample at this frequency in Hz.
    float Next(float hz);
    void SetPhase(double phase) { mPhase = phase; }

  private:
    Wave mWave;
    double mPhase;
};

// A plucked string (Karplus-Strong): a burst of noise in a damped delay line.
class Pluck {
  public:
    // brightness 0..1 sets the pluck's tone; damping 0..1 how fast the string dies.
    Pluck(float hz, float brightness, float damping, std::uint32_t seed);
    float Next();

  private:
    std::vector<float> mLine;
    std::size_t mPos = 0;
    float mDamping;
    float mAllPass = 0.0f;  // fractional-delay tuning
    float mApIn = 0.0f, mApOut = 0.0f;
};

// ---- Shapes -------------------------------------------------------------------------------------

struct Adsr {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds to the sustain level
    float sustain = 0.7f;   // level held while the note is held
    float release = 0.2f;   // seconds to silence after the note ends
    // Level at t seconds for a note held `held` seconds. Zero from held + release on.
    [[nodiscard]] float At(float t, float held) const;
};

// exp(-t / tau) after a linear attack of `attack` seconds (which keeps the start click-free).
[[nodiscard]] float AttackDecay(float t, float attack, float tau);

// ---- Filters ------------------------------------------------------------------------------------

class OnePole {
  public:
    void SetLowPass(float hz);
    float LowPass(float x);
    float HighPass(float x) { return x - LowPass(x); }

  private:
    float mA = 1.0f;
    float mY = 0.0f;
};

class Biquad {
  public:
    enum class Kind : std::int32_t { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, float hz, float q) { Set(kind, hz, q); }
    // May be called every few samples for sweeps; the state is kept.
    void Set(Kind kind, float hz, float q);
    float Process(float x);

  private:
    float mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    float mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

// Removes the constant part of a signal (a high-pass at a few Hz).
class DcBlocker {
  public:
    float Process(float x);

  private:
    float mX1 = 0.0f, mY1 = 0.0f;
};

// ---- Effects ------------------------------------------------------------------------------------

// Applies a feedback echo in place to an interleaved buffer.
void Echo(Buffer& interleaved, int channels, float delaySeconds, float feedback, float mix);

// A small room reverb (parallel combs into all-passes, Schroeder style) added in place to an
// interleaved stereo buffer; wet is the level of the reverb.
void Reverb(Buffer& stereo, float roomSize, float damping, float wet);

// ---- Mixing -------------------------------------------------------------------------------------

// dst[offset + i] += src[i] * gain, growing dst as needed.
void MixInto(Buffer& dst, std::span<const float> src, std::size_t offset, float gain);
// Adds a mono signal into an interleaved stereo buffer at a frame offset; pan -1 left .. 1 right
// (equal power). Grows dst as needed.
void MixStereo(Buffer& stereo, std::span<const float> mono, std::size_t frameOffset, float gain, float pan);
// Linear fades over the first and last frames of an interleaved buffer.
void FadeIn(Buffer& buffer, int channels, std::size_t frames);
void FadeOut(Buffer& buffer, int channels, std::size_t frames);
// Subtracts each channel's mean. With taperFrames, the correction fades in and out over that many
// frames at the edges, so silent (faded) ends stay silent and the mean is still zero.
void RemoveDc(Buffer& buffer, int channels, std::size_t taperFrames = 0);
// Scales so the peak is at `peakDb` dBFS (e.g. -1.5). Silence stays silence.
void NormalizePeak(Buffer& buffer, float peakDb);
// For a loop of loopFrames frames rendered with a tail beyond its end: adds the tail onto the
// start (the sound that rings past the loop point is heard after it wraps) and cuts the buffer to
// the loop length.
void FoldLoopTail(Buffer& buffer, int channels, std::size_t loopFrames);
// Soft saturation, for warmth and to round off peaks.
void Saturate(Buffer& buffer, float drive);

// ---- Measuring ----------------------------------------------------------------------------------

[[nodiscard]] float Peak(std::span<const float> buffer);
[[nodiscard]] float Rms(std::span<const float> buffer);
// True when every sample is a finite number.
[[nodiscard]] bool AllFinite(std::span<const float> buffer);

}  // namespace engine::synth

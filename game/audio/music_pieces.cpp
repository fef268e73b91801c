#include "game/audio/music_pieces.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

namespace game::Audio {

namespace {

using engine::synth::Adsr;
using engine::synth::AttackDecay;
using engine::synth::Biquad;
using engine::synth::Buffer;
using engine::synth::Frames;
using engine::synth::kSampleRate;
using engine::synth::Noise;
using engine::synth::NoteHz;
using engine::synth::Oscillator;
using engine::synth::Wave;

constexpr float kDt = 1.0f / static_cast<float>(kSampleRate);

// Places notes by beat on a stereo bus.
class Bus {
  public:
    Bus(double bpm, int bars) : mBeat(60.0 / bpm), mLoopFrames(Frames(bars * 4 * 60.0 / bpm)) {
        mStereo.assign((mLoopFrames + Frames(3.0)) * 2, 0.0f);
    }
    [[nodiscard]] double Seconds(double beats) const { return beats * mBeat; }
    void Add(const Buffer& mono, double beat, float gain, float pan) {
        engine::synth::MixStereo(mStereo, mono, Frames(Seconds(beat)), gain, pan);
    }
    [[nodiscard]] std::size_t LoopFrames() const { return mLoopFrames; }
    Buffer& Samples() { return mStereo; }

  private:
    double mBeat;
    std::size_t mLoopFrames;
    Buffer mStereo;
};

// Parts repeat (the same chord note, the same drum hit), so each distinct note is rendered once.
class NoteCache {
  public:
    template <class F>
    const Buffer& Get(int instrument, float midi, double seconds, std::uint32_t variant, F&& render) {
        const auto key = std::make_tuple(instrument, std::lround(midi * 100.0f), Frames(seconds), variant);
        auto it = mNotes.find(key);
        if (it == mNotes.end()) it = mNotes.emplace(key, render()).first;
        return it->second;
    }

  private:
    std::map<std::tuple<int, long, std::size_t, std::uint32_t>, Buffer> mNotes;
};

enum Instrument : int { kEPiano, kPluck, kSoftBass, kSawLead, kStab, kSawBass, kKick, kClap, kHat, kShaker };

// ---- Instruments --------------------------------------------------------------------------------

// A mellow electric piano: a sine carrier with a touch of frequency modulation that softens as the
// note rings, like a struck tine.
Buffer EPiano(float midi, double held) {
    const double hz = NoteHz(midi);
    const Adsr env{0.004f, 1.6f, 0.35f, 0.35f};
    const std::size_t n = Frames(held + env.release);
    Buffer v(n);
    double carrier = 0.0, mod = 0.0, chorus = 0.25;
    constexpr double kInvTwoPi = 1.0 / (2.0 * engine::synth::kPi);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        const double index = 0.2 + 1.1 * std::exp(-t / 0.3);
        // Phase modulation: the modulator (index in radians) pushes the carrier's phase.
        double s = engine::synth::SinCycles(carrier + index * kInvTwoPi * engine::synth::SinCycles(mod));
        s += 0.25 * engine::synth::SinCycles(chorus);
        carrier += hz / kSampleRate;
        mod += hz / kSampleRate;
        chorus += hz * 1.003 / kSampleRate;
        v[i] = static_cast<float>(s) * env.At(t, static_cast<float>(held)) * 0.7f;
    }
    return v;
}

// A nylon-string pluck for the menu tune, with a little warmth under it.
Buffer PluckNote(float midi, double held, std::uint32_t seed) {
    const float hz = NoteHz(midi);
    const std::size_t n = Frames(held + 0.6);
    Buffer v(n);
    engine::synth::Pluck string(hz, 0.55f, 0.35f, seed);
    Oscillator body(Wave::Triangle);
    Biquad tone(Biquad::Kind::LowPass, 4500.0f, 0.7f);
    const float end = static_cast<float>(held);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float damp = t < end ? 1.0f : std::exp(-(t - end) / 0.12f);
        float s = string.Next() * 1.6f + 0.25f * body.Next(hz) * AttackDecay(t, 0.006f, 0.35f);
        v[i] = tone.Process(s) * damp * std::min(1.0f, t / 0.002f);
    }
    return v;
}

// A round, soft bass: sine with a little triangle, gently filtered.
Buffer SoftBass(float midi, double held) {
    const float hz = NoteHz(midi);
    const Adsr env{0.01f, 0.4f, 0.6f, 0.12f};
    const std::size_t n = Frames(held + env.release);
    Buffer v(n);
    Oscillator sine(Wave::Sine), tri(Wave::Triangle);
    Biquad lp(Biquad::Kind::LowPass, 700.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        v[i] = lp.Process(sine.Next(hz) + 0.4f * tri.Next(hz)) * env.At(t, static_cast<float>(held));
    }
    return v;
}

// A bright, driving lead: two detuned band-limited saws through a low-pass that opens on each
// note, with a slow vibrato.
Buffer SawLead(float midi, double held) {
    const float hz = NoteHz(midi);
    const Adsr env{0.006f, 0.15f, 0.65f, 0.09f};
    const std::size_t n = Frames(held + env.release);
    Buffer v(n);
    Oscillator a(Wave::Saw), b(Wave::Saw, 0.37), sub(Wave::Square);
    Biquad lp;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        if (i % 16 == 0) lp.Set(Biquad::Kind::LowPass, 1400.0f + 3200.0f * std::exp(-t / 0.12f), 1.1f);
        const float vib = 1.0f + 0.004f * engine::synth::SinCycles(5.5 * t) * std::min(1.0f, t / 0.25f);
        float s = a.Next(hz * vib * 1.003f) + b.Next(hz * vib * 0.997f) + 0.3f * sub.Next(hz * 0.5f * vib);
        v[i] = lp.Process(s) * env.At(t, static_cast<float>(held)) * 0.4f;
    }
    return v;
}

// A short chord stab on the off-beat: square and saw, snappy filter.
Buffer Stab(float midi, double held) {
    const float hz = NoteHz(midi);
    const Adsr env{0.003f, 0.12f, 0.3f, 0.06f};
    const std::size_t n = Frames(held + env.release);
    Buffer v(n);
    Oscillator sq(Wave::Square, 0.1), saw(Wave::Saw);
    Biquad lp;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        if (i % 16 == 0) lp.Set(Biquad::Kind::LowPass, 900.0f + 2600.0f * std::exp(-t / 0.05f), 0.9f);
        v[i] = lp.Process(0.5f * sq.Next(hz) + 0.5f * saw.Next(hz * 1.002f)) *
               env.At(t, static_cast<float>(held)) * 0.5f;
    }
    return v;
}

// A pumping synth bass: saw with a filter blip on each note.
Buffer SawBass(float midi, double held) {
    const float hz = NoteHz(midi);
    const Adsr env{0.003f, 0.1f, 0.7f, 0.04f};
    const std::size_t n = Frames(held + env.release);
    Buffer v(n);
    Oscillator saw(Wave::Saw), sine(Wave::Sine);
    Biquad lp;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        if (i % 16 == 0) lp.Set(Biquad::Kind::LowPass, 300.0f + 1400.0f * std::exp(-t / 0.04f), 1.0f);
        v[i] = (lp.Process(saw.Next(hz)) * 0.6f + 0.6f * sine.Next(hz)) * env.At(t, static_cast<float>(held));
    }
    return v;
}

Buffer Kick(float punch) {
    const std::size_t n = Frames(0.35);
    Buffer v(n);
    Oscillator osc(Wave::Sine);
    Noise noise(7u);
    Biquad click(Biquad::Kind::BandPass, 3500.0f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        const float hz = 48.0f + 110.0f * std::exp(-t / 0.035f);
        v[i] = osc.Next(hz) * AttackDecay(t, 0.001f, 0.13f) +
               punch * 0.3f * click.Process(noise.White()) * AttackDecay(t, 0.0003f, 0.003f);
    }
    return v;
}

Buffer Clap(std::uint32_t seed) {
    const std::size_t n = Frames(0.3);
    Buffer v(n, 0.0f);
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, 1500.0f, 1.1f);
    Oscillator body(Wave::Triangle);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // Three quick bursts, then the tail: a hand clap rather than a noise blast.
        float env = AttackDecay(t, 0.0005f, 0.09f);
        for (float b : {0.0f, 0.011f, 0.022f})
            env += (t >= b && t < b + 0.01f) ? 0.6f * AttackDecay(t - b, 0.0005f, 0.004f) : 0.0f;
        v[i] = band.Process(noise.White()) * env + 0.25f * body.Next(190.0f) * AttackDecay(t, 0.001f, 0.04f);
    }
    return v;
}

Buffer Hat(float tau, std::uint32_t seed) {
    const std::size_t n = Frames(tau * 7.0f);
    Buffer v(n);
    Noise noise(seed);
    // Band-limited noise: metallic without the fizz a bare high-pass leaves at the top.
    Biquad hp(Biquad::Kind::HighPass, 6500.0f, 0.8f);
    Biquad lp(Biquad::Kind::LowPass, 12000.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        v[i] = lp.Process(hp.Process(noise.White())) * AttackDecay(t, 0.0005f, tau);
    }
    return v;
}

// A brushed shaker for the menu: band-passed noise that swells in and falls away.
Buffer Shaker(std::uint32_t seed) {
    const std::size_t n = Frames(0.12);
    Buffer v(n);
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, 6000.0f, 0.9f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * kDt;
        v[i] = band.Process(noise.White()) * AttackDecay(t, 0.012f, 0.025f);
    }
    return v;
}

struct Note {
    double beat;
    float midi;
    double beats;
};

// Folds the tail onto the start, removes any offset, fades a couple of milliseconds at the loop
// point so the first and last samples are silent, and sets the peak below full scale.
Buffer FinishLoop(Bus& bus, float peakDb) {
    Buffer& b = bus.Samples();
    engine::synth::FoldLoopTail(b, 2, bus.LoopFrames());
    engine::synth::RemoveDc(b, 2);
    engine::synth::FadeIn(b, 2, Frames(0.002));
    engine::synth::FadeOut(b, 2, Frames(0.002));
    engine::synth::RemoveDc(b, 2, Frames(0.002));
    engine::synth::NormalizePeak(b, peakDb);
    return std::move(b);
}

}  // namespace

// ---- Menu -------------------------------------------------------------------------------------------

Buffer RenderMenuMusic() {
    constexpr double kBpm = 90.0;
    constexpr int kBars = 8;
    Bus keys(kBpm, kBars), tune(kBpm, kBars), low(kBpm, kBars), kit(kBpm, kBars);
    NoteCache cache;

    // Cmaj7 | Am7 | Fmaj7 | G | Em7 | Am7 | Dm7 | G7, and back to the start.
    static constexpr std::array<std::array<float, 4>, kBars> kChords = {{
        {60, 64, 67, 71},
        {57, 60, 64, 67},
        {53, 57, 60, 64},
        {55, 59, 62, 67},
        {52, 55, 59, 62},
        {57, 60, 64, 67},
        {53, 57, 60, 62},
        {55, 59, 62, 65},
    }};
    static constexpr std::array<float, kBars> kRoots = {48, 45, 41, 43, 40, 45, 38, 43};

    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4.0;
        const auto& chord = kChords[static_cast<std::size_t>(bar)];
        // The chord on the downbeat, struck again softly on beat three.
        for (std::size_t k = 0; k < chord.size(); ++k) {
            const float pan = -0.35f + 0.23f * static_cast<float>(k);
            const double held = keys.Seconds(1.9);
            const Buffer& note =
                cache.Get(kEPiano, chord[k], held, 0, [&] { return EPiano(chord[k], held); });
            keys.Add(note, at + 0.01 * static_cast<double>(k), 0.16f, pan);
            keys.Add(note, at + 2.0 + 0.01 * static_cast<double>(k), 0.11f, pan);
        }
        // Bass: root on one, fifth on the "and" of two, root again on three.
        const float root = kRoots[static_cast<std::size_t>(bar)];
        auto bass = [&](float midi, double beats) -> const Buffer& {
            const double held = low.Seconds(beats);
            return cache.Get(kSoftBass, midi, held, 0, [&] { return SoftBass(midi, held); });
        };
        low.Add(bass(root, 1.4), at, 0.5f, 0.0f);
        low.Add(bass(root + 7.0f, 0.4), at + 1.5, 0.32f, 0.0f);
        low.Add(bass(root, 1.8), at + 2.0, 0.42f, 0.0f);
        // Brushes: a soft kick on one and three, a shaker on every eighth with the off-beats leaning in.
        const Buffer& kick = cache.Get(kKick, 0, 0, 0, [] { return Kick(0.0f); });
        kit.Add(kick, at, 0.35f, 0.0f);
        kit.Add(kick, at + 2.0, 0.25f, 0.0f);
        for (int e = 0; e < 8; ++e) {
            const float gain = (e % 2 == 1) ? 0.12f : 0.06f;
            const auto v =
                static_cast<std::uint32_t>(e % 4);  // a few takes, so the shaker is not a loop of one
            kit.Add(cache.Get(kShaker, 0, 0, v, [v] { return Shaker(900u + v); }), at + 0.5 * e, gain, 0.35f);
        }
        for (std::uint32_t v : {0u, 1u}) {
            kit.Add(cache.Get(kClap, 0, 0, v, [v] { return Clap(77u + v); }), at + 1.0 + 2.0 * v, 0.07f,
                    -0.2f);
        }
    }

    // The tune: a gentle question in bars 1-4 and its answer in bars 5-8, resting on the last beat
    // so the loop breathes before it begins again.
    static constexpr Note kTune[] = {
        {0.0, 76, 1.0},  {1.0, 79, 0.5},  {1.5, 81, 0.5},  {2.0, 79, 1.0},  {3.0, 76, 1.0},  {4.0, 72, 1.5},
        {5.5, 74, 0.5},  {6.0, 76, 2.0},  {8.0, 69, 1.0},  {9.0, 72, 1.0},  {10.0, 77, 1.0}, {11.0, 76, 1.0},
        {12.0, 74, 3.0}, {16.0, 76, 1.0}, {17.0, 79, 0.5}, {17.5, 83, 0.5}, {18.0, 81, 1.0}, {19.0, 79, 1.0},
        {20.0, 76, 1.5}, {21.5, 74, 0.5}, {22.0, 72, 2.0}, {24.0, 74, 1.0}, {25.0, 77, 1.0}, {26.0, 81, 1.0},
        {27.0, 79, 1.0}, {28.0, 74, 2.0}, {30.0, 71, 1.0},
    };
    std::uint32_t seed = 31u;
    for (const Note& n : kTune) {
        tune.Add(PluckNote(n.midi, tune.Seconds(n.beats), seed++), n.beat, 0.5f,
                 0.15f);  // every pluck its own
    }

    // Keys and tune share a warm room; the kit stays drier.
    Buffer mix = std::move(keys.Samples());
    engine::synth::MixInto(mix, tune.Samples(), 0, 1.0f);
    engine::synth::Echo(mix, 2, static_cast<float>(keys.Seconds(0.75)), 0.3f, 0.18f);
    engine::synth::Reverb(mix, 0.75f, 0.5f, 0.35f);
    engine::synth::MixInto(mix, low.Samples(), 0, 1.0f);
    engine::synth::MixInto(mix, kit.Samples(), 0, 1.0f);
    keys.Samples() = std::move(mix);
    return FinishLoop(keys, -2.0f);
}

// ---- Game -------------------------------------------------------------------------------------------

Buffer RenderGameMusic() {
    constexpr double kBpm = 128.0;
    constexpr int kBars = 16;
    Bus tonal(kBpm, kBars), lead(kBpm, kBars), drums(kBpm, kBars);
    NoteCache cache;

    // C | G | Am | F, four times: bright and forward-moving.
    static constexpr std::array<std::array<float, 3>, 4> kTriads = {
        {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}};
    static constexpr std::array<float, 4> kRoots = {36, 43, 45, 41};

    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4.0;
        const auto c = static_cast<std::size_t>(bar % 4);
        const bool second = bar >= 8;  // the second half lifts: busier hats, doubled lead
        for (int beat = 0; beat < 4; ++beat) {
            const double b = at + beat;
            const auto take = static_cast<std::uint32_t>(beat);  // four takes of each hit
            drums.Add(cache.Get(kKick, 0, 0, 0, [] { return Kick(1.0f); }), b, 0.85f, 0.0f);
            if (beat % 2 == 1)
                drums.Add(cache.Get(kClap, 0, 0, take, [take] { return Clap(500u + take); }), b, 0.45f,
                          0.05f);
            const Buffer& open = cache.Get(kHat, 1, 0, take, [take] { return Hat(0.045f, 600u + take); });
            const Buffer& closed = cache.Get(kHat, 0, 0, take, [take] { return Hat(0.012f, 700u + take); });
            drums.Add(open, b + 0.5, 0.13f, 0.25f);
            if (second) {
                drums.Add(closed, b + 0.25, 0.07f, -0.25f);
                drums.Add(closed, b + 0.75, 0.07f, -0.25f);
            } else {
                drums.Add(closed, b, 0.06f, -0.25f);
            }
            // Chord stabs on the off-beat, spread across the stereo field.
            const double stab = tonal.Seconds(0.3);
            for (std::size_t k = 0; k < 3; ++k) {
                const float midi = kTriads[c][k];
                tonal.Add(cache.Get(kStab, midi, stab, 0, [&] { return Stab(midi, stab); }), b + 0.5, 0.16f,
                          -0.3f + 0.3f * static_cast<float>(k));
            }
            // Octave-jumping eighth-note bass.
            const double bassHeld = tonal.Seconds(0.42);
            for (int octave = 0; octave < 2; ++octave) {
                const float midi = kRoots[c] + 12.0f * static_cast<float>(octave);
                tonal.Add(cache.Get(kSawBass, midi, bassHeld, 0, [&] { return SawBass(midi, bassHeld); }),
                          b + 0.5 * octave, octave == 0 ? 0.45f : 0.35f, 0.0f);
            }
        }
    }

    // The hook (bars 1-4) and its answer (bars 5-8), played twice.
    static constexpr Note kHook[] = {
        {0.0, 79, 0.5},  {0.5, 76, 0.5},  {1.0, 79, 0.5},  {1.5, 84, 0.5},  {2.0, 83, 0.5},  {2.5, 79, 0.5},
        {3.0, 76, 1.0},  {4.0, 74, 0.5},  {4.5, 79, 0.5},  {5.0, 83, 0.5},  {5.5, 86, 0.5},  {6.0, 84, 0.5},
        {6.5, 83, 0.5},  {7.0, 79, 1.0},  {8.0, 81, 0.5},  {8.5, 84, 0.5},  {9.0, 88, 0.5},  {9.5, 84, 0.5},
        {10.0, 83, 0.5}, {10.5, 81, 0.5}, {11.0, 76, 1.0}, {12.0, 77, 0.5}, {12.5, 81, 0.5}, {13.0, 84, 0.5},
        {13.5, 81, 0.5}, {14.0, 79, 1.0}, {16.0, 88, 1.0}, {17.0, 86, 0.5}, {17.5, 84, 0.5}, {18.0, 79, 1.0},
        {19.0, 76, 1.0}, {20.0, 86, 1.0}, {21.0, 84, 0.5}, {21.5, 83, 0.5}, {22.0, 79, 1.0}, {23.0, 74, 1.0},
        {24.0, 84, 0.5}, {24.5, 83, 0.5}, {25.0, 81, 0.5}, {25.5, 76, 0.5}, {26.0, 81, 1.0}, {27.0, 84, 1.0},
        {28.0, 81, 1.0}, {29.0, 79, 0.5}, {29.5, 77, 0.5}, {30.0, 79, 1.5},
    };
    for (int pass = 0; pass < 2; ++pass) {
        const double offset = pass * 32.0;
        for (const Note& n : kHook) {
            const double held = lead.Seconds(n.beats * 0.9);
            lead.Add(cache.Get(kSawLead, n.midi, held, 0, [&] { return SawLead(n.midi, held); }),
                     offset + n.beat, 0.32f, 0.1f);
            if (pass == 1) {
                const float low = n.midi - 12.0f;
                lead.Add(cache.Get(kSawLead, low, held, 0, [&] { return SawLead(low, held); }),
                         offset + n.beat, 0.16f, -0.15f);
            }
        }
    }

    // The kick pushes the tonal parts down for a moment on every beat, which makes the groove pump.
    Buffer& t = tonal.Samples();
    const std::size_t beatFrames = Frames(tonal.Seconds(1.0));
    std::vector<float> duck(beatFrames);
    for (std::size_t f = 0; f < beatFrames; ++f) {
        duck[f] = static_cast<float>(1.0 - 0.45 * std::exp(-static_cast<double>(f) / kSampleRate / 0.09));
    }
    for (std::size_t f = 0; f < t.size() / 2; ++f) {
        const float g = duck[f % beatFrames];
        t[2 * f] *= g;
        t[2 * f + 1] *= g;
    }
    engine::synth::MixInto(t, lead.Samples(), 0, 1.0f);
    engine::synth::Echo(t, 2, static_cast<float>(tonal.Seconds(0.75)), 0.25f, 0.15f);
    engine::synth::Reverb(t, 0.55f, 0.6f, 0.18f);
    engine::synth::MixInto(t, drums.Samples(), 0, 1.0f);
    engine::synth::NormalizePeak(t, -1.0f);
    engine::synth::Saturate(t, 1.4f);
    return FinishLoop(tonal, -1.5f);
}

}  // namespace game::Audio

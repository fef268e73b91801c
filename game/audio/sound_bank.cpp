#include "game/audio/sound_bank.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <string>

#include "engine/audio/audio_library.h"
#include "game/audio/music_pieces.h"
#include "game/audio/sound_type.h"

namespace game::Audio {

namespace {

using engine::synth::AttackDecay;
using engine::synth::Biquad;
using engine::synth::Buffer;
using engine::synth::Frames;
using engine::synth::kPi;
using engine::synth::kSampleRate;
using engine::synth::Noise;
using engine::synth::NoteHz;
using engine::synth::Oscillator;
using engine::synth::Wave;

constexpr std::array<std::string_view, 17> kNames = {
    "save",  "bump_dead-01",    "bump1",          "bump2",    "bump3",      "bump4",
    "bump5", "stone_broken-01", "click",          "pop_up",   "transition", "win",
    "smash", "scissors_snip",   "scissors_snip1", "menu_bgm", "play_bgm",
};

constexpr float Dt() {
    return 1.0f / static_cast<float>(kSampleRate);
}

// Removes any offset, fades the edges so the start and end do not click, and sets the peak.
void Finish(Buffer& b, int channels, float fadeInSeconds, float fadeOutSeconds, float peakDb) {
    engine::synth::RemoveDc(b, channels);
    engine::synth::FadeIn(b, channels, Frames(fadeInSeconds));
    engine::synth::FadeOut(b, channels, Frames(fadeOutSeconds));
    // The fades moved the mean a little; take that out too without touching the silent edges.
    engine::synth::RemoveDc(b, channels, Frames(fadeOutSeconds));
    engine::synth::NormalizePeak(b, peakDb);
}

// A sausage knocking a machine: a rubbery thump whose pitch drops as it lands, a wooden knock an
// octave and a fifth above, and a little click of contact. Each step of the ladder sits higher on a
// major pentatonic scale, so a run of hits climbs like a tune.
Buffer Bump(int step) {
    static constexpr std::array<float, 5> kNotes = {55.0f, 57.0f, 59.0f, 62.0f, 64.0f};  // G3 A3 B3 D4 E4
    const float base = NoteHz(kNotes[static_cast<std::size_t>(step)]);
    const std::size_t n = Frames(0.26);
    Buffer b(n);
    Oscillator body(Wave::Sine), knock(Wave::Sine), ring(Wave::Triangle);
    Noise noise(101u + static_cast<std::uint32_t>(step));
    Biquad click(Biquad::Kind::BandPass, 2500.0f, 1.2f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        const float drop = 1.0f + 0.7f * std::exp(-t / 0.018f);
        float s = body.Next(base * drop) * AttackDecay(t, 0.002f, 0.07f);
        s += 0.35f * knock.Next(base * 3.0f * drop) * AttackDecay(t, 0.001f, 0.03f);
        s += 0.12f * ring.Next(base * 2.0f) * AttackDecay(t, 0.004f, 0.09f);
        s += 0.5f * click.Process(noise.White()) * AttackDecay(t, 0.0005f, 0.004f);
        b[i] = s;
    }
    Finish(b, 1, 0.0008f, 0.03f, -3.0f);
    return b;
}

// The fatal hit: a deep thud with a sub drop and a muffled crunch, then a short sinking tone.
Buffer DeathThud() {
    const std::size_t n = Frames(0.75);
    Buffer b(n);
    Oscillator sub(Wave::Sine), sink(Wave::Triangle);
    Noise noise(202u);
    Biquad muffle(Biquad::Kind::LowPass, 900.0f, 0.8f);
    Biquad sinkTone(Biquad::Kind::LowPass, 1200.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        float s = sub.Next(38.0f + 70.0f * std::exp(-t / 0.05f)) * AttackDecay(t, 0.002f, 0.22f);
        s += 0.55f * muffle.Process(noise.White()) * AttackDecay(t, 0.001f, 0.06f);
        // A falling minor third, G3 to E3, that says "oh no" without being harsh.
        const float sinkHz = t < 0.16f ? NoteHz(55.0f) : NoteHz(52.0f) * (1.0f - 0.03f * (t - 0.16f));
        const float sinkEnv = t < 0.08f ? 0.0f : AttackDecay(t - 0.08f, 0.01f, 0.18f);
        s += 0.28f * sinkTone.Process(sink.Next(sinkHz)) * sinkEnv;
        b[i] = s;
    }
    Finish(b, 1, 0.001f, 0.12f, -2.0f);
    return b;
}

// Eating: a soft round pop that rises quickly, with a bubbly overtone.
Buffer EatPop() {
    const std::size_t n = Frames(0.2);
    Buffer b(n);
    Oscillator pop(Wave::Sine), bubble(Wave::Sine);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        const float hz = 380.0f + 620.0f * (1.0f - std::exp(-t / 0.025f));
        float s = pop.Next(hz) * AttackDecay(t, 0.003f, 0.045f);
        s += 0.22f * bubble.Next(hz * 2.01f) * AttackDecay(t, 0.003f, 0.025f);
        b[i] = s;
    }
    Finish(b, 1, 0.002f, 0.04f, -3.0f);
    return b;
}

// A machine breaking: a low knock, then a spray of short crackles that thins out.
Buffer Crunch() {
    const std::size_t n = Frames(0.55);
    Buffer b(n, 0.0f);
    Noise noise(303u);
    Oscillator knock(Wave::Sine);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        b[i] = 0.8f * knock.Next(70.0f + 60.0f * std::exp(-t / 0.03f)) * AttackDecay(t, 0.001f, 0.08f);
    }
    // Grains: each a burst of band-passed noise at its own pitch; they bunch up early.
    Noise pick(304u);
    for (int g = 0; g < 26; ++g) {
        const float u = (pick.White() + 1.0f) * 0.5f;
        const float start = 0.32f * u * u;
        const float centre = 900.0f + 3800.0f * (pick.White() + 1.0f) * 0.5f;
        const float tau = 0.006f + 0.01f * (pick.White() + 1.0f) * 0.5f;
        const float gain = 0.9f * (1.0f - start * 2.2f);
        Biquad band(Biquad::Kind::BandPass, centre, 2.5f);
        const std::size_t at = Frames(start);
        const std::size_t len = Frames(tau * 6.0f);
        for (std::size_t i = 0; i < len && at + i < n; ++i) {
            const float t = static_cast<float>(i) * Dt();
            b[at + i] += gain * band.Process(noise.White()) * AttackDecay(t, 0.0005f, tau);
        }
    }
    // A low rumble of rubble under it all.
    Biquad rumble(Biquad::Kind::LowPass, 400.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        b[i] += 0.5f * rumble.Process(noise.White()) * AttackDecay(t, 0.004f, 0.12f);
    }
    Finish(b, 1, 0.0008f, 0.08f, -2.0f);
    return b;
}

// A button: a crisp, short tick with a little body, not a beep.
Buffer Click() {
    const std::size_t n = Frames(0.07);
    Buffer b(n);
    Oscillator tick(Wave::Sine), body(Wave::Sine);
    Noise noise(404u);
    Biquad crisp(Biquad::Kind::HighPass, 3000.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        float s = 0.6f * tick.Next(1750.0f) * AttackDecay(t, 0.0005f, 0.008f);
        s += 0.5f * body.Next(620.0f) * AttackDecay(t, 0.001f, 0.012f);
        s += 0.4f * crisp.Process(noise.White()) * AttackDecay(t, 0.0002f, 0.0025f);
        b[i] = s;
    }
    Finish(b, 1, 0.0004f, 0.02f, -6.0f);
    return b;
}

// A pop-up page: two quick rising bloops, a fourth apart.
Buffer PopUp() {
    const std::size_t n = Frames(0.28);
    Buffer b(n, 0.0f);
    const float starts[2] = {0.0f, 0.085f};
    const float notes[2] = {72.0f, 77.0f};  // C5, F5
    for (int k = 0; k < 2; ++k) {
        Oscillator osc(Wave::Sine), over(Wave::Triangle);
        const std::size_t at = Frames(starts[k]);
        const float target = NoteHz(notes[k]);
        for (std::size_t i = 0; at + i < n; ++i) {
            const float t = static_cast<float>(i) * Dt();
            const float hz = target * (0.7f + 0.3f * (1.0f - std::exp(-t / 0.02f)));
            float s = osc.Next(hz) * AttackDecay(t, 0.003f, 0.06f);
            s += 0.1f * over.Next(hz * 2.0f) * AttackDecay(t, 0.003f, 0.03f);
            b[at + i] += (k == 0 ? 0.8f : 1.0f) * s;
        }
    }
    Finish(b, 1, 0.002f, 0.05f, -4.0f);
    return b;
}

// A whoosh: pink noise through a resonant band that sweeps up and back down as the air rushes past.
Buffer Whoosh() {
    const std::size_t n = Frames(0.7);
    Buffer b(n);
    Noise noise(505u);
    Biquad band;
    Biquad air(Biquad::Kind::HighPass, 150.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        const float x = t / 0.7f;
        if (i % 32 == 0) {
            const float sweep = std::sin(static_cast<float>(kPi) * std::pow(x, 0.8f));
            band.Set(Biquad::Kind::BandPass, 250.0f + 2600.0f * sweep, 1.6f);
        }
        const float env = std::pow(std::sin(static_cast<float>(kPi) * std::pow(x, 0.7f)), 2.0f);
        b[i] = air.Process(band.Process(noise.Pink())) * env;
    }
    Finish(b, 1, 0.01f, 0.05f, -3.0f);
    return b;
}

// A passed level: a bright rising arpeggio on bells and plucks that lands on a held major chord.
Buffer WinJingle() {
    const double beat = 60.0 / 150.0;
    const std::size_t n = Frames(2.2);
    Buffer stereo(n * 2, 0.0f);
    struct Note {
        double at;
        float midi;
        double len;
        float pan;
    };
    static constexpr Note kNotes[] = {
        {0.0, 72, 0.5, -0.3}, {0.5, 76, 0.5, -0.1}, {1.0, 79, 0.5, 0.1},    {1.5, 84, 0.5, 0.3},
        {2.0, 79, 0.25, 0.0}, {2.25, 84, 2.5, 0.0}, {2.25, 88, 2.5, -0.25}, {2.25, 91, 2.5, 0.25},
    };
    for (const Note& note : kNotes) {
        const float hz = NoteHz(note.midi);
        const std::size_t len = Frames(note.len * beat + 0.9);
        Buffer v(len);
        Oscillator carrier(Wave::Sine), mod(Wave::Sine), bright(Wave::Triangle);
        for (std::size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) * Dt();
            // A little frequency modulation gives the bell its shimmer; it fades as the note rings.
            const float index = 1.2f * std::exp(-t / 0.15f);
            const float m = mod.Next(hz * 3.5f) * index;
            float s = carrier.Next(hz * (1.0f + 0.02f * m)) * AttackDecay(t, 0.004f, 0.45f);
            s += 0.25f * bright.Next(hz * 2.0f) * AttackDecay(t, 0.002f, 0.08f);
            v[i] = s;
        }
        engine::synth::MixStereo(stereo, v, Frames(note.at * beat), 0.5f, note.pan);
    }
    // A soft sparkle on the last chord.
    Noise noise(606u);
    Biquad sparkle(Biquad::Kind::HighPass, 6000.0f, 0.7f);
    const std::size_t at = Frames(2.25 * beat);
    Buffer air(Frames(1.0));
    for (std::size_t i = 0; i < air.size(); ++i) {
        air[i] = sparkle.Process(noise.White()) * AttackDecay(static_cast<float>(i) * Dt(), 0.02f, 0.15f);
    }
    engine::synth::MixStereo(stereo, air, at, 0.12f, 0.0f);
    stereo.resize(n * 2, 0.0f);
    engine::synth::Reverb(stereo, 0.5f, 0.5f, 0.25f);
    Finish(stereo, 2, 0.001f, 0.4f, -2.0f);
    return stereo;
}

// A hammer landing on a sausage: a heavy low thump with a falling pitch, a squelch of filtered
// noise that closes as it flattens, and a dull metal clank on top.
Buffer Smash() {
    const std::size_t n = Frames(0.35);
    Buffer b(n);
    Oscillator thump(Wave::Sine), clank(Wave::Triangle), clank2(Wave::Sine);
    Noise noise(707u);
    Biquad squelch;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        if (i % 32 == 0) squelch.Set(Biquad::Kind::LowPass, 200.0f + 2200.0f * std::exp(-t / 0.05f), 1.4f);
        const float drop = 1.0f + 1.2f * std::exp(-t / 0.02f);
        float s = thump.Next(62.0f * drop) * AttackDecay(t, 0.001f, 0.09f);
        s += 0.55f * squelch.Process(noise.White()) * AttackDecay(t, 0.002f, 0.07f);
        s += 0.18f * clank.Next(420.0f) * AttackDecay(t, 0.0005f, 0.05f);
        s += 0.12f * clank2.Next(1130.0f) * AttackDecay(t, 0.0005f, 0.03f);
        b[i] = s;
    }
    Finish(b, 1, 0.0005f, 0.04f, -3.0f);
    return b;
}

// One cut of the scissors: the scrape of two blades sliding past each other (band-passed noise
// rising in pitch) that ends in a bright metallic snap. The second take is pitched and timed a
// little differently so two snips together do not sound like one.
Buffer Snip(int take) {
    const float lift = take == 0 ? 1.0f : 1.26f;
    const float slide = take == 0 ? 0.07f : 0.055f;
    const std::size_t n = Frames(0.22);
    Buffer b(n);
    Noise noise(808u + static_cast<std::uint32_t>(take));
    Biquad scrape;
    Biquad snap(Biquad::Kind::BandPass, 5200.0f * lift, 3.0f);
    Oscillator ring(Wave::Sine), ring2(Wave::Sine);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * Dt();
        if (i % 32 == 0)
            scrape.Set(Biquad::Kind::BandPass, (1800.0f + 4000.0f * std::min(t / slide, 1.0f)) * lift, 2.2f);
        const float slideEnv = t < slide ? 0.25f + 0.75f * (t / slide) : std::exp(-(t - slide) / 0.006f);
        float s = 0.5f * scrape.Process(noise.White()) * slideEnv;
        const float ts = t - slide;
        if (ts >= 0.0f) {
            s += 0.9f * snap.Process(noise.White()) * AttackDecay(ts, 0.0003f, 0.012f);
            s += 0.22f * ring.Next(3100.0f * lift) * AttackDecay(ts, 0.0005f, 0.04f);
            s += 0.12f * ring2.Next(4650.0f * lift) * AttackDecay(ts, 0.0005f, 0.025f);
        }
        b[i] = s;
    }
    Finish(b, 1, 0.002f, 0.03f, -3.0f);
    return b;
}

}  // namespace

std::span<const std::string_view> SoundBank::Names() {
    return kNames;
}

SoundBank::Rendered SoundBank::Render(std::string_view name) {
    Rendered r;
    if (name == "save")
        r.samples = EatPop();
    else if (name == "bump_dead-01")
        r.samples = DeathThud();
    else if (name.size() == 5 && name.starts_with("bump") && name[4] >= '1' && name[4] <= '5')
        r.samples = Bump(name[4] - '1');
    else if (name == "stone_broken-01")
        r.samples = Crunch();
    else if (name == "click")
        r.samples = Click();
    else if (name == "pop_up")
        r.samples = PopUp();
    else if (name == "transition")
        r.samples = Whoosh();
    else if (name == "smash")
        r.samples = Smash();
    else if (name == "scissors_snip")
        r.samples = Snip(0);
    else if (name == "scissors_snip1")
        r.samples = Snip(1);
    else if (name == "win") {
        r.samples = WinJingle();
        r.channels = 2;
    } else if (name == "menu_bgm") {
        r.samples = RenderMenuMusic();
        r.channels = 2;
    } else if (name == "play_bgm") {
        r.samples = RenderGameMusic();
        r.channels = 2;
    }
    return r;
}

namespace {

const std::string_view kMusicNames[] = {"menu_bgm", "play_bgm"};

bool IsMusic(std::string_view name) {
    return name == kMusicNames[0] || name == kMusicNames[1];
}

bool Missing(std::string_view name) {
    return !engine::AudioLibrary::Contains(std::string(kAudioPathPrefix) + std::string(name));
}

void RegisterOne(std::string_view name, const SoundBank::Rendered& r) {
    std::string path = std::string(kAudioPathPrefix) + std::string(name);
    engine::AudioLibrary::Register(
        std::move(path),
        engine::AudioClip::FromFloatAsInt16(std::string(name), r.samples, r.channels, kSampleRate));
}

// The music pieces being made, one slot each; touched only by the main thread.
std::future<SoundBank::Rendered>& MusicJob(std::size_t i) {
    static std::future<SoundBank::Rendered> jobs[std::size(kMusicNames)];
    return jobs[i];
}

}  // namespace

double SoundBank::RegisterEffects() {
    const auto start = std::chrono::steady_clock::now();
    for (std::string_view name : kNames) {
        if (!IsMusic(name) && Missing(name)) RegisterOne(name, Render(name));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SoundBank::StartMusic() {
    for (std::size_t i = 0; i < std::size(kMusicNames); ++i) {
        const std::string_view name = kMusicNames[i];
        if (MusicJob(i).valid() || !Missing(name)) continue;
#ifdef __EMSCRIPTEN__
        // A web page has no threads: the pieces render in turn, here.
        RegisterOne(name, Render(name));
#else
        MusicJob(i) = std::async(std::launch::async, [name] { return Render(name); });
#endif
    }
}

bool SoundBank::PollMusic() {
    bool pending = false;
    for (std::size_t i = 0; i < std::size(kMusicNames); ++i) {
        std::future<Rendered>& job = MusicJob(i);
        if (!job.valid()) continue;
        if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            pending = true;
            continue;
        }
        if (Missing(kMusicNames[i]))
            RegisterOne(kMusicNames[i], job.get());
        else
            (void)job.get();
    }
    return !pending;
}

bool SoundBank::MusicPending() {
    for (std::size_t i = 0; i < std::size(kMusicNames); ++i) {
        if (MusicJob(i).valid()) return true;
    }
    return false;
}

void SoundBank::WaitForMusic() {
    for (std::size_t i = 0; i < std::size(kMusicNames); ++i) {
        if (MusicJob(i).valid()) MusicJob(i).wait();
    }
    (void)PollMusic();
}

double SoundBank::Register() {
    const auto start = std::chrono::steady_clock::now();
    // The music renders beside the effects.
    StartMusic();
    (void)RegisterEffects();
    WaitForMusic();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace game::Audio

// Start-up cost of the game's sounds: rendering each one, and the whole bank as the game does it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/audio_library.h"
#include "game/audio/sound_bank.h"

namespace {

void BM_RenderSound(benchmark::State& state, std::string name) {
    for (auto _ : state) {
        auto r = game::Audio::SoundBank::Render(name);
        benchmark::DoNotOptimize(r.samples.data());
    }
}

void BM_RegisterSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        // Clearing inside the loop makes each pass register into an empty library; its cost is
        // part of the measured time.
        engine::AudioLibrary::Clear();
        benchmark::DoNotOptimize(game::Audio::SoundBank::Register());
    }
    // The library is process-wide, so the last pass's clips are dropped before another bench runs.
    engine::AudioLibrary::Clear();
}

// The bool only gives the lambda a reason to run during static initialisation, where it adds one
// bench for each name in the bank.
const bool kRegistered = [] {
    for (std::string_view name : game::Audio::SoundBank::Names()) {
        benchmark::RegisterBenchmark(("BM_RenderSound/" + std::string(name)).c_str(), BM_RenderSound,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

// Wall time is measured because the default CPU time covers the main thread alone and would miss
// work done on others.
BENCHMARK(BM_RegisterSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime();

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

// A frame of the audio system with 32 sources, a few restarted and one fading each frame.
void BM_AudioFrame(benchmark::State& state) {
    engine::Runtime runtime;
    auto& scene = runtime.CreateScene("Bench");
    auto& audio = engine::AudioSystem::Install(runtime, engine::AudioSystem::Output::Silent);
    // 4410 samples at 44100 Hz last 0.1 s, about six frames, so a source that does not loop soon
    // falls silent until its next restart.
    auto clip = engine::AudioClip::FromFloat("tick", std::vector<float>(4410, 0.1f), 1, 44100);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto* s = scene.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(i == 0);
        s->Play();
        sources.push_back(s);
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        sources[0]->SetVolume(static_cast<float>(frame % 100) / 100.0f);
        // The index runs from 1 to 31 and round again, so source 0, the looping one whose volume
        // changes, is never restarted.
        sources[1 + frame % 31]->Play();
        audio.Advance(1.0f / 60.0f);
        ++frame;
    }
}

}  // namespace

BENCHMARK(BM_AudioFrame);

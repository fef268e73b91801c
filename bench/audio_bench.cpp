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
        engine::AudioLibrary::Clear();
        benchmark::DoNotOptimize(game::Audio::SoundBank::Register());
    }
    engine::AudioLibrary::Clear();
}

const bool kRegistered = [] {
    for (std::string_view name : game::Audio::SoundBank::Names()) {
        benchmark::RegisterBenchmark(("BM_RenderSound/" + std::string(name)).c_str(), BM_RenderSound, std::string(name))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK(BM_RegisterSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime();

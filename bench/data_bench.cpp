// Cost of loading the game's configuration tables, once from disk and once from cached text.
#include <benchmark/benchmark.h>

#include "engine/scene/resources.h"
#include "game/data/data_manager.h"
#include "game/data/data_reader.h"

namespace {

// Every table as the game first loads it: file reads, row splitting, conversion, keyed maps.
void BM_LoadAllTablesFromDisk(benchmark::State& state) {
    for (auto _ : state) {
        engine::Resources::UnloadUnusedAssets();
        game::DataManager::Unload();
        game::DataManager::LoadData();
        benchmark::DoNotOptimize(game::DataManager::GetSkinItemDataByID());
    }
    state.SetLabel("all 7 tables");
}
BENCHMARK(BM_LoadAllTablesFromDisk)->Unit(benchmark::kMicrosecond);

// The same with the text already in memory: the parser's own share.
void BM_LoadAllTablesCachedText(benchmark::State& state) {
    game::DataManager::LoadData();
    for (auto _ : state) {
        game::DataManager::Unload();
        game::DataManager::LoadData();
        benchmark::DoNotOptimize(game::DataManager::GetSkinItemDataByID());
    }
}
BENCHMARK(BM_LoadAllTablesCachedText)->Unit(benchmark::kMicrosecond);

// The largest table alone.
void BM_ParseChallengeTable(benchmark::State& state) {
    const std::string text = *engine::Resources::LoadText("Data/ChallengeData");
    for (auto _ : state) {
        auto records = game::DataReader::ParseTable<game::ChallengeData>(text, "ChallengeData");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseChallengeTable)->Unit(benchmark::kMicrosecond);

}  // namespace

// Cost of one message-bus broadcast: ten listeners on one kind, as a busy kind has in play.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/platform/alloc_counter.h"
#include "game/core/messenger.h"

namespace {

struct ScoreListener {
    void OnScoreChange(int score) { sum += score; }
    int sum = 0;
};

void TraceNothing(void*, game::MsgType, std::span<const game::MsgArg> args) {
    benchmark::DoNotOptimize(args.data());
}

void RunBroadcasts(benchmark::State& state, bool observed) {
    game::Messenger::Clear();
    ScoreListener listeners[10];
    for (ScoreListener& l : listeners) {
        game::Messenger::AddListener<game::MsgType::OnScoreChange>(&l, &ScoreListener::OnScoreChange);
    }
    if (observed) game::Messenger::SetObserver(&TraceNothing);
    game::Messenger::Broadcast<game::MsgType::OnScoreChange>(1);
    const std::uint64_t a0 = engine::AllocCounter::Total();
    std::uint64_t broadcasts = 0;
    int score = 0;
    for (auto _ : state) {
        game::Messenger::Broadcast<game::MsgType::OnScoreChange>(++score);
        ++broadcasts;
    }
    bench::AllocsPer(state, "allocs_per_broadcast", a0, broadcasts);
    benchmark::DoNotOptimize(listeners[9].sum);
    game::Messenger::SetObserver(nullptr);
    game::Messenger::Clear();
}

void BM_BusBroadcast_10Listeners(benchmark::State& state) {
    RunBroadcasts(state, false);
}
BENCHMARK(BM_BusBroadcast_10Listeners)->Unit(benchmark::kNanosecond);

// The same with the trace hook set (an observer that only looks at the arguments).
void BM_BusBroadcast_10Listeners_Observed(benchmark::State& state) {
    RunBroadcasts(state, true);
}
BENCHMARK(BM_BusBroadcast_10Listeners_Observed)->Unit(benchmark::kNanosecond);

// A kind nobody listens to, as most kinds are most of the time.
void BM_BusBroadcast_NoListener(benchmark::State& state) {
    game::Messenger::Clear();
    for (auto _ : state) game::Messenger::Broadcast<game::MsgType::OnRevive>();
}
BENCHMARK(BM_BusBroadcast_NoListener)->Unit(benchmark::kNanosecond);

}  // namespace

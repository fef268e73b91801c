// Frame cost of the UI: the draw list of a typical menu screen when nothing changed (kept), when
// one widget moved (laid out and filled again) and when only a text changed (filled again), and
// one touch routed through it.
#include <benchmark/benchmark.h>

#include "../tests/engine/widgets/sample_screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_root.h"

namespace {

// The sample screen at a tall phone's size, laid out by one frame.
test::SampleScreen LaidOutSampleScreen(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    test::SampleScreen s = test::BuildSampleScreen(scene);
    s.root->SetScreenSize(1080, 2340);
    runtime.Frame(1.0f / 60.0f);
    return s;
}

void BM_UIBuildDrawList(benchmark::State& state) {
    engine::Runtime runtime;
    const test::SampleScreen s = LaidOutSampleScreen(runtime);
    std::size_t vertices = 0;
    for (auto _ : state) {
        const engine::UIDrawList& list = s.root->BuildDrawList();
        vertices = list.vertices.size();
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["widgets"] = static_cast<double>(s.root->WidgetCount());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_UIBuildDrawList);

void BM_UIBuildDrawListAfterAChange(benchmark::State& state) {
    engine::Runtime runtime;
    const test::SampleScreen s = LaidOutSampleScreen(runtime);
    const bool move = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        ++i;
        if (move)
            s.title->GetTransform().SetLocalPosition({0.0f, 448.0f + static_cast<float>(i & 1), 0.0f});
        else
            s.title->SetText(i & 1 ? "LINKRUN" : "LINKRUM");
        benchmark::DoNotOptimize(s.root->BuildDrawList().vertices.data());
    }
}
BENCHMARK(BM_UIBuildDrawListAfterAChange)->ArgName("moved")->Arg(0)->Arg(1);

void BM_UITouchDown(benchmark::State& state) {
    engine::Runtime runtime;
    const test::SampleScreen s = LaidOutSampleScreen(runtime);
    const glm::vec2 at = s.root->RootToPixel({0, 700});  // misses everything: walks the whole list
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.root->HandleTouch({engine::UIInputEvent::Type::Down, 0, at}));
        s.root->HandleTouch({engine::UIInputEvent::Type::Up, 0, at});
    }
}
BENCHMARK(BM_UITouchDown);

}  // namespace

// Cost of going from one screen to another (close a cached view, open the next one with its enter
// step), and of a frame of the UI layer while the transition cover runs.
#include <benchmark/benchmark.h>

#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/ui_fx_manager.h"
#include "game/ui/ui_manager.h"

namespace {

void BM_UIScreenSwap(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    engine::Scene::SetActive(&scene);
    for (const char* p : {"UI/BenchA", "UI/BenchB"}) {
        engine::Resources::Register(p, [](engine::GameObject& root) {
            root.AddComponent<engine::UIWidget>();
            root.AddComponent<game::BaseView>();
        });
    }
    engine::UIRoot* root = engine::UIRoot::Create(scene);
    auto* m = scene.CreateObject("UIManager", &root->GetTransform())->AddComponent<game::UIManager>();
    const game::UIData a{"BenchA", game::UIType::TYPE_BASE};
    const game::UIData b{"BenchB", game::UIType::TYPE_BASE};
    // Shows both screens once so that neither appears for the first time inside the timed loop,
    // then closes B. That leaves A as the open one, which is what onA starts from.
    m->ShowUIWithEnter(a);
    m->ShowUIWithEnter(b);
    m->CloseUI(b);
    bool onA = true;
    for (auto _ : state) {
        const game::UIData& from = onA ? a : b;
        const game::UIData& to = onA ? b : a;
        // The next screen opens from the close callback, so the swap is a close followed by an
        // open. The lambda refers to a or b themselves, which outlive the loop, so the reference
        // holds even if the callback runs after this iteration.
        m->CloseUI(from, [m, &to] { m->ShowUIWithEnter(to); });
        onA = !onA;
    }
    // Registration is static and would otherwise outlast this benchmark's runtime.
    engine::Resources::Unregister("UI/BenchA");
    engine::Resources::Unregister("UI/BenchB");
}
BENCHMARK(BM_UIScreenSwap);

void BM_UITransitionFrame(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    engine::Scene::SetActive(&scene);
    engine::UIRoot* root = engine::UIRoot::Create(scene);
    scene.CreateObject("UIManager", &root->GetTransform())->AddComponent<game::UIManager>();
    game::UIFXManager::BuildCover(*scene.CreateObject("UIFXManager", &root->GetTransform()));
    root->SetScreenSize(1080, 2340);
    runtime.Frame(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Starts a cut on frames 0, 60, 120 and so on, once per simulated second, so a long run
        // keeps meeting the cover instead of measuring it only at the start.
        if (frame++ % 60 == 0) game::UIFXManager::Instance()->CutTo(false);
        runtime.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(root->BuildDrawList().vertices.data());
    }
}
BENCHMARK(BM_UITransitionFrame);

}  // namespace

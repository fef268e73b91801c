/*
 * Keeps a table of build plans by index and turns a plan into a scene, either in one call or
 * spread over frames. A background load lives in an AsyncSceneLoad shared by the caller and
 * SceneLoadSystem, an engine-wide system that advances it from EndFrame. The caller reads progress
 * and may hold activation back through that object; the system alone runs the steps and makes the
 * switch.
 */
#include "engine/scene/scene_loading.h"

#include <chrono>
#include <map>

#include "engine/scene/loader_work.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

struct ScenePlan {
    std::string name;
    SceneLoading::Plan plan;
};

std::map<int, ScenePlan>& Plans() {
    // Built on first use, so scenes can be registered even from static initialisers in other
    // source files.
    static std::map<int, ScenePlan> plans;
    return plans;
}

// Runs one build step with the scene being built as the active one, so that objects made without
// a parent land in it. A build step is the loader's work: the pools stock up there.
void RunStep(Scene& scene, const SceneLoading::Step& step) {
    LoaderWork::Scope loading;
    Scene* previous = Scene::Active();
    Scene::SetActive(&scene);
    step(scene);
    // If the step itself made another scene active, that choice stands.
    if (Scene::Active() == &scene) Scene::SetActive(previous);
}

}  // namespace

float AsyncSceneLoad::Progress() const {
    if (mDone) return 1.0f;
    if (mStepCount == 0) return 0.9f;
    // With 3 of 10 steps done this gives 0.27. A plan without steps reads 0.9 until it is shown.
    return 0.9f * static_cast<float>(mStepsDone) / static_cast<float>(mStepCount);
}

// Steps the one background load of the runtime at the end of each frame.
class SceneLoadSystem final : public FrameSystem {
  public:
    explicit SceneLoadSystem(Runtime& runtime) : mRuntime(runtime) {}

    [[nodiscard]] bool Busy() const { return mLoad != nullptr; }
    void Begin(std::shared_ptr<AsyncSceneLoad> load) { mLoad = std::move(load); }

    void EndFrame() override {
        if (!mLoad) return;
        AsyncSceneLoad& load = *mLoad;
        Scene& scene = *load.mScene;
        const auto start = std::chrono::steady_clock::now();
        while (load.mStepsDone < load.mStepCount) {
            RunStep(scene, load.mSteps[load.mStepsDone]);
            ++load.mStepsDone;
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            // Checked after a step, never inside one, so a long step overruns the budget. With a
            // budget of 8 ms and steps of 5 ms, two run.
            if (spent.count() >= SceneLoading::sBudgetMs) break;
        }
        // A finished load that is held back comes through here every frame until activation is
        // allowed.
        if (load.mStepsDone < load.mStepCount || !load.mAllowActivation) return;
        // Every step has run and the scene may show: it wakes and replaces every other scene.
        load.mSteps.clear();
        scene.SetSuspended(false);
        Scene::SetActive(&scene);
        for (const auto& other : mRuntime.Scenes()) {
            // EndFrame runs inside Runtime::Frame, so this only queues the scene and the list
            // being walked does not change.
            if (other.get() != &scene) mRuntime.UnloadScene(*other);
        }
        load.mDone = true;
        Log::Info("scene '{}' shown", scene.Name());
        // Dropped before the listener runs, so the listener can already start another load. The
        // load reference must not be used after this, as this may have been the last owner.
        mLoad.reset();
        if (SceneLoading::sShown) SceneLoading::sShown(scene);
    }

  private:
    Runtime& mRuntime;
    std::shared_ptr<AsyncSceneLoad> mLoad;
};

bool SceneLoading::Loading(Runtime& runtime) {
    const SceneLoadSystem* system = runtime.GetSystem<SceneLoadSystem>();
    return system && system->Busy();
}

void SceneLoading::RegisterScene(int buildIndex, std::string name, Plan plan) {
    Plans()[buildIndex] = ScenePlan{std::move(name), std::move(plan)};
}

bool SceneLoading::HasScene(int buildIndex) {
    return Plans().count(buildIndex) != 0;
}

void SceneLoading::ClearScenes() {
    // A background load already under way is unaffected, since it holds its own list of steps.
    Plans().clear();
}

Scene* SceneLoading::LoadScene(Runtime& runtime, int buildIndex) {
    auto it = Plans().find(buildIndex);
    if (it == Plans().end()) {
        Log::Error("no scene with build index {}", buildIndex);
        return nullptr;
    }
    std::vector<Step> steps;
    it->second.plan(steps);
    // Scenes that already exist stay loaded; unlike a background load, this does not unload them.
    Scene& scene = runtime.CreateScene(it->second.name, buildIndex);
    Scene::SetActive(&scene);
    for (const Step& step : steps) RunStep(scene, step);
    // Needed when a step has switched the active scene, which RunStep leaves as it is.
    Scene::SetActive(&scene);
    if (sShown) sShown(scene);
    return &scene;
}

std::shared_ptr<AsyncSceneLoad> SceneLoading::LoadSceneAsync(Runtime& runtime, int buildIndex) {
    auto it = Plans().find(buildIndex);
    if (it == Plans().end()) {
        Log::Error("no scene with build index {}", buildIndex);
        return nullptr;
    }
    SceneLoadSystem* system = runtime.GetSystem<SceneLoadSystem>();
    if (!system) system = &runtime.AddSystem<SceneLoadSystem>(runtime);
    if (system->Busy()) {
        Log::Error("a scene is already loading; build index {} refused", buildIndex);
        return nullptr;
    }
    auto load = std::make_shared<AsyncSceneLoad>();
    it->second.plan(load->mSteps);
    load->mStepCount = load->mSteps.size();
    load->mBuildIndex = buildIndex;
    Scene* active = Scene::Active();
    load->mScene = &runtime.CreateScene(it->second.name, buildIndex);
    // Suspended before any step runs, so the half-built scene gets no Start or Update.
    load->mScene->SetSuspended(true);
    // CreateScene makes the first scene active; a background scene must not take over.
    if (active) Scene::SetActive(active);
    // No step runs in this call; building begins at the system's next EndFrame.
    system->Begin(load);
    return load;
}

}  // namespace engine

// SceneLoading: scenes made by build index, either at once or in the background while another
// scene stays on screen.
//
// A scene is registered as a plan: an ordered list of build steps (make the atlas, copy the
// managers, lay out the world ...). LoadScene runs the whole plan now. LoadSceneAsync makes the
// scene suspended (no per-frame steps, physics or drawing; see Scene::SetSuspended) and runs the
// steps a few per frame, within a time budget, with the new scene active while a step runs so
// that objects made by creation steps land in it. Progress reads like a phone engine's: the share
// of steps done times 0.9, held at 0.9 while activation is held back; once activation is allowed
// and every step has run, the scene wakes, becomes the active scene, every other scene is
// unloaded, and the load reads done with progress 1.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class Scene;

class AsyncSceneLoad {
  public:
    // 0..0.9 while building, 0.9 while waiting for activation, 1 once the scene is shown.
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool IsDone() const { return mDone; }
    [[nodiscard]] bool AllowSceneActivation() const { return mAllowActivation; }
    void SetAllowSceneActivation(bool allow) { mAllowActivation = allow; }
    // The scene being built (owned by the runtime; gone once another load replaces it).
    [[nodiscard]] Scene* GetScene() const { return mScene; }
    [[nodiscard]] int BuildIndex() const { return mBuildIndex; }

  private:
    friend class SceneLoading;
    friend class SceneLoadSystem;
    Scene* mScene = nullptr;
    int mBuildIndex = -1;
    std::size_t mStepsDone = 0;
    std::size_t mStepCount = 0;
    std::vector<std::function<void(Scene&)>> mSteps;
    bool mAllowActivation = true;
    bool mDone = false;
};

class SceneLoading {
  public:
    using Step = std::function<void(Scene&)>;
    // Fills the steps that build the scene, in order.
    using Plan = std::function<void(std::vector<Step>& steps)>;

    // Registers (or replaces) the plan of a build index.
    static void RegisterScene(int buildIndex, std::string name, Plan plan);
    [[nodiscard]] static bool HasScene(int buildIndex);
    static void ClearScenes();

    // Makes the scene and runs its whole plan now; it becomes the active scene. Null (logged) for
    // an index with no plan.
    static Scene* LoadScene(Runtime& runtime, int buildIndex);
    // Starts a background build; null (logged) for an unknown index. Only one load runs at a time:
    // a second request while one runs is refused (logged) and returns null.
    static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(Runtime& runtime, int buildIndex);

    // Whether a background load of this runtime is still building or waiting to show.
    [[nodiscard]] static bool Loading(Runtime& runtime);

    // Called with each scene a load has just shown (LoadScene or an activated background load),
    // after it became the active scene; the app hangs its own overlays there. Empty by default.
    static void SetShownListener(std::function<void(Scene&)> listener) { sShown = std::move(listener); }

    // Wall-clock milliseconds of build steps run per frame (at least one step a frame).
    static void SetFrameBudgetMs(double ms) { sBudgetMs = ms; }

  private:
    friend class SceneLoadSystem;
    static inline double sBudgetMs = 8.0;
    static inline std::function<void(Scene&)> sShown;
};

}  // namespace engine

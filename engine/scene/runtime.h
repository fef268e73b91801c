// Runtime: the frame loop's heart. It owns the scenes and the engine-wide systems and runs one
// frame at a time in the engine's fixed order:
//
//   input (systems' BeginFrame) → Start of new components → physics steps (FixedUpdate, systems'
//   FixedStep, physics-step routines) → Start → Update → routines → systems' Animate → LateUpdate
//   → systems' Render → end-of-frame routines → deferred destroys → systems' EndFrame.
//
// The platform layer (window loop or headless loop) calls Frame with the time since the last one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

class Runtime : public SystemList {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The one runtime of the process, while it exists.
    [[nodiscard]] static Runtime* Current() { return sCurrent; }

    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Unloads at the end of the current frame (at once when called between frames).
    void UnloadScene(Scene& scene);
    [[nodiscard]] Scene* FindScene(int buildIndex) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& Scenes() const { return mScenes; }

    // Runs one frame that took dt seconds of real time.
    void Frame(float dt);

    // Physics steps run at most this many times a frame; time beyond that is dropped, so a slow
    // frame does not snowball.
    void SetMaxStepsPerFrame(int steps) { mMaxSteps = steps; }

    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    // Runs every component's OnApplicationQuit once.
    void NotifyQuit();
    void RequestQuit() { mQuitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return mQuitRequested; }

  private:
    template <class F>
    void ForEachSystem(F&& f);
    void UnloadPending();

    static inline Runtime* sCurrent = nullptr;

    std::vector<std::unique_ptr<Scene>> mScenes;
    std::vector<Scene*> mUnloadQueue;
    double mAccumulator = 0.0;
    int mMaxSteps = 8;
    bool mInFrame = false;
    bool mQuitNotified = false;
    bool mQuitRequested = false;
};

}  // namespace engine

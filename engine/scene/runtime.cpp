/*
 * Advances the clock and walks every unsuspended scene and the engine-wide systems through one
 * frame, phase by phase. Time is written before the first phase, so all phases of a frame read the
 * same deltas. Scenes asked to unload during a frame wait in mUnloadQueue until its end, which
 * keeps them alive for the phases still to come.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/time.h"

namespace engine {

Runtime::Runtime() {
    assert(!sCurrent && "one Runtime at a time");
    sCurrent = this;
    mScenes.reserve(8);
}

Runtime::~Runtime() {
    // Scenes go first, so an OnDestroy run by their destructors can still reach the engine-wide
    // systems and Current().
    mScenes.clear();
    ClearSystems();
    if (sCurrent == this) sCurrent = nullptr;
}

Scene& Runtime::CreateScene(std::string name, int buildIndex) {
    mScenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene& s = *mScenes.back();
    if (!Scene::Active()) Scene::SetActive(&s);
    return s;
}

void Runtime::UnloadScene(Scene& scene) {
    if (std::find(mUnloadQueue.begin(), mUnloadQueue.end(), &scene) == mUnloadQueue.end()) {
        // Between frames the scene is freed before this call returns, so the caller's reference is
        // then dead.
        mUnloadQueue.push_back(&scene);
    }
    if (!mInFrame) UnloadPending();
}

void Runtime::UnloadPending() {
    for (Scene* s : mUnloadQueue) {
        auto it = std::find_if(mScenes.begin(), mScenes.end(), [s](const auto& p) { return p.get() == s; });
        if (it == mScenes.end()) continue;
        if (Scene::Active() == s) Scene::SetActive(nullptr);
        mScenes.erase(it);
    }
    mUnloadQueue.clear();
    // With the active scene gone, the oldest remaining one takes over.
    if (!Scene::Active() && !mScenes.empty()) Scene::SetActive(mScenes.front().get());
}

Scene* Runtime::FindScene(int buildIndex) const {
    for (const auto& s : mScenes) {
        if (s->BuildIndex() == buildIndex) return s.get();
    }
    return nullptr;
}

template <class F>
void Runtime::ForEachSystem(F&& f) {
    for (std::size_t i = 0; i < Systems().size(); ++i) f(*Systems()[i]);
    for (std::size_t s = 0; s < mScenes.size(); ++s) {
        if (mScenes[s]->Suspended()) continue;
        const auto& systems = mScenes[s]->Systems();
        for (std::size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
    }
}

void Runtime::Frame(float dt) {
    mInFrame = true;
    dt = std::max(dt, 0.0f);
    ++Time::sFrameCount;
    Time::sUnscaledDelta = dt;
    Time::sUnscaledTime += dt;
    // A long hitch moves scaled time by at most kMaxDeltaTime times the scale, while unscaled time
    // takes all of it.
    Time::sDelta = std::min(dt, Time::kMaxDeltaTime) * Time::sTimeScale;
    Time::sTime += Time::sDelta;

    // Scenes are walked by index: a frame may create scenes (background loading).
    auto eachScene = [this](auto&& f) {
        for (std::size_t i = 0; i < mScenes.size(); ++i) {
            if (!mScenes[i]->Suspended()) f(*mScenes[i]);
        }
    };

    ForEachSystem([](FrameSystem& s) { s.BeginFrame(); });
    eachScene([](Scene& s) { s.RunStarts(); });

    mAccumulator += Time::sDelta;
    const double step = Time::sFixedDelta;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The 1e-7 lets
    // a sum that rounding left just short still count as a full step.
    while (mAccumulator + 1e-7 >= step && steps < mMaxSteps) {
        ++Time::sFixedStepCount;
        Time::sInFixedStep = true;
        eachScene([](Scene& s) { s.RunFixedUpdate(); });
        ForEachSystem([&](FrameSystem& s) { s.FixedStep(static_cast<float>(step)); });
        // Resumed after the systems' FixedStep, so these routines see the results of the step.
        eachScene([](Scene& s) { s.Routines().Resume(RoutineRunner::Phase::FixedStep); });
        Time::sInFixedStep = false;
        mAccumulator -= step;
        ++steps;
    }
    // With 0.02 steps, a limit of 8 and 0.30 accumulated, 0.14 is left and cut to 0.02.
    if (steps == mMaxSteps) mAccumulator = std::min(mAccumulator, step);
    // The tolerance above can leave a tiny negative remainder.
    mAccumulator = std::max(mAccumulator, 0.0);

    // Catches components enabled during the physics steps, so their Start comes before their first
    // Update.
    eachScene([](Scene& s) { s.RunStarts(); });
    eachScene([](Scene& s) { s.RunUpdate(); });
    eachScene([](Scene& s) { s.Routines().Resume(RoutineRunner::Phase::Frame); });
    ForEachSystem([](FrameSystem& s) { s.Animate(); });
    eachScene([](Scene& s) { s.RunLateUpdate(); });
    ForEachSystem([](FrameSystem& s) { s.Render(); });
    eachScene([](Scene& s) { s.Routines().Resume(RoutineRunner::Phase::EndOfFrame); });
    for (std::size_t i = 0; i < mScenes.size(); ++i) mScenes[i]->FlushDestroyed();
    ForEachSystem([](FrameSystem& s) { s.EndFrame(); });

    // Cleared first, and only then are the scenes queued during this frame freed.
    mInFrame = false;
    if (!mUnloadQueue.empty()) UnloadPending();
}

void Runtime::NotifyFocus(bool focused) {
    for (std::size_t i = 0; i < mScenes.size(); ++i) mScenes[i]->BroadcastFocus(focused);
}

void Runtime::NotifyPause(bool paused) {
    for (std::size_t i = 0; i < mScenes.size(); ++i) mScenes[i]->BroadcastPause(paused);
}

void Runtime::NotifyQuit() {
    if (mQuitNotified) return;
    // Set before the broadcast, so a handler that calls NotifyQuit again returns at once.
    mQuitNotified = true;
    for (std::size_t i = 0; i < mScenes.size(); ++i) mScenes[i]->BroadcastQuit();
}

}  // namespace engine

// Animation: the simple clip player. Play a clip by name at the speed set on its state; stop.
//
// Clips play on the object's own hierarchy. A Once clip stops at its end (IsPlaying turns false);
// Loop and PingPong run until stopped; ClampForever holds its last frame and counts as playing.
// Playing a clip stops the one before. Players step with the other animators, after routines and
// before LateUpdate, on scaled time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimationState {
    std::shared_ptr<AnimationClip> clip;
    std::string name;
    float speed = 1.0f;
    float time = 0.0f;  // seconds since it started
    WrapMode wrapMode = WrapMode::Once;
    ClipBindings bindings;
    [[nodiscard]] float Length() const { return clip ? clip->Length() : 0.0f; }
    [[nodiscard]] float NormalizedTime() const { return Length() > 0.0f ? time / Length() : 1.0f; }
};

class Animation final : public Component {
  public:
    // Starts the default clip (the first added) when the object comes on.
    bool playAutomatically = true;

    void OnEnable() override;
    // Binds every clip to its targets, so the first play of a pooled copy allocates nothing.
    void Start() override;
    void OnDisable() override;

    // Adds a clip under its own name, or under `name`.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    [[nodiscard]] AnimationState* GetState(std::string_view name);
    [[nodiscard]] std::size_t ClipCount() const { return mStates.size(); }

    // Plays the named clip from its start; false (and a warning) when there is no such clip.
    bool Play(std::string_view name);
    // Plays the default clip.
    bool Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return mCurrent >= 0; }
    [[nodiscard]] bool IsPlaying(std::string_view name) const;

    // The animation system's step.
    void Step(float dt);

  private:
    std::vector<AnimationState> mStates;
    int mCurrent = -1;
};

}  // namespace engine

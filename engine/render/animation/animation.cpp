/*
 * Plays one clip at a time from a list of named states. Enabling registers the component with the
 * scene's AnimationSystem, which calls Step() each frame; Step() advances the play time, samples
 * the pose and then fires the events passed. mCurrent, an index into mStates or -1 when stopped,
 * is the only record of what plays.
 */
#include "engine/render/animation/animation.h"

#include "engine/render/animation/animation_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"

namespace engine {

void Animation::OnEnable() {
    GetScene().GetOrAddSystem<AnimationSystem>().Add(this);
    // OnDisable() stops the player, so each re-enable starts the default clip from zero again.
    if (playAutomatically && !mStates.empty() && mCurrent < 0) Play();
}

void Animation::Start() {
    for (AnimationState& s : mStates) {
        if (s.clip) s.bindings.Prepare(*s.clip, GetGameObject());
    }
}

void Animation::OnDisable() {
    Stop();
    if (auto* s = GetScene().GetSystem<AnimationSystem>()) s->Remove(this);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    // Refusing null here is what lets Play() and Step() use a state's clip unchecked.
    if (!clip) return;
    AnimationState s;
    s.name = name.empty() ? clip->Name() : std::move(name);
    s.wrapMode = clip->wrapMode;
    s.clip = std::move(clip);
    for (AnimationState& existing : mStates) {
        if (existing.name == s.name) {
            // Replaced in place so that indices, mCurrent included, stay valid. The new state
            // starts at time 0 with no bindings. A pointer from GetState() may dangle once
            // push_back below reallocates.
            existing = std::move(s);
            return;
        }
    }
    mStates.push_back(std::move(s));
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& s : mStates) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    for (std::size_t i = 0; i < mStates.size(); ++i) {
        if (mStates[i].name != name) continue;
        mCurrent = static_cast<int>(i);
        mStates[i].time = 0.0f;
        // Shows the first pose at once instead of at the next step. Events at time 0 wait for that
        // step, whose range starts at 0.
        mStates[i].bindings.Sample(*mStates[i].clip, GetGameObject(), 0.0f);
        return true;
    }
    Log::Warning("animation {} not found on {}", name, GetGameObject().Name());
    return false;
}

bool Animation::Play() {
    if (mStates.empty()) return false;
    return Play(mStates.front().name);
}

void Animation::Stop() {
    mCurrent = -1;
}

bool Animation::IsPlaying(std::string_view name) const {
    return mCurrent >= 0 && mStates[static_cast<std::size_t>(mCurrent)].name == name;
}

void Animation::Step(float dt) {
    if (mCurrent < 0) return;
    AnimationState& s = mStates[static_cast<std::size_t>(mCurrent)];
    const float from = s.time;
    s.time += dt * s.speed;
    const int playing = mCurrent;
    // Hold the clip: an event may play another one or add clips.
    const std::shared_ptr<AnimationClip> clip = s.clip;
    const WrapMode mode = s.wrapMode;
    s.bindings.Sample(*clip, GetGameObject(), clip->WrapTime(s.time, mode));
    ClipBindings::FireEvents(*clip, mode, GetGameObject(), from, s.time);
    // The state is looked up again because an event may have reallocated mStates, leaving `s`
    // dangling. Reading its time afresh also matters: if an event replayed this clip, time is back
    // at 0 and it keeps going. Without events, a 1 s clip at 0.98 with dt 0.033 reaches 1.013, is
    // sampled at 1.0 and stops.
    if (mCurrent == playing && mode == WrapMode::Once &&
        mStates[static_cast<std::size_t>(playing)].time >= clip->Length()) {
        mCurrent = -1;
    }
}

}  // namespace engine

/*
 * Runs a state machine per animator over definitions that several animators can share.
 * SetController copies the controller's parameter defaults into mValues and binds the state clips,
 * so each animator keeps its own values and clock; until it has run, Step does nothing. The
 * setters go through Change, which raises mConditionsChanged. Step then tries the condition-only
 * transitions, advances the clock, fires clip events, tries the exit-time transitions and samples
 * the pose last. Play and the transitions switch state through Enter, which poses the new state at
 * once.
 */
#include "engine/render/animation/animator.h"

#include <cmath>

#include "engine/render/animation/animation_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so ids can be kept in tables.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 the same where char is signed; sign extension would also
        // flip the upper bits and give a different id.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // The top bit may be set, so ids can be negative: "a" gives -468965076. A negative id is
    // therefore no sign of a missing name.
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == nameHash;
}

// The parameter is not checked here: a condition on an id the animator lacks keeps its transition
// from firing (see Holds). If and IfNot ignore the threshold.
AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string_view parameter,
                                             float threshold) {
    conditions.push_back({mode, Animator::StringToHash(parameter), threshold});
    return *this;
}

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue) {
    const int hash = Animator::StringToHash(name);
    // Adding a name again updates the existing entry, so an id stays unique in the list. Animators
    // that already took this controller keep the values they copied.
    for (Parameter& p : mParameters) {
        if (p.hash == hash) {
            p.type = type;
            p.defaultValue = defaultValue;
            return hash;
        }
    }
    mParameters.push_back({std::string(name), hash, type, defaultValue});
    return hash;
}

// Names are not checked for duplicates; FindState returns the first match, so a later state of the
// same name can be reached by index only.
int AnimatorController::AddState(std::string_view name, std::shared_ptr<AnimationClip> clip, float speed) {
    mStates.push_back({std::string(name), Animator::StringToHash(name), std::move(clip), speed});
    return static_cast<int>(mStates.size()) - 1;
}

// The reference points into mTransitions and the next AddTransition may move that storage, so
// finish the When and ExitTime calls before adding another.
AnimatorTransition& AnimatorController::AddTransition(int from, int to) {
    AnimatorTransition& t = mTransitions.emplace_back();
    t.from = from;
    t.to = to;
    return t;
}

int AnimatorController::FindState(int nameHash) const {
    for (std::size_t i = 0; i < mStates.size(); ++i) {
        if (mStates[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

void Animator::OnEnable() {
    GetScene().GetOrAddSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    // Looks the system up without creating it, so disabling in a scene that has none does nothing.
    if (auto* s = GetScene().GetSystem<AnimationSystem>()) s->Remove(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    mController = std::move(controller);
    mConditionsChanged = true;
    mValues.clear();
    mState = -1;
    mTime = 0.0f;
    if (!mController) return;
    // Values are copied once, here. A parameter added to the controller afterwards is unknown to
    // this animator until SetController runs again.
    for (const auto& p : mController->Parameters()) mValues.push_back({p.hash, p.type, p.defaultValue});
    mBindings.assign(mController->States().size(), ClipBindings());
    // Every state binds now, so the first switch to a state later in play finds nothing to build.
    const auto& states = mController->States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].clip) mBindings[i].Prepare(*states[i].clip, GetGameObject());
    }
    // Must follow the binding loop, because Enter samples through mBindings. Enter indexes the
    // states unchecked, so the default state has to be a valid index.
    if (!mController->States().empty()) Enter(mController->DefaultState(), 0.0f);
}

Animator::Value* Animator::Find(int id) {
    for (Value& v : mValues) {
        if (v.hash == id) return &v;
    }
    Log::Warning("animator on {}: no parameter with id {}", GetGameObject().Name(), id);
    return nullptr;
}

// Silent, unlike the other overload: the getters turn a missing id into false or 0, and Holds
// treats it as a failed condition.
const Animator::Value* Animator::Find(int id) const {
    for (const Value& v : mValues) {
        if (v.hash == id) return &v;
    }
    return nullptr;
}

void Animator::SetBool(int id, bool value) {
    Change(id, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id);
    return v && v->value != 0.0f;
}
void Animator::SetFloat(int id, float value) {
    Change(id, value);
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id);
    return v ? v->value : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    // All types share one float, which holds whole numbers exactly up to 16777216 in size; beyond
    // that neighbouring integers can merge.
    Change(id, static_cast<float>(value));
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id);
    return v ? static_cast<int>(std::lround(v->value)) : 0;
}
void Animator::SetTrigger(int id) {
    Change(id, 1.0f);
}
void Animator::ResetTrigger(int id) {
    Change(id, 0.0f);
}
void Animator::Change(int id, float value) {
    Value* v = Find(id);
    // Writing the value already held raises no flag, so game code can set parameters every frame
    // without having the transitions looked at again.
    if (!v || v->value == value) return;
    v->value = value;
    mConditionsChanged = true;
}

// Needs a controller and a valid mState. The result is above zero in both cases, so callers can
// divide by it.
float Animator::StateLength() const {
    const AnimatorStateDef& s = mController->States()[static_cast<std::size_t>(mState)];
    // A state without a clip counts as one second long, so its normalized time still moves.
    return s.clip && s.clip->Length() > 0.0f ? s.clip->Length() : 1.0f;
}

void Animator::Enter(int state, float time) {
    mState = state;
    mTime = time;
    // Raised on entry so that the next Step looks at the new state's own condition-only
    // transitions, even if no parameter changes.
    mConditionsChanged = true;
    const AnimatorStateDef& s = mController->States()[static_cast<std::size_t>(state)];
    if (s.clip)
        mBindings[static_cast<std::size_t>(state)].Sample(*s.clip, GetGameObject(), s.clip->WrapTime(time));
}

bool Animator::Play(int stateHash, int /*layer*/, float normalizedTime) {
    const int state = mController ? mController->FindState(stateHash) : -1;
    if (state < 0) {
        Log::Warning("animator on {}: no state with id {}", GetGameObject().Name(), stateHash);
        return false;
    }
    // StateLength reads mState, so the target has to be set before the time is worked out: 0.5 in
    // a 2 second clip enters at 1.0 second.
    mState = state;
    Enter(state, normalizedTime * StateLength());
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    // Without a state the defaults go back, with a length of 0.
    if (!mController || mState < 0) return info;
    const AnimatorStateDef& s = mController->States()[static_cast<std::size_t>(mState)];
    info.nameHash = s.nameHash;
    info.length = StateLength();
    // mTime is not wrapped, so 3 seconds into a 2 second clip reads 1.5.
    info.normalizedTime = mTime / info.length;
    info.speed = s.speed;
    return info;
}

bool Animator::Holds(const AnimatorTransition& t, float fromNorm, float toNorm, bool checkExit) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = Find(c.parameter);
        if (!v) return false;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v->value != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v->value == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v->value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v->value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Exact float comparison: dependable for values stored by SetInteger, but a
                // computed float may miss by a rounding error.
                ok = v->value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v->value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (!checkExit) return true;
    const AnimatorStateDef& s = mController->States()[static_cast<std::size_t>(mState)];
    const bool loops =
        s.clip && (s.clip->wrapMode == WrapMode::Loop || s.clip->wrapMode == WrapMode::PingPong);
    // Compares with the end of the step only, so a state already past its exit time still leaves
    // when its conditions come true later.
    if (!loops) return toNorm >= t.exitTime;
    // A looping state leaves when a pass crosses the exit time.
    const double k = std::ceil(static_cast<double>(fromNorm) - t.exitTime);
    const double crossing = k + t.exitTime;
    return crossing > fromNorm && crossing <= toNorm;
}

bool Animator::TryTransitions(float fromNorm, float toNorm, bool exitTimeOnly) {
    const auto& transitions = mController->Transitions();
    // Any-state transitions first, then the current state's, each in the order they were added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : transitions) {
            if ((pass == 0) != (t.from < 0)) continue;
            if (pass == 1 && t.from != mState) continue;
            if (t.hasExitTime != exitTimeOnly) continue;
            // Without this, an any-state transition whose conditions stay true would restart its
            // own target again and again.
            if (pass == 0 && t.to == mState && !t.canTransitionToSelf) continue;
            if (t.to < 0 || t.to >= static_cast<int>(mController->States().size())) continue;
            if (!Holds(t, fromNorm, toNorm, exitTimeOnly)) continue;
            // Triggers are cleared only once the whole transition is accepted, so a failed one
            // does not use them up.
            for (const AnimatorCondition& c : t.conditions) {
                for (Value& v : mValues) {
                    if (v.hash == c.parameter && v.type == AnimatorParameterType::Trigger) v.value = 0.0f;
                }
            }
            Enter(t.to, 0.0f);
            return true;
        }
    }
    return false;
}

void Animator::Step(float dt) {
    if (!mController || mState < 0) return;
    // A transition on conditions alone can only change its answer when a parameter or the state
    // has changed since the last look.
    if (mConditionsChanged) {
        // Cleared before the attempt, because Enter raises it again. Clearing it afterwards would
        // lose that, and a chain of condition-only transitions would stall after its first link.
        mConditionsChanged = false;
        const float norm = mTime / StateLength();
        // The times go unused here, since Holds returns before the exit test when checkExit is
        // false.
        TryTransitions(norm, norm, false);
    }

    const AnimatorStateDef& s = mController->States()[static_cast<std::size_t>(mState)];
    const float from = mTime;
    mTime += dt * speed * s.speed;
    // Hold the clip: an event handler may change the machine.
    const std::shared_ptr<AnimationClip> clip = s.clip;
    const int state = mState;
    if (clip) ClipBindings::FireEvents(*clip, clip->wrapMode, GetGameObject(), from, mTime);
    // A handler that switched state has already had the new pose sampled by Enter, and one that
    // removed the controller leaves nothing for StateLength to read.
    if (mState != state || !mController) return;
    const float length = StateLength();
    if (TryTransitions(from / length, mTime / length, true)) return;
    // Comes after the clock, events and transitions, so culling skips just the sampling below.
    // Enter does not ask, so a state change poses an unseen model too.
    if (cullingMode == AnimatorCullingMode::CullUpdateTransforms && !SeenLately()) return;
    if (clip)
        mBindings[static_cast<std::size_t>(mState)].Sample(*clip, GetGameObject(), clip->WrapTime(mTime));
}

void Animator::FindRenderers() {
    // Set even if nothing is found, so an object without renderers is not searched at each step.
    // Renderers added later are missed until FindRenderers is called again.
    mRenderersFound = true;
    std::vector<MeshRenderer*> found;
    GetGameObject().GetComponentsInChildren<MeshRenderer>(found, true);
    mRenderers.assign(found.begin(), found.end());
}

void Animator::FindRenderersUnder(GameObject& root) {
    std::vector<Animator*> animators;
    root.GetComponentsInChildren(animators, true);
    for (Animator* animator : animators) animator->FindRenderers();
}

bool Animator::SeenLately() {
    if (!mRenderersFound) FindRenderers();
    const std::uint64_t frame = Time::FrameCount();
    for (const Ref<MeshRenderer>& ref : mRenderers) {
        const MeshRenderer* r = ref.Get();
        // At frame 100 a stamp of 99 counts and 98 does not. The test against 0 keeps a renderer
        // with a zero stamp from counting as seen at frames 0 and 1. A model with no renderers is
        // never seen.
        if (r && r->seenStamp + 1 >= frame && r->seenStamp > 0) return true;
    }
    return false;
}

}  // namespace engine

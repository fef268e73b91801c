// Animator: a state machine of animation clips, driven by named parameters.
//
// An AnimatorController (an asset many animators share) lists parameters (floats, ints, bools and
// triggers), states (a clip at a speed) and transitions between them. A transition fires when all
// its conditions hold and, if it has an exit time, once the state's normalized time passes it; a
// transition from "any state" is checked first. A trigger stays set until a transition that tests
// it fires, which clears it. The new state starts at once from its beginning. Parameters and states
// are addressed by ids hashed from their names (StringToHash), looked up once by the caller.
// Events in a state's clip call their method on the animated object's receivers, once per pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

enum class AnimatorParameterType : std::int32_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : std::int32_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // hashed name
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 = any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized
    bool canTransitionToSelf = false;

    AnimatorTransition& When(AnimatorConditionMode mode, std::string_view parameter, float threshold = 0.0f);
    AnimatorTransition& WhenTrigger(std::string_view trigger) {
        return When(AnimatorConditionMode::If, trigger);
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
};

struct AnimatorStateDef {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<AnimationClip> clip;  // may be empty: the state holds the pose
    float speed = 1.0f;
};

class AnimatorController {
  public:
    struct Parameter {
        std::string name;
        int hash;
        AnimatorParameterType type;
        float defaultValue;
    };

    // Returns the parameter's id.
    int AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0.0f);
    // Returns the state's index; the first state added is the default.
    int AddState(std::string_view name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    AnimatorTransition& AddTransition(int from, int to);
    AnimatorTransition& AddAnyStateTransition(int to) { return AddTransition(-1, to); }
    void SetDefaultState(int state) { mDefault = state; }

    [[nodiscard]] int DefaultState() const { return mDefault; }
    [[nodiscard]] int FindState(int nameHash) const;
    [[nodiscard]] const std::vector<Parameter>& Parameters() const { return mParameters; }
    [[nodiscard]] const std::vector<AnimatorStateDef>& States() const { return mStates; }
    [[nodiscard]] const std::vector<AnimatorTransition>& Transitions() const { return mTransitions; }

  private:
    std::vector<Parameter> mParameters;
    std::vector<AnimatorStateDef> mStates;
    std::vector<AnimatorTransition> mTransitions;
    int mDefault = 0;
};

struct AnimatorStateInfo {
    int nameHash = 0;
    float normalizedTime = 0.0f;  // whole passes plus the fraction of this one
    float length = 0.0f;
    float speed = 1.0f;
    [[nodiscard]] bool IsName(std::string_view name) const;
};

// What an animator does while no camera sees its model: keep posing it (the default), or keep
// its clock, states and events running but leave the pose alone until a camera sees the model again.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

class MeshRenderer;

class Animator final : public Component {
  public:
    // The id of a parameter or state name; the same name always gives the same id.
    [[nodiscard]] static int StringToHash(std::string_view name);

    // Playback speed of the whole machine (0 freezes it).
    float speed = 1.0f;
    // With CullUpdateTransforms, a model no camera drew in the last two frames is not posed; its
    // renderers (those under the animator's object, active or not) are found at its first step.
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    void OnEnable() override;
    void OnDisable() override;

    // Starts in the controller's default state.
    void SetController(std::shared_ptr<AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<AnimatorController>& Controller() const { return mController; }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    [[nodiscard]] bool GetBool(int id) const;
    void SetFloat(int id, float value);
    [[nodiscard]] float GetFloat(int id) const;
    void SetInteger(int id, int value);
    [[nodiscard]] int GetInteger(int id) const;
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // Switches to the state at once, at a normalized time; false (and a warning) if there is none.
    bool Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    bool Play(std::string_view stateName) { return Play(StringToHash(stateName)); }

    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // The animation system's step.
    void Step(float dt);

    // Finds the model's renderers for the culling mode now instead of at the first step, so a
    // copy made ahead of play (a pool's stock) allocates nothing when it first animates.
    void FindRenderers();
    // FindRenderers for every animator in the tree under root, once the tree is complete.
    static void FindRenderersUnder(GameObject& root);

  private:
    struct Value {
        int hash;
        AnimatorParameterType type;
        float value;
    };
    [[nodiscard]] Value* Find(int id);
    [[nodiscard]] const Value* Find(int id) const;
    // Sets a parameter; a new value has the condition-only transitions looked at again.
    void Change(int id, float value);
    bool Holds(const AnimatorTransition& t, float fromNorm, float toNorm, bool checkExit) const;
    void Enter(int state, float time);
    bool TryTransitions(float fromNorm, float toNorm, bool exitTimeOnly);
    [[nodiscard]] float StateLength() const;
    [[nodiscard]] bool SeenLately();

    std::shared_ptr<AnimatorController> mController;
    std::vector<Value> mValues;
    std::vector<ClipBindings> mBindings;  // per state, so switching states does not bind again
    int mState = -1;
    float mTime = 0.0f;  // seconds in the current state, scaled by the speeds
    // For the culling mode: the model's renderers, found at its first step.
    std::vector<Ref<MeshRenderer>> mRenderers;
    bool mRenderersFound = false;
    bool mConditionsChanged = true;  // a parameter or the state changed since the last look
};

}  // namespace engine

// AnimationClip: named keyframed curves over an object and its children, with events.
//
// A curve drives one property of the object at a child path ("" is the object itself, "Body/Lid"
// walks down the children): local position, rotation (Euler degrees, z then x then y) or scale,
// one axis each, or a float or colour channel of the renderer's own material. Events call a named
// method at a clip time on the components of the animated object (see AnimationEventReceiver).
// A clip is an asset: many players share it, each with its own bindings (ClipBindings).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/tween/animation_curve.h"

namespace engine {

class GameObject;

enum class WrapMode : std::int32_t { Once, Loop, PingPong, ClampForever };

enum class ClipProperty : std::int32_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    MaterialFloat,
    MaterialColorR,
    MaterialColorG,
    MaterialColorB,
    MaterialColorA,
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

// A component that takes animation events: return true when it has a method of that name (and
// ran it). Events reach every such component on the animated object.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view functionName) = 0;
};

class AnimationClip {
  public:
    struct Binding {
        std::string path;
        ClipProperty property;
        std::string materialProperty;  // for the material properties
        int materialPropertyId = 0;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once);

    [[nodiscard]] const std::string& Name() const { return mName; }
    WrapMode wrapMode;
    // Seconds; the last key of any curve unless set.
    [[nodiscard]] float Length() const { return mLength; }
    void SetLength(float seconds) { mLength = seconds; }

    void AddCurve(std::string path, ClipProperty property, AnimationCurve curve);
    void AddMaterialCurve(std::string path, ClipProperty channel, std::string propertyName,
                          AnimationCurve curve);
    void AddEvent(float time, std::string functionName);

    [[nodiscard]] const std::vector<Binding>& Bindings() const { return mBindings; }
    [[nodiscard]] const std::vector<AnimationEvent>& Events() const { return mEvents; }

    // Clip time for a play time under a wrap mode (the clip's own by default).
    [[nodiscard]] float WrapTime(float time) const { return WrapTime(time, wrapMode); }
    [[nodiscard]] float WrapTime(float time, WrapMode mode) const;

  private:
    std::string mName;
    float mLength = 0.0f;
    std::vector<Binding> mBindings;
    std::vector<AnimationEvent> mEvents;  // sorted by time
};

// One player's view of a clip: the objects its paths lead to, found once.
class ClipBindings {
  public:
    // Applies the clip at clip time `time` to root and its children.
    void Sample(const AnimationClip& clip, GameObject& root, float time);
    // Calls the events with times in [from, to) of play time, wrapping as the clip does; each
    // event fires once per pass over it.
    // Resolves the clip's targets under root now instead of at the first sample.
    void Prepare(const AnimationClip& clip, GameObject& root) {
        if (mClip != &clip || mRoot != &root) Bind(clip, root);
    }
    static void FireEvents(const AnimationClip& clip, WrapMode mode, GameObject& root, float from, float to);

  private:
    void Bind(const AnimationClip& clip, GameObject& root);

    struct Target {
        Ref<GameObject> object;
        glm::vec3 position{0.0f}, euler{0.0f}, scale{1.0f};
        std::uint8_t mask = 0;  // 1 position, 2 rotation, 4 scale
    };
    const AnimationClip* mClip = nullptr;
    const GameObject* mRoot = nullptr;
    std::vector<Target> mTargets;
    std::vector<int> mTargetOf;  // per binding, index into mTargets or -1
};

}  // namespace engine

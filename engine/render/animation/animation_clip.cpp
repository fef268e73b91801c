/*
 * Holds clip data and applies it to a hierarchy. An AnimationClip is built up from curves and
 * events, while ClipBindings caches which objects its paths lead to for one root. Sampling
 * resolves those targets if needed, gathers the curve values per target and writes each changed
 * transform part once. Events are handled apart from sampling, from unwrapped play time, so a step
 * that crosses the end of a loop still finds the events on both sides.
 */
#include "engine/render/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, WrapMode wrap) : wrapMode(wrap), mName(std::move(name)) {}

void AnimationClip::AddCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    // The length only grows here, so a shorter length set with SetLength() has to come after the
    // curves and events are added.
    mLength = std::max(mLength, curve.EndTime());
    mBindings.push_back({std::move(path), property, {}, 0, std::move(curve)});
}

void AnimationClip::AddMaterialCurve(std::string path, ClipProperty channel, std::string propertyName,
                                     AnimationCurve curve) {
    mLength = std::max(mLength, curve.EndTime());
    // Resolved once, before the name is moved away, so sampling works with the id and not the
    // string.
    const int id = Shader::PropertyToID(propertyName);
    mBindings.push_back({std::move(path), channel, std::move(propertyName), id, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e{time, std::move(functionName)};
    // upper_bound places a new event after those with the same time, so equal times fire in the
    // order they were added.
    auto it = std::upper_bound(mEvents.begin(), mEvents.end(), time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    mEvents.insert(it, std::move(e));
    mLength = std::max(mLength, time);
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
    // Also keeps fmod from dividing by zero for a clip with no length.
    if (mLength <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            // For a 2 s clip, 5 s gives 1 and -0.5 s gives 1.5, since fmod keeps the sign of its
            // input. Exactly 2 s gives 0, the start of the next pass.
            const float t = std::fmod(time, mLength);
            return t < 0.0f ? t + mLength : t;
        }
        case WrapMode::PingPong: {
            // One cycle is there and back. For a 2 s clip, 3 s lies in the second half of the 4 s
            // cycle and gives 4 - 3 = 1.
            float t = std::fmod(time, 2.0f * mLength);
            if (t < 0.0f) t += 2.0f * mLength;
            return t > mLength ? 2.0f * mLength - t : t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, mLength);
}

// Builds one target per distinct path and, for each binding, the index of its target. Bindings
// with paths "", "Body", "" give two targets and the indices 0, 1, 0. `paths` grows in step with
// mTargets, so a position in one is valid in the other.
void ClipBindings::Bind(const AnimationClip& clip, GameObject& root) {
    mClip = &clip;
    mRoot = &root;
    mTargets.clear();
    mTargetOf.clear();
    std::vector<std::string_view> paths;
    for (const AnimationClip::Binding& b : clip.Bindings()) {
        auto it = std::find(paths.begin(), paths.end(), std::string_view(b.path));
        if (it != paths.end()) {
            mTargetOf.push_back(static_cast<int>(it - paths.begin()));
            continue;
        }
        Transform* t = b.path.empty() ? &root.GetTransform() : root.GetTransform().Find(b.path);
        if (!t) {
            Log::Warning("animation {}: no child {} under {}", clip.Name(), b.path, root.Name());
        }
        paths.push_back(b.path);
        Target target;
        // A path without a child still gets an empty target. That keeps the indices aligned, lets
        // Sample() skip its curves and limits the warning to one per path and bind.
        target.object.Reset(t ? &t->GetGameObject() : nullptr);
        mTargets.push_back(target);
        mTargetOf.push_back(static_cast<int>(mTargets.size()) - 1);
    }
}

void ClipBindings::Sample(const AnimationClip& clip, GameObject& root, float time) {
    // Only the addresses are compared, so a clip's curve list must be complete before it is first
    // bound: mTargetOf has one entry per binding that existed then.
    if (mClip != &clip || mRoot != &root) Bind(clip, root);
    for (Target& t : mTargets) {
        t.mask = 0;
        if (GameObject* o = t.object.Get()) {
            const Transform& tr = o->GetTransform();
            // Starts from the current values, so an axis without a curve keeps what it has. A clip
            // that moves only Y writes X and Z back unchanged.
            t.position = tr.LocalPosition();
            t.scale = tr.LocalScale();
            t.euler = tr.LocalEulerAngles();
        }
    }
    const auto& bindings = clip.Bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        Target& t = mTargets[static_cast<std::size_t>(mTargetOf[i])];
        GameObject* o = t.object.Get();
        if (!o) continue;
        const AnimationClip::Binding& b = bindings[i];
        const float v = b.curve.Evaluate(time);
        switch (b.property) {
            case ClipProperty::PositionX:
            case ClipProperty::PositionY:
            case ClipProperty::PositionZ:
                // Turns the property into an axis, so Z gives 2. This and the similar lines below
                // rely on X, Y, Z and R, G, B, A standing in that order in ClipProperty.
                t.position[static_cast<int>(b.property) - static_cast<int>(ClipProperty::PositionX)] = v;
                t.mask |= 1;
                break;
            case ClipProperty::RotationX:
            case ClipProperty::RotationY:
            case ClipProperty::RotationZ:
                t.euler[static_cast<int>(b.property) - static_cast<int>(ClipProperty::RotationX)] = v;
                t.mask |= 2;
                break;
            case ClipProperty::ScaleX:
            case ClipProperty::ScaleY:
            case ClipProperty::ScaleZ:
                t.scale[static_cast<int>(b.property) - static_cast<int>(ClipProperty::ScaleX)] = v;
                t.mask |= 4;
                break;
            case ClipProperty::MaterialFloat:
            case ClipProperty::MaterialColorR:
            case ClipProperty::MaterialColorG:
            case ClipProperty::MaterialColorB:
            case ClipProperty::MaterialColorA: {
                auto* r = o->GetComponent<MeshRenderer>();
                // Only material slot 0 is animated; an object without a renderer or material there
                // is skipped quietly.
                Material* m = r ? r->GetMaterial(0) : nullptr;
                if (!m) break;
                if (b.property == ClipProperty::MaterialFloat) {
                    m->SetFloat(b.materialPropertyId, v);
                } else {
                    // Read, changed and written back per channel, so curves for R and G on the
                    // same property add up instead of erasing each other.
                    glm::vec4 c = m->GetColor(b.materialPropertyId);
                    c[static_cast<int>(b.property) - static_cast<int>(ClipProperty::MaterialColorR)] = v;
                    m->SetColor(b.materialPropertyId, c);
                }
                break;
            }
        }
    }
    for (Target& t : mTargets) {
        GameObject* o = t.object.Get();
        // Parts no curve touched are not set, so other code can go on driving them, such as the
        // scale of an object whose clip only rotates it.
        if (!o || t.mask == 0) continue;
        Transform& tr = o->GetTransform();
        if (t.mask & 1) tr.SetLocalPosition(t.position);
        if (t.mask & 2) tr.SetLocalEulerAngles(t.euler);
        if (t.mask & 4) tr.SetLocalScale(t.scale);
    }
}

namespace {

// Offers the event to every enabled receiver on the root object; one that handles it does not keep
// it from the rest. Children are not searched. The size is read again on each turn, so a component
// added by a handler is visited too.
void Dispatch(GameObject& root, const AnimationClip& clip, const AnimationEvent& e) {
    bool handled = false;
    // By index: a receiver may add components while it handles the event.
    const auto& components = root.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[i].get());
        if (receiver && components[i]->Enabled() && receiver->OnAnimationEvent(e.functionName))
            handled = true;
    }
    if (!handled)
        Log::Warning("animation {}: event {} has no receiver on {}", clip.Name(), e.functionName,
                     root.Name());
}

}  // namespace

void ClipBindings::FireEvents(const AnimationClip& clip, WrapMode mode, GameObject& root, float from,
                              float to) {
    const auto& events = clip.Events();
    // A step that stands still or runs backwards fires nothing.
    if (events.empty() || to <= from) return;
    const float length = clip.Length();
    const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    if (!repeats || length <= 0.0f) {
        for (const AnimationEvent& e : events) {
            // An event at the very end fires on the step that reaches the end.
            const bool atEnd = e.time >= length;
            // The usual range leaves out `to`, so an event at the end would be missed when a step
            // lands exactly on it. With length 1, a step from 0.98 to 1.013 fires it; the next
            // starts past the end and does not, even while ClampForever keeps stepping.
            if (atEnd ? (from < length && to >= length) : (from <= e.time && e.time < to))
                Dispatch(root, clip, e);
        }
        return;
    }
    // Numbers the passes the step touches. With length 2, a step from 3.9 to 4.1 covers passes 1
    // and 2: an event at 1.95 falls at 3.95 and one at 0 falls at 4, and both fire.
    const auto first = static_cast<long long>(std::floor(from / length));
    // Limits the work of a huge step or a tiny clip to 1001 passes; events in later passes of that
    // step are dropped.
    const auto last = std::min(first + 1000, static_cast<long long>(std::floor(to / length)));
    for (long long k = first; k <= last; ++k) {
        for (const AnimationEvent& e : events) {
            const double t = static_cast<double>(k) * length + e.time;
            if (from <= t && t < to) Dispatch(root, clip, e);
        }
    }
}

}  // namespace engine

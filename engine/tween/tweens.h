// Tweens: values that move from where they are to where they should be over time.
//
//   engine::Tweens::Init(true, true, 500, 300);               // once, at start-up
//   mPop = engine::Tweens::NewChain()
//              .Append(engine::Tweens::Scale(face, 1.5f, 0.15f))
//              .Append(engine::Tweens::Scale(face, 1.0f, 0.05f))
//              .SetUpdate(true).SetAutoKill(false).Pause();  // built once, kept
//   face.SetLocalScale(glm::vec3(0)); mPop.Restart();           // each time it is shown
//
// What a tween can drive: a transform (move, local move, per-axis moves, scale, rotate, punch and
// shake of position, rotation and scale) or any float, 2/3/4-vector or colour reached through a
// getter and a setter. Start values are captured when a tween first plays (after its delay) and
// kept: Restart goes back to them, it does not capture again. A tween that names no ease uses
// OutQuad; a chain is linear unless told otherwise, so its children keep their own timing.
//
// Handles (Tween, TweenChain) are small values holding a slot and a serial: once the tween is
// killed, or its slot is recycled for another, the old handle does nothing and reads inactive.
// Every tween whose target (a GameObject, or whatever SetTarget named) is destroyed is killed
// before it touches it; in safe mode silently, otherwise with a warning. Killing for a lost target
// runs no callbacks, as they would mostly reach the lost object.
//
// Building a tween may allocate once (its callbacks, a chain's list, a shake's way points); a
// running tween allocates nothing. The system is a Runtime-level FrameSystem stepped in Animate
// with the frame's scaled or unscaled time; the first use adds it to the current Runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class Transform;

// What the next loop does: start over, play back the other way, or continue from where it ended.
enum class LoopType : std::int32_t { Restart, Yoyo, Incremental };
// Fast takes the shortest way to the end rotation; FastBeyond360 turns the Euler angles as given,
// so 0 to 720 spins twice.
enum class RotateMode : std::int32_t { Fast, FastBeyond360 };

struct TweenId {
    std::uint32_t code = 0xFFFFFFFFu;  // pool bit and slot index
    std::uint32_t serial = 0;          // 0 never names a tween
    bool operator==(const TweenId&) const = default;
};

namespace detail {

enum class TweenCallback : std::uint8_t { Complete, StepComplete, Update, Kill };
enum class ChainPlace : std::uint8_t { Append, Join, Insert };

// The operations behind the handles; each does nothing for a stale id.
struct TweenOps {
    static void SetEase(TweenId id, Ease ease, const EaseShape& shape);
    static void SetEaseCurve(TweenId id, const AnimationCurve& curve);
    static void SetLoops(TweenId id, int loops, LoopType type);
    static void SetDelay(TweenId id, float seconds);
    static void SetUpdate(TweenId id, bool unscaled);
    static void SetAutoKill(TweenId id, bool autoKill);
    static void SetTarget(TweenId id, Object* target);
    static void SetId(TweenId id, int userId);
    static void SetRelative(TweenId id, bool relative);
    static void SetSnapping(TweenId id, bool snapping);
    static void From(TweenId id, bool relative);
    static void SetCallback(TweenId id, TweenCallback which, std::function<void()> f);
    static void Play(TweenId id);
    static void Pause(TweenId id);
    static void TogglePause(TweenId id);
    static void Restart(TweenId id, bool includeDelay);
    static void Rewind(TweenId id, bool includeDelay);
    static void Complete(TweenId id);
    static void Kill(TweenId id, bool complete);
    static void Goto(TweenId id, float seconds, bool andPlay);
    [[nodiscard]] static bool IsActive(TweenId id);
    [[nodiscard]] static bool IsPlaying(TweenId id);
    [[nodiscard]] static bool IsComplete(TweenId id);
    [[nodiscard]] static float Elapsed(TweenId id, bool includeLoops);
    [[nodiscard]] static float Duration(TweenId id, bool includeLoops);
    [[nodiscard]] static int CompletedLoops(TweenId id);
    static void ChainAdd(TweenId chain, ChainPlace place, float at, TweenId child);
    static void ChainCallback(TweenId chain, float at, bool append, std::function<void()> f);
    static void ChainInterval(TweenId chain, float seconds, bool prepend);
};

template <class V>
inline constexpr int kTweenDims = std::is_same_v<V, float>       ? 1
                                  : std::is_same_v<V, glm::vec2> ? 2
                                  : std::is_same_v<V, glm::vec3> ? 3
                                  : std::is_same_v<V, glm::vec4> ? 4
                                                                 : 0;

template <class V>
glm::vec4 ToVec4(const V& v) {
    if constexpr (std::is_same_v<V, float>)
        return glm::vec4(v, 0.0f, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<V, glm::vec2>)
        return glm::vec4(v, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<V, glm::vec3>)
        return glm::vec4(v, 0.0f);
    else
        return v;
}

template <class V>
V FromVec4(const glm::vec4& v) {
    if constexpr (std::is_same_v<V, float>)
        return v.x;
    else if constexpr (std::is_same_v<V, glm::vec2>)
        return glm::vec2(v);
    else if constexpr (std::is_same_v<V, glm::vec3>)
        return glm::vec3(v);
    else
        return v;
}

}  // namespace detail

// The settings and controls shared by single tweens and chains. Setters return the handle, so a
// tween is built in one expression; set a tween up before adding it to a chain.
template <class Self>
class TweenControls {
  public:
    [[nodiscard]] TweenId Id() const { return mId; }

    Self& SetEase(Ease ease, const EaseShape& shape = {}) {
        return Do(detail::TweenOps::SetEase, ease, shape);
    }
    // The curve is copied; its keys from time 0 to the last key's time span the tween.
    Self& SetEase(const AnimationCurve& curve) { return Do(detail::TweenOps::SetEaseCurve, curve); }
    // loops < 0 repeats without end; 0 and 1 play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do(detail::TweenOps::SetLoops, loops, type);
    }
    Self& SetDelay(float seconds) { return Do(detail::TweenOps::SetDelay, seconds); }
    // true: runs on unscaled time, so it ignores the time scale (pauses, slow motion).
    Self& SetUpdate(bool unscaled) { return Do(detail::TweenOps::SetUpdate, unscaled); }
    // false: the tween stays alive after finishing, ready to Restart.
    Self& SetAutoKill(bool autoKill) { return Do(detail::TweenOps::SetAutoKill, autoKill); }
    // The object Tweens::Kill(target) finds it by; its destruction kills the tween.
    Self& SetTarget(Object* target) { return Do(detail::TweenOps::SetTarget, target); }
    Self& SetId(int id) { return Do(detail::TweenOps::SetId, id); }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) { return Do(detail::TweenOps::SetRelative, relative); }
    // Rounds the values it writes to whole numbers.
    Self& SetSnapping(bool snapping = true) { return Do(detail::TweenOps::SetSnapping, snapping); }
    // Turns it around: the target jumps to the given value now and tweens back to where it was.
    Self& From(bool relative = false) { return Do(detail::TweenOps::From, relative); }

    template <class F>
    Self& OnComplete(F&& f) {
        return Callback(detail::TweenCallback::Complete, std::forward<F>(f));
    }
    // After each loop, including the last.
    template <class F>
    Self& OnStepComplete(F&& f) {
        return Callback(detail::TweenCallback::StepComplete, std::forward<F>(f));
    }
    // After every step that moved the tween.
    template <class F>
    Self& OnUpdate(F&& f) {
        return Callback(detail::TweenCallback::Update, std::forward<F>(f));
    }
    template <class F>
    Self& OnKill(F&& f) {
        return Callback(detail::TweenCallback::Kill, std::forward<F>(f));
    }

    Self& Play() { return Do(detail::TweenOps::Play); }
    Self& Pause() { return Do(detail::TweenOps::Pause); }
    Self& TogglePause() { return Do(detail::TweenOps::TogglePause); }
    // Back to the start values captured at the first play, then plays.
    Self& Restart(bool includeDelay = true) { return Do(detail::TweenOps::Restart, includeDelay); }
    // Back to the start values, paused.
    Self& Rewind(bool includeDelay = true) { return Do(detail::TweenOps::Rewind, includeDelay); }
    // Jumps to the end and runs the completion; ignored for endless loops.
    Self& Complete() { return Do(detail::TweenOps::Complete); }
    // Seconds into the tween, loops included, delay not; runs no callbacks.
    Self& Goto(float seconds, bool andPlay = false) { return Do(detail::TweenOps::Goto, seconds, andPlay); }
    void Kill(bool complete = false) { detail::TweenOps::Kill(mId, complete); }

    [[nodiscard]] bool IsActive() const { return detail::TweenOps::IsActive(mId); }
    [[nodiscard]] bool IsPlaying() const { return detail::TweenOps::IsPlaying(mId); }
    [[nodiscard]] bool IsComplete() const { return detail::TweenOps::IsComplete(mId); }
    // Seconds played, with or without the loops before the current one.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const {
        return detail::TweenOps::Elapsed(mId, includeLoops);
    }
    // Seconds of one loop, or of all (infinity for endless loops); 0 for a stale handle.
    [[nodiscard]] float Duration(bool includeLoops = true) const {
        return detail::TweenOps::Duration(mId, includeLoops);
    }
    [[nodiscard]] int CompletedLoops() const { return detail::TweenOps::CompletedLoops(mId); }

  protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : mId(id) {}
    TweenId mId;

  private:
    template <class Fn, class... A>
    Self& Do(Fn fn, A&&... args) {
        fn(mId, std::forward<A>(args)...);
        return static_cast<Self&>(*this);
    }
    template <class F>
    Self& Callback(detail::TweenCallback which, F&& f) {
        detail::TweenOps::SetCallback(mId, which, std::function<void()>(std::forward<F>(f)));
        return static_cast<Self&>(*this);
    }
};

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}
};

// A timeline of tweens and callbacks, played as one tween.
class TweenChain : public TweenControls<TweenChain> {
  public:
    TweenChain() = default;
    explicit TweenChain(TweenId id) : TweenControls(id) {}
    // A chain nests in another chain as a tween.
    operator Tween() const { return Tween(mId); }

    // At the end of the chain so far.
    template <class T>
    TweenChain& Append(const TweenControls<T>& t) {
        return Add(detail::ChainPlace::Append, 0.0f, t.Id());
    }
    // At the start of the item added last.
    template <class T>
    TweenChain& Join(const TweenControls<T>& t) {
        return Add(detail::ChainPlace::Join, 0.0f, t.Id());
    }
    // At a time from the chain's start.
    template <class T>
    TweenChain& Insert(float at, const TweenControls<T>& t) {
        return Add(detail::ChainPlace::Insert, at, t.Id());
    }
    TweenChain& AppendInterval(float seconds) {
        detail::TweenOps::ChainInterval(mId, seconds, false);
        return *this;
    }
    // Shifts everything already in the chain later.
    TweenChain& PrependInterval(float seconds) {
        detail::TweenOps::ChainInterval(mId, seconds, true);
        return *this;
    }
    template <class F>
    TweenChain& AppendCallback(F&& f) {
        detail::TweenOps::ChainCallback(mId, 0.0f, true, std::function<void()>(std::forward<F>(f)));
        return *this;
    }
    template <class F>
    TweenChain& InsertCallback(float at, F&& f) {
        detail::TweenOps::ChainCallback(mId, at, false, std::function<void()>(std::forward<F>(f)));
        return *this;
    }

  private:
    TweenChain& Add(detail::ChainPlace place, float at, TweenId child) {
        detail::TweenOps::ChainAdd(mId, place, at, child);
        return *this;
    }
};

class Tweens final : public FrameSystem {
  public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Recycling keeps a finished tween's buffers for the next one; safe mode kills tweens of
    // destroyed targets silently. Capacities are reserved now; beyond them the pools grow (logged).
    static void Init(bool recycle, bool safeMode, int tweenCapacity, int chainCapacity);
    // The system of the current Runtime, added to it on first use.
    [[nodiscard]] static Tweens& Instance();
    [[nodiscard]] static Tweens* Current() { return sCurrent; }

    static void SetDefaultEase(Ease ease);
    [[nodiscard]] static Ease DefaultEase();

    // Any value through a getter and a setter: V is float, glm::vec2, glm::vec3 or glm::vec4.
    template <class Get, class Set, class V>
    static Tween To(Get&& get, Set&& set, const V& end, float duration) {
        static_assert(detail::kTweenDims<V> != 0,
                      "tween values are float, glm::vec2, glm::vec3 or glm::vec4");
        return Tween(BuildValue(
            detail::kTweenDims<V>,
            [g = std::forward<Get>(get)]() -> glm::vec4 { return detail::ToVec4<V>(static_cast<V>(g())); },
            [s = std::forward<Set>(set)](const glm::vec4& v) { s(detail::FromVec4<V>(v)); },
            detail::ToVec4<V>(end), duration));
    }
    // The alpha of an RGBA colour (glm::vec4) through a getter and a setter; r, g, b are left alone.
    template <class Get, class Set>
    static Tween ToAlpha(Get&& get, Set&& set, float alpha, float duration) {
        return Tween(BuildAlpha([g = std::forward<Get>(get)]() -> glm::vec4 { return glm::vec4(g()); },
                                [s = std::forward<Set>(set)](const glm::vec4& v) { s(v); }, alpha, duration));
    }

    // Transforms. The tween's target is the transform's GameObject.
    static Tween Move(Transform& t, const glm::vec3& to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween MoveZ(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween LocalMoveZ(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, const glm::vec3& to, float duration);
    static Tween Scale(Transform& t, float to, float duration);
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    static Tween ScaleZ(Transform& t, float to, float duration);
    // Euler angles in degrees (world or local).
    static Tween Rotate(Transform& t, const glm::vec3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const glm::vec3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& t, const glm::quat& to, float duration);
    static Tween LocalRotate(Transform& t, const glm::quat& to, float duration);

    // A punch swings out by `punch` and back, `vibrato` swings a second, each `elasticity` as far
    // back as out, fading to rest where it began. Rotation punches and shakes are in degrees.
    static Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    static Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // A shake jumps about its start within `strength` (per axis, or the same on each), `vibrato`
    // times a second, each jump turned from the reverse of the last by up to `randomness` degrees;
    // fadeOut lets it die down. Local position, local rotation and local scale; ends at the start.
    static Tween ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    // An empty chain; it plays as soon as it is built, like a tween.
    static TweenChain NewChain();

    // Library-wide controls over top-level tweens and chains; each returns how many it reached.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    [[nodiscard]] static bool IsTweening(const Object* target);

    // Live tweens and chains (nested ones included), and what the pools hold.
    [[nodiscard]] static int ActiveTweens();
    [[nodiscard]] static int ActiveChains();
    [[nodiscard]] static int TweenCapacity();
    [[nodiscard]] static int ChainCapacity();

    // Steps every playing tween: Animate calls it with the frame's scaled and unscaled time.
    void Update(float scaledDelta, float unscaledDelta);
    void Animate() override;

    // The pools behind the handles; opaque outside tweens.cpp.
    struct Impl;
    [[nodiscard]] Impl& GetImpl() { return *mImpl; }

  private:
    friend struct detail::TweenOps;
    static TweenId BuildValue(int dims, std::function<glm::vec4()> get,
                              std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                              float duration);
    static TweenId BuildAlpha(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                              float alpha, float duration);

    static inline Tweens* sCurrent = nullptr;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine

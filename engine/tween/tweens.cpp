/*
 * Runs tweens and chains that live in pooled slots, reached through handles made of a slot code
 * and a serial. Builders only record the goal; Startup reads the start value when the tween first
 * moves. An update pass walks the top-level entries: Advance uses up the delay, MoveTo applies the
 * eased value and runs callbacks, and a chain moves its children through Seek. Killing marks a
 * slot dead and queues it; the slot is reset and reused after the outermost pass, so code still on
 * the stack keeps a valid slot.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

// ============================================================================================
// Slots
// ============================================================================================

namespace {

// The top bit of a slot code picks the pool and the rest is the index: 0x80000041 is chain 65,
// found in chunk 1 at place 1.
constexpr std::uint32_t kChainBit = 0x80000000u;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Slots come in blocks of this size that do not move when a pool grows, so a Slot reference stays
// valid while callbacks create more tweens.
constexpr std::uint32_t kChunk = 64;
constexpr std::size_t kChainItems = 4;
// Durations below this count as zero, so an endless loop of a zero-length tween cannot spin.
constexpr float kMinDuration = 1e-6f;
// A chain crossing more loop ends than this in one step skips the middle ones.
constexpr int kMaxLoopPasses = 4;

// Decides what Startup reads and how Apply blends and writes. The quaternion kinds blend along an
// arc; the Euler kinds blend three angles separately, so they can turn past 360 degrees.
enum class Kind : std::uint8_t {
    Chain,
    Value,
    Alpha,
    Position,
    LocalPosition,
    Scale,
    Rotation,        // world, quaternion
    LocalRotation,   // local, quaternion
    Euler,           // world, Euler degrees
    LocalEuler,      // local, Euler degrees
    OffsetPosition,  // punches and shakes: way points added to the start
    OffsetRotation,
    OffsetScale,
};

// One entry on a chain's time line, in seconds from the chain's start. A callback has equal start
// and end.
struct ChainItem {
    std::uint32_t child = kNone;  // slot code, or kNone for a callback
    float start = 0.0f;
    float end = 0.0f;
    std::function<void()> callback;
};

// The whole state of one tween or chain. Reset assigns a default-built Slot, so a new field needs
// an initial value that suits a fresh tween.
struct Slot {
    std::uint32_t code = kNone;  // where it lives; kept across reuse
    // 0 until first used; Find rejects handles with serial 0.
    std::uint32_t serial = 0;
    std::uint32_t parent = kNone;  // the chain this tween plays in
    std::uint32_t version = 0;  // bumped by every control call, so callbacks that restart or kill are noticed
    bool alive = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    bool delayDone = true;
    bool useCurve = false;
    bool hasTarget = false;    // SetTarget or a transform
    bool hasObject = false;    // a transform tween: object holds its GameObject
    bool watchInside = false;  // a chain holding tweens with targets
    Kind kind = Kind::Value;
    std::uint8_t dims = 1;
    // Bit 0 is x, bit 1 is y and bit 2 is z; 7 drives all three.
    std::uint8_t axisMask = 7;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseShape shape;
    int loops = 1;
    int userId = 0;
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    // Length of one loop. A chain's grows as items are added.
    float duration = 0.0f;
    float lastInsert = 0.0f;  // chains: where Join places
    float chainPrev = -1.0f;  // chains: position of the last pass; -1 before the first
    // Seconds played over all loops, without the delay. Held as double because a float near 300000
    // seconds moves in steps of about 0.03, more than a frame at 60 Hz.
    double elapsed = 0.0;
    glm::vec4 start{0.0f};
    // The goal as the caller gave it; Startup turns a relative goal into an absolute one.
    glm::vec4 end{0.0f};
    glm::vec4 change{0.0f};
    // What Kill, Pause and Play match against. The transform being written is held apart in
    // object, so SetTarget can change this without redirecting the tween.
    Ref<Object> target;
    Ref<GameObject> object;
    AnimationCurve curve;
    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    std::function<void()> onComplete, onStepComplete, onUpdate, onKill;
    std::vector<glm::vec3> waypoints;
    std::vector<ChainItem> items;
};

// The quaternion constructor takes w first, while the vector keeps it last.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 FromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

}  // namespace

struct Tweens::Impl {
    struct Pool {
        std::vector<std::unique_ptr<Slot[]>> chunks;
        // Codes ready for use, taken from the back.
        std::vector<std::uint32_t> free;
        std::uint32_t size = 0;  // slots made
        int live = 0;
        bool warned = false;
    };

    Pool tweens, chains;
    std::vector<std::uint32_t> active;   // top-level tweens and chains, in creation order
    std::vector<std::uint32_t> pending;  // killed, reclaimed after the update pass
    bool recycle = true;
    bool safeMode = true;
    Ease defaultEase = Ease::OutQuad;
    // Above 0 while a pass runs. A callback may call Update again, and cleanup then waits for the
    // outer pass.
    int updateDepth = 0;
    std::uint64_t rng = 0x9E3779B97F4A7C15ull;

    // ---- pools -------------------------------------------------------------------------------

    Pool& PoolOf(std::uint32_t code) { return (code & kChainBit) ? chains : tweens; }

    // Returns the slot whether or not it is alive, so callers test that themselves. The null for
    // kNone lets loops over chain items pass a callback's child code straight in.
    Slot* At(std::uint32_t code) {
        if (code == kNone) return nullptr;
        Pool& p = PoolOf(code);
        const std::uint32_t i = code & ~kChainBit;
        if (i >= p.size) return nullptr;
        return &p.chunks[i / kChunk][i % kChunk];
    }

    Slot* Find(TweenId id) {
        if (id.serial == 0) return nullptr;
        Slot* s = At(id.code);
        // The serial check makes a handle to a finished tween resolve to null even after its slot
        // has been given to another one.
        return (s && s->alive && s->serial == id.serial) ? s : nullptr;
    }

    void Grow(Pool& p, std::uint32_t bit, std::uint32_t want) {
        // Grows by whole chunks, so a request for 100 slots makes 128.
        while (p.size < want) {
            p.chunks.push_back(std::make_unique<Slot[]>(kChunk));
            for (std::uint32_t k = 0; k < kChunk; ++k) {
                p.chunks.back()[k].code = (p.size + k) | bit;
                // Chains are built the first time an object plays one, often during play: room
                // for a few steps, which recycling keeps.
                if (bit == kChainBit) p.chunks.back()[k].items.reserve(kChainItems);
                // Pushed from high to low, so that taking from the back hands out the lowest index
                // first.
                p.free.push_back((p.size + kChunk - 1 - k) | bit);
            }
            p.size += kChunk;
        }
    }

    void Reserve(int tweenCap, int chainCap) {
        Grow(tweens, 0, static_cast<std::uint32_t>(std::max(tweenCap, 0)));
        Grow(chains, kChainBit, static_cast<std::uint32_t>(std::max(chainCap, 0)));
        tweens.free.reserve(tweens.size);
        chains.free.reserve(chains.size);
        // A code stands at most once in each list, so room for the slot count means no allocation
        // during play until a pool grows.
        active.reserve(tweens.size + chains.size);
        pending.reserve(tweens.size + chains.size);
    }

    static std::uint32_t NextSerial() {
        // Shared by all systems, so a handle kept from a destroyed system does not match a tween
        // of its successor by chance. Zero is skipped on wrap-around because it means no handle.
        static std::uint32_t next = 1;
        const std::uint32_t s = next++;
        if (next == 0) next = 1;
        return s;
    }

    std::uint32_t Allocate(bool chain) {
        Pool& p = chain ? chains : tweens;
        if (p.free.empty()) {
            Grow(p, chain ? kChainBit : 0, p.size + kChunk);
            // Logged for the first growth of each pool only.
            if (!p.warned) {
                p.warned = true;
                Log::Info("tween {} capacity raised to {}", chain ? "chain" : "tween", p.size);
            }
            active.reserve(tweens.size + chains.size);
            pending.reserve(tweens.size + chains.size);
        }
        const std::uint32_t code = p.free.back();
        p.free.pop_back();
        Slot& s = *At(code);
        s.serial = NextSerial();
        s.alive = true;
        s.kind = chain ? Kind::Chain : Kind::Value;
        // A chain stays linear whatever the default ease is, so its children run at their own
        // speed.
        s.ease = chain ? Ease::Linear : defaultEase;
        ++p.live;
        // Added behind the entries the running pass will visit, so a tween made in a callback
        // first moves in the next pass.
        active.push_back(code);
        return code;
    }

    // Back to a blank slot; with recycling its buffers keep their capacity for the next tween.
    void Reset(Slot& s) {
        // The buffers are taken out before the slot is overwritten and handed back empty, which
        // keeps their capacity. The fresh Slot also releases the old callbacks and whatever they
        // captured.
        std::vector<glm::vec3> wp = std::move(s.waypoints);
        std::vector<ChainItem> items = std::move(s.items);
        AnimationCurve curve = std::move(s.curve);
        const std::uint32_t code = s.code;
        s = Slot{};
        s.code = code;
        if (recycle) {
            wp.clear();
            items.clear();
            curve.Clear();
            s.waypoints = std::move(wp);
            s.items = std::move(items);
            s.curve = std::move(curve);
        }
    }

    void Reclaim() {
        for (std::uint32_t code : pending) {
            Slot& s = *At(code);
            Reset(s);
            // Codes become free only after Update has removed them from the active list. Freed
            // earlier, a reused code would stand there twice and its tween would advance twice in
            // a pass.
            PoolOf(code).free.push_back(code);
        }
        pending.clear();
    }

    float Random01() {
        rng ^= rng >> 12;
        rng ^= rng << 25;
        rng ^= rng >> 27;
        // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but stays
        // below 1.
        return static_cast<float>((rng * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
    }
    float RandomRange(float a, float b) { return a + (b - a) * Random01(); }
    void Seed(std::uint64_t seed) {
        rng = seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull;
        // An all-zero state would stay zero through the shifts and give 0 forever.
        if (rng == 0) rng = 1;
    }

    // ---- time --------------------------------------------------------------------------------

    static double Full(const Slot& s) {
        // Total time of all loops: 0.5 seconds with 3 loops is 1.5. An endless tween has no end
        // even at zero length, so MoveTo's clamp lets its time grow.
        if (s.loops < 0) return std::numeric_limits<double>::infinity();
        return s.duration < kMinDuration ? 0.0 : static_cast<double>(s.duration) * s.loops;
    }

    static std::int64_t LoopsDone(const Slot& s, double t) {
        if (s.loops >= 0 && t >= Full(s)) return s.loops;
        if (s.duration < kMinDuration) return 0;
        // 1.2 seconds into loops of 0.5 gives 2 finished loops.
        return static_cast<std::int64_t>(std::floor(t / s.duration));
    }

    // Which loop time t falls in and how far into it (0..1).
    static void Locate(const Slot& s, double t, std::int64_t& loop, float& frac) {
        if (s.duration < kMinDuration) {
            loop = s.loops > 0 ? s.loops - 1 : 0;
            frac = 1.0f;
        } else if (s.loops >= 0 && t >= Full(s)) {
            // Dividing at the very end would give the start of a loop that does not exist, and a
            // Restart tween would jump back to its first value. The end is therefore the last loop
            // at fraction 1.
            loop = s.loops - 1;
            frac = 1.0f;
        } else {
            loop = static_cast<std::int64_t>(std::floor(t / s.duration));
            // 1.2 seconds into loops of 0.5 is loop 2 at fraction 0.4. The clamp below catches
            // rounding at the edges.
            frac = static_cast<float>((t - static_cast<double>(loop) * s.duration) / s.duration);
            frac = std::clamp(frac, 0.0f, 1.0f);
        }
    }

    static float Eased(const Slot& s, std::int64_t loop, float frac) {
        // Odd Yoyo loops reverse the time before easing, so the way back retraces the way out.
        const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1) != 0;
        const float u = backwards ? 1.0f - frac : frac;
        // The whole curve is stretched over one loop: if its last key is at time 2, fraction 0.5
        // reads it at 1.
        if (s.useCurve) return s.curve.Evaluate(u * s.curve.EndTime());
        return EvaluateEase(s.ease, u, s.shape);
    }

    // ---- values ------------------------------------------------------------------------------

    static glm::vec3 Read3(const Slot& s, Transform& tf) {
        // Must pair with Write3: a kind read in one space and written in another would jump at its
        // first step. The quaternion kinds do not come through here.
        switch (s.kind) {
            case Kind::Position:
                return tf.Position();
            case Kind::LocalPosition:
            case Kind::OffsetPosition:
                return tf.LocalPosition();
            case Kind::Scale:
            case Kind::OffsetScale:
                return tf.LocalScale();
            case Kind::Euler:
                return tf.EulerAngles();
            case Kind::LocalEuler:
                return tf.LocalEulerAngles();
            default:
                return glm::vec3(0.0f);
        }
    }

    static void Write3(const Slot& s, Transform& tf, const glm::vec3& v) {
        switch (s.kind) {
            case Kind::Position:
                tf.SetPosition(v);
                break;
            case Kind::LocalPosition:
            case Kind::OffsetPosition:
                tf.SetLocalPosition(v);
                break;
            case Kind::Scale:
            case Kind::OffsetScale:
                tf.SetLocalScale(v);
                break;
            case Kind::Euler:
                tf.SetEulerAngles(v);
                break;
            case Kind::LocalEuler:
                tf.SetLocalEulerAngles(v);
                break;
            default:
                break;
        }
    }

    static glm::vec3 WaypointAt(const Slot& s, float e) {
        const std::size_t n = s.waypoints.size();
        if (n == 0) return glm::vec3(0.0f);
        // n points make n equal legs, the first one starting from zero. With 4 points, e = 0.375
        // gives position 1.5, halfway from the first point to the second.
        const float pos = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
        // At e = 1 the position equals n, so the index is held on the last leg, with f = 1.
        const std::size_t i = std::min(static_cast<std::size_t>(pos), n - 1);
        const float f = std::clamp(pos - static_cast<float>(i), 0.0f, 1.0f);
        const glm::vec3 from = i == 0 ? glm::vec3(0.0f) : s.waypoints[i - 1];
        return glm::mix(from, s.waypoints[i], f);
    }

    static glm::vec4 Snap(const Slot& s, glm::vec4 v) { return s.snapping ? glm::round(v) : v; }

    // Captures the start values. False when the target is gone (the tween is then killed).
    bool Startup(Slot& s) {
        // Runs once, when the tween first moves or when From asks for it. Rewinding leaves the
        // flag set, so a replay uses the same start values.
        if (s.started) return true;
        if (s.kind == Kind::Chain) {
            s.started = true;
            return true;
        }
        // Fails with started still false, and nothing has been read or written.
        if (s.hasObject && !s.object.Get()) return false;
        s.started = true;
        switch (s.kind) {
            case Kind::Value:
                s.start = s.getter();
                if (s.relative) s.end = s.start + s.end;
                break;
            case Kind::Alpha:
                // Only w matters for this kind. Apply fetches the other channels anew.
                s.start = glm::vec4(0, 0, 0, s.getter().w);
                if (s.relative) s.end.w += s.start.w;
                break;
            case Kind::Position:
            case Kind::LocalPosition:
            case Kind::Scale:
            case Kind::Euler:
            case Kind::LocalEuler: {
                const glm::vec3 cur = Read3(s, s.object->GetTransform());
                glm::vec3 to = glm::vec3(s.end);
                for (int i = 0; i < 3; ++i) {
                    // An axis that is not driven gets its current value as goal, so its change is
                    // 0.
                    if (!(s.axisMask & (1 << i)))
                        to[i] = cur[i];
                    else if (s.relative)
                        to[i] += cur[i];
                }
                s.start = glm::vec4(cur, 0.0f);
                s.end = glm::vec4(to, 0.0f);
                break;
            }
            case Kind::Rotation:
            case Kind::LocalRotation: {
                Transform& tf = s.object->GetTransform();
                const glm::quat cur = s.kind == Kind::Rotation ? tf.Rotation() : tf.LocalRotation();
                s.start = FromQuat(cur);
                // The turn is multiplied on the right, which makes it a turn about the object's
                // own axes.
                if (s.relative) s.end = FromQuat(cur * ToQuat(s.end));
                break;
            }
            case Kind::OffsetRotation:
                s.start = FromQuat(s.object->GetTransform().LocalRotation());
                break;
            case Kind::OffsetPosition:
            case Kind::OffsetScale:
                s.start = glm::vec4(Read3(s, s.object->GetTransform()), 0.0f);
                break;
            case Kind::Chain:
                break;
        }
        // The quaternion and offset kinds do not use this; Apply works from their start, end or
        // way points.
        s.change = s.end - s.start;
        return true;
    }

    void Apply(Slot& s, float e, std::int64_t loop) {
        switch (s.kind) {
            case Kind::Chain:
                return;
            case Kind::Value: {
                // e may leave 0 to 1 with the overshooting eases, which carries the value past its
                // ends. Incremental adds one full change for each loop done: from 0 to 10, loop 2
                // at e = 0.5 gives 25.
                glm::vec4 v = s.start + s.change * e;
                if (s.loopType == LoopType::Incremental) v += s.change * static_cast<float>(loop);
                s.setter(Snap(s, v));
                return;
            }
            case Kind::Alpha: {
                // The colour is read again at each step, so changes made elsewhere to the other
                // channels survive.
                glm::vec4 c = s.getter();
                c.w = s.start.w + s.change.w * e;
                if (s.loopType == LoopType::Incremental) c.w += s.change.w * static_cast<float>(loop);
                s.setter(c);
                return;
            }
            default:
                break;
        }
        GameObject* go = s.object.Get();
        if (!go) return;
        Transform& tf = go->GetTransform();
        switch (s.kind) {
            case Kind::Rotation:
            case Kind::LocalRotation: {
                // slerp takes the shorter arc, so a goal of 270 degrees is reached by turning 90
                // the other way. Incremental loops add nothing to rotations of this kind.
                const glm::quat q = glm::slerp(ToQuat(s.start), ToQuat(s.end), e);
                if (s.kind == Kind::Rotation)
                    tf.SetRotation(q);
                else
                    tf.SetLocalRotation(q);
                return;
            }
            case Kind::OffsetRotation:
                tf.SetLocalRotation(ToQuat(s.start) * Transform::EulerToQuat(WaypointAt(s, e)));
                return;
            case Kind::OffsetPosition:
            case Kind::OffsetScale:
                // Rounding applies to the sum of start and offset, so a snapped shake lands on
                // whole positions even from a fractional start.
                Write3(s, tf, glm::vec3(Snap(s, s.start + glm::vec4(WaypointAt(s, e), 0.0f))));
                return;
            default:
                break;
        }
        glm::vec4 v = s.start + s.change * e;
        if (s.loopType == LoopType::Incremental) v += s.change * static_cast<float>(loop);
        glm::vec3 out = glm::vec3(Snap(s, v));
        if (s.axisMask != 7) {
            // Axes that are not driven are read just before writing. MoveX and MoveY can then run
            // together on one transform without undoing each other.
            const glm::vec3 cur = Read3(s, tf);
            for (int i = 0; i < 3; ++i) {
                if (!(s.axisMask & (1 << i))) out[i] = cur[i];
            }
        }
        Write3(s, tf, out);
    }

    // ---- moving through time -----------------------------------------------------------------

    // Runs a callback; false when it killed, restarted or otherwise took over the tween.
    static bool Fire(Slot& s, const std::function<void()>& f) {
        if (!f) return true;
        // Taken before the call and compared after it. Rewind, Restart, Complete, Goto and Kill
        // raise the version, so the caller stops working on old state; Pause and Play do not, and
        // the remaining callbacks of that step still run.
        const std::uint32_t serial = s.serial;
        const std::uint32_t version = s.version;
        f();
        return s.alive && s.serial == serial && s.version == version;
    }

    // Puts a tween at time t (seconds into its loops, delay excluded) and applies its value. With
    // `fire`, runs OnUpdate, OnStepComplete for each loop end passed and OnComplete at the end;
    // an auto-killed top-level tween dies there.
    void MoveTo(Slot& s, double t, bool fire) {
        const double full = Full(s);
        t = std::clamp(t, 0.0, full);
        const double prev = s.elapsed;
        // Time and completion are set before the value and the callbacks, so a callback that asks
        // for them sees the new state.
        s.elapsed = t;
        const bool wasComplete = s.complete;
        s.complete = s.loops >= 0 && t >= full;
        if (s.kind == Kind::Chain) {
            // A callback inside the chain has killed or restarted it, so the rest of this step no
            // longer applies.
            if (!MoveChain(s, prev, t, fire)) return;
        } else {
            std::int64_t loop;
            float frac;
            Locate(s, t, loop, frac);
            Apply(s, Eased(s, loop, frac), loop);
        }
        if (!fire) return;
        if (!Fire(s, s.onUpdate)) return;
        // Steps count only when moving forward. Going from 0.4 to 1.1 with loops of 0.5 passes two
        // loop ends and runs the callback twice.
        if (t > prev && s.onStepComplete) {
            for (std::int64_t k = LoopsDone(s, prev), n = LoopsDone(s, t); k < n; ++k) {
                if (!Fire(s, s.onStepComplete)) return;
            }
        }
        if (s.complete && !wasComplete) {
            // Stopped before OnComplete, so a Restart inside that callback can set it playing
            // again and have that last.
            if (s.parent == kNone) s.playing = false;
            if (!Fire(s, s.onComplete)) return;
            // Reached only if OnComplete left the tween alone. OnKill therefore runs after
            // OnComplete.
            if (s.parent == kNone && s.autoKill) KillNow(s, true);
        }
    }

    // Chains: walks the loops passed between prev and t, so children and callbacks see each loop
    // end. False when a callback took the chain over.
    bool MoveChain(Slot& c, double prev, double t, bool fire) {
        const float len = c.duration;
        if (len < kMinDuration) return Seek(c, 0.0f, fire);
        std::int64_t loopFrom, loopTo;
        float fracFrom, fracTo;
        Locate(c, prev, loopFrom, fracFrom);
        Locate(c, t, loopTo, fracTo);
        // A chain of 1 second moving from 0.9 to 2.3 runs to the end of loop 0, starts over, runs
        // to the end of loop 1, starts over, and then goes to 0.3 by the last line.
        if (t >= prev && loopTo > loopFrom) {
            std::int64_t passes = 0;
            for (std::int64_t k = loopFrom; k < loopTo; ++k) {
                // Jumping ten loops from loop 0 plays the ends of loops 0 to 3 and then of loop 9.
                if (passes == kMaxLoopPasses) k = loopTo - 1;  // skip the middle of a long jump
                ++passes;
                if (!Seek(c, Eased(c, k, 1.0f) * len, fire)) return false;
                if (c.loopType != LoopType::Yoyo) {
                    // The next loop begins by putting children back without callbacks. The -1 lets
                    // callbacks at position 0 run again and keeps the jump to the start from
                    // counting as playing backwards. Yoyo needs neither, as it turns round where
                    // it stands.
                    RewindChildren(c);
                    c.chainPrev = -1.0f;
                }
            }
        } else if (t < prev && loopTo != loopFrom && c.loopType != LoopType::Yoyo) {
            // A jump back into an earlier loop, as Goto can make: positions in two loops do not
            // connect, so the chain is rebuilt from its start.
            RewindChildren(c);
            c.chainPrev = -1.0f;
        }
        return Seek(c, Eased(c, loopTo, fracTo) * len, fire);
    }

    // Moves a chain's children and passes its callbacks on the way to chain position p.
    bool Seek(Slot& c, float p, bool fire) {
        const float prev = c.chainPrev;
        // Items are sorted by start. Going backwards visits them in reverse, so where two children
        // drive the same property the earlier one writes last and its value stands.
        const bool forward = p >= prev;
        const std::uint32_t serial = c.serial;
        const std::uint32_t version = c.version;
        const std::size_t n = c.items.size();
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t i = forward ? j : n - 1 - j;
            if (i >= c.items.size()) break;
            ChainItem& item = c.items[i];
            if (item.child == kNone) {
                // The old position is excluded and the new one included, so a callback landed on
                // exactly runs once: moving 0.2 to 0.5 runs the one at 0.5, and moving on from 0.5
                // does not repeat it.
                const bool passed =
                    forward ? (prev < item.start && item.start <= p) : (p <= item.start && item.start < prev);
                // Without fire a callback is passed silently and does not run later, because the
                // chain's position moves beyond it.
                if (passed && fire && item.callback) {
                    item.callback();
                    // The callback may have killed or rewound this chain. Going on would move
                    // children from a position that no longer holds.
                    if (!c.alive || c.serial != serial || c.version != version) return false;
                }
                continue;
            }
            Slot* child = At(item.child);
            if (!child || !child->alive) continue;
            // Time inside the child, held to its span, so a child the chain has run past is put
            // exactly on its end.
            const double local = std::clamp(static_cast<double>(p - item.start), 0.0,
                                            static_cast<double>(item.end - item.start));
            // A child stays unstarted while its local time is 0, so its start value is what
            // earlier children have left behind. A started one whose time has not changed is
            // skipped, so a finished child does not overwrite others.
            if (child->started ? local == child->elapsed : local <= 0.0) continue;
            if (!child->started && !Startup(*child)) continue;
            MoveTo(*child, local, fire);
            if (!c.alive || c.serial != serial || c.version != version) return false;
        }
        c.chainPrev = p;
        return true;
    }

    void RewindChildren(Slot& c) {
        // From last to first, so that where several children drive one property the earliest start
        // value is written last and remains.
        for (std::size_t j = c.items.size(); j-- > 0;) {
            Slot* child = At(c.items[j].child);
            if (!child || !child->alive || !child->started) continue;
            RewindValues(*child);
        }
    }

    // Puts the start values back without callbacks.
    void RewindValues(Slot& s) {
        if (s.kind == Kind::Chain) {
            RewindChildren(s);
            s.chainPrev = -1.0f;
        } else if (s.started) {
            // Goes through the ease, so a custom curve that does not begin at 0 rewinds to its own
            // first value.
            Apply(s, Eased(s, 0, 0.0f), 0);
        }
        s.elapsed = 0.0;
        s.complete = false;
    }

    void Advance(Slot& s, float dt) {
        if (!s.delayDone) {
            s.elapsedDelay += dt;
            if (s.elapsedDelay < s.delay) return;
            // Time left over from the delay goes into the tween: with a delay of 0.3, 0.25 already
            // waited and a step of 0.1, it starts 0.05 in. Frame length then does not shift the
            // timing.
            dt = s.elapsedDelay - s.delay;
            s.elapsedDelay = s.delay;
            s.delayDone = true;
        }
        // Comes after the delay, so the start value is the one at that moment and not the one when
        // the tween was built.
        if (!s.started && !Startup(s)) {
            KillLost(s);
            return;
        }
        MoveTo(s, s.elapsed + dt, true);
    }

    // ---- killing -----------------------------------------------------------------------------

    void KillNow(Slot& s, bool fireKill) {
        // The guard keeps a slot from being queued twice; twice in pending would put its code
        // twice in the free list and two tweens in one slot.
        if (!s.alive) return;
        // Marked dead before OnKill, so the handle already reads as inactive inside the callback
        // and a nested kill does nothing.
        s.alive = false;
        ++s.version;
        s.playing = false;
        --PoolOf(CodeOf(s)).live;
        pending.push_back(CodeOf(s));
        // Children share the chain's end, and their OnKill runs before the chain's own.
        for (ChainItem& item : s.items) {
            if (Slot* child = At(item.child)) KillNow(*child, fireKill);
        }
        if (fireKill && s.onKill) s.onKill();
    }

    bool TargetLost(const Slot& s) {
        if (s.hasTarget && !s.target.Get()) return true;
        if (s.hasObject && !s.object.Get()) return true;
        if (s.watchInside) {
            // One living child with a lost target is enough to lose the whole chain, nested chains
            // included.
            for (const ChainItem& item : s.items) {
                const Slot* child = At(item.child);
                if (child && child->alive && TargetLost(*child)) return true;
            }
        }
        return false;
    }

    void KillLost(Slot& s) {
        if (!safeMode) Log::Warning("tween target destroyed; tween killed");
        // OnKill is not run here, since it may use the target that is gone.
        KillNow(s, false);
    }

    static std::uint32_t CodeOf(const Slot& s) { return s.code; }

    // ---- per frame ---------------------------------------------------------------------------

    void Update(float scaled, float unscaled) {
        ++updateDepth;
        // The count is fixed first and entries are read by index: callbacks can add tweens, which
        // may reallocate the list, and those wait for the next pass.
        const std::size_t n = active.size();
        for (std::size_t i = 0; i < n; ++i) {
            Slot* s = At(active[i]);
            if (!s || !s->alive || s->parent != kNone) continue;
            // Tested before the playing flag, so a paused tween whose target is gone is cleaned up
            // as well, and before Advance, so its setter is not called.
            if ((s->hasTarget || s->hasObject || s->watchInside) && TargetLost(*s)) {
                KillLost(*s);
                continue;
            }
            if (!s->playing) continue;
            Advance(*s, s->unscaled ? unscaled : scaled);
        }
        --updateDepth;
        // Only the outermost pass cleans up. Erasing in a nested one would shift entries under the
        // outer loop.
        if (updateDepth == 0) {
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [this](std::uint32_t code) {
                                            const Slot* s = At(code);
                                            return !s || !s->alive || s->parent != kNone;
                                        }),
                         active.end());
            Reclaim();
        }
    }

    template <class F>
    int ForTopLevel(F&& f) {
        int count = 0;
        // The size is read again at each turn, so tweens that callbacks add on the way are visited
        // too. Killing does not shift entries, as dead ones stay listed until Update.
        for (std::size_t i = 0; i < active.size(); ++i) {
            Slot* s = At(active[i]);
            if (!s || !s->alive || s->parent != kNone) continue;
            if (f(*s)) ++count;
        }
        return count;
    }
};

// ============================================================================================
// The system
// ============================================================================================

Tweens::Tweens() : mImpl(std::make_unique<Impl>()) {
    assert(!sCurrent && "one tween system at a time");
    sCurrent = this;
    mImpl->Seed(Random::Seed());
}

Tweens::~Tweens() {
    if (sCurrent == this) sCurrent = nullptr;
}

Tweens& Tweens::Instance() {
    if (!sCurrent) {
        assert(Runtime::Current() && "tweens need a Runtime");
        // Relies on the constructor having set sCurrent by the time this returns.
        Runtime::Current()->AddSystem<Tweens>();
    }
    return *sCurrent;
}

void Tweens::Init(bool recycle, bool safeMode, int tweenCapacity, int chainCapacity) {
    Impl& m = *Instance().mImpl;
    m.recycle = recycle;
    m.safeMode = safeMode;
    // Capacity only grows; tweens already running are kept.
    m.Reserve(tweenCapacity, chainCapacity);
    m.Seed(Random::Seed());
}

void Tweens::SetDefaultEase(Ease ease) {
    // Read when a slot is allocated, so existing tweens keep the ease they have.
    Instance().mImpl->defaultEase = ease;
}
Ease Tweens::DefaultEase() {
    return Instance().mImpl->defaultEase;
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    mImpl->Update(scaledDelta, unscaledDelta);
}

void Tweens::Animate() {
    mImpl->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

int Tweens::ActiveTweens() {
    // Counts live slots, including paused tweens and those inside chains.
    return Instance().mImpl->tweens.live;
}
int Tweens::ActiveChains() {
    return Instance().mImpl->chains.live;
}
int Tweens::TweenCapacity() {
    return static_cast<int>(Instance().mImpl->tweens.size);
}
int Tweens::ChainCapacity() {
    return static_cast<int>(Instance().mImpl->chains.size);
}

// ---- building -----------------------------------------------------------------------------

namespace {

Slot& NewSlot(Tweens::Impl& m, bool chain, TweenId& id) {
    const std::uint32_t code = m.Allocate(chain);
    Slot& s = *m.At(code);
    id = TweenId{code, s.serial};
    return s;
}

// Shared by the transform tweens. It only records the goal; the transform is first read in
// Startup. A negative duration counts as 0.
TweenId BuildTransform(Transform& t, Kind kind, const glm::vec4& end, float duration, std::uint8_t mask = 7) {
    Tweens::Impl& m = *(&Tweens::Instance().GetImpl());
    TweenId id;
    Slot& s = NewSlot(m, false, id);
    s.kind = kind;
    s.dims = 3;
    s.axisMask = mask;
    s.end = end;
    s.duration = std::max(duration, 0.0f);
    s.object.Reset(&t.GetGameObject());
    s.target.Reset(&t.GetGameObject());
    s.hasObject = s.hasTarget = true;
    return id;
}

}  // namespace

// The getter is called once at start-up and the setter at each step, so whatever they capture must
// outlive the tween, or SetTarget must name an object whose loss ends it.
TweenId Tweens::BuildValue(int dims, std::function<glm::vec4()> get,
                           std::function<void(const glm::vec4&)> set, const glm::vec4& end, float duration) {
    assert(get && set && "a value tween needs a getter and a setter");
    TweenId id;
    Slot& s = NewSlot(*Instance().mImpl, false, id);
    s.kind = Kind::Value;
    s.dims = static_cast<std::uint8_t>(dims);
    s.getter = std::move(get);
    s.setter = std::move(set);
    s.end = end;
    s.duration = std::max(duration, 0.0f);
    return id;
}

TweenId Tweens::BuildAlpha(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                           float alpha, float duration) {
    const TweenId id = BuildValue(4, std::move(get), std::move(set), glm::vec4(0, 0, 0, alpha), duration);
    // The kind can still change here because nothing acts on it before the tween starts.
    Instance().mImpl->Find(id)->kind = Kind::Alpha;
    return id;
}

Tween Tweens::Move(Transform& t, const glm::vec3& to, float d) {
    return Tween(BuildTransform(t, Kind::Position, glm::vec4(to, 0), d));
}
// The last argument is the axis mask: 1 for x, 2 for y, 4 for z. The goal's other components are
// ignored.
Tween Tweens::MoveX(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::Position, glm::vec4(to, 0, 0, 0), d, 1));
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::Position, glm::vec4(0, to, 0, 0), d, 2));
}
Tween Tweens::MoveZ(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::Position, glm::vec4(0, 0, to, 0), d, 4));
}
Tween Tweens::LocalMove(Transform& t, const glm::vec3& to, float d) {
    return Tween(BuildTransform(t, Kind::LocalPosition, glm::vec4(to, 0), d));
}
Tween Tweens::LocalMoveX(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::LocalPosition, glm::vec4(to, 0, 0, 0), d, 1));
}
Tween Tweens::LocalMoveY(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::LocalPosition, glm::vec4(0, to, 0, 0), d, 2));
}
Tween Tweens::LocalMoveZ(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::LocalPosition, glm::vec4(0, 0, to, 0), d, 4));
}
Tween Tweens::Scale(Transform& t, const glm::vec3& to, float d) {
    return Tween(BuildTransform(t, Kind::Scale, glm::vec4(to, 0), d));
}
Tween Tweens::Scale(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::Scale, glm::vec4(to, to, to, 0), d));
}
Tween Tweens::ScaleX(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::Scale, glm::vec4(to, 0, 0, 0), d, 1));
}
Tween Tweens::ScaleY(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::Scale, glm::vec4(0, to, 0, 0), d, 2));
}
Tween Tweens::ScaleZ(Transform& t, float to, float d) {
    return Tween(BuildTransform(t, Kind::Scale, glm::vec4(0, 0, to, 0), d, 4));
}

Tween Tweens::Rotate(Transform& t, const glm::vec3& euler, float d, RotateMode mode) {
    // As angles, (0, 720, 0) makes two full turns. As a quaternion the same goal is no turn at
    // all, since only the final direction counts.
    if (mode == RotateMode::FastBeyond360)
        return Tween(BuildTransform(t, Kind::Euler, glm::vec4(euler, 0), d));
    return Tween(BuildTransform(t, Kind::Rotation, FromQuat(Transform::EulerToQuat(euler)), d));
}
Tween Tweens::LocalRotate(Transform& t, const glm::vec3& euler, float d, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Tween(BuildTransform(t, Kind::LocalEuler, glm::vec4(euler, 0), d));
    return Tween(BuildTransform(t, Kind::LocalRotation, FromQuat(Transform::EulerToQuat(euler)), d));
}
Tween Tweens::Rotate(Transform& t, const glm::quat& to, float d) {
    return Tween(BuildTransform(t, Kind::Rotation, FromQuat(to), d));
}
Tween Tweens::LocalRotate(Transform& t, const glm::quat& to, float d) {
    return Tween(BuildTransform(t, Kind::LocalRotation, FromQuat(to), d));
}

namespace {

int WaypointCount(float duration, int vibrato) {
    // vibrato is the number of way points per second: 0.5 seconds at 10 gives 5. Two is the least,
    // one swing and the return, which also keeps n - 1 above 0 in the decay divisions.
    return std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * duration));
}

TweenId BuildPunch(Transform& t, Kind kind, const glm::vec3& punch, float duration, int vibrato,
                   float elasticity, bool snapping) {
    // The goal stays zero because the way points carry the motion.
    const TweenId id = BuildTransform(t, kind, glm::vec4(0.0f), duration);
    Slot& s = *(&Tweens::Instance().GetImpl())->Find(id);
    s.snapping = snapping;
    const int n = WaypointCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    s.waypoints.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n - 1; ++i) {
        // Swings shrink evenly and the odd ones go the other way, weakened by elasticity. A punch
        // of 1 with 5 points and elasticity 0.5 visits 1, -0.375, 0.5, -0.125 and 0.
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        const float sign = (i % 2 == 0) ? 1.0f : -elasticity;
        s.waypoints.push_back(punch * (sign * decay));
    }
    // The last point is zero, so the transform ends where it started.
    s.waypoints.push_back(glm::vec3(0.0f));
    return id;
}

glm::vec3 RandomUnit(Tweens::Impl& m) {
    // An even spread of z and of the angle gives directions spread evenly over the sphere; random
    // angles for both would crowd the poles.
    const float z = m.RandomRange(-1.0f, 1.0f);
    const float phi = m.RandomRange(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
}

TweenId BuildShake(Transform& t, Kind kind, float duration, const glm::vec3& strength, int vibrato,
                   float randomness, bool snapping, bool fadeOut) {
    Tweens::Impl& m = *(&Tweens::Instance().GetImpl());
    const TweenId id = BuildTransform(t, kind, glm::vec4(0.0f), duration);
    Slot& s = *m.Find(id);
    s.snapping = snapping;
    const int n = WaypointCount(duration, vibrato);
    randomness = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    const float reach = std::max({std::abs(strength.x), std::abs(strength.y), std::abs(strength.z)});
    s.waypoints.reserve(static_cast<std::size_t>(n));
    glm::vec3 dir = RandomUnit(m);
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) {
            // Roughly back the other way, turned by up to `randomness` about a random axis.
            glm::vec3 axis = glm::cross(dir, RandomUnit(m));
            // The cross product vanishes when the random direction is nearly parallel to dir, and
            // normalizing it would fail, so another axis is tried.
            if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(dir, glm::vec3(0, 1, 0.5f));
            dir = glm::angleAxis(m.RandomRange(-randomness, randomness), glm::normalize(axis)) * -dir;
        }
        // Strength (2, 1, 0) turns direction (0.6, 0.8, 0) into (1.2, 0.8, 0), which is then
        // lengthened to 2, the strongest axis. An axis of strength 0 stays still.
        glm::vec3 v = dir * strength;
        const float len = glm::length(v);
        // Shaped by the per-axis strength, as far as the strongest axis allows.
        v = len > 1e-6f ? v * (reach / len) : glm::vec3(0.0f);
        const float decay = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        s.waypoints.push_back(v * decay);
    }
    s.waypoints.push_back(glm::vec3(0.0f));
    return id;
}

}  // namespace

Tween Tweens::PunchPosition(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity,
                            bool snapping) {
    return Tween(BuildPunch(t, Kind::OffsetPosition, punch, d, vibrato, elasticity, snapping));
}
Tween Tweens::PunchRotation(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return Tween(BuildPunch(t, Kind::OffsetRotation, punch, d, vibrato, elasticity, false));
}
Tween Tweens::PunchScale(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return Tween(BuildPunch(t, Kind::OffsetScale, punch, d, vibrato, elasticity, false));
}
Tween Tweens::ShakePosition(Transform& t, float d, const glm::vec3& strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return Tween(BuildShake(t, Kind::OffsetPosition, d, strength, vibrato, randomness, snapping, fadeOut));
}
Tween Tweens::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(t, d, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}
Tween Tweens::ShakeRotation(Transform& t, float d, const glm::vec3& strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Tween(BuildShake(t, Kind::OffsetRotation, d, strength, vibrato, randomness, false, fadeOut));
}
Tween Tweens::ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeRotation(t, d, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(Transform& t, float d, const glm::vec3& strength, int vibrato, float randomness,
                         bool fadeOut) {
    return Tween(BuildShake(t, Kind::OffsetScale, d, strength, vibrato, randomness, false, fadeOut));
}
Tween Tweens::ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, d, glm::vec3(strength), vibrato, randomness, fadeOut);
}

TweenChain Tweens::NewChain() {
    TweenId id;
    // An empty chain has length 0 and would complete, and by default die, in the next update, so
    // its items should be added before then.
    NewSlot(*Instance().mImpl, true, id);
    return TweenChain(id);
}

// ---- library-wide -------------------------------------------------------------------------

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Impl& m = *Instance().mImpl;
    return m.ForTopLevel([&](Slot& s) {
        // Compares the target of top-level entries. A chain is matched by its own SetTarget, not
        // by the targets of the tweens inside it.
        if (s.target.Get() != target) return false;
        detail::TweenOps::Kill(TweenId{m.CodeOf(s), s.serial}, complete);
        return true;
    });
}

int Tweens::Kill(const Transform& target, bool complete) {
    return Kill(&target.GetGameObject(), complete);
}

int Tweens::KillById(int id, bool complete) {
    Impl& m = *Instance().mImpl;
    return m.ForTopLevel([&](Slot& s) {
        // A tween without an id has 0, so asking for 0 matches those.
        if (s.userId != id) return false;
        detail::TweenOps::Kill(TweenId{m.CodeOf(s), s.serial}, complete);
        return true;
    });
}

int Tweens::KillAll(bool complete) {
    Impl& m = *Instance().mImpl;
    return m.ForTopLevel([&](Slot& s) {
        detail::TweenOps::Kill(TweenId{m.CodeOf(s), s.serial}, complete);
        return true;
    });
}

int Tweens::Pause(const Object* target) {
    if (!target) return 0;
    return Instance().mImpl->ForTopLevel([&](Slot& s) {
        if (s.target.Get() != target) return false;
        s.playing = false;
        return true;
    });
}

int Tweens::Play(const Object* target) {
    if (!target) return 0;
    return Instance().mImpl->ForTopLevel([&](Slot& s) {
        // A completed tween has nothing left to play; it needs Restart.
        if (s.target.Get() != target || s.complete) return false;
        s.playing = true;
        return true;
    });
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    // A tween still waiting out its delay counts, a paused one does not.
    return Instance().mImpl->ForTopLevel([&](Slot& s) { return s.target.Get() == target && s.playing; }) > 0;
}

// ============================================================================================
// Handle operations
// ============================================================================================

namespace detail {

namespace {

Tweens::Impl* System() {
    // Current, not Instance, so using an old handle after the system is gone does nothing instead
    // of creating a new system.
    Tweens* t = Tweens::Current();
    return t ? &t->GetImpl() : nullptr;
}

Slot* Find(TweenId id) {
    Tweens::Impl* m = System();
    return m ? m->Find(id) : nullptr;
}

// A tween inside a chain is driven by the chain; controlling it by itself is a mistake.
Slot* FindTopLevel(TweenId id) {
    Slot* s = Find(id);
    if (s && s->parent != kNone) {
        Log::Warning("a tween inside a chain is controlled through its chain");
        return nullptr;
    }
    return s;
}

}  // namespace

void TweenOps::SetEase(TweenId id, Ease ease, const EaseShape& shape) {
    if (Slot* s = Find(id)) {
        s->ease = ease;
        s->shape = shape;
        // The last of SetEase and SetEaseCurve wins. Both act on a running tween from its next
        // step.
        s->useCurve = false;
    }
}

void TweenOps::SetEaseCurve(TweenId id, const AnimationCurve& curve) {
    if (Slot* s = Find(id)) {
        s->curve = curve;
        s->useCurve = true;
    }
}

void TweenOps::SetLoops(TweenId id, int loops, LoopType type) {
    if (Slot* s = Find(id)) {
        // Zero counts as one loop, and any negative number as endless.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
}

void TweenOps::SetDelay(TweenId id, float seconds) {
    if (Slot* s = Find(id)) {
        s->delay = std::max(seconds, 0.0f);
        s->elapsedDelay = 0.0f;
        // A started tween does not wait again, and From starts it, so the delay has to be set
        // before From.
        s->delayDone = s->delay <= 0.0f || s->started;
    }
}

void TweenOps::SetUpdate(TweenId id, bool unscaled) {
    if (Slot* s = Find(id)) s->unscaled = unscaled;
}

void TweenOps::SetAutoKill(TweenId id, bool autoKill) {
    if (Slot* s = Find(id)) s->autoKill = autoKill;
}

void TweenOps::SetTarget(TweenId id, Object* target) {
    if (Slot* s = Find(id)) {
        s->target.Reset(target);
        // Null stops the watching as well, so the tween is not taken for one that lost its target.
        s->hasTarget = target != nullptr;
    }
}

void TweenOps::SetId(TweenId id, int userId) {
    if (Slot* s = Find(id)) s->userId = userId;
}

void TweenOps::SetRelative(TweenId id, bool relative) {
    // Startup has by then folded the flag into the goal, so a later change is refused.
    if (Slot* s = Find(id); s && !s->started) s->relative = relative;
}

void TweenOps::SetSnapping(TweenId id, bool snapping) {
    if (Slot* s = Find(id)) s->snapping = snapping;
}

void TweenOps::From(TweenId id, bool relative) {
    Tweens::Impl* m = System();
    Slot* s = Find(id);
    // Chains have no value of their own, and punches and shakes have no goal to swap.
    if (!s || s->started || s->kind == Kind::Chain || !s->waypoints.empty()) return;
    s->relative = relative;
    if (!m->Startup(*s)) return;
    // Startup has made the goal absolute, so the two ends can trade places. At x = 5, From with
    // goal 0 runs from 0 to 5; with a relative goal of 2 it runs from 7 to 5.
    std::swap(s->start, s->end);
    s->change = s->end - s->start;
    s->relative = false;
    // Written at once, so the object does not show its old value until the next update or during a
    // delay.
    m->Apply(*s, m->Eased(*s, 0, 0.0f), 0);
}

void TweenOps::SetCallback(TweenId id, TweenCallback which, std::function<void()> f) {
    Slot* s = Find(id);
    if (!s) return;
    switch (which) {
        case TweenCallback::Complete:
            s->onComplete = std::move(f);
            break;
        case TweenCallback::StepComplete:
            s->onStepComplete = std::move(f);
            break;
        case TweenCallback::Update:
            s->onUpdate = std::move(f);
            break;
        case TweenCallback::Kill:
            s->onKill = std::move(f);
            break;
    }
}

void TweenOps::Play(TweenId id) {
    if (Slot* s = FindTopLevel(id); s && !s->complete) s->playing = true;
}

void TweenOps::Pause(TweenId id) {
    if (Slot* s = FindTopLevel(id)) s->playing = false;
}

void TweenOps::TogglePause(TweenId id) {
    if (Slot* s = FindTopLevel(id)) s->playing = !s->playing && !s->complete;
}

void TweenOps::Rewind(TweenId id, bool includeDelay) {
    Slot* s = FindTopLevel(id);
    if (!s) return;
    // Tells a MoveTo or Seek further up the call stack that its tween was taken over. Without it
    // they would go on with the position from before the rewind.
    ++s->version;
    System()->RewindValues(*s);
    if (includeDelay) {
        s->elapsedDelay = 0.0f;
        s->delayDone = s->delay <= 0.0f;
    }
    s->playing = false;
}

void TweenOps::Restart(TweenId id, bool includeDelay) {
    Slot* s = FindTopLevel(id);
    if (!s) return;
    Rewind(id, includeDelay);
    s->playing = true;
}

void TweenOps::Complete(TweenId id) {
    Tweens::Impl* m = System();
    Slot* s = FindTopLevel(id);
    // An endless tween has no end to go to.
    if (!s || s->loops < 0 || s->complete) return;
    ++s->version;
    s->delayDone = true;
    if (!m->Startup(*s)) {
        m->KillLost(*s);
        return;
    }
    // Runs the callbacks for the loops still ahead and then OnComplete; with auto-kill the tween
    // is dead on return.
    m->MoveTo(*s, Tweens::Impl::Full(*s), true);
}

void TweenOps::Kill(TweenId id, bool complete) {
    Slot* s = FindTopLevel(id);
    if (!s) return;
    if (complete) {
        Complete(id);
        // Completing may already have killed it, so the handle is looked up again. An endless or
        // auto-kill-free tween is still there and is killed below.
        s = Find(id);
        if (!s) return;
    }
    System()->KillNow(*s, true);
}

void TweenOps::Goto(TweenId id, float seconds, bool andPlay) {
    Tweens::Impl* m = System();
    Slot* s = FindTopLevel(id);
    if (!s) return;
    ++s->version;
    s->delayDone = true;
    if (!m->Startup(*s)) {
        m->KillLost(*s);
        return;
    }
    // Seconds count over all loops, without the delay. No callbacks run, so reaching the end this
    // way neither calls OnComplete nor kills the tween.
    m->MoveTo(*s, std::max(static_cast<double>(seconds), 0.0), false);
    s->playing = andPlay && !s->complete;
}

bool TweenOps::IsActive(TweenId id) {
    return Find(id) != nullptr;
}

bool TweenOps::IsPlaying(TweenId id) {
    const Slot* s = Find(id);
    // A tween inside a chain reports false, since the chain does the playing.
    return s && s->playing && s->parent == kNone;
}

bool TweenOps::IsComplete(TweenId id) {
    const Slot* s = Find(id);
    return s && s->complete;
}

float TweenOps::Elapsed(TweenId id, bool includeLoops) {
    const Slot* s = Find(id);
    if (!s) return 0.0f;
    if (includeLoops || s->duration < kMinDuration) return static_cast<float>(s->elapsed);
    std::int64_t loop;
    float frac;
    Tweens::Impl::Locate(*s, s->elapsed, loop, frac);
    // 1.2 seconds into loops of 0.5 gives 0.2. At the very end this is the full duration, not 0.
    return frac * s->duration;
}

float TweenOps::Duration(TweenId id, bool includeLoops) {
    const Slot* s = Find(id);
    if (!s) return 0.0f;
    if (!includeLoops) return s->duration;
    if (s->loops < 0) return std::numeric_limits<float>::infinity();
    return s->duration * static_cast<float>(s->loops);
}

int TweenOps::CompletedLoops(TweenId id) {
    const Slot* s = Find(id);
    return s ? static_cast<int>(Tweens::Impl::LoopsDone(*s, s->elapsed)) : 0;
}

namespace {

// A chain's list is fixed once it plays: its callbacks run from that list.
bool Frozen(const Slot& c) {
    if (!c.started) return false;
    Log::Warning("a chain that has started takes no more items");
    return true;
}

void InsertSorted(Slot& c, ChainItem item) {
    // Goes behind items with the same start, so joined items run in the order they were added.
    // Seek needs the list sorted.
    auto it = std::upper_bound(c.items.begin(), c.items.end(), item.start,
                               [](float t, const ChainItem& i) { return t < i.start; });
    c.items.insert(it, std::move(item));
}

}  // namespace

void TweenOps::ChainAdd(TweenId chain, ChainPlace place, float at, TweenId child) {
    Slot* c = Find(chain);
    Slot* t = Find(child);
    if (!c || !t) return;
    assert(c->kind == Kind::Chain && "only chains take tweens");
    assert(c != t && t->parent == kNone && "a tween plays in one chain at most");
    // Repeats the assertions, which are compiled out when NDEBUG is set, so that a bad call then
    // does nothing.
    if (c->kind != Kind::Chain || c == t || t->parent != kNone || Frozen(*c)) return;
    if (t->loops < 0) {
        Log::Warning("an endless tween in a chain plays once");
        t->loops = 1;
    }
    switch (place) {
        case ChainPlace::Append:
            at = c->duration;
            break;
        case ChainPlace::Join:
            at = c->lastInsert;
            break;
        case ChainPlace::Insert:
            at = std::max(at, 0.0f);
            break;
    }
    ChainItem item;
    item.child = child.code;
    // The delay becomes a gap in the chain. On a chain of 2 seconds, appending with a delay of 0.5
    // starts at 2.5, while lastInsert stays 2, where the next Join goes.
    item.start = at + t->delay;
    // Worked out once, here: delay, loops or length changed afterwards do not move the item, so a
    // nested chain must be complete before it is added.
    item.end = item.start + static_cast<float>(Tweens::Impl::Full(*t));
    c->lastInsert = at;
    c->duration = std::max(c->duration, item.end);
    // From here on Update passes over the child and the chain alone moves it.
    t->parent = chain.code;
    t->playing = false;
    t->delayDone = true;
    c->watchInside = c->watchInside || t->hasTarget || t->hasObject || t->watchInside;
    InsertSorted(*c, std::move(item));
}

void TweenOps::ChainCallback(TweenId chain, float at, bool append, std::function<void()> f) {
    Slot* c = Find(chain);
    if (!c || c->kind != Kind::Chain || Frozen(*c)) return;
    ChainItem item;
    item.start = item.end = append ? c->duration : std::max(at, 0.0f);
    item.callback = std::move(f);
    // lastInsert is left alone, so a Join after a callback still lines up with the last tween.
    c->duration = std::max(c->duration, item.start);
    InsertSorted(*c, std::move(item));
}

void TweenOps::ChainInterval(TweenId chain, float seconds, bool prepend) {
    Slot* c = Find(chain);
    if (!c || c->kind != Kind::Chain || Frozen(*c)) return;
    seconds = std::max(seconds, 0.0f);
    // Moving all items by the same amount keeps them sorted. Without prepend only the length
    // grows, which delays the next Append, or leaves a pause at the end if nothing follows.
    if (prepend) {
        for (ChainItem& item : c->items) {
            item.start += seconds;
            item.end += seconds;
        }
        c->lastInsert += seconds;
    }
    c->duration += seconds;
}

}  // namespace detail

}  // namespace engine

// Routines: timed sequences written as C++20 coroutines on a component.
//
//   engine::Routine Door::Open() {
//       co_await engine::WaitForSeconds(0.5f);        // scaled time
//       co_await engine::WaitForSecondsRealtime(1);   // unscaled time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return mReady; });
//   }
//   StartRoutine(Open());
//
// A routine runs at once up to its first co_await, then resumes in its phase of the frame: physics
// waits after a physics step, frame and time waits after Update, end-of-frame waits after render.
// Every wait lasts at least until the next frame (or step). Routines stop with their object.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;
using RoutineId = std::uint32_t;

enum class RoutineWait : std::uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Seconds,
    Realtime,
    Until,
    Routine
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;       // time to resume at, for Seconds and Realtime
        std::uint64_t stamp = 0;  // frame (or physics step) the wait began in
        RoutineId other = 0;      // for Routine waits
        std::function<bool()> predicate;

        // Frames come from a pool kept for them: starting a routine allocates nothing once a
        // frame of its size has been freed before, or while the pool's arena lasts.
        static void* operator new(std::size_t size);
        static void operator delete(void* p) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : mHandle(o.mHandle) { o.mHandle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }
    Handle Release() {
        Handle h = mHandle;
        mHandle = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : mHandle(h) {}
    Handle mHandle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait kind;
    double amount = 0.0;
    std::function<bool()> predicate{};
    RoutineId other = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for this many seconds of scaled game time.
inline detail::WaitAwaiter WaitForSeconds(float s) {
    return {RoutineWait::Seconds, s};
}
// Waits for this many seconds of unscaled time (ignores the time scale).
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) {
    return {RoutineWait::Realtime, s};
}
inline detail::WaitAwaiter NextFrame() {
    return {RoutineWait::NextFrame};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {RoutineWait::EndOfFrame};
}
// Resumes after the next physics step.
inline detail::WaitAwaiter NextFixedStep() {
    return {RoutineWait::FixedStep};
}
// Checked once a frame, after Update; resumes on the first frame the predicate holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> p) {
    return {RoutineWait::Until, 0.0, std::move(p)};
}
// Resumes once the other routine (started with StartRoutine) has finished or was stopped.
inline detail::WaitAwaiter WaitForRoutine(RoutineId id) {
    return {RoutineWait::Routine, 0.0, {}, id};
}

// The routines of one scene. Runtime drives its phases; components start and stop routines.
class RoutineRunner {
  public:
    enum class Phase { FixedStep, Frame, EndOfFrame };

    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void Resume(Phase phase);
    [[nodiscard]] bool IsRunning(RoutineId id) const;
    [[nodiscard]] std::size_t Count() const;

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        bool running;
        bool stopRequested;
    };
    bool ReadyToResume(const Entry& e, Phase phase) const;
    template <class Match>
    void StopWhere(Match match);
    void Step(std::size_t index);
    void Compact();

    std::vector<Entry> mEntries;
    RoutineId mNextId = 1;
    int mPassDepth = 0;
    bool mNeedsCompact = false;
};

}  // namespace engine

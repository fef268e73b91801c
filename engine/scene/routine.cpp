#include "engine/scene/routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/scene/block_pool.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"

namespace engine {

// Scaled and unscaled times are sums of float frame times; a little slack keeps a 1 s wait at
// 0.1 s frames from slipping a frame on rounding.
static constexpr double kTimeSlack = 1e-5;

namespace {
// Shared by every scene's runner; never destroyed, as a routine may end in a static's destructor.
// The game has a score of routine kinds, so its first arena holds a slab for each of them.
BlockPool& FramePool() {
    static BlockPool& pool = *new BlockPool(2048, 4 * 1024, 128 * 1024);
    return pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return FramePool().Allocate(size);
}
void Routine::promise_type::operator delete(void* p) noexcept {
    FramePool().Free(p);
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine threw an exception; the game does not use exceptions");
    std::terminate();
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    Routine::promise_type& p = h.promise();
    p.wait = kind;
    p.other = other;
    p.predicate = std::move(predicate);
    switch (kind) {
        case RoutineWait::Seconds:
            p.until = Time::NowPrecise() + amount;
            break;
        case RoutineWait::Realtime:
            p.until = Time::UnscaledNowPrecise() + amount;
            break;
        default:
            p.until = 0.0;
            break;
    }
    p.stamp = kind == RoutineWait::FixedStep ? Time::FixedStepCount() : Time::FrameCount();
}

RoutineRunner::RoutineRunner() {
    mEntries.reserve(64);
    (void)FramePool();  // its arena is made while a scene is built, not at a first routine in play
}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : mEntries) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RoutineId id = mNextId++;
    if (mNextId == 0) mNextId = 1;
    mEntries.push_back({h, owner, id, false, false});
    Step(mEntries.size() - 1);
    return id;
}

void RoutineRunner::Step(std::size_t index) {
    ++mPassDepth;
    mEntries[index].running = true;
    Routine::Handle h = mEntries[index].handle;
    h.resume();
    // The vector may have grown while the routine ran; look the entry up again.
    Entry& e = mEntries[index];
    e.running = false;
    if (h.done() || e.stopRequested) {
        h.destroy();
        e.handle = nullptr;
        mNeedsCompact = true;
    }
    --mPassDepth;
    if (mPassDepth == 0 && mNeedsCompact) Compact();
}

template <class Match>
void RoutineRunner::StopWhere(Match match) {
    for (Entry& e : mEntries) {
        if (!e.handle || !match(e)) continue;
        if (e.running) {
            e.stopRequested = true;  // destroyed once its resume returns
        } else {
            e.handle.destroy();
            e.handle = nullptr;
            mNeedsCompact = true;
        }
    }
    if (mPassDepth == 0 && mNeedsCompact) Compact();
}

void RoutineRunner::Stop(RoutineId id) {
    StopWhere([id](const Entry& e) { return e.id == id; });
}

void RoutineRunner::StopAll(const Component* owner) {
    StopWhere([owner](const Entry& e) { return e.owner == owner; });
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [id](const Entry& e) { return e.id == id && e.handle && !e.stopRequested; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.handle != nullptr; }));
}

bool RoutineRunner::ReadyToResume(const Entry& e, Phase phase) const {
    const Routine::promise_type& p = e.handle.promise();
    switch (phase) {
        case Phase::FixedStep:
            return p.wait == RoutineWait::FixedStep && Time::FixedStepCount() > p.stamp;
        case Phase::EndOfFrame:
            return p.wait == RoutineWait::EndOfFrame;
        case Phase::Frame:
            if (Time::FrameCount() <= p.stamp) return false;
            switch (p.wait) {
                case RoutineWait::NextFrame:
                    return true;
                case RoutineWait::Seconds:
                    return Time::NowPrecise() + kTimeSlack >= p.until;
                case RoutineWait::Realtime:
                    return Time::UnscaledNowPrecise() + kTimeSlack >= p.until;
                case RoutineWait::Until:
                    return !p.predicate || p.predicate();
                case RoutineWait::Routine:
                    return !IsRunning(p.other);
                default:
                    return false;
            }
    }
    return false;
}

void RoutineRunner::Resume(Phase phase) {
    ++mPassDepth;
    // Routines started during the pass are appended; they have run their first part already.
    std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!mEntries[i].handle || mEntries[i].stopRequested) continue;
        if (ReadyToResume(mEntries[i], phase)) Step(i);
    }
    --mPassDepth;
    if (mPassDepth == 0 && mNeedsCompact) Compact();
}

void RoutineRunner::Compact() {
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return !e.handle; }),
                   mEntries.end());
    mNeedsCompact = false;
}

}  // namespace engine

/*
 * Checks when coroutine routines resume, what stops them, and that running them costs no heap
 * allocation. Waiter's routines wait on one kind of condition and then write a number to
 * resumedAt; the tests start them through StartRoutine, advance frames with Step and compare the
 * numbers. Since the numbers are mostly frame or physics step counts, an expected list states
 * exactly when a routine woke up.
 */
#include <vector>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "support/scene_fixture.h"

namespace {

struct Waiter : engine::Component {
    // Steps stores physics step counts here instead, and Counts and StopsItself store plain marker
    // values.
    std::vector<std::uint64_t> resumedAt;  // frame numbers
    engine::Routine Scaled(float s) {
        co_await engine::WaitForSeconds(s);
        resumedAt.push_back(engine::Time::FrameCount());
    }
    engine::Routine Unscaled(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        resumedAt.push_back(engine::Time::FrameCount());
    }
    engine::Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await engine::NextFrame();
            resumedAt.push_back(engine::Time::FrameCount());
        }
    }
    // The flag is read through the pointer on later checks, so it must outlive the wait.
    engine::Routine Until(const bool* flag) {
        co_await engine::WaitUntil([flag] { return *flag; });
        resumedAt.push_back(engine::Time::FrameCount());
    }
    engine::Routine Steps() {
        co_await engine::NextFixedStep();
        resumedAt.push_back(engine::Time::FixedStepCount());
    }
    // A frame of its own size: no routine of the tests runs one like it before.
    engine::Routine Counts(int to) {
        // Live across co_await, so it is part of the coroutine frame and makes that larger than
        // 700 bytes; volatile keeps the array from being optimised away.
        volatile char scratch[700] = {};
        for (int i = 0; i < to; ++i) {
            scratch[i % 700] = static_cast<char>(i);
            co_await engine::NextFrame();
        }
        // Slot 0 was written with i = 0, so for Counts(2) this records 1.
        resumedAt.push_back(static_cast<std::uint64_t>(scratch[0]) + 1);
    }
    engine::Routine StopsItself() {
        co_await engine::NextFrame();
        resumedAt.push_back(1);
        // Called from inside the running routine, which can only be left where it suspends: it
        // goes on to the next co_await and is not resumed from there.
        StopAllRoutines();
        co_await engine::NextFrame();
        resumedAt.push_back(2);  // never reached
    }
};

class RoutineTest : public test::SceneTest {
  protected:
    Waiter* MakeWaiter() { return scene->CreateObject("W")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, ScaledAndUnscaledWaitsUnderHalfTimeScale) {
    engine::Time::SetTimeScale(0.5f);
    Waiter* scaled = MakeWaiter();
    Waiter* unscaled = MakeWaiter();
    scaled->StartRoutine(scaled->Scaled(1.0f));
    unscaled->StartRoutine(unscaled->Unscaled(1.0f));
    // Runs ten frames past the later wake-up, so a second resume would show up as an extra entry.
    Step(30, 0.1f);
    // 1 s of unscaled time is 10 frames of 0.1 s; 1 s of game time at half speed is 20.
    EXPECT_EQ(unscaled->resumedAt, (std::vector<std::uint64_t>{10}));
    EXPECT_EQ(scaled->resumedAt, (std::vector<std::uint64_t>{20}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    engine::Time::SetTimeScale(0.0f);
    Waiter* scaled = MakeWaiter();
    Waiter* unscaled = MakeWaiter();
    scaled->StartRoutine(scaled->Scaled(0.5f));
    unscaled->StartRoutine(unscaled->Unscaled(0.5f));
    // 20 frames are 2 s of unscaled time, four times the wait, yet the scaled routine sees no time
    // pass.
    Step(20, 0.1f);
    EXPECT_TRUE(scaled->resumedAt.empty());
    EXPECT_EQ(unscaled->resumedAt, (std::vector<std::uint64_t>{5}));
    EXPECT_EQ(engine::Time::FixedStepCount(), 0u) << "no physics at time scale 0";
}

TEST_F(RoutineTest, FrameConditionAndPhysicsStepWaits) {
    Waiter* w = MakeWaiter();
    bool flag = false;
    w->StartRoutine(w->Frames());
    Step(5);
    EXPECT_EQ(w->resumedAt, (std::vector<std::uint64_t>{1, 2, 3}));
    w->resumedAt.clear();
    w->StartRoutine(w->Until(&flag));
    Step(3);
    EXPECT_TRUE(w->resumedAt.empty());
    flag = true;
    Step(1);
    // A flag set between two frames is noticed in the very next one.
    EXPECT_EQ(w->resumedAt, (std::vector<std::uint64_t>{engine::Time::FrameCount()}));
    w->resumedAt.clear();
    const std::uint64_t stepsBefore = engine::Time::FixedStepCount();
    w->StartRoutine(w->Steps());
    Step(1, 0.02f);  // two physics steps; the routine resumes after the first
    EXPECT_EQ(w->resumedAt, (std::vector<std::uint64_t>{stepsBefore + 1}));
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationDestroyAndRequest) {
    Waiter* a = MakeWaiter();
    a->StartRoutine(a->Scaled(0.05f));
    a->GetGameObject().SetActive(false);
    a->GetGameObject().SetActive(true);
    Step(10);
    EXPECT_TRUE(a->resumedAt.empty()) << "deactivation stops routines for good";

    Waiter* b = MakeWaiter();
    b->StartRoutine(b->Scaled(0.05f));
    // Destruction waits for the frame, so b is still valid here but must not be used after the
    // Step below.
    scene->Destroy(&b->GetGameObject());
    Step(10);  // the frame destroys it; the routine's frame goes with it (asan checks)
    EXPECT_EQ(scene->Routines().Count(), 0u);

    Waiter* c = MakeWaiter();
    engine::RoutineId id = c->StartRoutine(c->Scaled(0.05f));
    c->StopRoutine(id);
    c->StartRoutine(c->StopsItself());
    Step(10);
    // The lone 1 proves both stops: the routine stopped by id would have added a frame number, and
    // the self-stopped one a 2.
    EXPECT_EQ(c->resumedAt, (std::vector<std::uint64_t>{1}));

    Waiter* inactive = MakeWaiter();
    inactive->GetGameObject().SetActive(false);
    engine::LogCapture log;
    // A refused start returns id 0 and leaves a warning; the capture has to exist before the call
    // to see it.
    EXPECT_EQ(inactive->StartRoutine(inactive->Frames()), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inactive"));
}

// Routine frames come from a pool made with the first runner: a routine of a size never run before
// starts, waits and ends without a heap allocation, and so do a hundred after it.
TEST_F(RoutineTest, StartingAndEndingRoutinesAllocatesNothing) {
    Waiter* w = MakeWaiter();
    // Room for all 100 results, so the vector itself never allocates while allocations are
    // counted.
    w->resumedAt.reserve(128);
    Step(1);
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 100; ++i) {
        w->StartRoutine(w->Counts(2));
        Step(1);
    }
    // Each routine waits for two frames but the loop steps only once per start, so the last ones
    // still need frames to finish.
    Step(3);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(w->resumedAt.size(), 100u);
    EXPECT_EQ(scene->Routines().Count(), 0u);
}

}  // namespace

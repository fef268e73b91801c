/*
 * Drives the input layer the way a platform would: events are pushed into a queue, a frame is
 * stepped, and the test then reads the polled state and what the gesture listeners were told.
 * Listener logs its callbacks with frame, position and finger, so a test can compare a whole
 * gesture as a short string such as "SHE". Events pushed before a step become visible in that
 * step, so the order of pushes and steps is what the cases are about.
 */
#include <vector>

#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "support/scene_fixture.h"

namespace {

using engine::Input;
using engine::TouchAction;

// Listens the way the game's steering does: start, held each frame, end.
struct Listener : engine::Component {
    // One callback as it arrived: phase is 'S' for start, 'H' for held and 'E' for end, and frame
    // is the frame count at the time of the call.
    struct Call {
        char phase;
        std::uint64_t frame;
        glm::vec2 position;
        int finger;
    };
    std::vector<Call> calls;
    void OnEnable() override {
        // Registering on enable and removing on disable keeps a switched-off listener out of the
        // listener count, which a later test relies on.
        engine::Gestures::OnTouchStart(this, &Listener::Start);
        engine::Gestures::OnTouchHeld(this, &Listener::Held);
        engine::Gestures::OnTouchEnd(this, &Listener::End);
        engine::Gestures::OnTouchStart(this, &Listener::Start);  // a second registration is ignored
    }
    void OnDisable() override { engine::Gestures::RemoveAll(this); }
    void Record(char phase, const engine::GestureTouch& t) {
        calls.push_back({phase, engine::Time::FrameCount(), t.position, t.fingerId});
    }
    void Start(const engine::GestureTouch& t) { Record('S', t); }
    void Held(const engine::GestureTouch& t) { Record('H', t); }
    void End(const engine::GestureTouch& t) { Record('E', t); }
    std::string Phases() const {
        std::string s;
        for (const Call& c : calls) s += c.phase;
        return s;
    }
};

// Registers and never removes itself: only the owner check keeps it from being called once gone.
struct Forgetful : engine::Component {
    // Points at a counter owned by the test, because the component itself is gone by the time the
    // count is checked. It must be set before a touch arrives.
    int* calls = nullptr;
    void Awake() override { engine::Gestures::OnTouchStart(this, &Forgetful::Start); }
    void Start(const engine::GestureTouch&) { ++*calls; }
};

class InputTest : public test::SceneTest {
  protected:
    Listener* MakeListener() { return scene->CreateObject("Input")->AddComponent<Listener>(); }
};

TEST_F(InputTest, DownMoveUpReachesStartHeldAndEndWithPositions) {
    Listener* l = MakeListener();
    Input::PushTouch(TouchAction::Down, 0, {270, 800});
    Step();  // frame 1
    // Stops the test here if there is no touch, since the following lines read index 0.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    Step();  // frame 2: still down, not moved
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    Input::PushTouch(TouchAction::Move, 0, {300, 800});
    Input::PushTouch(TouchAction::Move, 0, {330, 790});
    Step();  // frame 3
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // Two moves within one frame merge into one: the delta runs from last frame's position to the
    // latest, 330 - 270 = 60 and 790 - 800 = -10, and the held callback comes once.
    EXPECT_EQ(Input::GetTouch(0).delta, glm::vec2(60, -10));
    EXPECT_EQ(Input::GetTouch(0).startPosition, glm::vec2(270, 800));
    Input::PushTouch(TouchAction::Up, 0, {340, 790});
    Step();  // frame 4
    // A lifted touch stays readable for the frame in which it ended and leaves the list in the
    // next one.
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    Step();  // frame 5
    EXPECT_EQ(Input::TouchCount(), 0);

    // The first frame delivers both start and held, while the last delivers the end alone, at the
    // position of the lift.
    EXPECT_EQ(l->Phases(), "SHHHE");
    const std::uint64_t frames[] = {1, 1, 2, 3, 4};
    const glm::vec2 positions[] = {{270, 800}, {270, 800}, {270, 800}, {330, 790}, {340, 790}};
    for (std::size_t i = 0; i < l->calls.size(); ++i) {
        EXPECT_EQ(l->calls[i].frame, frames[i]) << i;
        EXPECT_EQ(l->calls[i].position, positions[i]) << i;
    }
}

TEST_F(InputTest, TapWithinOneFrameIsDownOneFrameAndUpTheNext) {
    Listener* l = MakeListener();
    Input::PushTouch(TouchAction::Down, 0, {100, 100});
    Input::PushTouch(TouchAction::Up, 0, {100, 100});
    Input::PushKey(engine::Key::Space, true);  // queued behind the up: waits with it
    Step();
    // The lift is held back to the next frame, so code that polls once per frame still sees the
    // finger down. The key press behind it keeps its place in the queue.
    EXPECT_EQ(l->Phases(), "SH");
    EXPECT_FALSE(Input::GetKey(engine::Key::Space));
    Step();
    EXPECT_EQ(l->Phases(), "SHE");
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Space));
}

TEST_F(InputTest, SecondFingerStartsItsOwnGesture) {
    Listener* l = MakeListener();
    Input::PushTouch(TouchAction::Down, 0, {100, 500});
    Step();
    Input::PushTouch(TouchAction::Down, 3, {400, 500});
    Step();
    Input::PushTouch(TouchAction::Up, 0, {100, 500});
    Step();
    // One line per frame. In the second frame finger 0 is held before finger 3 starts, which puts
    // the new start at index 3 of the log.
    EXPECT_EQ(l->Phases(),
              "SH"
              "HSH"
              "EH");
    EXPECT_EQ(l->calls[3].finger, 3);
    // The finger that just ended is still counted in this frame.
    EXPECT_EQ(Input::TouchCount(), 2);
    // Looks up by finger id, which differs from the index that GetTouch takes.
    EXPECT_EQ(Input::FindTouch(3)->phase, engine::TouchPhase::Stationary);
}

// The UI takes the touches that land on it before gestures see the frame.
TEST_F(InputTest, ClaimedTouchDoesNotReachGestures) {
    Listener* l = MakeListener();
    struct Ui {
        static void Route(void*) {
            for (const engine::Touch& t : Input::Touches()) {
                // Claims at the beginning of the touch only. The claim has to last for the rest of
                // it, because the finger later moves to y = 600, outside the area tested here.
                if (t.phase == engine::TouchPhase::Began && t.position.y > 900) Input::ClaimTouch(t.fingerId);
            }
        }
    };
    const int router = Input::AddTouchRouter(&Ui::Route, nullptr);
    Input::PushTouch(TouchAction::Down, 0, {270, 950});  // on a button
    Step();
    Input::PushTouch(TouchAction::Move, 0, {200, 600});
    Step();
    Input::PushTouch(TouchAction::Up, 0, {200, 600});
    Step();
    EXPECT_TRUE(l->calls.empty());

    Input::PushTouch(TouchAction::Down, 1, {270, 300});  // on the play field
    Step();
    // The gesture already had its start and held calls, so the listener is owed an end. The two
    // further frames must add nothing to "SHE".
    Input::ClaimTouch(1);  // claimed late: its gesture is closed at once
    Step();
    Step();
    EXPECT_EQ(l->Phases(), "SHE");
    Input::RemoveTouchRouter(router);
}

TEST_F(InputTest, DestroyedOrDisabledListenerIsSkipped) {
    int forgetfulCalls = 0;
    Forgetful* forgetful = scene->CreateObject("Forgetful")->AddComponent<Forgetful>();
    forgetful->calls = &forgetfulCalls;
    Listener* off = MakeListener();
    Listener* on = MakeListener();
    off->GetGameObject().SetActive(false);
    // The two are the forgetful listener and the active one; the deactivated listener removed
    // itself through OnDisable.
    EXPECT_EQ(engine::Gestures::ListenerCount(engine::Gestures::Phase::Start), 2);
    scene->Destroy(&forgetful->GetGameObject());
    // Lets the destroy complete before the touch is sent, so the forgetful component is gone while
    // its registration may still be there.
    Step();
    Input::PushTouch(TouchAction::Down, 0, {1, 2});
    Step();
    EXPECT_EQ(forgetfulCalls, 0);
    EXPECT_TRUE(off->calls.empty());
    EXPECT_EQ(on->Phases(), "SH");
    EXPECT_EQ(engine::Gestures::ListenerCount(engine::Gestures::Phase::Start), 1);
}

TEST_F(InputTest, KeyPressedThisFrameLastsExactlyOneFrame) {
    Input::PushKey(engine::Key::B, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::B));
    EXPECT_TRUE(Input::GetKey(engine::Key::B));
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::F));
    Input::PushKey(engine::Key::B, true);  // a repeat while held is not a new press
    Step();
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::B));
    EXPECT_TRUE(Input::GetKey(engine::Key::B));
    Input::PushKey(engine::Key::B, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(engine::Key::B));
    EXPECT_FALSE(Input::GetKey(engine::Key::B));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(engine::Key::B));

    // Escape and the phone's back button are one key.
    Input::PushKey(engine::Key::Escape, true);
    // A key pressed and released before the same step reports its release in that step, unlike a
    // tap, whose lift waits a frame.
    Input::PushKey(engine::Key::Escape, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(engine::Key::Back));
}

TEST_F(InputTest, ScreenSizeAndDensityWithFallback) {
    EXPECT_EQ(Input::ScreenWidth(), 540);
    EXPECT_FLOAT_EQ(Input::Dpi(), Input::kFallbackDpi);
    // Read as a baseline, since the test needs the change in the counter and not its absolute
    // value.
    const std::uint32_t v = Input::ScreenVersion();
    Input::SetScreen(1080, 2340, 420.0f);
    EXPECT_EQ(Input::ScreenHeight(), 2340);
    EXPECT_FLOAT_EQ(Input::Dpi(), 420.0f);
    EXPECT_EQ(Input::ScreenVersion(), v + 1);
    Input::SetScreen(1080, 2340, 0.0f);
    EXPECT_FLOAT_EQ(Input::Dpi(), Input::kFallbackDpi);
    // The raw value stays available beside the substituted one, so a caller can tell that no
    // density was reported.
    EXPECT_FLOAT_EQ(Input::ReportedDpi(), 0.0f);
    Input::SetScreen(0, 100, 300.0f);  // nonsense is ignored
    EXPECT_EQ(Input::ScreenWidth(), 1080);
}

TEST_F(InputTest, DraggingAllocatesNothing) {
    // Reserved up front so that the listener's own log cannot grow during the measured part. With
    // about one call per frame, 600 frames stay well below 2000.
    MakeListener()->calls.reserve(2000);
    Input::PushTouch(TouchAction::Down, 0, {0, 0});
    // Warm-up frames, so that storage set up on first use is not charged to the drag.
    Step(10);
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 600; ++i) {
        Input::PushTouch(TouchAction::Move, 0, {static_cast<float>(i), 0});
        // Cuts the run into drags of 100 frames: the finger lifts at 99 and lands again at 100,
        // with the back key pressed and released at those same points. Presses, lifts and keys are
        // thus covered by the count as well as moves.
        if (i % 100 == 99) {
            Input::PushTouch(TouchAction::Up, 0, {static_cast<float>(i), 0});
            Input::PushKey(engine::Key::Back, true);
        } else if (i % 100 == 0) {
            Input::PushTouch(TouchAction::Down, 0, {static_cast<float>(i), 0});
            Input::PushKey(engine::Key::Back, false);
        }
        Step();
    }
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

}  // namespace

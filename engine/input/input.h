// Input: this frame's touches, keys and screen, fed by the platform as events.
//
// The window loop, the script player and the bot all feed it the same way: PushTouch, PushKey and
// SetScreen, between frames. Queued events take effect at the start of the next frame (BeginFrame
// of this Runtime-level system), so every component of a frame sees the same state. Positions are
// window pixels, origin top-left, y down. The mouse is finger 0; real fingers take other ids.
//
// A finger that goes down and up between two frames is seen down for one frame and up the next:
// the queue stops at such an up and keeps the rest for the following frame, so no start or end is
// lost. Touch handlers for game code live in Gestures; the UI claims the touches it takes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/gestures.h"
#include "engine/scene/scene.h"

namespace engine {

enum class Key : std::int32_t {
    None,
    // The back key: Escape on a desktop, the back button on a phone. Backspace is pushed as Back.
    Back,
    Escape = Back,
    Space,
    Enter,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Digit9) + 1;

// What the platform reports about a finger.
enum class TouchAction : std::int32_t { Down, Move, Up };
// What a touch did this frame.
enum class TouchPhase : std::int32_t { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // moved since the last frame
    glm::vec2 startPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    bool claimed = false;  // taken by the UI: gestures do not see it
};

class Input final : public FrameSystem {
  public:
    // Density assumed when the screen reports none: the baseline phone density, on which one
    // density-independent pixel is one pixel.
    static constexpr float kFallbackDpi = 160.0f;
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The system of the current Runtime, added to it on first use.
    [[nodiscard]] static Input& Instance();
    [[nodiscard]] static Input* Current() { return sCurrent; }

    // ---- feeding (platform, script player, bot) ------------------------------------------------
    // For an up, the position is where the finger left the screen.
    static void PushTouch(TouchAction action, int fingerId, glm::vec2 pixels);
    static void PushKey(Key key, bool down);
    // Takes effect at once (layout code may read it before the first frame); dpi 0 means unknown.
    static void SetScreen(int width, int height, float dpi);

    // ---- touches -------------------------------------------------------------------------------
    [[nodiscard]] static int TouchCount();
    [[nodiscard]] static const Touch& GetTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& Touches();
    // The touch of that finger this frame, or null.
    [[nodiscard]] static const Touch* FindTouch(int fingerId);
    // Keeps the touch from the gesture layer until it ends. Call it from a touch router (below)
    // so that the same frame's gestures already skip it.
    static void ClaimTouch(int fingerId);
    [[nodiscard]] static bool IsClaimed(int fingerId);
    // Routers see the frame's touches after the queue is drained and before gestures (the UI
    // toolkit hit-tests there). Returns an id for RemoveTouchRouter.
    using TouchRouter = void (*)(void* user);
    static int AddTouchRouter(TouchRouter router, void* user);
    static void RemoveTouchRouter(int id);

    // ---- keys ----------------------------------------------------------------------------------
    // Held down now.
    [[nodiscard]] static bool GetKey(Key key);
    // Went down this frame / came up this frame; each lasts exactly one frame.
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool GetKeyUp(Key key);

    // ---- screen --------------------------------------------------------------------------------
    [[nodiscard]] static int ScreenWidth();
    [[nodiscard]] static int ScreenHeight();
    // Dots per inch, kFallbackDpi when the screen reports none.
    [[nodiscard]] static float Dpi();
    [[nodiscard]] static float ReportedDpi();
    // Bumped whenever the size or density changes, for layouts that refit.
    [[nodiscard]] static std::uint32_t ScreenVersion();

    [[nodiscard]] Gestures& GestureLayer() { return mGestures; }

    void BeginFrame() override;

  private:
    struct Event {
        bool isKey = false;
        TouchAction action = TouchAction::Down;
        int fingerId = 0;
        glm::vec2 position{0.0f};
        Key key = Key::None;
        bool down = false;
    };
    struct Router {
        int id;
        TouchRouter fn;
        void* user;
    };

    Touch* Find(int fingerId);
    // False when the rest of the queue must wait for the next frame.
    bool Apply(const Event& e);

    static inline Input* sCurrent = nullptr;

    std::vector<Event> mQueue;
    std::vector<Touch> mTouches;
    std::vector<Router> mRouters;
    std::array<bool, kKeyCount> mHeld{};
    std::array<bool, kKeyCount> mPressed{};
    std::array<bool, kKeyCount> mReleased{};
    Gestures mGestures;
    int mWidth = kDefaultWidth;
    int mHeight = kDefaultHeight;
    float mDpi = 0.0f;
    std::uint32_t mScreenVersion = 0;
    int mNextRouterId = 1;
};

}  // namespace engine

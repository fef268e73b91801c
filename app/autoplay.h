// Autoplay: the built-in bot (--autoplay). It plays as a good player would, through the same
// touches as a person: engine::Input fingers, nothing reached around the game's back.
//
// In a run it reads the live track a few lines ahead of the head (the food, blocks and walls that
// the spawnable registry lists), lets the lane planner pick the lane, and drags toward it as a
// finger would: it reacts a little late, moves with a limited speed, and lifts and presses again
// near the screen's edge. Off the track it presses on the start area and holds, since the touch
// that starts a level is also the first touch of the drag; on the end screens it taps the revive
// once a run when it is offered, continue on the finish screen, and restart otherwise.
//
// A challenge it plays to its goal's rule: it taps the start dialog, rams machines rather than
// eating when dying is the goal, rams everything while the challenge makes it invincible, takes
// no revive, and once the challenge is over goes back through the end screens and starts nothing
// more (the challenge menu's offer of the same challenge is cancelled).
//
// Per frame it allocates nothing once its buffers have grown.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/lane_planner.h"
#include "engine/scene/frame_system.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
class Runtime;
class Scene;
class UIWidget;
}  // namespace engine

namespace app {

class Autoplay : public engine::FrameSystem {
  public:
    // Installs the bot as a runtime system; like the script player it must come before the
    // input system so that its touches reach the frame they are made in.
    static Autoplay& Install(engine::Runtime& runtime, std::uint64_t seed);

    explicit Autoplay(std::uint64_t seed);
    ~Autoplay() override;
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    void BeginFrame() override { Tick(); }
    // One look at the game and one finger step; what BeginFrame runs (tests call it directly).
    void Tick();

    // What lies ahead, from the spawnable registry, in the planner's terms.
    static void ReadTrack(std::vector<TrackItem>& out);
    // The widget on an active object of this name that a finger can press now (a button must be
    // enabled), or null. Only the bot's own button names are looked up (the end screens' buttons
    // and the start area); the scene is walked again only when it may hold new objects.
    [[nodiscard]] engine::UIWidget* FindButton(std::string_view objectName);

    [[nodiscard]] const LaneChoice& LastChoice() const { return mChoice; }
    [[nodiscard]] bool FingerDown() const { return mDown; }
    [[nodiscard]] glm::vec2 Finger() const { return mFinger; }
    [[nodiscard]] std::uint64_t Taps() const { return mTaps; }

    // Seconds between two looks at the track: a person does not re-read it every frame.
    float reactionSeconds = 0.12f;
    // Fastest finger travel, pixels a second, and how much of the way it covers each frame.
    float fingerSpeed = 2200.0f;
    float fingerEase = 0.35f;
    // Lines of the track read ahead of the head.
    int linesAhead = 8;
    // Lanes the finger can take the head across while it runs one line forward.
    float lanesPerLine = 2.0f;

  private:
    void Steer(float dt);
    void Menus(float dt);
    void Press(glm::vec2 at);
    void MoveTo(glm::vec2 at);
    void Lift();
    bool Tap(engine::UIWidget& button);
    void OnResetGame();
    void OnChallengeOver();
    void OnChallengeStart();
    // In a challenge whose rule is not the usual one, what the planner is told lies ahead.
    static void ReadTrackForGoal(std::vector<TrackItem>& track);
    // A small uniform draw in [-1, 1] from the bot's own generator, so that the bot's jitter leaves
    // the game's draws as they are for a seed.
    float Jitter();

    void ScanButtons(const engine::Scene& scene);

    std::uint64_t mRng;
    // Objects named like one of the bot's buttons, in scene order, as of the last scan.
    std::vector<engine::Ref<engine::GameObject>> mButtonObjects;
    const engine::Scene* mScannedScene = nullptr;
    std::size_t mScannedObjects = 0;
    std::uint64_t mScannedComponents = 0;
    std::vector<TrackItem> mTrack;
    LanePlanner mPlanner;
    LaneChoice mChoice;
    float mTargetX = 0.0f;
    float mSinceLook = 1e9f;
    float mMenuTimer = 0.0f;
    float mHeldOffTrack = 0.0f;
    bool mDown = false;
    bool mLiftNext = false;  // a press near the edge: lift now, press again next frame
    bool mReviveTaken = false;
    bool mChallengeOver = false;  // a challenge reached its verdict: the bot starts nothing more
    glm::vec2 mFinger{0.0f};
    std::uint64_t mTaps = 0;
};

}  // namespace app

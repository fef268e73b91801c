// ModeHost: what the level mode and the tutorial ask of the run around them: the game controller
// (starting a run, its score), the track's owners (the spawner and its finish lines, the award
// blocks, the scrolling ground, the live-object registry) and the screens (the end screens, the
// main menu, the tutorial's views). The game's boot installs the controller's and the screens'
// answers once; the built-in answers below reach the track's owners when they exist and do what a
// game without a controller or screens does otherwise. Tests install fakes to watch the calls.
#pragma once

#include <string_view>

#include "game/core/game.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class SnakeLengthInfo;

// What the finish screen shows and does when it opens.
struct FinishMenuSetup {
    std::string_view levelText;   // "LEVEL 7" for the level just finished
    std::string_view scoreText;   // the carried game score
    std::string_view resultText;  // the banner under the title; empty: "COMPLETED!"
    bool failed = false;          // a failed challenge: no celebration
    bool playInterstitial = false;
    void (*onContinue)() = nullptr;  // raised by the screen's continue button
};

class ModeHost {
  public:
    virtual ~ModeHost() = default;

    // ---- the run ----------------------------------------------------------------------------------
    // Starts a run (input, spawner, OnLoadGame, state). Built in: the state is set and OnLoadGame
    // broadcast.
    virtual void StartGame(GameState state);
    // The first-play flag (true until the first run after install).
    [[nodiscard]] virtual bool FirstPlay() const;
    virtual void ClearFirstPlay();
    // The run's score.
    [[nodiscard]] virtual int RunScore() const;
    // Writes the records and play time to disk now (a won level is kept before anyone hears of it).
    virtual void CommitProgress() {}

    // ---- the track --------------------------------------------------------------------------------
    virtual void DisableSpawner();
    // The spawner's fixed z offset plus its idle offset, in world units.
    [[nodiscard]] virtual float SpawnerDistanceOffset() const;
    // Lengthens the level by the rows the tutorial kept off the track.
    virtual void FixedGuideIdle();
    virtual void ClearFinishLines();
    // The award block manager's count.
    [[nodiscard]] virtual int AwardBlockCount() const;
    // Lights up the scrolling ground at the finish.
    virtual void LightGround();
    // The first block of the live-object registry, or null.
    [[nodiscard]] virtual engine::GameObject* FirstBlock() const;

    // ---- the screens (nothing without them) ---------------------------------------------------------
    virtual void OpenFinishMenu(const FinishMenuSetup& /*setup*/) {}
    // completionText empty: the label keeps what it showed.
    virtual void OpenGameOverMenu(std::string_view /*completionText*/, float /*progress*/) {}
    virtual void OpenMainMenu() {}
    // The rate-us pop-up shows on the next menu.
    virtual void ShowRateUsOnNextMenu() {}
    // The tutorial's views: the steering hint, the food hint, and the tip over the snake's length
    // label (its mask closes in on the label as the camera sees it).
    virtual void OpenMoveGuide() {}
    virtual void OpenEatFoodGuide() {}
    virtual void OpenLengthTip(engine::Camera* /*camera*/, SnakeLengthInfo* /*label*/) {}
    virtual void CloseLengthTip() {}

    // The installed host, or the built-in one.
    [[nodiscard]] static ModeHost& Current();
    // host stays installed until replaced; null puts the built-in one back.
    static void Install(ModeHost* host);
};

}  // namespace game

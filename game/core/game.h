// Game: the one holder of the current run's state and mode, and of the mode the menus start
// (level runs unless the command line asked for endless ones). Readers poll it when they need it;
// changing any of them notifies nobody.
#pragma once

#include <cstdint>

#include "game/core/singleton.h"

namespace game {

enum class GameState : std::int32_t {
    Ready,     // at creation and after every reset
    Running,   // a run is going on
    GameOver,  // the run is over (endless game over, level or challenge ended)
    Pause,     // the tuning panel is open; it restores the previous state on closing
};

enum class GameMode : std::int32_t {
    Normal,  // endless run
    Challenge,
    Level,
    Guide,  // declared; the tutorial runs inside Normal or Level
};

class Game : public Singleton<Game> {
  public:
    [[nodiscard]] GameState GetGameState() const { return mGameState; }
    void SetGameState(GameState state) { mGameState = state; }
    [[nodiscard]] GameMode GetGameMode() const { return mGameMode; }
    // The first level climbs from easy machines up; an endless or challenge run, or any later
    // level, may reach the full difficulty, so the pools stock for that before it starts.
    [[nodiscard]] bool StartsAtFullDifficulty() const {
        return mGameMode == GameMode::Normal || mGameMode == GameMode::Challenge || mPastFirstLevel;
    }
    // Told by the reset before each run: whether the coming level is past the first.
    void SetPastFirstLevel(bool past) { mPastFirstLevel = past; }
    void SetGameMode(GameMode mode) { mGameMode = mode; }
    // What a run started from the main menu (or a first install's welcome menu) plays: Level or
    // Normal.
    [[nodiscard]] GameMode MenuMode() const { return mMenuMode; }
    void SetMenuMode(GameMode mode) {
        mMenuMode = mode == GameMode::Normal ? GameMode::Normal : GameMode::Level;
    }

    [[nodiscard]] bool IsRunning() const { return mGameState == GameState::Running; }
    [[nodiscard]] bool IsPaused() const { return mGameState == GameState::Pause; }

  private:
    GameState mGameState = GameState::Ready;
    GameMode mGameMode = GameMode::Normal;
    bool mPastFirstLevel = false;
    GameMode mMenuMode = GameMode::Level;
};

}  // namespace game

/*
 * Routes the snake code's questions about score, loaded templates and test immortality to the live
 * GameController, and installs that bridge together with the level track rules.
 */
#include "game/boot/run_wiring.h"

#include "game/boot/game_controller.h"
#include "game/data/stored_records.h"
#include "game/modes/level_track_rules.h"
#include "game/snake/snake_run.h"

namespace game {

namespace {

GameController* Controller() {
    return GameController::Instance();
}

class ControllerSnakeRun final : public SnakeRun {
  public:
    [[nodiscard]] bool TemplatesLoaded() const override {
        return Controller() ? Controller()->loadAllManager : SnakeRun::BuiltIn().TemplatesLoaded();
    }
    void AddGameScore(int value) override {
        if (GameController* c = Controller()) {
            // Goes through SaturatingAdd because a plain + on two ints is undefined once it
            // overflows.
            c->SetScore(StoredRecords::SaturatingAdd(c->Score(), value));
        } else {
            SnakeRun::BuiltIn().AddGameScore(value);
        }
    }
    void SetGameScore(int value) override {
        if (GameController* c = Controller()) {
            c->SetScore(value);
        } else {
            SnakeRun::BuiltIn().SetGameScore(value);
        }
    }
    [[nodiscard]] int GameScore() const override {
        return Controller() ? Controller()->Score() : SnakeRun::BuiltIn().GameScore();
    }
    [[nodiscard]] bool TestUnDeath() const override {
        const GameController* c = Controller();
        // Both flags must be set: IsUnDeath alone, which is all the view host's SetIsUnDeath
        // writes, still reads false while ForTest is off.
        return c ? c->ForTest && c->IsUnDeath : SnakeRun::BuiltIn().TestUnDeath();
    }
};

}  // namespace

void InstallRunWiring() {
    // Static, so the address handed to Install stays valid after this function returns.
    static ControllerSnakeRun snakeRun;
    SnakeRun::Install(&snakeRun);
    LevelTrackRules::Install();
}

}  // namespace game

// A snake run whose test switch keeps the snake alive; everything else goes to the run that was
// installed when it was made, which is put back when it goes.
#pragma once

#include "game/snake/snake_run.h"

namespace test {

class UndyingSnakeRun final : public game::SnakeRun {
  public:
    UndyingSnakeRun() : mInner(game::SnakeRun::Current()) { game::SnakeRun::Install(this); }
    ~UndyingSnakeRun() override {
        if (&game::SnakeRun::Current() == this) game::SnakeRun::Install(&mInner);
    }
    UndyingSnakeRun(const UndyingSnakeRun&) = delete;
    UndyingSnakeRun& operator=(const UndyingSnakeRun&) = delete;

    [[nodiscard]] bool TemplatesLoaded() const override { return mInner.TemplatesLoaded(); }
    void AddGameScore(int value) override { mInner.AddGameScore(value); }
    void SetGameScore(int value) override { mInner.SetGameScore(value); }
    [[nodiscard]] int GameScore() const override { return mInner.GameScore(); }
    [[nodiscard]] bool TestUnDeath() const override { return true; }

  private:
    game::SnakeRun& mInner;
};

}  // namespace test

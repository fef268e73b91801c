// GuideDialogBox and its pool: the speech boxes the tutorial's food carries.
#pragma once

#include "game/core/pool.h"
#include "game/core/spawnable.h"

namespace game {

class Food;

// The speech box over one tutorial food; its looks live in its template. It goes back to its pool
// with the food it speaks for, so an eaten food leaves no box hanging over the track.
class GuideDialogBox : public Spawnable {
  public:
    void Update() override;
    // Stands the box at the food and ties it to it.
    void SpeakFor(Food& food);

  private:
    engine::Ref<Food> mFood;
};

class GuideDialogBoxCreator : public Pool<GuideDialogBox, GuideDialogBoxCreator> {
  public:
    GuideDialogBox* CreateFoodDialog() { return CreatePoolInstance(); }

  protected:
    void OnAwake() override;
};

}  // namespace game

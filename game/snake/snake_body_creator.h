// SnakeBodyCreator: the pool of bodies, one template per skin.
//
// Idle bodies stay parked (not deactivated). The current skin is topped up at every reset so that
// eating never makes a body during play; idle bodies are kept only for the few skins used last.
#pragma once

#include "game/skins/skin_pools.h"
#include "game/snake/snake_body.h"

namespace game {

class SnakeBodyCreator : public SkinPools<SnakeBody, SnakeBodyCreator> {
  public:
    // The chain shows at most SnakeMaxLength bodies and the head (a longer snake counts on its
    // label), so the settings bound the stock; the start stock is a floor under that.
    SnakeBodyCreator() : SkinPools("SnakeBody/Skin_", "SnakeBody/Low/Skin_", 24) {}

    // A body of the current skin.
    SnakeBody* CreateSnakeBody() { return CreateWithSkinID(CurrentSkinID()); }
    // A body of that skin's template, or of template 0 when the skin has none.
    SnakeBody* CreateSnakeBodyWithSkinID(int id) { return CreateWithSkinID(id); }

  protected:
    [[nodiscard]] int NeededAtOnce() const override;
};

}  // namespace game

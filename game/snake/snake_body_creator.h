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
    // A long chain plus the bodies still falling away peaks near 80: the reset tops up to that.
    SnakeBodyCreator() : SkinPools("SnakeBody/Skin_", "SnakeBody/Low/Skin_", 80) {}

    // A body of the current skin.
    SnakeBody* CreateSnakeBody() { return CreateWithSkinID(CurrentSkinID()); }
    // A body of that skin's template, or of template 0 when the skin has none.
    SnakeBody* CreateSnakeBodyWithSkinID(int id) { return CreateWithSkinID(id); }
};

}  // namespace game

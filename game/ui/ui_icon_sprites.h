// UIIconSprites: puts the game's own pictures (icons, badges, the end-of-run flourishes, the
// challenge tiles) on the UI atlas. Register runs at boot, before anything draws the atlas.
#pragma once

namespace game {

class UIIconSprites {
  public:
    // Adds every picture to the atlas's list of painted sprites. Safe to call again.
    static void Register();
};

}  // namespace game

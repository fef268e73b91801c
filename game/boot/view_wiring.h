// ViewWiring: joins the menus, HUDs and end screens to the owners they read and drive: the view
// links point at the level mode, the game controller, the scene manager and the main snake, and
// the controller's and level mode's link entries for these screens open and fill them.
#pragma once

namespace game {

// Sets every entry; the owners are looked up at each call, so a missing one reads as its default.
void InstallViewWiring();

}  // namespace game

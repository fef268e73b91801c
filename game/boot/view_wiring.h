// ViewWiring: joins the menus, HUDs and end screens to the owners they read and drive: the views'
// ViewHost answers from the level mode, the game controller, the scene manager and the main snake,
// and the modes' ModeHost starts runs through the controller and opens and fills these screens.
#pragma once

namespace game {

// Installs both hosts once; the owners are looked up at each call, so a missing one reads as the
// built-in answer.
void InstallViewWiring();

}  // namespace game

// RunWiring: installs, once at boot, the game controller's answers to what the lower folders ask of
// the run (the snake's SnakeRun). Each answer looks the controller up at every call; with none
// alive it gives the built-in answer.
#pragma once

namespace game {

void InstallRunWiring();

}  // namespace game

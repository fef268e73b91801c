// RunWiring: installs, once at boot, the answers of the higher folders to what the lower ones ask:
// the game controller's to the snake's SnakeRun, the level mode's to the track's TrackRules. Each
// answer looks its owner up at every call; with none alive it gives the built-in answer.
#pragma once

namespace game {

void InstallRunWiring();

}  // namespace game

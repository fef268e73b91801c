// The track's object templates: walls of every scene, the finish gate, the markers, the fall
// checker, the fake bottom, slimes and the ground tiles.
#pragma once

namespace game {

void RegisterWorldTemplates();

}  // namespace game

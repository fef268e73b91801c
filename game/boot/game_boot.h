// GameBoot: brings the game up on a running engine. The application calls Register once at
// start-up (layer names, templates of every subsystem), then Start to make the first scene.
#pragma once

namespace engine {
class Runtime;
}

namespace game {

class GameBoot {
  public:
    // Names the game's layers and registers every subsystem's templates. Safe to call again.
    static void Register();
    // Creates the game's scenes on the runtime.
    static void Start(engine::Runtime& runtime);
};

}  // namespace game

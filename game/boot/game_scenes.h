// GameScenes: the app's two engine scenes. The loader (build index 0) is small and shows at once:
// a bright cover with the game's name, a bar and its percentage. The game scene (build index 1) is
// built in the background behind it: the UI atlas and sounds, the camera rig and light, the game
// controller with every template group, then the cover that continues the loader's bar.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class GameScenes {
  public:
    // Registers both scenes' plans with the engine's scene loading.
    static void Register();
    // The loader's cover: its root object. withLoader adds the GameLoading bar (the loader
    // scene); otherwise a FakeGameLoading (the cover over the game scene).
    static engine::GameObject* BuildCover(engine::Scene& scene, bool withLoader);
    // The camera rig and the light of the game scene.
    static void BuildCameraRig(engine::Scene& scene);
};

}  // namespace game

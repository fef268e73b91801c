// ViewWiring: joins the game's UI manager to the app's tools (the script player's wait-view and
// the trace) through ViewRegistry, and puts the desktop host's advertisement overlay on screen.
#pragma once

namespace engine {
class Scene;
}
namespace game {
class DesktopHost;
}

namespace app {

class ViewWiring {
  public:
    // Answers ViewRegistry::IsOpen from the UI manager and reports its views opening and closing.
    static void Connect();
    static void Disconnect();
    // Draws the host's banner and full-screen advertisements over the scene's UI root (made when
    // the scene has none yet).
    static void AddAdOverlay(engine::Scene& scene, game::DesktopHost& host);
};

}  // namespace app

// UICanvas: puts a UIRoot on the screen. It sits on the root's object and joins the toolkit to
// the rest of the engine: it keeps the root's screen size in step with the input screen, hands
// the frame's touches and the back key to the root (a touch the UI takes is claimed, so the
// game's gestures never see it), and draws the root's draw list over the scene's cameras.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/render_world.h"
#include "engine/scene/component.h"
#include "engine/widgets/ui_types.h"

namespace engine {

class Texture;
class UIRoot;

class UICanvas final : public Component, public RenderOverlay {
  public:
    // Makes a root with its canvas in the scene (UIRoot::Create plus this component).
    static UIRoot* CreateRoot(Scene& scene);

    // Makes a texture drawable by UITexture widgets; keeps it alive. Ids 0 (white) and 1 (the
    // atlas) are the toolkit's own.
    static UITextureId RegisterTexture(std::shared_ptr<Texture> texture);
    static void UnregisterTexture(UITextureId id);

    void OnEnable() override;
    void OnDisable() override;
    // Lays the root out for the screen every frame; the draw then fills what this laid out.
    void PrepareOverlay(int width, int height) override;
    void DrawOverlay(RenderBackend& backend, int width, int height) override;

  private:
    static void RouteTouches(void* self);
    void SyncScreen();
    const Texture* Resolve(UITextureId id);
    // The draw list's commands with their textures looked up, redone when the list or the
    // texture table changed.
    void Convert(const UIDrawList& list);

    UIRoot* mRoot = nullptr;
    std::vector<Draw2DCommand> mCommands;
    std::uint32_t mListVersion = 0;
    std::uint32_t mTableVersion = 0;
    std::uint32_t mGeneration = 0;  // of the backend the textures were looked up for
    int mRouterId = 0;
    bool mLaidOut = false;  // PrepareOverlay laid the root out this frame
};

}  // namespace engine

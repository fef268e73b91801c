// SkinCameraManager: one live 3D preview per skin for the skin menu and its pop-ups. Each preview
// is the real sausage of that skin, made from the skin's body template far away from the track,
// with a camera of its own that draws it into a 360 x 512 render texture.
//
// Previews cost nothing while nobody looks at them: a camera is only "open" while the skin menu
// (all of them) or a skin pop-up (its one) shows, and even an open camera draws only when its
// picture is on screen and has changed since it was last drawn (the first time, or after
// MarkChanged). So an open skin menu at rest draws no 3D at all beyond the main view.
//
// Preview bodies are made straight from the templates, never taken from the body pool, and hold
// no movement, physics or registration: resets, pools and the chain never see them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/widgets/ui_types.h"
#include "game/core/singleton.h"
#include "game/data/ordered_map.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
}  // namespace engine

namespace game {

class SkinCameraManager : public SingletonScene<SkinCameraManager> {
  public:
    static constexpr int kTextureWidth = 360;
    static constexpr int kTextureHeight = 512;

    // Builds the previews once, one per skin of the skin registry in its order; nothing while the
    // registry is empty (the skin menu fills it as it builds its list).
    void Init();
    [[nodiscard]] bool IsInit() const { return mIsInit; }

    void OpenAllCamera();
    void CloseAllCamera();
    void OpenCamera(int skinID);
    // Closes one, unless the skin menu is showing (its previews stay open under a pop-up).
    void CloseCamera(int skinID);
    [[nodiscard]] bool IsCameraOpen(int skinID) const;

    // The preview picture of a skin for UITexture widgets; a null id when there is none.
    [[nodiscard]] engine::UITextureId GetTextureBySkinID(int skinID) const;
    [[nodiscard]] std::shared_ptr<engine::RenderTexture> GetRenderTexture(int skinID) const;
    // The picture of skinID is on screen this frame: drawn now if its camera is open and it has
    // changed since it was last drawn.
    void ShowOnScreen(int skinID);
    // The preview's look changed (the next ShowOnScreen draws it again).
    void MarkChanged(int skinID);
    // Preview pictures drawn since start-up, for tests and the bench.
    [[nodiscard]] std::uint64_t DrawCount() const { return mDrawCount; }

    void Start() override;

    bool IsInSkinMenu = false;
    glm::vec3 mStartPosition{0.0f, 0.0f, -1000.0f};
    glm::vec3 mPositionStep{-100.0f, 0.0f, 0.0f};

  protected:
    void OnDestroyed() override;

  private:
    struct Preview {
        int skinID = 0;
        engine::Ref<engine::Camera> camera;
        engine::Ref<engine::GameObject> body;
        std::shared_ptr<engine::RenderTexture> texture;
        engine::UITextureId textureId{};
        bool open = false;
        bool dirty = true;
    };
    [[nodiscard]] Preview* Find(int skinID);
    [[nodiscard]] const Preview* Find(int skinID) const;
    engine::GameObject* MakeBody(int skinID, glm::vec3 at);

    std::vector<Preview> mPreviews;       // in registry order
    OrderedMap<int, std::size_t> mIndex;  // skin ID to its place in mPreviews
    bool mIsInit = false;
    std::uint64_t mDrawCount = 0;
};

}  // namespace game

// GuideCameraController: the tutorial's highlight camera, a second camera that draws only the layer
// "GuideMask"; objects handed to it are moved onto that layer until they are given back.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "game/core/singleton.h"

namespace game {

class GuideCameraController : public SingletonScene<GuideCameraController> {
  public:
    // Remembers the object's layer and moves it and its children to "GuideMask".
    void AddShowGO(engine::GameObject* object);
    // Every remembered object back on its layer (its children too), then forgotten.
    void ResetShowGO();
    // Copies the main camera's field of view and shows the camera.
    void Open();
    // Hides the camera and gives the objects back their layers.
    void Close();
    // Forgets every object.
    void Init();

    // The camera on its own object; its template makes it draw only "GuideMask".
    engine::Ref<engine::Camera> guideCamera;

  protected:
    void OnAwake() override;

  private:
    struct Shown {
        engine::Ref<engine::GameObject> object;
        int layer = 0;
    };
    std::vector<Shown> mShowGOs;
};

}  // namespace game

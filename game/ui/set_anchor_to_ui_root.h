// SetAnchorToUIRoot: stretches its widget over the object named "UI Root" (the whole screen) while
// enabled, so backgrounds and dimmers reach every edge on any aspect ratio.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
class UIWidget;
}  // namespace engine

namespace game {

class SetAnchorToUIRoot : public engine::Component {
  public:
    engine::Ref<engine::UIWidget> mUiWidget;
    engine::Ref<engine::GameObject> mUIPanel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

// FPSShow: a frame-rate label for development builds.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class UILabel;
}

namespace game {

class FPSShow : public engine::Component {
  public:
    engine::Ref<engine::UILabel> pfsLabel;

    void Update() override;
};

}  // namespace game

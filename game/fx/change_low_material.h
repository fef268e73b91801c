// ChangeLowMaterial: gives a renderer its cheaper material on devices that use the low shaders.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace game {

class ChangeLowMaterial : public engine::Component {
  public:
    // At creation, on low-shader devices, the renderer's shared material becomes lowMaterial.
    void Awake() override;

    engine::Ref<engine::MeshRenderer> renderer;  // set by the template
    std::shared_ptr<engine::Material> lowMaterial;
};

}  // namespace game

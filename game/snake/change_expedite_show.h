// ChangeExpediteShow: swaps a renderer's materials for the speed-up power's glowing look and back.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace game {

class ChangeExpediteShow : public engine::Component {
  public:
    // Shared material of the renderer = the power's material (when a renderer is set).
    virtual void ShowExpedite();
    virtual void ShowNormal();

    std::shared_ptr<engine::Material> expediteMaterial;
    std::shared_ptr<engine::Material> normalMaterial;
    engine::Ref<engine::MeshRenderer> render;
};

// Every slot shows the power's material; slot i goes back to normalMaterials[i].
class ChangeExpediteShowList : public ChangeExpediteShow {
  public:
    void ShowExpedite() override;
    void ShowNormal() override;

    std::vector<std::shared_ptr<engine::Material>> normalMaterials;
};

// Two slots, each with its own power and normal material.
class ChangeExpediteShowTwo : public ChangeExpediteShow {
  public:
    void ShowExpedite() override;
    void ShowNormal() override;

    std::shared_ptr<engine::Material> expediteMaterial_2;
    std::shared_ptr<engine::Material> normalMaterial_2;
};

}  // namespace game

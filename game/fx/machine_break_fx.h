// MachineBreakFX: a broken machine's last moment on screen.
//
// A machine goes back to its pool in the very frame it breaks, so it cannot play its own end. This
// pooled stand-in takes its place instead: it copies every mesh the machine shows at that moment
// (its body, its screen, its moving parts in their current pose, with their materials), flashes
// them white, then squashes them flat into the track until they are gone.
//
//   flash    the copy swells a little, all white                       0 … flashTime
//   squash   back in the machine's own colours, it flattens and spreads  … flashTime + squashTime
//
// The copy holds a fixed number of parts made with the template, so playing one allocates nothing;
// parts past that number are left out.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/fx/base_fx.h"

namespace game {

class MachineBreakFX : public BaseFX {
  public:
    // The most meshes one copy shows: a machine shows some 12 to 25 of its own.
    static constexpr std::size_t kPartCount = 40;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Copies what `source` and its children show (leaving out the subtree `skip`, if any) and
    // starts the flash where `source` stands.
    void Play(const engine::Transform& source, const engine::Transform* skip = nullptr);

    // Parts the copy shows (0 once back in the pool).
    [[nodiscard]] std::size_t ShownParts() const { return mUsed; }
    [[nodiscard]] bool Flashing() const { return mFlashing; }
    // The material part i wears after the flash (the one it copied).
    [[nodiscard]] const std::shared_ptr<engine::Material>& PartLook(std::size_t i) const { return mLooks[i]; }

    float flashTime = 0.07f;
    float squashTime = 0.16f;
    float swell = 0.1f;    // the flash's growth
    float spread = 0.25f;  // how much wider the flattened copy ends
    std::shared_ptr<engine::Material> flashMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> parts;

  private:
    void Copy(const engine::Transform& t, const engine::Transform* skip, const glm::mat4& toLocal);
    void Pose(float time);
    void WearLooks();

    std::vector<std::shared_ptr<engine::Material>> mLooks;
    std::size_t mUsed = 0;
    bool mFlashing = false;
};

}  // namespace game

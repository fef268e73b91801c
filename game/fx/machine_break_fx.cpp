/*
 * Rebuilds the visible meshes of an object tree on a fixed set of part renderers, then animates
 * the copy by scaling its root alone. Play fills the first mUsed slots through Copy, puts the
 * flash material on them and restarts lifeTimer; Update then turns that timer into a pose. Slot i
 * of mLooks belongs to slot i of parts, and only slots below mUsed are in use.
 */
#include "game/fx/machine_break_fx.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"

namespace game {

void MachineBreakFX::Awake() {
    BaseFX::Awake();
    mLooks.resize(parts.size());
}

void MachineBreakFX::OnDisable() {
    BaseFX::OnDisable();
    for (std::size_t i = 0; i < mUsed; ++i) {
        if (engine::MeshRenderer* r = parts[i].Get()) r->GetGameObject().SetActive(false);
        // Dropping the pointer stops an idle copy from keeping the machine's materials alive.
        mLooks[i].reset();
    }
    mUsed = 0;
    mFlashing = false;
}

void MachineBreakFX::Play(const engine::Transform& source, const engine::Transform* skip) {
    for (std::size_t i = 0; i < mUsed; ++i) {
        if (engine::MeshRenderer* r = parts[i].Get()) r->GetGameObject().SetActive(false);
    }
    mUsed = 0;
    const glm::vec3 at = source.Position();
    const glm::quat turn = source.Rotation();
    engine::Transform& root = GetTransform();
    root.SetPositionAndRotation(at, turn);
    root.SetLocalScale(glm::vec3(1.0f));
    // Built from position and rotation without the source's scale, so that scale ends up in the
    // parts: a source scaled by 2 gives parts scaled by 2 under a root of scale 1.
    const glm::mat4 toLocal = glm::inverse(glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn));
    Copy(source, skip, toLocal);
    mFlashing = true;
    // This has to follow Copy, which records each original material and sets mUsed.
    for (std::size_t i = 0; i < mUsed; ++i) parts[i]->SetSharedMaterial(flashMaterial);
    lifeTimer = 0.0f;
    LifeTime = flashTime + squashTime;
    Pose(0.0f);
}

// Depth first through what is switched on; each mesh of one material takes the next free part, at
// the same place relative to the machine's root.
void MachineBreakFX::Copy(const engine::Transform& t, const engine::Transform* skip,
                          const glm::mat4& toLocal) {
    if (&t == skip || mUsed >= parts.size()) return;
    const engine::GameObject& o = t.GetGameObject();
    if (!o.ActiveInHierarchy()) return;
    if (const auto* r = o.GetComponent<engine::MeshRenderer>();
        r && r->Enabled() && r->GetMesh() && r->MaterialCount() == 1 && r->SharedMaterial()) {
        if (engine::MeshRenderer* part = parts[mUsed].Get()) {
            const glm::mat4 m = toLocal * t.LocalToWorld();
            // The length of each matrix column is the scale on that axis. Dividing it out leaves
            // the pure rotation quat_cast needs, and the tiny floor avoids dividing by zero for a
            // flattened mesh.
            const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                  glm::length(glm::vec3(m[2]))};
            glm::mat3 axes(m);
            for (int c = 0; c < 3; ++c) axes[c] /= std::max(scale[c], 1e-6f);
            engine::Transform& pt = part->GetTransform();
            pt.SetLocalPosition(glm::vec3(m[3]));
            pt.SetLocalRotation(glm::quat_cast(axes));
            pt.SetLocalScale(scale);
            part->SetMesh(r->GetMesh());
            part->castShadows = r->castShadows;
            mLooks[mUsed] = r->SharedMaterial();
            part->GetGameObject().SetActive(true);
            ++mUsed;
        }
    }
    for (const engine::Transform* child : t.Children()) Copy(*child, skip, toLocal);
}

void MachineBreakFX::Update() {
    BaseFX::Update();
    if (IsDestroyInPool()) return;
    Pose(lifeTimer);
}

void MachineBreakFX::WearLooks() {
    mFlashing = false;
    for (std::size_t i = 0; i < mUsed; ++i) parts[i]->SetSharedMaterial(mLooks[i]);
}

// Scales the copy about the machine's foot: a quick swell while white, then flatter and wider ever
// faster until it lies in the track.
void MachineBreakFX::Pose(float time) {
    // With the default values, 0.15 s gives u = 0.5: width 1.1 * 1.125 = 1.2375 and height 1.1 *
    // 0.75 = 0.825.
    glm::vec3 s(1.0f + swell * std::clamp(time / std::max(flashTime, 1e-3f), 0.0f, 1.0f));
    if (time >= flashTime) {
        // The flag makes the material change happen once, on the first pose at or past flashTime.
        if (mFlashing) WearLooks();
        const float u = std::clamp((time - flashTime) / std::max(squashTime, 1e-3f), 0.0f, 1.0f);
        const float flat = u * u;
        const float wide = 1.0f + spread * u;
        // Never quite zero: a flat copy keeps sound normals for its last frame.
        s = glm::vec3(s.x * wide, std::max(s.y * (1.0f - flat), 0.02f), s.z * wide);
    }
    GetTransform().SetLocalScale(s);
}

}  // namespace game

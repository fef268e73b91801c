// Camera: a perspective view of the scene, drawn to the screen or into a RenderTexture.
//
// The camera looks along its object's forward axis (+z) with y up. Viewport coordinates run from
// (0, 0) at the bottom left to (1, 1) at the top right; the z of a viewport point is its distance
// in front of the camera in world units. Points behind the camera project too, mirrored, with a
// negative z: callers that care test z > 0. Cameras draw in order of depth, lowest first; the
// one tagged "MainCamera" is Camera::Main().
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class RenderTexture;

enum class CameraClear : std::int32_t { SolidColor, DepthOnly, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera final : public Component {
  public:
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    // Layers drawn: bit n for layer n.
    unsigned cullingMask = ~0u;
    // The part of the target drawn into, in viewport units (x, y, width, height).
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    bool renderShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    // Drawing into a texture instead of the screen; the aspect follows the texture.
    void SetTargetTexture(std::shared_ptr<RenderTexture> target);
    [[nodiscard]] const std::shared_ptr<RenderTexture>& TargetTexture() const { return mTarget; }

    // Width over height: set by SetAspect, else the target's.
    [[nodiscard]] float Aspect() const;
    void SetAspect(float aspect) { mAspect = aspect; }
    void ResetAspect() { mAspect = 0.0f; }
    // Size in pixels of the drawn part of the target.
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;

    [[nodiscard]] glm::mat4 ViewMatrix() const;
    [[nodiscard]] glm::mat4 ProjectionMatrix() const;

    [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point at viewport (x, y) and z units in front of the camera.
    [[nodiscard]] glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // Screen points are in pixels of the target, origin at the bottom left.
    [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera through a viewport point.
    [[nodiscard]] Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // The enabled camera tagged "MainCamera" in any scene, or null.
    [[nodiscard]] static Camera* Main();

  private:
    std::shared_ptr<RenderTexture> mTarget;
    float mAspect = 0.0f;
};

}  // namespace engine

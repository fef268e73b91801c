/*
 * Turns the object's transform and the lens settings into matrices and converts points between
 * world, viewport and screen. Matrices are computed on each call, so changes to the transform,
 * target or fields show at once. The screen functions and the ray build on the two viewport
 * conversions. Enabled cameras are listed in their scene's RenderWorld, which is where Main looks.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace engine {

void Camera::OnEnable() {
    GetScene().GetOrAddSystem<RenderWorld>().AddCamera(this);
}
void Camera::OnDisable() {
    if (auto* w = GetScene().GetSystem<RenderWorld>()) w->RemoveCamera(this);
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> target) {
    // A null target returns the camera to the screen; otherwise the camera shares ownership and
    // keeps the texture alive.
    mTarget = std::move(target);
}

int Camera::PixelWidth() const {
    const int w = mTarget ? mTarget->Width() : Graphics::ScreenWidth();
    // At least one pixel, so a zero-sized window or a tiny rect cannot make Aspect divide by zero.
    return std::max(1, static_cast<int>(std::lround(w * rect.z)));
}

int Camera::PixelHeight() const {
    const int h = mTarget ? mTarget->Height() : Graphics::ScreenHeight();
    return std::max(1, static_cast<int>(std::lround(h * rect.w)));
}

float Camera::Aspect() const {
    // Zero means no aspect was set.
    if (mAspect > 0.0f) return mAspect;
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t.Rotation()));
    // The inverse of the camera's placement: move back first, then undo the rotation. The
    // conjugate is the inverse only for a unit quaternion. Scale is left out, so a scaled parent
    // does not stretch the view.
    return rotation * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // On the camera plane the point has no projection; keep it finite.
    const float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0.0f ? -1e-6f : 1e-6f) : clip.w;
    // Maps -1..1 to 0..1 but returns the view-space z, the distance ViewportToWorldPoint expects
    // back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Half the view's height at distance z is tanHalf * z. With a 90 degree view and aspect 2,
    // viewport (1, 0.5, 10) becomes local (20, 0, 10). At z = 0 every point falls on the camera
    // itself.
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z,
                          (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    // Any positive distance gives the same direction; 1 keeps the difference from being zero, so
    // it can be normalized.
    const glm::vec3 far = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    const glm::vec3 origin = GetTransform().Position();
    return {origin, glm::normalize(far - origin)};
}

Camera* Camera::Main() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    for (const auto& scene : runtime->Scenes()) {
        const RenderWorld* world = scene->GetSystem<RenderWorld>();
        if (!world) continue;
        for (Camera* c : world->Cameras()) {
            // The first match in scene order wins. The search runs on each call, so keep the
            // result when it is needed often, but not past the camera being disabled.
            if (c->GetGameObject().CompareTag("MainCamera")) return c;
        }
    }
    return nullptr;
}

}  // namespace engine

/*
 * Draws a ribbon behind a moving object. Record drops expired points and adds the current
 * position, oldest first, and BuildMesh turns those points plus the object's present position into
 * a strip of triangles. The trail is registered with the scene's RenderWorld while enabled and not
 * parked, and each return to that state starts with no points.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

void TrailRenderer::Awake() {
    const auto n = static_cast<std::size_t>(std::max(2, maxPoints));
    // The ribbon has up to n recorded points plus the head, two vertices each, and six indices for
    // each of the n segments between them: for n = 2, 6 vertices and 12 indices.
    mPoints.reserve(n + 1);
    mMesh.positions.reserve(2 * n + 2);
    mMesh.normals.reserve(2 * n + 2);
    mMesh.uvs.reserve(2 * n + 2);
    mMesh.colors.reserve(2 * n + 2);
    mMesh.indices.reserve(6 * n);
    if (!material) {
        material = std::make_shared<Material>(Shader::Get(ShaderKind::Unlit), "Default-Trail");
        material->SetRenderQueue(RenderQueue::kTransparent);
        material->blend = BlendMode::Alpha;
        material->depthWrite = false;
        material->cull = CullMode::Off;
    }
}

void TrailRenderer::OnEnable() {
    // Old points would otherwise stretch a ribbon from where the object was last active to where
    // it is now.
    Clear();
    if (!GetGameObject().ParkedInHierarchy()) GetScene().GetOrAddSystem<RenderWorld>().AddTrail(this);
}

void TrailRenderer::OnParkedChanged(bool parked) {
    if (parked) {
        OnDisable();
    } else if (IsActiveAndEnabled()) {
        Clear();
        GetScene().GetOrAddSystem<RenderWorld>().AddTrail(this);
    }
}

void TrailRenderer::OnDisable() {
    // Looks the system up without adding it, so disabling never creates a RenderWorld just to
    // leave it.
    if (auto* w = GetScene().GetSystem<RenderWorld>()) w->RemoveTrail(this);
}

void TrailRenderer::Clear() {
    mPoints.clear();
}

void TrailRenderer::Record() {
    const float now = Time::Now();
    while (!mPoints.empty() && now - mPoints.front().time > time) mPoints.erase(mPoints.begin());
    // Expiry comes before this test, so a trail that stops emitting still shrinks away with age.
    if (!emitting) return;
    const glm::vec3 p = GetTransform().Position();
    // Measured from the last recorded point, not the last call, so slow movement adds up until it
    // earns a point.
    if (!mPoints.empty() && glm::distance(mPoints.back().position, p) < minVertexDistance) return;
    if (mPoints.size() >= static_cast<std::size_t>(std::max(2, maxPoints))) mPoints.erase(mPoints.begin());
    mPoints.push_back({p, now});
}

bool TrailRenderer::BuildMesh(const glm::vec3& eye) {
    mMesh.Clear();
    // The head of the ribbon is the object itself, even between recorded points.
    const glm::vec3 head = GetTransform().Position();
    const std::size_t n = mPoints.size();
    // A ribbon needs two distinct places; a single point under the head gives no mesh.
    if (n == 0 || (n == 1 && glm::distance(head, mPoints[0].position) < 1e-4f)) return false;
    const std::size_t count = n + 1;
    auto pointAt = [&](std::size_t i) { return i < n ? mPoints[i].position : head; };
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 p = pointAt(i);
        // The direction at a point runs from its previous to its next neighbour, which smooths
        // corners; the two ends use themselves for the one they lack.
        const glm::vec3 prev = pointAt(i > 0 ? i - 1 : i);
        const glm::vec3 next = pointAt(i + 1 < count ? i + 1 : i);
        glm::vec3 tangent = next - prev;
        // Happens at the head when its position has just been recorded: both points coincide and
        // the cross product would be zero.
        if (glm::dot(tangent, tangent) < 1e-10f) tangent = glm::vec3(0, 0, 1);
        const glm::vec3 facing =
            alignment == TrailAlignment::Flat ? glm::vec3(0, 1, 0) : glm::normalize(eye - p);
        glm::vec3 side = glm::cross(tangent, facing);
        // A tangent parallel to the facing direction has no sideways, and normalizing zero would
        // give NaNs.
        side = glm::dot(side, side) < 1e-10f ? glm::vec3(1, 0, 0) : glm::normalize(side);
        // 0 at the tail, 1 at the head.
        const float along = static_cast<float>(i) / static_cast<float>(count - 1);
        const float width = widthEnd + (widthStart - widthEnd) * along;
        const glm::vec4 color = glm::mix(colorEnd, colorStart, along);
        mMesh.AddVertex(p - side * (width * 0.5f), facing, {along, 0.0f}, color);
        mMesh.AddVertex(p + side * (width * 0.5f), facing, {along, 1.0f}, color);
        if (i > 0) {
            // The first of this point's two vertices. At i = 1, b is 2 and the segment's triangles
            // are 0, 1, 2 and 1, 3, 2.
            const auto b = static_cast<std::uint16_t>(2 * i);
            mMesh.AddTriangle(b - 2, b - 1, b);
            mMesh.AddTriangle(b - 1, b + 1, b);
        }
    }
    mMesh.MarkChanged();
    return true;
}

}  // namespace engine

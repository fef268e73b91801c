/*
 * Builds and checks triangle meshes held as parallel vertex arrays plus 16-bit indices. A
 * generator adds vertices, joins the returned indices into triangles and finishes with
 * MarkChanged, since the adding calls update neither the bounds nor the version. The destructor
 * hands the mesh to Graphics to release.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cassert>

#include "engine/render/graphics.h"

namespace engine {

Mesh::~Mesh() {
    Graphics::ReleaseMesh(*this);
}

// Bounds, version and shadowStandIn stay as they were; MarkChanged brings the first two up to date
// after the refill.
void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    surfaces.clear();
    emissions.clear();
    indices.clear();
    submeshes.clear();
}

void Mesh::Reserve(std::size_t vertices, std::size_t indexCount) {
    positions.reserve(vertices);
    normals.reserve(vertices);
    uvs.reserve(vertices);
    colors.reserve(vertices);
    indices.reserve(indexCount);
}

std::uint16_t Mesh::AddVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                              const glm::vec4& color) {
    // The limit keeps the returned index within 16 bits; the highest is 65534.
    assert(positions.size() < 65535 && "a mesh holds at most 65535 vertices");
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint16_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::AddFacingTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The squared length of the cross product is near zero when corners coincide or lie on a line,
    // and such a triangle has no usable direction.
    if (glm::dot(n, n) < 1e-14f) return;
    // For (0,0,0), (1,0,0), (0,1,0) with normals (0,0,1), n is (0,0,1) and the dot product is 3,
    // so b and c swap to make n point into the surface.
    if (glm::dot(n, normals[a] + normals[b] + normals[c]) > 0.0f) std::swap(b, c);
    AddTriangle(a, b, c);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // The inverse transpose keeps normals perpendicular under uneven scaling; the transform must
    // be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const std::size_t base = positions.size();
    assert(base + other.positions.size() <= 65535 && "a mesh holds at most 65535 vertices");
    const bool hadColors = !colors.empty() || base == 0;
    // Empty colours mean white, so existing vertices get explicit white before others are pushed;
    // otherwise the new colours would line up with the wrong vertices.
    if (!hadColors) colors.assign(base, glm::vec4(1.0f));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i])
                                                   : glm::vec3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
        colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
    }
    for (std::uint16_t idx : other.indices) indices.push_back(static_cast<std::uint16_t>(base + idx));
}

Mesh::SubMesh Mesh::SubMeshRange(std::size_t slot) const {
    // Must come first: size() - 1 below would wrap round on an empty list.
    if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return submeshes[std::min(slot, submeshes.size() - 1)];
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++mVersion;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        mBounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    mBounds = Bounds::FromMinMax(lo, hi);
}

bool Mesh::IsValid() const {
    const std::size_t n = positions.size();
    if (!PositionsOnly() &&
        (normals.size() != n || uvs.size() != n || (!colors.empty() && colors.size() != n)))
        return false;
    if (surfaces.size() != emissions.size() || (!surfaces.empty() && surfaces.size() != n)) return false;
    if (indices.size() % 3 != 0) return false;
    for (std::uint16_t i : indices) {
        if (i >= n) return false;
    }
    return true;
}

}  // namespace engine

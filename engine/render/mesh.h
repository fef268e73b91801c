// Mesh: triangles in CPU memory, uploaded to the GPU by the backend when they change.
//
// Positions, normals, UVs and colours are parallel arrays; indices are 16-bit triples. A front
// face is counter-clockwise on screen, as GL has it by default; in this left-handed world that
// means (b - a) x (c - a), by the usual formula, points into the surface. AddFacingTriangle winds
// a triangle by its vertex normals, so generators need not think about it. Dynamic meshes (trails, text) keep
// their capacity, so rewriting them each frame allocates nothing.
#pragma once

#include "engine/scene/bounds.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh {
  public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;  // empty means white
    // Gloss and rim (xy, with w = 1) and emission (rgb) of each vertex, in place of the
    // material's: a batch stream's mix of looks. Both empty means the material's.
    std::vector<glm::vec4> surfaces;
    std::vector<glm::vec3> emissions;
    std::vector<std::uint16_t> indices;
    // Index ranges drawn with material slots 0, 1, ...; empty means one range over every index.
    struct SubMesh {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    std::vector<SubMesh> submeshes;
    // A coarser mesh of the same outline that the shadow pass draws in this one's place; null
    // draws this one. Its silhouette must stay within about a texel of the shadow map of this one's.
    std::shared_ptr<const Mesh> shadowStandIn;
    [[nodiscard]] std::size_t SubMeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    // The range slot i draws: a slot past the last range draws the last one again.
    [[nodiscard]] SubMesh SubMeshRange(std::size_t slot) const;

    // Empties every array, keeping capacity.
    void Clear();
    // Room for that many vertices (with normals, uvs and colours) and indices.
    void Reserve(std::size_t vertices, std::size_t indexCount);
    // Appends a vertex and returns its index.
    std::uint16_t AddVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                            const glm::vec4& color = glm::vec4(1.0f));
    void AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    // Adds the triangle wound to face along its vertices' normals; drops a degenerate one.
    void AddFacingTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    // Appends another mesh, moved by `transform` (normals follow).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

    // Call after editing the arrays: recomputes bounds and marks the GPU copy stale.
    void MarkChanged();
    void RecalculateBounds();
    [[nodiscard]] const Bounds& GetBounds() const { return mBounds; }
    [[nodiscard]] std::size_t VertexCount() const { return positions.size(); }
    [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
    // True when every array matches the positions in length and indices are in range. Positions
    // alone, every other array empty, make a valid shape for the shadow pass (which reads no more).
    [[nodiscard]] bool PositionsOnly() const {
        return normals.empty() && uvs.empty() && colors.empty() && surfaces.empty();
    }
    [[nodiscard]] bool IsValid() const;

    // Backend bookkeeping: the GPU copy belongs to one backend generation and one version.
    [[nodiscard]] std::uint32_t Version() const { return mVersion; }
    std::uint32_t gpuSlot = 0;
    std::uint32_t gpuGeneration = 0;
    std::uint32_t gpuVersion = 0;

  private:
    Bounds mBounds;
    std::uint32_t mVersion = 1;
};

}  // namespace engine

// BatchStream: small meshes that share a look, moved into the world on the CPU and drawn as one.
//
// Instancing draws many copies of one mesh in a call; a track shows dozens of different small
// meshes (a machine's bolts, rings and screens, the kerbs, the food) in the same few looks. The
// render world copies each of those into a stream, already placed in the world, with its
// colour folded into the vertex colours and its gloss, rim and emission in the vertices, and
// draws each run of one look (besides those) as one index range of the stream with an identity
// instance. A stream holds at most 65535 vertices (16-bit
// indices); the world keeps a few and starts the next when one is full. Its arrays keep their
// capacity, so refilling it every frame allocates nothing.
#pragma once

#include <cstdint>

#include "engine/render/graphics.h"
#include "engine/render/mesh.h"

namespace engine {

class BatchStream {
  public:
    static constexpr std::size_t kMaxVertices = 65535;
    // Two triangles a vertex, as a closed mesh of shared vertices has.
    static constexpr std::size_t kMaxIndices = 6 * kMaxVertices;

    // Room for a full stream up front, so the first busy frame grows nothing.
    void Reserve();
    // Empties the stream (ranges and all), keeping capacity.
    void Clear();
    [[nodiscard]] bool Empty() const { return mMesh.indices.empty(); }
    // Whether that many more vertices and indices fit.
    [[nodiscard]] bool Fits(std::size_t vertices, std::size_t indices) const {
        return mMesh.positions.size() + vertices <= kMaxVertices &&
               mMesh.indices.size() + indices <= kMaxIndices;
    }

    // Opens a new index range; the appends that follow fall in it until the next.
    void BeginRange();
    // What a stream takes from the material of what it appends.
    struct Surface {
        glm::vec4 tint{1.0f};
        glm::vec3 emission{0.0f};
        glm::vec2 glossRim{0.0f};
    };
    // Appends the triangles of `range` of the mesh, moved by the instance's model matrix (normals
    // by its normal matrix), with vertex colours times the tint. Every vertex of the mesh is
    // copied (most meshes have one range). The caller checks Fits first.
    void Append(const Mesh& mesh, Mesh::SubMesh range, const InstanceData& instance, const Surface& surface);
    // The same with positions alone, for the shadow pass; a stream holds one kind of append.
    void AppendShape(const Mesh& mesh, Mesh::SubMesh range, const glm::mat4& model);
    // Readies what was added since the last call for drawing (its GPU copy goes stale).
    void Seal();

    // The index range slot of the range opened last.
    [[nodiscard]] std::size_t LastRange() const { return mMesh.submeshes.size() - 1; }
    [[nodiscard]] std::size_t RangeCount() const { return mMesh.submeshes.size(); }
    [[nodiscard]] const Mesh& GetMesh() const { return mMesh; }

  private:
    void AppendIndices(const Mesh& mesh, Mesh::SubMesh range, std::size_t base);

    Mesh mMesh;
    bool mChanged = false;
};

}  // namespace engine

/*
 * Gathers many small meshes into one CPU mesh, divided into index ranges. A fill runs Clear, then
 * BeginRange followed by its appends for each range, then Seal before drawing. Appends write
 * vertices at the end of the arrays and leave the indices to AppendIndices, which also extends the
 * open range. mChanged carries the news of an edit to Seal.
 */
#include "engine/render/batch_stream.h"

#include <algorithm>
#include <cassert>

namespace engine {

void BatchStream::Reserve() {
    mMesh.Reserve(kMaxVertices, kMaxIndices);
    mMesh.surfaces.reserve(kMaxVertices);
    mMesh.emissions.reserve(kMaxVertices);
    // A starting size, not a limit: more ranges than this make the list grow.
    mMesh.submeshes.reserve(256);
}

void BatchStream::Clear() {
    mMesh.Clear();
    mChanged = true;
}

void BatchStream::BeginRange() {
    const auto first = static_cast<std::uint32_t>(mMesh.indices.size());
    // The count starts at 0 and grows with the appends, so a range that receives none stays empty.
    mMesh.submeshes.push_back({first, 0});
    mChanged = true;
}

void BatchStream::Append(const Mesh& mesh, Mesh::SubMesh range, const InstanceData& instance,
                         const Surface& surface) {
    // The appends rely on an open range and enough room; the assert is gone in builds with NDEBUG,
    // so callers must ensure both.
    assert(!mMesh.submeshes.empty() && Fits(mesh.VertexCount(), range.count));
    const glm::mat4& m = instance.model;
    const glm::mat3 n(glm::vec3(instance.normalRows[0]), glm::vec3(instance.normalRows[1]),
                      glm::vec3(instance.normalRows[2]));
    const std::size_t base = mMesh.positions.size();
    const std::size_t count = mesh.positions.size();
    const std::size_t end = base + count;
    // Sized first and written in place: the capacity is there, and a loop of plain stores is
    // what the compiler makes fastest.
    mMesh.positions.resize(end);
    mMesh.normals.resize(end);
    mMesh.uvs.resize(end);
    mMesh.colors.resize(end);
    glm::vec3* positions = mMesh.positions.data() + base;
    glm::vec3* normals = mMesh.normals.data() + base;
    glm::vec4* colors = mMesh.colors.data() + base;
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = glm::vec3(m * glm::vec4(mesh.positions[i], 1.0f));
        // The source mesh needs one normal per position, as this loop indexes both by the same
        // count.
        normals[i] = n * mesh.normals[i];
    }
    std::copy(mesh.uvs.begin(), mesh.uvs.end(), mMesh.uvs.begin() + static_cast<std::ptrdiff_t>(base));
    if (mesh.colors.empty()) {
        // A mesh without colours is treated as white, leaving the tint alone.
        std::fill(colors, colors + count, surface.tint);
    } else {
        for (std::size_t i = 0; i < count; ++i) colors[i] = mesh.colors[i] * surface.tint;
    }
    // Resizing fills only the new vertices, so those of earlier appends keep their own surface.
    mMesh.surfaces.resize(end, glm::vec4(surface.glossRim, 0.0f, 1.0f));
    mMesh.emissions.resize(end, surface.emission);
    AppendIndices(mesh, range, base);
}

void BatchStream::AppendShape(const Mesh& mesh, Mesh::SubMesh range, const glm::mat4& model) {
    // Only positions grow here, so mixing with Append would leave the vertex arrays at different
    // lengths.
    assert(!mMesh.submeshes.empty() && Fits(mesh.VertexCount(), range.count) && mMesh.PositionsOnly());
    const std::size_t base = mMesh.positions.size();
    const std::size_t count = mesh.positions.size();
    mMesh.positions.resize(base + count);
    glm::vec3* positions = mMesh.positions.data() + base;
    for (std::size_t i = 0; i < count; ++i)
        positions[i] = glm::vec3(model * glm::vec4(mesh.positions[i], 1.0f));
    AppendIndices(mesh, range, base);
}

void BatchStream::AppendIndices(const Mesh& mesh, Mesh::SubMesh range, std::size_t base) {
    const std::size_t first = mMesh.indices.size();
    mMesh.indices.resize(first + range.count);
    std::uint16_t* out = mMesh.indices.data() + first;
    const auto offset = static_cast<std::uint16_t>(base);
    for (std::uint32_t i = 0; i < range.count; ++i)
        out[i] = static_cast<std::uint16_t>(offset + mesh.indices[range.first + i]);
    // Measured from the range's start, so appends add up: a range opened at 36 that takes 12 and
    // then 6 indices ends with a count of 18.
    mMesh.submeshes.back().count =
        static_cast<std::uint32_t>(mMesh.indices.size()) - mMesh.submeshes.back().first;
    mChanged = true;
}

void BatchStream::Seal() {
    // Repeated calls without edits leave the GPU copy valid.
    if (!mChanged) return;
    mChanged = false;
    mMesh.MarkChanged();
}

}  // namespace engine

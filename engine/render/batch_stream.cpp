#include "engine/render/batch_stream.h"

#include <cassert>

namespace engine {

void BatchStream::Reserve() {
    mMesh.Reserve(kMaxVertices, kMaxIndices);
    mMesh.surfaces.reserve(kMaxVertices);
    mMesh.emissions.reserve(kMaxVertices);
    mMesh.submeshes.reserve(256);
}

void BatchStream::Clear() {
    mMesh.Clear();
    mChanged = true;
}

void BatchStream::BeginRange() {
    const auto first = static_cast<std::uint32_t>(mMesh.indices.size());
    mMesh.submeshes.push_back({first, 0});
    mChanged = true;
}

void BatchStream::Append(const Mesh& mesh, Mesh::SubMesh range, const InstanceData& instance,
                         const Surface& surface) {
    assert(!mMesh.submeshes.empty() && Fits(mesh.VertexCount(), range.count));
    const glm::mat4& m = instance.model;
    const glm::mat3 n(glm::vec3(instance.normalRows[0]), glm::vec3(instance.normalRows[1]),
                      glm::vec3(instance.normalRows[2]));
    const std::size_t base = mMesh.positions.size();
    const std::size_t count = mesh.positions.size();
    const bool colours = !mesh.colors.empty();
    for (std::size_t i = 0; i < count; ++i) {
        mMesh.positions.push_back(glm::vec3(m * glm::vec4(mesh.positions[i], 1.0f)));
        mMesh.normals.push_back(n * mesh.normals[i]);
        mMesh.uvs.push_back(mesh.uvs[i]);
        mMesh.colors.push_back(colours ? mesh.colors[i] * surface.tint : surface.tint);
    }
    const glm::vec4 glossRim(surface.glossRim, 0.0f, 1.0f);
    mMesh.surfaces.insert(mMesh.surfaces.end(), count, glossRim);
    mMesh.emissions.insert(mMesh.emissions.end(), count, surface.emission);
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i)
        mMesh.indices.push_back(static_cast<std::uint16_t>(base + mesh.indices[i]));
    mMesh.submeshes.back().count =
        static_cast<std::uint32_t>(mMesh.indices.size()) - mMesh.submeshes.back().first;
}

void BatchStream::Seal() {
    if (!mChanged) return;
    mChanged = false;
    mMesh.MarkChanged();
}

}  // namespace engine

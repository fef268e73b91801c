/*
 * Holds one process-wide state, created on first use: the current backend, its generation number
 * and the screen size. Draws go through that backend, which only counts them until another is
 * installed. Replacing it raises the generation, which tells the release functions whether a GPU
 * slot still belongs to the current backend.
 */
#include "engine/render/graphics.h"

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullBackend>();
    std::uint32_t generation = 1;
    int width = 540;
    int height = 960;
};

// Never destroyed: meshes and textures held by other statics release through it at exit.
State& S() {
    static State* s = new State;
    return *s;
}

}  // namespace

RenderBackend& Graphics::Backend() {
    return *S().backend;
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    State& s = S();
    s.backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
    ++s.generation;
}

std::uint32_t Graphics::Generation() {
    return S().generation;
}

void Graphics::SetScreenSize(int width, int height) {
    // Clamped to at least 1, so a 0 x 0 size is stored as 1 x 1 and a width/height ratio cannot
    // divide by zero.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
int Graphics::ScreenWidth() {
    return S().width;
}
int Graphics::ScreenHeight() {
    return S().height;
}

void Graphics::ReleaseMesh(Mesh& mesh) {
    // A slot from an earlier generation means nothing to this backend, so it is just forgotten;
    // clearing it makes a second release harmless.
    if (mesh.gpuSlot != 0 && mesh.gpuGeneration == S().generation) S().backend->ReleaseMesh(mesh);
    mesh.gpuSlot = 0;
}

void Graphics::ReleaseTexture(Texture& texture) {
    if (texture.gpuSlot != 0 && texture.gpuGeneration == S().generation) S().backend->ReleaseTexture(texture);
    texture.gpuSlot = 0;
}

void NullBackend::DrawShadowCasters(const Mesh& mesh, std::span<const InstanceData> instances) {
    ++stats.drawCalls;
    stats.instances += instances.size();
    stats.triangles += mesh.TriangleCount() * instances.size();
}

void NullBackend::DrawMesh(const Mesh& mesh, std::size_t submesh, const Material&,
                           std::span<const InstanceData> instances) {
    ++stats.drawCalls;
    stats.instances += instances.size();
    // Three indices per triangle: 36 indices drawn for 10 instances add 12 * 10 = 120.
    stats.triangles += mesh.SubMeshRange(submesh).count / 3 * instances.size();
}

void NullBackend::DrawParticles(const Material&, std::span<const ParticleInstance> particles) {
    ++stats.drawCalls;
    stats.instances += particles.size();
    // Each billboard counts as a quad of two triangles.
    stats.triangles += particles.size() * 2;
}

}  // namespace engine

// Graphics: the seam between the renderer and the GPU.
//
// The render world (render_world.h) decides what to draw and in which order; a RenderBackend
// draws it. Two backends share the interface: the OpenGL ES 3.0 one (gl_backend.h), installed by
// the platform layer once a GL context is current, and the null backend the process starts with,
// which draws nothing but counts, so headless runs and tests keep the whole render path (cameras,
// culling, sorting, particles) without a GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;
class Material;
class Texture;
class RenderTexture;

// One instance of a mesh: its model matrix and the columns of its normal matrix (w unused). With
// emission.w = 1 the instance brings its own colour (tint, in place of the material's "_Color") and
// emission (rgb, in place of "_EmissionColor"), so renderers whose materials differ only in those
// draw in one instanced call; with w = 0 (the default) the material's are used.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 normalRows[3]{};
    glm::vec4 tint{1.0f};
    glm::vec4 emission{0.0f};
};

// One particle billboard, in world space.
struct ParticleInstance {
    glm::vec4 positionSize{0.0f};  // xyz world position, w size in world units
    glm::vec4 color{1.0f};
    glm::vec4 rotation{0.0f};  // x rotation in radians
};

// What every draw of a camera pass shares.
struct FrameUniforms {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};  // unit vector toward the light
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambientSky{0.5f};
    glm::vec3 ambientGround{0.3f};
    glm::vec3 fogColor{1.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;  // 0 = no fog
    glm::mat4 shadowMatrix{1.0f};
    float shadowStrength = 0.0f;  // 0 = no shadow map
    float shadowTexel = 0.0f;
    bool shadowWideFilter = false;
    float time = 0.0f;
};

struct PassDesc {
    const RenderTexture* target = nullptr;  // null = the screen
    int x = 0, y = 0, width = 0, height = 0;
    bool clearColor = true;
    bool clearDepth = true;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

// One vertex of 2D overlay geometry (the UI): position in pixels of the pass, origin top-left and
// y down; texture coordinates with v = 0 at the texture's first row; straight-alpha RGBA8, r in
// the low byte.
struct Vertex2D {
    float x, y;
    float u, v;
    std::uint32_t rgba;
};

// A run of overlay triangles with one texture and an optional scissor (pixels, top-left origin).
struct Draw2DCommand {
    const Texture* texture = nullptr;  // null = white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

struct RenderStats {
    std::uint64_t drawCalls = 0;
    std::uint64_t instances = 0;
    std::uint64_t triangles = 0;
    std::uint64_t passes = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // False for the null backend: nothing reaches a GPU and nothing can be read back.
    [[nodiscard]] virtual bool IsGpu() const = 0;

    virtual void BeginPass(const PassDesc& pass) = 0;
    virtual void SetFrame(const FrameUniforms& frame) = 0;
    // Shadow map pass: depth only from the light, drawn with DrawShadowCasters.
    virtual void BeginShadowPass(const glm::mat4& lightViewProjection, int size) = 0;
    virtual void DrawShadowCasters(const Mesh& mesh, std::span<const InstanceData> instances) = 0;
    virtual void EndShadowPass() = 0;
    // Draws index range `submesh` of the mesh once per instance.
    virtual void DrawMesh(const Mesh& mesh, std::size_t submesh, const Material& material,
                          std::span<const InstanceData> instances) = 0;
    virtual void DrawParticles(const Material& material, std::span<const ParticleInstance> particles) = 0;
    // Draws 2D triangles over the current pass, alpha-blended, with no depth test, in command order.
    virtual void Draw2D(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices,
                        std::span<const Draw2DCommand> commands) = 0;
    // Reads RGBA8 pixels, bottom row first, from a render texture or the screen (null).
    virtual bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                            std::vector<std::uint8_t>& rgba) = 0;
    // Waits until the GPU has finished everything issued (benchmarks).
    virtual void Finish() {}
    virtual void ReleaseMesh(Mesh& /*mesh*/) {}
    virtual void ReleaseTexture(Texture& /*texture*/) {}

    RenderStats stats;
};

class Graphics {
  public:
    // The backend in use; the null backend until the platform installs another.
    [[nodiscard]] static RenderBackend& Backend();
    // Installs a backend (null = the null backend). GPU copies made by the previous one are
    // forgotten, and made again on next use.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    [[nodiscard]] static bool HasGpu() { return Backend().IsGpu(); }
    // Bumped by every SetBackend.
    [[nodiscard]] static std::uint32_t Generation();

    // The drawable size of the screen in pixels (the window, or the offscreen surface).
    static void SetScreenSize(int width, int height);
    [[nodiscard]] static int ScreenWidth();
    [[nodiscard]] static int ScreenHeight();

    // Frees the GPU copy, if the current backend made one.
    static void ReleaseMesh(Mesh& mesh);
    static void ReleaseTexture(Texture& texture);
};

// The backend of headless runs: counts draws, keeps nothing.
class NullBackend final : public RenderBackend {
  public:
    [[nodiscard]] bool IsGpu() const override { return false; }
    void BeginPass(const PassDesc&) override { ++stats.passes; }
    void SetFrame(const FrameUniforms&) override {}
    void BeginShadowPass(const glm::mat4&, int) override { ++stats.passes; }
    void DrawShadowCasters(const Mesh& mesh, std::span<const InstanceData> instances) override;
    void EndShadowPass() override {}
    void DrawMesh(const Mesh& mesh, std::size_t submesh, const Material&,
                  std::span<const InstanceData> instances) override;
    void DrawParticles(const Material&, std::span<const ParticleInstance> particles) override;
    void Draw2D(std::span<const Vertex2D>, std::span<const std::uint32_t> indices,
                std::span<const Draw2DCommand> commands) override {
        stats.drawCalls += commands.size();
        stats.triangles += indices.size() / 3;
    }
    bool ReadPixels(const RenderTexture*, int, int, int, int, std::vector<std::uint8_t>&) override {
        return false;
    }
};

}  // namespace engine

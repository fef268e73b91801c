// RenderWorld: what a scene draws, and the order it is drawn in.
//
// Cameras, lights, renderers, particle systems and trails register here while they are enabled
// and not parked (the scene's system, made on first use); renderers know their place in the list,
// so pools that park and hand out objects all through a run pay O(1) for each. Each frame, after LateUpdate,
// the world advances particles and trails, then draws every enabled camera in order of depth:
//
//   1. the shadow map of the light, from the casters near the camera;
//   2. opaque draws (queue < 2500) by queue, front to back, one mesh with materials that differ
//      only in their colours instanced (each instance takes its colours along);
//   3. transparent draws by queue, then back to front (particles: one instanced draw a system).
//
// Small meshes of one look are not drawn one call a mesh: they go into a batch stream (see
// batch_stream.h) and each look's run draws as one range of it; the shadow pass draws all its
// small casters so, whatever their looks.
//
// Every list is a member that keeps its capacity, so after the first frames nothing allocates.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/batch_stream.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Mesh;
class Material;
class ParticleSystem;
class TrailRenderer;

// Something drawn over every camera of its scene, straight onto the screen: the UI.
class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    // Brings the overlay up to date for this frame (the UI's layout, which moves anchored widgets
    // and tells touches and the game where they are). Runs every frame, drawn or not, so what it
    // changes never depends on whether the frame is drawn.
    virtual void PrepareOverlay(int width, int height) {
        (void)width;
        (void)height;
    }
    // Draws what the last PrepareOverlay laid out into the screen pass (no clears); width and
    // height are the screen in pixels.
    virtual void DrawOverlay(RenderBackend& backend, int width, int height) = 0;
};

class RenderWorld final : public FrameSystem {
  public:
    explicit RenderWorld(Scene& scene);

    void Render() override;
    // Whether Render draws; particles, trails and the overlays' layout advance either way. Headless
    // runs that take only the odd picture turn it off between their pictures, since software GL
    // costs a lot a frame.
    static void SetDrawing(bool on) { sDrawing = on; }
    [[nodiscard]] static bool Drawing() { return sDrawing; }
    // Draws one camera now, whether or not it is enabled (previews, tests).
    void RenderCamera(Camera& camera);

    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    void AddRenderer(MeshRenderer* r);
    void RemoveRenderer(MeshRenderer* r);
    void AddParticles(ParticleSystem* p);
    void RemoveParticles(ParticleSystem* p);
    void AddTrail(TrailRenderer* t);
    void RemoveTrail(TrailRenderer* t);
    // Overlays draw after the cameras, in the order they were added.
    void AddOverlay(RenderOverlay* o);
    void RemoveOverlay(RenderOverlay* o);

    [[nodiscard]] const std::vector<Camera*>& Cameras() const { return mCameras; }
    [[nodiscard]] std::size_t RendererCount() const { return mRenderers.size(); }
    // Draw calls of the last camera drawn (shadow pass included).
    [[nodiscard]] std::uint64_t LastDrawCalls() const { return mLastDrawCalls; }
    // A mesh of at most this many vertices is small enough to copy into a stream each frame.
    static constexpr std::size_t kSmallMeshVertices = 1024;

  private:
    static inline bool sDrawing = true;
    enum class ItemKind : std::uint8_t { Mesh, Particles, Trail };
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        const void* source = nullptr;  // renderer, particle system or trail
        std::uint64_t look = 0;        // the material's look apart from its colours
        std::uint64_t streamLook = 0;  // and apart from what a batch stream carries
        float distance = 0.0f;
        int queue = 0;
        std::uint32_t submesh = 0;  // kWholeMesh: every index, as a shadow caster draws
        ItemKind kind = ItemKind::Mesh;
        [[nodiscard]] Mesh::SubMesh Range() const;
        [[nodiscard]] bool Streamed() const;  // small enough for a batch stream
    };
    static bool OpaqueOrder(const Item& a, const Item& b);
    static constexpr std::uint32_t kWholeMesh = ~0u;
    struct Batch {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        float distance = 0.0f;
        int queue = 0;
        // A merged batch: its items are range `range` of stream `stream` (-1: drawn as instances).
        std::int32_t stream = -1;
        std::uint32_t range = 0;
    };
    enum class MergeRule : std::uint8_t { Look, LookInOrder, DepthOnly };

    void Collect(Camera& camera, const glm::vec4 (&planes)[6], const glm::vec3& eye,
                 const glm::vec3& forward);
    void DrawShadows(Camera& camera, const glm::vec4 (&viewPlanes)[6], const Light& light,
                     FrameUniforms& frame);
    void DrawItems(const std::vector<Item>& items, const std::vector<Batch>& batches);
    static void MakeBatches(const std::vector<Item>& items, std::vector<Batch>& batches, bool ordered);
    // Folds the batches of small meshes into stream ranges, one a run of batches the rule lets
    // share a draw; the other batches stay as they are.
    void MergeSmall(const std::vector<Item>& items, std::vector<Batch>& batches, MergeRule rule);
    [[nodiscard]] static bool Mergeable(const std::vector<Item>& items, const Batch& b);
    void MakeStreams();
    BatchStream& StreamWithRoom(std::size_t vertices, std::size_t indices);
    // Readies the streams filled so far for drawing.
    void SealStreams();
    static void UpdateInstance(MeshRenderer& r, const Mesh& mesh);
    static void UpdateNormals(MeshRenderer& r);

    std::vector<Camera*> mCameras;
    std::vector<RenderOverlay*> mOverlays;
    std::vector<Camera*> mCameraOrder;
    std::vector<Light*> mLights;
    std::vector<MeshRenderer*> mRenderers;
    std::vector<MeshRenderer*> mShadowCandidates;  // this camera's renderers that may cast
    std::vector<ParticleSystem*> mParticles;
    std::vector<TrailRenderer*> mTrails;

    std::vector<Item> mOpaque;
    std::vector<Item> mTransparent;
    std::vector<Item> mCasters;
    std::vector<Batch> mOpaqueBatches;
    std::vector<Batch> mTransparentBatches;
    std::vector<Batch> mCasterBatches;
    std::vector<Batch> mMergedBatches;
    // Filled anew for each camera: the first mStreamsUsed hold this camera's merged draws.
    std::vector<std::unique_ptr<BatchStream>> mStreams;
    std::size_t mStreamsUsed = 0;
    std::size_t mFirstOpenStream = 0;  // streams before it take no more
    std::vector<InstanceData> mInstances;
    std::vector<ParticleInstance> mParticleInstances;
    std::uint64_t mLastDrawCalls = 0;
};

}  // namespace engine

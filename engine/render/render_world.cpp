/*
 * Steps the scene's particles and trails once a frame, then draws the cameras in depth order and
 * the overlays last. For a camera, Collect sorts what is in view into item lists and folds them
 * into batches: equal meshes instance, and small meshes are copied into shared streams.
 * DrawShadows does the same for casters, and streams are sealed before a draw reads them. Batches
 * hold indices into their item list, so a list must not be sorted or changed once batched. The
 * member vectors are reused between cameras and frames, which keeps their storage.
 */
#include "engine/render/render_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/indexed_list.h"
#include "engine/scene/time.h"

namespace engine {

namespace {

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Erasing keeps the order of the rest, which counts: RenderCamera takes the first enabled light in
// the list, and cameras of equal depth draw in list order.
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

bool InLayerMask(unsigned mask, const GameObject& o) {
    return ((mask >> o.Layer()) & 1u) != 0;
}

// Rows of the matrix give the six clip planes: -w <= x becomes dot(r3 + r0, p) >= 0, and so on for
// the other sides. GLM stores columns first, hence m[column][row]. The normals point into the
// view, and dividing by their length turns plane values into world distances that can be compared
// with a sphere's radius.
void ExtractPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
}

// Whether a caster's shadow can fall inside the view: its sphere swept along the light, down to the
// lowest ground a shadow lands on (or `reach` at most), meets the view frustum.
bool ShadowMayBeSeen(const glm::vec4 (&planes)[6], const MeshRenderer& r, const glm::vec3& toward,
                     float reach) {
    const glm::vec3& c = r.worldCenter;
    float length = reach;
    // The sweep ends where the caster's top reaches the shadow floor: a top 10 above it under a
    // light with y = -0.5 gives 20. A level or rising light does not get there, and a nearly level
    // one would give a huge quotient, so these use the full reach.
    if (toward.y < -0.01f)
        length = std::clamp((c.y + r.boundingRadius - RenderSettings::shadowFloor) / -toward.y, 0.0f, reach);
    const glm::vec3 end = c + toward * length;
    for (const glm::vec4& p : planes) {
        // Along a straight sweep the distance to a plane is greatest at one of the two ends, so
        // testing the ends is enough. The caster is dropped when both lie beyond the same plane by
        // more than its radius.
        const float d = std::max(glm::dot(glm::vec3(p), c), glm::dot(glm::vec3(p), end)) + p.w;
        if (d < -r.boundingRadius) return false;
    }
    return true;
}

// Errs towards drawing: a sphere near a corner of the frustum may pass while lying outside, but
// one that touches the view is not rejected.
bool SphereVisible(const glm::vec4 (&planes)[6], const glm::vec3& c, float r) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    return true;
}

}  // namespace

// The renderer's model matrix and world bounding sphere for this frame, redone only when its
// transform or mesh changed since the last time.
void RenderWorld::UpdateInstance(MeshRenderer& r, const Mesh& mesh) {
    const Transform& t = r.GetTransform();
    const glm::mat4& m = t.LocalToWorld();
    if (t.WorldVersion() == r.mSeenWorld && &mesh == r.mSeenMesh && mesh.Version() == r.mSeenMeshVersion)
        return;
    r.mSeenWorld = t.WorldVersion();
    r.mSeenMesh = &mesh;
    r.mSeenMeshVersion = mesh.Version();
    r.mNormalsStale = true;
    r.instance.model = m;
    const Bounds& b = mesh.GetBounds();
    r.worldCenter = glm::vec3(m * glm::vec4(b.Center(), 1.0f));
    // The longest axis scales the radius so the sphere still holds the mesh under uneven scale:
    // scale (1, 3, 1) and extents of length 2 give 6.
    const float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    r.boundingRadius = glm::length(b.Extents()) * scale;
}

// The normal matrix, needed only by what the camera sees (the inverse is the costly part, and
// most renderers of a track lie outside the view).
void RenderWorld::UpdateNormals(MeshRenderer& r) {
    if (!r.mNormalsStale) return;
    r.mNormalsStale = false;
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale. It reads
    // instance.model, so UpdateInstance must run first.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(r.instance.model)));
    // Columns of the normal matrix, so the shader can rebuild it from three attributes.
    r.instance.normalRows[0] = glm::vec4(n[0], 0.0f);
    r.instance.normalRows[1] = glm::vec4(n[1], 0.0f);
    r.instance.normalRows[2] = glm::vec4(n[2], 0.0f);
}

// Opaque items by queue and stream look; small meshes, which a batch stream draws together, near
// to far, so the depth test spares the pixels they hide; larger ones by mesh, so each instances.
bool RenderWorld::OpaqueOrder(const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.streamLook != b.streamLook) return a.streamLook < b.streamLook;
    const bool aStreamed = a.Streamed(), bStreamed = b.Streamed();
    if (aStreamed != bStreamed) return aStreamed;
    if (aStreamed && a.distance != b.distance) return a.distance < b.distance;
    // For larger meshes, equal look, mesh and submesh must be neighbours, because MakeBatches
    // joins an item just to the batch before it.
    if (a.look != b.look) return a.look < b.look;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return a.distance < b.distance;
}

// A frame's draw lists are rebuilt every frame; room for a busy track up front, so the frame that
// first sees the most on screen does not grow them.
RenderWorld::RenderWorld(Scene& /*scene*/) {
    constexpr std::size_t kItems = 4096;
    mOpaque.reserve(kItems);
    mTransparent.reserve(kItems);
    mCasters.reserve(kItems);
    mOpaqueBatches.reserve(kItems / 4);
    mTransparentBatches.reserve(kItems / 4);
    mCasterBatches.reserve(kItems / 4);
    mInstances.reserve(kItems);
    mParticleInstances.reserve(kItems);
    mParticles.reserve(256);  // effects switch on and off all through play
    mRenderers.reserve(kItems);
    mShadowCandidates.reserve(kItems);
    mTrails.reserve(64);
    mMergedBatches.reserve(kItems / 4);
    mStreams.reserve(16);
    if (Graphics::HasGpu()) MakeStreams();
}

void RenderWorld::AddCamera(Camera* c) {
    AddUnique(mCameras, c);
}
void RenderWorld::RemoveCamera(Camera* c) {
    RemoveItem(mCameras, c);
}
void RenderWorld::AddLight(Light* l) {
    AddUnique(mLights, l);
}
void RenderWorld::RemoveLight(Light* l) {
    RemoveItem(mLights, l);
}

// The order of these lists means nothing (Collect sorts what it draws).
void RenderWorld::AddRenderer(MeshRenderer* r) {
    indexed_list::Add<&MeshRenderer::mListIndex>(mRenderers, r);
}
void RenderWorld::RemoveRenderer(MeshRenderer* r) {
    indexed_list::Remove<&MeshRenderer::mListIndex>(mRenderers, r);
}
void RenderWorld::AddParticles(ParticleSystem* p) {
    indexed_list::Add<&ParticleSystem::mListIndex>(mParticles, p);
}
void RenderWorld::RemoveParticles(ParticleSystem* p) {
    indexed_list::Remove<&ParticleSystem::mListIndex>(mParticles, p);
}
void RenderWorld::AddTrail(TrailRenderer* t) {
    indexed_list::Add<&TrailRenderer::mListIndex>(mTrails, t);
}
void RenderWorld::RemoveTrail(TrailRenderer* t) {
    indexed_list::Remove<&TrailRenderer::mListIndex>(mTrails, t);
}

void RenderWorld::Render() {
    // Effects advance here, outside the camera loop, so two cameras in a scene do not step them
    // twice. This comes before the drawing switch, so they go on running while drawing is off.
    for (ParticleSystem* p : mParticles) p->Tick();
    for (TrailRenderer* t : mTrails) t->Record();
    const int screenW = Graphics::ScreenWidth(), screenH = Graphics::ScreenHeight();
    for (std::size_t i = 0; i < mOverlays.size(); ++i) mOverlays[i]->PrepareOverlay(screenW, screenH);
    if (!sDrawing) return;
    mCameraOrder.assign(mCameras.begin(), mCameras.end());
    // Insertion sort: stable and allocation-free for the handful of cameras a scene has.
    for (std::size_t i = 1; i < mCameraOrder.size(); ++i) {
        for (std::size_t j = i; j > 0 && mCameraOrder[j]->depth < mCameraOrder[j - 1]->depth; --j) {
            std::swap(mCameraOrder[j], mCameraOrder[j - 1]);
        }
    }
    for (Camera* c : mCameraOrder) RenderCamera(*c);
    if (!mOverlays.empty()) {
        RenderBackend& backend = Graphics::Backend();
        PassDesc pass;
        pass.width = screenW;
        pass.height = screenH;
        pass.clearColor = false;
        pass.clearDepth = false;
        backend.BeginPass(pass);
        for (std::size_t i = 0; i < mOverlays.size(); ++i)
            mOverlays[i]->DrawOverlay(backend, screenW, screenH);
    }
}

void RenderWorld::AddOverlay(RenderOverlay* o) {
    if (std::find(mOverlays.begin(), mOverlays.end(), o) == mOverlays.end()) mOverlays.push_back(o);
}

void RenderWorld::RemoveOverlay(RenderOverlay* o) {
    mOverlays.erase(std::remove(mOverlays.begin(), mOverlays.end(), o), mOverlays.end());
}

// Fills the opaque, transparent and shadow lists for one camera, then sorts, batches and merges,
// in that order, since batching joins neighbours alone. The lists hold raw pointers to meshes,
// materials and components, so these must stay alive until this camera has drawn.
void RenderWorld::Collect(Camera& camera, const glm::vec4 (&planes)[6], const glm::vec3& eye,
                          const glm::vec3& forward) {
    mOpaque.clear();
    mTransparent.clear();
    mShadowCandidates.clear();
    for (MeshRenderer* r : mRenderers) {
        const Mesh* mesh = r->GetMesh().get();
        // Renderers past this line have a mesh with indices, which DrawShadows relies on when it
        // reads the candidates' meshes unchecked.
        if (!mesh || mesh->indices.empty() || !InLayerMask(camera.cullingMask, r->GetGameObject())) continue;
        UpdateInstance(*r, *mesh);
        // Picked before the view test: a caster outside the view can still throw a shadow into it.
        if (r->castShadows) mShadowCandidates.push_back(r);
        if (!SphereVisible(planes, r->worldCenter, r->boundingRadius)) continue;
        r->seenStamp = Time::FrameCount() + 1;
        UpdateNormals(*r);
        const float distance = glm::dot(r->worldCenter - eye, forward);
        const auto& materials = r->SharedMaterials();
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            const Material* m = materials[slot].get();
            if (!m) continue;
            Item item{mesh,
                      m,
                      r,
                      m->LookKeyBesidesColour(),
                      m->LookKeyBesidesSurface(),
                      distance,
                      m->RenderQueue(),
                      static_cast<std::uint32_t>(slot),
                      ItemKind::Mesh};
            (m->IsTransparent() ? mTransparent : mOpaque).push_back(item);
        }
    }
    for (ParticleSystem* p : mParticles) {
        const Material* m = p->GetMaterial().get();
        // Particle systems and trails skip the frustum test: layer, material and having something
        // to draw decide.
        if (!m || p->ParticleCount() == 0 || !InLayerMask(camera.cullingMask, p->GetGameObject())) continue;
        const glm::vec3 c = p->GetTransform().Position();
        Item item{nullptr, m, p, 0, 0, glm::dot(c - eye, forward), m->RenderQueue(), 0, ItemKind::Particles};
        (m->IsTransparent() ? mTransparent : mOpaque).push_back(item);
    }
    for (TrailRenderer* t : mTrails) {
        const Material* m = t->material.get();
        // BuildMesh comes last so a ribbon is built just for trails that pass the other checks. It
        // depends on the eye, and the item points at the trail's own ribbon, so a camera must draw
        // it before the next one collects.
        if (!m || !InLayerMask(camera.cullingMask, t->GetGameObject()) || !t->BuildMesh(eye)) continue;
        const glm::vec3 c = t->GetTransform().Position();
        Item item{&t->RibbonMesh(), m, t, 0, 0, glm::dot(c - eye, forward), m->RenderQueue(), 0,
                  ItemKind::Trail};
        (m->IsTransparent() ? mTransparent : mOpaque).push_back(item);
    }

    std::sort(mOpaque.begin(), mOpaque.end(), OpaqueOrder);
    MakeBatches(mOpaque, mOpaqueBatches, false);
    MergeSmall(mOpaque, mOpaqueBatches, MergeRule::Look);
    // Nearest batch first within a queue. Moving batches is fine because they refer to items by
    // index and mOpaque itself stays put.
    std::sort(mOpaqueBatches.begin(), mOpaqueBatches.end(), [](const Batch& a, const Batch& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    });
    // Blending needs far before near. Material and mesh break ties, so equal items at one distance
    // become neighbours and can instance.
    std::sort(mTransparent.begin(), mTransparent.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    MakeBatches(mTransparent, mTransparentBatches, true);
    MergeSmall(mTransparent, mTransparentBatches, MergeRule::LookInOrder);
}

void RenderWorld::MakeBatches(const std::vector<Item>& items, std::vector<Batch>& batches, bool ordered) {
    batches.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (!batches.empty()) {
            Batch& b = batches.back();
            // Matching keys are confirmed by SameLookBesidesColour; colour may differ because
            // DrawItems sends it with each instance. Shadow casters carry null materials, which
            // match by pointer.
            const Item& head = items[b.first];
            // Only meshes instance; particle systems and trails are one draw each already.
            const bool sameLook =
                head.material == it.material || (head.look == it.look && head.material && it.material &&
                                                 head.material->SameLookBesidesColour(*it.material));
            if (it.kind == ItemKind::Mesh && head.kind == ItemKind::Mesh && head.mesh == it.mesh &&
                sameLook && head.submesh == it.submesh) {
                ++b.count;
                b.distance = ordered ? b.distance : std::min(b.distance, it.distance);
                continue;
            }
        }
        // Items A A B A give batches starting at 0, 2 and 3 with counts 2, 1 and 1: a later A does
        // not rejoin the first.
        batches.push_back({i, 1, it.distance, it.queue});
    }
}

bool RenderWorld::Item::Streamed() const {
    return kind == ItemKind::Mesh && mesh->VertexCount() <= kSmallMeshVertices;
}

Mesh::SubMesh RenderWorld::Item::Range() const {
    if (submesh == kWholeMesh) return {0, static_cast<std::uint32_t>(mesh->indices.size())};
    return mesh->SubMeshRange(submesh);
}

// The batch must fit one empty stream whole, since MergeSmall does not split it. Vertices count
// for the full mesh even when the submesh uses a few of them.
bool RenderWorld::Mergeable(const std::vector<Item>& items, const Batch& b) {
    const Item& head = items[b.first];
    if (!head.Streamed()) return false;
    return head.mesh->VertexCount() * b.count <= BatchStream::kMaxVertices &&
           head.Range().count * b.count <= BatchStream::kMaxIndices;
}

// A busy frame fills four streams: the shadow casters (two with a long chain), the opaque and the
// transparent small meshes. A world that draws makes them before its first frame, the rest at
// the first camera they draw.
void RenderWorld::MakeStreams() {
    constexpr std::size_t kStreamsAtStart = 4;
    while (mStreams.size() < kStreamsAtStart)
        mStreams.emplace_back(std::make_unique<BatchStream>())->Reserve();
}

BatchStream& RenderWorld::StreamWithRoom(std::size_t vertices, std::size_t indices) {
    // mFirstOpenStream closes the streams before it to new data, which keeps casters apart from
    // the view's meshes. Just the newest stream is tried; room left in earlier ones stays unused.
    if (mStreamsUsed > mFirstOpenStream && mStreams[mStreamsUsed - 1]->Fits(vertices, indices))
        return *mStreams[mStreamsUsed - 1];
    if (mStreamsUsed == mStreams.size()) mStreams.emplace_back(std::make_unique<BatchStream>())->Reserve();
    BatchStream& s = *mStreams[mStreamsUsed++];
    s.Clear();
    return s;
}

// Joins runs of small-mesh batches into stream ranges, each drawn in one call with its first
// item's material. Batches of 4, 2 and 1 items with matching looks become one of count 7. A new
// range starts when the look changes, the stream is full or a batch that cannot merge comes
// between.
void RenderWorld::MergeSmall(const std::vector<Item>& items, std::vector<Batch>& batches, MergeRule rule) {
    mMergedBatches.clear();
    const auto sameDraw = [rule](const Item& a, const Item& b) {
        // Casters have null materials, so this must return before the lines below read them.
        if (rule == MergeRule::DepthOnly) return true;
        return a.queue == b.queue &&
               (a.material == b.material ||
                (a.streamLook == b.streamLook && a.material->SameLookBesidesSurface(*b.material)));
    };
    bool open = false;
    for (const Batch& b : batches) {
        if (!Mergeable(items, b)) {
            mMergedBatches.push_back(b);
            // Closing the run keeps the drawing order: later batches may not move ahead of this
            // one.
            open = false;
            continue;
        }
        const Item& head = items[b.first];
        const std::size_t vertices = head.mesh->VertexCount() * b.count;
        const std::size_t indices = head.Range().count * b.count;
        if (open) {
            const Batch& merged = mMergedBatches.back();
            open = sameDraw(items[merged.first], head) && mStreams[merged.stream]->Fits(vertices, indices);
        }
        if (!open) {
            BatchStream& stream = StreamWithRoom(vertices, indices);
            stream.BeginRange();
            Batch merged{b.first, 0, b.distance, b.queue};
            merged.stream = static_cast<std::int32_t>(mStreamsUsed - 1);
            merged.range = static_cast<std::uint32_t>(stream.LastRange());
            mMergedBatches.push_back(merged);
            open = true;
        }
        Batch& merged = mMergedBatches.back();
        BatchStream& stream = *mStreams[merged.stream];
        for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
            const Item& it = items[i];
            const InstanceData& instance = static_cast<const MeshRenderer*>(it.source)->instance;
            if (rule == MergeRule::DepthOnly) {
                stream.AppendShape(*it.mesh, it.Range(), instance.model);
                continue;
            }
            // Surface values go into the stream with each mesh, so materials that differ just in
            // them can share one draw.
            BatchStream::Surface surface;
            surface.tint = it.material->Color();
            surface.emission = glm::vec3(it.material->Emission());
            surface.glossRim = it.material->GlossAndRim();
            stream.Append(*it.mesh, it.Range(), instance, surface);
        }
        merged.count += b.count;
        if (rule == MergeRule::Look) merged.distance = std::min(merged.distance, b.distance);
    }
    // Swapping hands the two vectors' storage back and forth, so neither has to allocate again
    // once grown.
    std::swap(batches, mMergedBatches);
}

void RenderWorld::RenderCamera(Camera& camera) {
    RenderBackend& backend = Graphics::Backend();
    const std::uint64_t callsBefore = backend.stats.drawCalls;
    const Transform& t = camera.GetTransform();
    const glm::vec3 eye = t.Position();
    const glm::vec3 forward = t.Forward();

    FrameUniforms frame;
    frame.view = camera.ViewMatrix();
    frame.projection = camera.ProjectionMatrix();
    frame.viewProjection = frame.projection * frame.view;
    frame.cameraPosition = eye;
    frame.ambientSky = RenderSettings::ambientSky;
    frame.ambientGround = RenderSettings::ambientGround;
    frame.fogColor =
        RenderSettings::fogUsesBackground ? glm::vec3(camera.backgroundColor) : RenderSettings::fogColor;
    if (RenderSettings::fog) {
        frame.fogStart = camera.farClipPlane * RenderSettings::fogStartFraction;
        frame.fogEnd = camera.farClipPlane;
    }
    frame.time = Time::Now();

    const Light* light = nullptr;
    for (const Light* l : mLights) {
        if (l->IsActiveAndEnabled()) {
            light = l;
            break;
        }
    }
    if (light) {
        frame.toLight = -light->GetTransform().Forward();
        frame.lightColor = light->color * light->intensity;
    } else {
        frame.lightColor = glm::vec3(0.0f);
    }

    glm::vec4 planes[6];
    ExtractPlanes(frame.viewProjection, planes);
    MakeStreams();
    // Streams are refilled from the start for each camera, after the previous one has drawn from
    // them.
    mStreamsUsed = 0;
    mFirstOpenStream = 0;
    Collect(camera, planes, eye, forward);

    // Shadows need Collect's candidates and fresh instances, and they write the shadow fields of
    // frame, so this sits between Collect and SetFrame.
    if (light && light->shadows && camera.renderShadows) DrawShadows(camera, planes, *light, frame);
    SealStreams();

    PassDesc pass;
    pass.target = camera.TargetTexture().get();
    const int fullW = pass.target ? pass.target->Width() : Graphics::ScreenWidth();
    const int fullH = pass.target ? pass.target->Height() : Graphics::ScreenHeight();
    // The rect is in fractions of the target: x = 0.5 on a width of 1280 starts at pixel 640.
    pass.x = static_cast<int>(std::lround(camera.rect.x * fullW));
    pass.y = static_cast<int>(std::lround(camera.rect.y * fullH));
    pass.width = camera.PixelWidth();
    pass.height = camera.PixelHeight();
    pass.clearColor = camera.clearFlags == CameraClear::SolidColor;
    pass.clearDepth = camera.clearFlags != CameraClear::Nothing;
    pass.color = camera.backgroundColor;
    backend.BeginPass(pass);
    backend.SetFrame(frame);
    DrawItems(mOpaque, mOpaqueBatches);
    DrawItems(mTransparent, mTransparentBatches);
    // Shadow draws are included. With several cameras the value left is that of the last one
    // drawn.
    mLastDrawCalls = backend.stats.drawCalls - callsBefore;
}

void RenderWorld::SealStreams() {
    for (std::size_t i = 0; i < mStreamsUsed; ++i) mStreams[i]->Seal();
}

namespace {

// An instance that leaves its mesh where it is: a trail's ribbon, built in the world.
InstanceData IdentityInstance() {
    InstanceData d;
    d.normalRows[0] = glm::vec4(1, 0, 0, 0);
    d.normalRows[1] = glm::vec4(0, 1, 0, 0);
    d.normalRows[2] = glm::vec4(0, 0, 1, 0);
    return d;
}

// The instance a stream's range draws with: already in the world, its colours in its vertices.
InstanceData StreamInstance() {
    InstanceData d = IdentityInstance();
    d.tint = glm::vec4(1.0f);
    d.emission = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return d;
}

}  // namespace

void RenderWorld::DrawItems(const std::vector<Item>& items, const std::vector<Batch>& batches) {
    RenderBackend& backend = Graphics::Backend();
    for (const Batch& b : batches) {
        const Item& head = items[b.first];
        if (b.stream >= 0) {
            mInstances.clear();
            mInstances.push_back(StreamInstance());
            backend.DrawMesh(mStreams[b.stream]->GetMesh(), b.range, *head.material, mInstances);
            continue;
        }
        switch (head.kind) {
            case ItemKind::Mesh:
                mInstances.clear();
                for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
                    InstanceData& d =
                        mInstances.emplace_back(static_cast<const MeshRenderer*>(items[i].source)->instance);
                    // Colour comes from each item's own material, as a batch may hold materials
                    // that differ in colour; the rest of the look is taken from the head's.
                    d.tint = items[i].material->Color();
                    d.emission = glm::vec4(glm::vec3(items[i].material->Emission()), 1.0f);
                }
                backend.DrawMesh(*head.mesh, head.submesh, *head.material, mInstances);
                break;
            case ItemKind::Particles: {
                mParticleInstances.clear();
                static_cast<const ParticleSystem*>(head.source)->AppendInstances(mParticleInstances);
                backend.DrawParticles(*head.material, mParticleInstances);
                break;
            }
            case ItemKind::Trail: {
                mInstances.clear();
                mInstances.push_back(IdentityInstance());
                backend.DrawMesh(*head.mesh, 0, *head.material, mInstances);
                break;
            }
        }
    }
}

void RenderWorld::DrawShadows(Camera& camera, const glm::vec4 (&viewPlanes)[6], const Light& light,
                              FrameUniforms& frame) {
    RenderBackend& backend = Graphics::Backend();
    const Transform& ct = camera.GetTransform();
    // A sphere around the near slice of the view frustum: its size does not change as the camera
    // turns, so the map's texels stay the same size and the shadow edges do not crawl.
    const float nearD = camera.nearClipPlane;
    const float farD = std::min(camera.farClipPlane, RenderSettings::shadowDistance);
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * camera.Aspect();
    const float mid = (nearD + farD) * 0.5f;
    const glm::vec3 farCorner(tanX * farD, tanY * farD, farD);
    // Distance from the middle of the slice to a far corner. Near 1, far 100, 60 degrees and
    // aspect 1 give a corner at (57.7, 57.7, 100), a middle of 50.5 and a length of 95.5, rounded
    // up to 96.
    const float radius = std::ceil(glm::length(farCorner - glm::vec3(0, 0, mid)));
    const glm::vec3 center = ct.Position() + ct.Forward() * mid;

    const glm::vec3 dir = light.GetTransform().Forward();
    // With a nearly vertical light, y would be almost parallel to the view direction and lookAt
    // could not build steady axes.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's eye sits two radii back and the depth range is four, so the sphere fills depths
    // 1 to 3 radii and one radius is left in front for casters outside it.
    const glm::mat4 view = glm::lookAtLH(center - dir * radius * 2.0f, center, up);
    glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
    const int size = RenderSettings::shadowMapSize;
    glm::mat4 lightVP = proj * view;
    // Snaps the map to whole texels so shadow edges hold still as the camera moves. The world
    // origin is projected and scaled to texels, and its distance to the nearest whole texel is
    // added to the projection. With size 2048, clip x = 0.3 is texel 307.2, so the shift is -0.2 *
    // 2 / 2048 in clip units.
    glm::vec4 origin = lightVP * glm::vec4(0, 0, 0, 1);
    origin *= size * 0.5f;
    const glm::vec2 offset = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / size);
    proj[3][0] += offset.x;
    proj[3][1] += offset.y;
    lightVP = proj * view;

    glm::vec4 planes[6];
    ExtractPlanes(lightVP, planes);
    mCasters.clear();
    // A texel is 2 * radius / size wide, so casters less than four texels across are skipped:
    // radius 96 at size 2048 gives a minimum radius of 0.1875.
    const float minRadius =
        std::max(RenderSettings::shadowMinCasterRadius, 4.0f * radius / static_cast<float>(size));
    // Collect has just placed every renderer this camera may draw and picked those that cast.
    for (MeshRenderer* r : mShadowCandidates) {
        const Mesh* mesh = r->GetMesh().get();
        if (mesh->shadowStandIn) mesh = mesh->shadowStandIn.get();
        // Slot 0 decides for the whole mesh: if it is empty or transparent, no part casts.
        const Material* m = r->SharedMaterial().get();
        if (!m || m->IsTransparent() || r->boundingRadius < minRadius) continue;
        if (!SphereVisible(planes, r->worldCenter, r->boundingRadius)) continue;
        if (!ShadowMayBeSeen(viewPlanes, *r, dir, radius * 4.0f)) continue;
        mCasters.push_back({mesh, nullptr, r, 0, 0, 0.0f, 0, kWholeMesh, ItemKind::Mesh});
    }
    std::sort(mCasters.begin(), mCasters.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
    MakeBatches(mCasters, mCasterBatches, false);
    // The casters' streams hold nothing else: each draws whole.
    mFirstOpenStream = mStreamsUsed;
    MergeSmall(mCasters, mCasterBatches, MergeRule::DepthOnly);
    SealStreams();

    backend.BeginShadowPass(lightVP, size);
    for (const Batch& b : mCasterBatches) {
        if (b.stream >= 0) {
            mInstances.clear();
            mInstances.push_back(StreamInstance());
            backend.DrawShadowCasters(mStreams[b.stream]->GetMesh(), mInstances);
            continue;
        }
        mInstances.clear();
        for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
            mInstances.push_back(static_cast<const MeshRenderer*>(mCasters[i].source)->instance);
        }
        backend.DrawShadowCasters(*mCasters[b.first].mesh, mInstances);
    }
    backend.EndShadowPass();

    // Maps clip coordinates from -1..1 to the 0..1 of a texture: -1 becomes 0 and 1 stays 1. The
    // last four numbers are the translation column, as GLM fills matrices column by column.
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    frame.shadowMatrix = bias * lightVP;
    frame.shadowStrength = light.shadowStrength;
    frame.shadowTexel = 1.0f / static_cast<float>(size);
    frame.shadowWideFilter = RenderSettings::wideShadowFilter;
}

}  // namespace engine

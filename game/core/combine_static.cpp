/*
 * Merges the meshes of the renderers under its node at Awake, so that parts sharing a material are
 * drawn together. Each material slot becomes a piece, and pieces are grouped by material and
 * shadow flag. AppendPiece copies them into a mesh in this node's space, and a new mesh is begun
 * whenever 16-bit indices would run out. Source renderers whose slots all belong to groups of two
 * or more pieces are then switched off. The work is done once, so a source moved later does not
 * move its merged copy.
 */
#include "game/core/combine_static.h"

#include <cstdint>
#include <limits>
#include <memory>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

namespace {

// One index range of one renderer, to be drawn with one material.
struct Piece {
    // Not owned: the source renderer keeps the mesh alive while Awake runs.
    const engine::Mesh* mesh;
    engine::Mesh::SubMesh range;
    glm::mat4 toNode;
};

struct Group {
    std::shared_ptr<engine::Material> material;
    // Part of the grouping key, because a merged renderer has one shadow flag for everything in
    // it.
    bool castShadows;
    std::vector<Piece> pieces;
};

constexpr std::size_t kMaxVertices = std::numeric_limits<std::uint16_t>::max();

// Appends the triangles of a piece, copying only the vertices they use. False when the piece
// alone does not fit in 16-bit indices.
bool AppendPiece(engine::Mesh& out, const Piece& p, std::vector<int>& remap) {
    const engine::Mesh& m = *p.mesh;
    remap.assign(m.VertexCount(), -1);
    // The first pass only counts the distinct vertices, so a refusal leaves out untouched and the
    // caller can retry with an empty mesh.
    std::size_t used = 0;
    for (std::uint32_t i = p.range.first; i < p.range.first + p.range.count; ++i) {
        if (remap[m.indices[i]] == -1) {
            remap[m.indices[i]] = 0;
            ++used;
        }
    }
    // With 65000 vertices in out, a piece using 600 would reach 65600, above 65535, and is
    // refused.
    if (out.VertexCount() + used > kMaxVertices) return false;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(p.toNode));
    const bool colors = !m.colors.empty();
    for (int& r : remap) r = -1;
    for (std::uint32_t i = p.range.first; i < p.range.first + p.range.count; ++i) {
        const std::uint16_t v = m.indices[i];
        // A vertex is copied at its first use and shared afterwards: a quad indexed 0 1 2 0 2 3
        // adds four vertices and six indices.
        if (remap[v] == -1) {
            const glm::vec3 pos = glm::vec3(p.toNode * glm::vec4(m.positions[v], 1.0f));
            glm::vec3 n = normalMatrix * m.normals[v];
            const float len = glm::length(n);
            if (len > 0.0f) n /= len;
            const glm::vec2 uv = m.uvs.empty() ? glm::vec2(0.0f) : m.uvs[v];
            remap[v] = out.AddVertex(pos, n, uv, colors ? m.colors[v] : glm::vec4(1.0f));
        }
        out.indices.push_back(static_cast<std::uint16_t>(remap[v]));
    }
    // A mirroring transform turns every triangle inside out: wind them back.
    if (glm::determinant(glm::mat3(p.toNode)) < 0.0f) {
        const std::size_t added = p.range.count;
        // Starts at the first index this piece added, so earlier pieces keep their winding; 0 1 2
        // becomes 0 2 1.
        for (std::size_t t = out.indices.size() - added; t + 2 < out.indices.size(); t += 3) {
            std::swap(out.indices[t + 1], out.indices[t + 2]);
        }
    }
    return true;
}

}  // namespace

void CombineStatic::Awake() {
    std::vector<engine::MeshRenderer*> renderers;
    GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(renderers);
    const glm::mat4 worldToNode = GetTransform().WorldToLocal();

    std::vector<Group> groups;
    for (engine::MeshRenderer* r : renderers) {
        const std::shared_ptr<engine::Mesh>& mesh = r->GetMesh();
        // AppendPiece reads a normal for each vertex it copies without a test, so the counts must
        // match; colours and uvs may be absent.
        if (!r->Enabled() || !mesh || !mesh->IsValid() || mesh->normals.size() != mesh->positions.size())
            continue;
        const glm::mat4 toNode = worldToNode * r->GetTransform().LocalToWorld();
        for (std::size_t slot = 0; slot < r->MaterialCount(); ++slot) {
            const std::shared_ptr<engine::Material>& material = r->SharedMaterials()[slot];
            if (!material) continue;
            Group* g = nullptr;
            for (Group& candidate : groups) {
                // Compares material pointers, so two separate materials with equal settings stay
                // in separate groups.
                if (candidate.material == material && candidate.castShadows == r->castShadows) g = &candidate;
            }
            // Growing the vector can move the groups, which is harmless because g is looked up
            // afresh for each slot.
            if (!g) g = &groups.emplace_back(Group{material, r->castShadows, {}});
            g->pieces.push_back(Piece{mesh.get(), mesh->SubMeshRange(slot), toNode});
        }
    }

    std::vector<int> remap;
    for (const Group& g : groups) {
        // A lone piece gains nothing from merging and stays with its own renderer; the final loop
        // uses the same limit of two.
        if (g.pieces.size() < 2) continue;
        std::shared_ptr<engine::Mesh> out;
        auto flush = [&] {
            if (!out || out->indices.empty()) return;
            out->MarkChanged();
            // Made a child of this node because the merged vertices are in its space.
            engine::GameObject* o = GetScene().CreateObject("Combined", &GetTransform());
            o->SetLayer(GetGameObject().Layer());
            auto* renderer = o->AddComponent<engine::MeshRenderer>();
            renderer->SetMesh(std::move(out));
            renderer->SetSharedMaterial(g.material);
            renderer->castShadows = g.castShadows;
            mCombined.emplace_back(renderer);
            // Leaves out empty, so that the next piece begins a new mesh.
            out.reset();
        };
        for (const Piece& p : g.pieces) {
            if (!out) out = std::make_shared<engine::Mesh>();
            if (!AppendPiece(*out, p, remap)) {
                flush();
                out = std::make_shared<engine::Mesh>();
                if (!AppendPiece(*out, p, remap))
                    continue;  // cannot happen: a source mesh has 16-bit indices
            }
        }
        flush();
    }

    // A renderer goes dark only when every slot it draws went into a merged mesh.
    for (engine::MeshRenderer* r : renderers) {
        if (!r->Enabled() || !r->GetMesh()) continue;
        bool all = true;
        for (std::size_t slot = 0; slot < r->MaterialCount() && all; ++slot) {
            const std::shared_ptr<engine::Material>& material = r->SharedMaterials()[slot];
            if (!material) continue;
            bool found = false;
            for (const Group& g : groups) {
                if (g.material == material && g.castShadows == r->castShadows) found = g.pieces.size() >= 2;
            }
            all = found;
        }
        // With no slots the loop never runs and all stays true; the count test keeps such a
        // renderer on.
        if (all && r->MaterialCount() > 0) r->SetEnabled(false);
    }
}

}  // namespace game

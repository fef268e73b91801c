/*
 * Loads debris templates into one flat list, InstancePrefabList, and hands out pooled pieces by
 * kind. The per-kind, ground and award lists hold positions in that flat list, so a request goes
 * from a number within a kind to a template index and then to CreatePoolInstanceType. The lower
 * half builds the templates themselves and registers them under the paths that OnAwake asks for.
 * Each piece can also swap the materials of its listed renderers and restore the recorded ones.
 */
#include "game/fx/machine_part_model.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/look_random.h"
#include "game/core/template_kit.h"
#include "game/fx/fx_creators.h"
#include "game/host/quality_manager.h"

namespace game {

void MachinePartModel::Awake() {
    BaseFXModel::Awake();
    originMaterial.clear();
    originMaterial.reserve(needChangeMaterialRender.size());
    for (auto& ref : needChangeMaterialRender) {
        engine::MeshRenderer* r = ref.Get();
        // A missing renderer still gets a null entry, so index i means the same renderer in both
        // lists.
        originMaterial.push_back(r ? r->SharedMaterial() : nullptr);
    }
}

// Replaces which material each renderer points at and leaves the material itself unedited, so
// other pieces sharing it keep their look.
void MachinePartModel::ChangeMaterial(const std::shared_ptr<engine::Material>& material) {
    if (!material) {
        ResetMaterial();
        return;
    }
    for (auto& ref : needChangeMaterialRender) {
        if (engine::MeshRenderer* r = ref.Get()) r->SetSharedMaterial(material);
    }
}

void MachinePartModel::ResetMaterial() {
    // The double bound covers a renderer list that has grown since Awake recorded the materials. A
    // renderer with no recorded material keeps what it wears.
    for (std::size_t i = 0; i < needChangeMaterialRender.size() && i < originMaterial.size(); ++i) {
        if (engine::MeshRenderer* r = needChangeMaterialRender[i].Get(); r && originMaterial[i])
            r->SetSharedMaterial(originMaterial[i]);
    }
}

std::vector<int> MachinePartModelCreator::LoadRun(const std::string& prefix) {
    std::vector<int> indices;
    for (const engine::Template* t : engine::Resources::LoadSeries(prefix)) {
        // The size before the push is the position the template is about to take, so the returned
        // indices stay valid as long as the list is only appended to.
        indices.push_back(static_cast<int>(InstancePrefabList.size()));
        InstancePrefabList.push_back(t);
    }
    return indices;
}

// With the templates registered below and five kinds, kind 0 gets indices 0 and 1, kind 1 gets 2
// and 3, and so on up to 9; the ground pieces follow at 10 and 11 and the award piece at 12.
void MachinePartModelCreator::OnAwake() {
    const std::string root = "Prefab/Sausage/";
    // Emptied before any run is loaded, because every index stored below counts from the start of
    // this list.
    InstancePrefabList.clear();
    // A negative blockCount becomes 0 here; cast directly to size_t it would ask for an enormous
    // array.
    prefabIndexEachBlock.assign(static_cast<std::size_t>(std::max(blockCount, 0)), {});
    mPrefabCountArr.assign(prefabIndexEachBlock.size(), 0);
    for (std::size_t k = 0; k < prefabIndexEachBlock.size(); ++k) {
        prefabIndexEachBlock[k] = LoadRun(root + mPrefabName + std::to_string(k) + "_");
        mPrefabCountArr[k] = static_cast<int>(prefabIndexEachBlock[k].size());
    }
    mGroundPrefabIndexList = LoadRun(root + mGroundPrefabName);
    mAwardBlockPrefabIndexList = LoadRun(root + mAwardBlockPrefabName);
    // Decides how many copies are made ahead: none when the BlockModel effect is banned, otherwise
    // one.
    mDefaultSize = QualityManager::IsBannedEffect(EffectType::BlockModel) ? 0 : 1;
}

int MachinePartModelCreator::GetBlockModelCount(int blockType) const {
    if (blockType < 0 || blockType >= static_cast<int>(mPrefabCountArr.size())) return 0;
    return mPrefabCountArr[static_cast<std::size_t>(blockType)];
}

// Here index counts within the given list and is not a template index: ground index 1 looks up
// list[1], which is 11 in the layout above. Anything outside the list gives null.
MachinePartModel* MachinePartModelCreator::FromList(const std::vector<int>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return CreatePoolInstanceType(list[static_cast<std::size_t>(index)]);
}

MachinePartModel* MachinePartModelCreator::CreateMachinePartModel(int blockType, int index) {
    if (blockType < 0 || blockType >= static_cast<int>(prefabIndexEachBlock.size())) return nullptr;
    return FromList(prefabIndexEachBlock[static_cast<std::size_t>(blockType)], index);
}

MachinePartModel* MachinePartModelCreator::CreateRandomMachinePartModel(int blockType) {
    const int n = GetBlockModelCount(blockType);
    // An unknown or empty kind has a count of 0 and leaves here, so a range of 0 to -1 never
    // reaches LookRandom.
    if (n <= 0) return nullptr;
    return CreateMachinePartModel(blockType, LookRandom::Range(0, n - 1));
}

// Skips the per-kind lists: index is a position in InstancePrefabList, so with two pieces per
// kind, 2 means the first piece of kind 1.
MachinePartModel* MachinePartModelCreator::CreateMachinePartModelWithType(int index) {
    return CreatePoolInstanceType(index);
}

MachinePartModel* MachinePartModelCreator::CreateMachinePartGround(int index) {
    return FromList(mGroundPrefabIndexList, index);
}

MachinePartModel* MachinePartModelCreator::CreateMachinePartGround() {
    // Returns before drawing, since an empty list would make the upper bound -1.
    if (mGroundPrefabIndexList.empty()) return nullptr;
    return CreateMachinePartGround(LookRandom::Range(0, GetGroundTypeCount() - 1));
}

MachinePartModel* MachinePartModelCreator::CreateMachinePartAwardBlock(int index) {
    return FromList(mAwardBlockPrefabIndexList, index);
}

MachinePartModel* MachinePartModelCreator::CreateMachinePartAwardBlock() {
    if (mAwardBlockPrefabIndexList.empty()) return nullptr;
    return CreateMachinePartAwardBlock(LookRandom::Range(0, GetAwardBlockTypeCount() - 1));
}

namespace {

using MeshPtr = std::shared_ptr<engine::Mesh>;
using MaterialPtr = std::shared_ptr<engine::Material>;

// One set of materials shared by all the piece templates, built on the first call to Get and kept
// for the rest of the program.
struct PartLooks {
    MaterialPtr steel, dark, hazard, copper, ground, award;
    static const PartLooks& Get() {
        static const PartLooks l = [] {
            PartLooks k;
            k.steel = Lit({0.78f, 0.82f, 0.9f}, 0.95f, 0.5f);
            k.dark = Lit({0.22f, 0.24f, 0.3f}, 0.6f, 0.3f);
            k.hazard = Lit({1.0f, 0.78f, 0.1f}, 0.5f, 0.3f);
            k.copper = Lit({0.85f, 0.5f, 0.25f}, 0.9f, 0.4f);
            k.ground = Lit({0.92f, 0.93f, 0.96f}, 0.3f, 0.2f);
            k.award = Lit({1.0f, 0.85f, 0.2f}, 0.9f, 0.5f, 0.2f);
            return k;
        }();
        return l;
    }
};

struct Piece {
    MeshPtr mesh;
    MaterialPtr material;
    glm::vec3 size;  // the collision box
};

// A piece: its rigid body and box, and the mesh it shows (the renderer ChangeMaterial swaps).
engine::Template::Builder PieceBuilder(Piece piece) {
    // The piece is captured by value because the returned builder outlives this call; its shared
    // pointers keep the mesh and material alive until it is run.
    return [piece](engine::GameObject& root) {
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(true);
        root.AddComponent<engine::BoxCollider>()->SetSize(piece.size);
        auto* part = root.AddComponent<MachinePartModel>();
        part->mRigidbody = rb;
        // The mesh sits on a child object, apart from the body and collider on the root. The
        // child's renderer is listed for material changes, and the child itself goes into TypeGO.
        engine::GameObject* look = Child(root, "Look");
        part->needChangeMaterialRender.emplace_back(Draw(*look, piece.mesh, piece.material));
        part->TypeGO.emplace_back(look);
    };
}

void Register(const std::string& path, Piece piece) {
    engine::Resources::Register("Prefab/Sausage/" + path, PieceBuilder(std::move(piece)));
}

}  // namespace

void RegisterMachinePartTemplates() {
    using engine::Axis;
    using engine::Shapes;
    const PartLooks& l = PartLooks::Get();
    const std::string block = "FX/MachinePart/MachinePartBlock";
    // The kinds in the machines' order: press, grill, hammers, zapper, scissors.
    const Piece parts[5][2] = {
        {{Shapes::RoundedBox({0.7f, 0.1f, 0.5f}, 0.03f, 2), l.steel, {0.7f, 0.1f, 0.5f}},
         {Shapes::Cylinder(0.05f, 0.5f, Axis::Y, 8), l.dark, {0.1f, 0.5f, 0.1f}}},
        {{Shapes::RoundedBox({0.6f, 0.04f, 0.4f}, 0.01f, 1), l.dark, {0.6f, 0.05f, 0.4f}},
         {Shapes::Cylinder(0.02f, 0.6f, Axis::X, 6), l.copper, {0.6f, 0.04f, 0.04f}}},
        {{Shapes::RoundedBox({0.22f, 0.22f, 0.3f}, 0.04f, 2), l.steel, {0.22f, 0.22f, 0.3f}},
         {Shapes::Cylinder(0.03f, 0.45f, Axis::Z, 8), l.hazard, {0.06f, 0.06f, 0.45f}}},
        {{Shapes::Cylinder(0.08f, 0.3f, Axis::Y, 10), l.copper, {0.16f, 0.3f, 0.16f}},
         {Shapes::Sphere(0.07f, 10, 8), l.steel, {0.14f, 0.14f, 0.14f}}},
        {{Shapes::RoundedBox({0.08f, 0.03f, 0.55f}, 0.01f, 1), l.steel, {0.08f, 0.03f, 0.55f}},
         {Shapes::Cylinder(0.09f, 0.04f, Axis::Y, 12), l.hazard, {0.18f, 0.04f, 0.18f}}},
    };
    // The five kinds match the default blockCount, so a new kind needs both raised. Numbers n must
    // start at 0 without a gap, because LoadRun stops at the first missing one; parts[3][1], the
    // steel sphere, becomes MachinePartBlock3_1.
    for (int k = 0; k < 5; ++k) {
        for (int n = 0; n < 2; ++n) {
            Register(block + std::to_string(k) + "_" + std::to_string(n), parts[k][n]);
        }
    }
    // Chips of the white track and gold flecks of an award block.
    Register("FX/MachinePart/MachinePartGround0",
             {Shapes::RoundedBox({0.3f, 0.08f, 0.3f}, 0.02f, 1), l.ground, {0.3f, 0.08f, 0.3f}});
    Register("FX/MachinePart/MachinePartGround1",
             {Shapes::RoundedBox({0.18f, 0.06f, 0.22f}, 0.02f, 1), l.ground, {0.18f, 0.06f, 0.22f}});
    Register("FX/MachinePart/MachinePartAwardBlock0",
             {Shapes::RoundedBox({0.25f, 0.25f, 0.25f}, 0.05f, 2), l.award, {0.25f, 0.25f, 0.25f}});
}

}  // namespace game

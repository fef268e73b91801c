// MachinePartModel: a pooled piece of a broken machine (a blade, a hammer head, a plate, a grate, a
// coil), of the ground or of an award block, with a rigid body; it can wear another material for a
// while (ChangeMaterial) and puts its own back (ResetMaterial).
//
// MachinePartModelCreator holds the pieces by kind: "FX/MachinePart/MachinePartBlock<k>_<n>" for
// machine kind k (n = 0, 1, ... up to the first missing one), "FX/MachinePart/MachinePartGround<n>"
// and "FX/MachinePart/MachinePartAwardBlock<n>". It preloads one copy of each piece unless machine
// debris is banned (with today's quality rules it always is). Nothing in a run takes a piece yet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/pool.h"
#include "game/fx/base_fx_model.h"

namespace game {

class MachinePartModel : public BaseFXModel {
  public:
    void Awake() override;

    // Every listed renderer wears `material`; none puts back the materials recorded at creation.
    void ChangeMaterial(const std::shared_ptr<engine::Material>& material);
    void ResetMaterial();

    std::vector<engine::Ref<engine::MeshRenderer>> needChangeMaterialRender;
    std::vector<std::shared_ptr<engine::Material>> originMaterial;
};

class MachinePartModelCreator : public Pools<MachinePartModel, MachinePartModelCreator> {
  public:
    // Parts of machine kind blockType: how many, part index, a random one; none out of range.
    [[nodiscard]] int GetBlockModelCount(int blockType) const;
    MachinePartModel* CreateMachinePartModel(int blockType, int index);
    MachinePartModel* CreateRandomMachinePartModel(int blockType);
    // By template index over every loaded piece (machine, ground and award-block parts alike).
    MachinePartModel* CreateMachinePartModelWithType(int index);
    [[nodiscard]] int GetGroundTypeCount() const { return static_cast<int>(mGroundPrefabIndexList.size()); }
    MachinePartModel* CreateMachinePartGround(int index);
    MachinePartModel* CreateMachinePartGround();
    [[nodiscard]] int GetAwardBlockTypeCount() const {
        return static_cast<int>(mAwardBlockPrefabIndexList.size());
    }
    MachinePartModel* CreateMachinePartAwardBlock(int index);
    MachinePartModel* CreateMachinePartAwardBlock();

    std::string mPrefabName = "FX/MachinePart/MachinePartBlock";
    std::string mGroundPrefabName = "FX/MachinePart/MachinePartGround";
    std::string mAwardBlockPrefabName = "FX/MachinePart/MachinePartAwardBlock";
    std::vector<int> mGroundPrefabIndexList;
    std::vector<int> mAwardBlockPrefabIndexList;
    int blockCount = 5;
    std::vector<int> mPrefabCountArr;
    std::vector<std::vector<int>> prefabIndexEachBlock;

  protected:
    void OnAwake() override;

  private:
    MachinePartModel* FromList(const std::vector<int>& list, int index);
    // Loads prefix + n for n = 0, 1, ... up to the first missing one; returns their template indices.
    std::vector<int> LoadRun(const std::string& prefix);
};

// Registers the machine, ground and award-block pieces under "Prefab/Sausage/FX/MachinePart/…".
void RegisterMachinePartTemplates();

}  // namespace game

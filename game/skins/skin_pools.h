// SkinPools: a typed pool with one template per skin of the skin table ("Prefab/Sausage/" +
// PrefabName + skin id). Only the skin in use is stocked at creation, with what a first run needs;
// a skin chosen later is stocked when it is chosen (SkinManager), and the current skin is topped up
// at every reset to what the runs so far have needed, so nothing is made during play. Idle objects are kept
// only for the few skins used last. Bodies and food both pool so.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "game/core/messenger.h"
#include "game/core/pool.h"
#include "game/data/data_manager.h"
#include "game/data/skin_item_data.h"
#include "game/skins/skin_manager.h"

namespace game {

template <class T, class Self>
class SkinPools : public Pools<T, Self> {
  public:
    // An object of that skin's template, or of template 0 when the skin has none.
    T* CreateWithSkinID(int skinId) {
        const int k = PrefabIdOf(skinId);
        return this->CreatePoolInstanceType(k < 0 ? 0 : k);
    }
    // Tops the current skin up to WantedSkinStock copies (a newly chosen skin gets its stock in
    // the skin menu, so its first run copies nothing).
    void SupplementPool() {
        const int k = StockedPrefabId();
        if (k < 0) return;
        const int missing = WantedSkinStock() - this->MadeCount(k);
        if (missing > 0) Pools<T, Self>::SupplementPool(k, missing);
    }
    // The current skin up to WantedSkinStock; only inside the loader's work (the reset).
    void Restock() override {
        if (const int k = StockedPrefabId(); k >= 0) this->RestockType(k, WantedSkinStock());
    }
    // Copies a skin should have before a run: the start stock, or the most of any skin seen out
    // at once and a margin. Every skin is one shape of the same object, so they share the figure.
    // What the tables allow out at once, when they bound it, counts too.
    [[nodiscard]] int WantedSkinStock() const {
        int peak = 0;
        for (int k = 0; k < this->TypeCount(); ++k) peak = std::max(peak, this->PeakInUse(k));
        const int bound = NeededAtOnce();
        return std::max(detail::WantedStock(PreloadPoolSize, peak, this->RestockMargin),
                        bound > 0 ? bound + this->RestockMargin : 0);
    }
    // Remembers the current skin as used last, releasing the oldest beyond poolRemainSkinCount.
    void AddSkinToRemainList() {
        const int skin = CurrentSkinID();
        if (std::find(currentRemainSkinID.begin(), currentRemainSkinID.end(), skin) !=
            currentRemainSkinID.end()) {
            return;
        }
        currentRemainSkinID.push_back(skin);
        ReleasePool();
    }
    void ReleasePool() {
        if (static_cast<int>(currentRemainSkinID.size()) <= poolRemainSkinCount) return;
        const int oldest = currentRemainSkinID.front();
        currentRemainSkinID.erase(currentRemainSkinID.begin());
        const int k = PrefabIdOf(oldest);
        if (k < 0) return;
        this->mRemainSize = 0;
        Pools<T, Self>::ReleasePool(k);
    }
    // Template index of a skin, or -1.
    [[nodiscard]] int PrefabIdOf(int skinId) const {
        auto it = skinIdToPrefabId.find(skinId);
        return it == skinIdToPrefabId.end() ? -1 : it->second;
    }
    // Template the current skin is made from: its own, or template 0 when it has none (-1 when
    // no template loaded).
    [[nodiscard]] int StockedPrefabId() const {
        const int k = PrefabIdOf(CurrentSkinID());
        if (k >= 0) return k;
        return this->InstancePrefabList.empty() ? -1 : 0;
    }
    [[nodiscard]] static int CurrentSkinID() {
        const SkinManager* skins = SkinManager::Instance();
        return skins ? skins->GetCurrentSkinID() : 0;
    }

    std::string PrefabName;
    std::string LowPrefabName;
    std::map<int, SkinItemData> skinItems;
    std::map<int, int> skinIdToPrefabId;
    std::vector<int> currentRemainSkinID;
    int poolRemainSkinCount = 4;
    int mPrefabCount = 0;
    int PreloadPoolSize = 5;  // copies of the current skin made at creation: what a first run needs

  protected:
    SkinPools(std::string prefabName, std::string lowPrefabName, int preloadPoolSize)
        : PrefabName(std::move(prefabName)),
          LowPrefabName(std::move(lowPrefabName)),
          PreloadPoolSize(preloadPoolSize) {}

    // The most objects the current settings let a run have out at once, or 0 when they set no bound.
    [[nodiscard]] virtual int NeededAtOnce() const { return 0; }

    // The pools hold only the skins used so far: a newly chosen one gets its stock at once, in
    // the skin menu, so the next run copies nothing.
    void OnSkinChange(int) { SupplementPool(); }
    void OnDestroyed() override {
        Messenger::RemoveListener<MsgType::OnSkinChange>(this, &SkinPools::OnSkinChange);
    }

    void OnAwake() override {
        Messenger::AddListener<MsgType::OnSkinChange>(this, &SkinPools::OnSkinChange);
        this->MoveOnDestroy = true;
        this->mDefaultSize = 0;
        this->prefabDefaultSizes.clear();
        this->InstancePrefabList.clear();
        skinItems.clear();
        skinIdToPrefabId.clear();
        mPrefabCount = 0;
        currentRemainSkinID.reserve(static_cast<std::size_t>(poolRemainSkinCount) + 1);
        const auto* table = DataManager::GetSkinItemDataByID();
        if (!table) return;
        for (const auto& entry : *table) {
            const SkinItemData& row = entry.second;
            skinItems[row.ID] = row;
            const engine::Template* t =
                engine::Resources::Load("Prefab/Sausage/" + PrefabName + std::to_string(row.ID));
            if (!t) continue;
            this->InstancePrefabList.push_back(t);
            skinIdToPrefabId[row.ID] = mPrefabCount++;
        }
        if (const int k = StockedPrefabId(); k >= 0) this->prefabDefaultSizes[k] = WantedSkinStock();
    }
};

}  // namespace game

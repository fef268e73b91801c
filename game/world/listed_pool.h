// ListedPool: a one-template pool that remembers what it handed out, so that a reset can take every
// one back at once (finish lines, level markers, fall checkers, tips).
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/resources.h"
#include "game/core/pool.h"

namespace game {

template <class T, class TPool>
class ListedPool : public Pool<T, TPool> {
  protected:
    // Loads the template at path and sets the start stock; called from the creator's OnAwake.
    void Setup(std::string_view path, int preload) {
        this->InstancePrefab = engine::Resources::Load(path);
        if (!this->InstancePrefab) engine::Log::Warning("missing template {}", path);
        this->mDefaultSize = preload;
        mList.reserve(static_cast<std::size_t>(preload > 4 ? preload : 4));
    }
    T* CreateListed() {
        T* t = this->CreatePoolInstance();
        if (t) mList.emplace_back(t);
        return t;
    }
    void ClearListed() {
        for (auto& ref : mList) {
            if (T* t = ref.Get(); t && !t->IsDestroyInPool()) t->Destroy();
        }
        mList.clear();
    }

  public:
    [[nodiscard]] const std::vector<engine::Ref<T>>& Listed() const { return mList; }
    // A listed pool hands out a fixed few a run (a finish line, a level marker, a fall checker),
    // which its preload covers: a margin over them would only be copies that never show.
    void Restock() override {}

  private:
    std::vector<engine::Ref<T>> mList;
};

}  // namespace game

// SkinManager: which skins are unlocked, which one is in use, which were used and which still want
// a new-skin marker, all kept in the settings store; and the registry of the skin menu's items,
// through which the per-skin rules are reached.
//
// Skin 0 is the default: the current skin reads 0 until another is chosen, and skin 0 is never
// recorded as used, so choosing it reports a first use every time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/singleton.h"
#include "game/data/ordered_map.h"
#include "game/data/skin_item_data.h"

namespace game {

// A skin as the skin menu lists it; the ownership rules live here, the display in the menu.
class UISkinItem : public engine::Component {
  public:
    void Init(const SkinItemData& data);
    void UnLock();
    [[nodiscard]] bool IsUnLock() const;
    // The achievement exists and has reached its target.
    [[nodiscard]] bool CanUnLock() const;
    // Redraws the item (lock, price, selection); the skin menu's item overrides it.
    virtual void UpdateShow() { ++mShowCount; }
    [[nodiscard]] int ShowCount() const { return mShowCount; }

    std::string Title;
    int ID = 0;
    int Cost = 0;
    int AchievementID = 0;
    SkinGainWay GainWay = SkinGainWay::Free;

  private:
    int mShowCount = 0;
};

class SkinManager : public SingletonScene<SkinManager> {
  public:
    static constexpr std::string_view kSkinLockKey = "SkinLock_";
    static constexpr std::string_view kCurrentSkinKey = "CurrentSkinID";
    static constexpr std::string_view kUnlockButNotUseKey = "SkinUnLockButNotUse_";
    static constexpr std::string_view kSkinNeedNoticeKey = "SkinNeedNotice_";
    static constexpr std::string_view kSkinNotUseKey = "SkinNotUse_";

    [[nodiscard]] bool IsUnLock(int skinID) const;
    void UnLockSkin(int skinID);
    [[nodiscard]] int GetCurrentSkinID() const;
    void SetCurrentSkinID(int skinID);
    [[nodiscard]] bool SkinAlreadyUse(int skinID) const;
    void SetSkinUseState(int skinID);
    [[nodiscard]] UISkinItem* GetSkinItemByID(int skinID) const;
    void SetNotice(int skinID);
    void CancelNotice(int skinID);
    [[nodiscard]] bool NeedNotice(int skinID) const;
    void SetAchievementSkinNeedNotice(int skinID);
    void CancelAchievementSkinNeedNotice(int skinID);
    [[nodiscard]] bool AchievementSkinNeedNotice(int skinID) const;
    void ClearSkinNotice();
    void UpdateAchievementSkinItem();
    void UpdateAllSkinItemShow();
    void ClearBuySkinNotice();
    [[nodiscard]] bool AnySkinNeedNotice() const;

    // Selects a skin: records it, refreshes the two items, clears an achievement skin's markers.
    void ReplaceSkin(int toID);
    // The skin menu's confirm: pays for skinID and selects it. False when it could not.
    bool BuySkin(int skinID);
    // The skin menu adds its items as it builds its list.
    void RegisterItem(UISkinItem* item);

    std::vector<int> NeedToShowSkinItem;
    OrderedMap<int, engine::Ref<UISkinItem>> skinItems;

  private:
    static std::string Key(std::string_view prefix, int id);
    static bool Flag(std::string_view prefix, int id);
    static void SetFlag(std::string_view prefix, int id, int value);
};

}  // namespace game

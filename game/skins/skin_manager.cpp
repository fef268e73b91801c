/*
 * Keeps skin ownership, selection and markers as integer records keyed by prefix and skin id, and
 * applies the menu's rules through a registry of items. An item has no lock flag of its own and
 * asks the manager, so the records decide. A purchase runs from BuySkin through the item's UnLock
 * to ReplaceSkin, which stores the choice, broadcasts it and then looks for achievement skins that
 * can now be unlocked.
 */
#include "game/skins/skin_manager.h"

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"
#include "game/core/messenger.h"
#include "game/data/point_manager.h"
#include "game/data/stored_records.h"
#include "game/host/flurry_manager.h"
#include "game/skins/achievement_progress.h"

namespace game {

// ---- items ----------------------------------------------------------------------------------------

void UISkinItem::Init(const SkinItemData& data) {
    // GainWay decides whether Target is an achievement id or a price. ID must be set before the
    // switch, because a free skin unlocks at once and is recorded under it.
    Title = data.SkinName;
    ID = data.ID;
    GainWay = data.GainWay;
    switch (GainWay) {
        case SkinGainWay::Free:
            UnLock();
            break;
        case SkinGainWay::Achievement:
            AchievementID = data.Target;
            break;
        case SkinGainWay::Buy:
            Cost = data.Target;
            break;
    }
    UpdateShow();
}

void UISkinItem::UnLock() {
    if (SkinManager* m = SkinManager::Instance()) m->UnLockSkin(ID);
    UpdateShow();
}

bool UISkinItem::IsUnLock() const {
    const SkinManager* m = SkinManager::Instance();
    return m && m->IsUnLock(ID);
}

bool UISkinItem::CanUnLock() const {
    return AchievementProgress::Current().Of(AchievementID) >= 1.0f;
}

// ---- store ----------------------------------------------------------------------------------------

std::string SkinManager::Key(std::string_view prefix, int id) {
    // The parts are joined directly, so SkinLock_ and 3 give SkinLock_3.
    std::string k(prefix);
    k += std::to_string(id);
    return k;
}

bool SkinManager::Flag(std::string_view prefix, int id) {
    return StoredRecords::GetFlag(Key(prefix, id));
}
void SkinManager::SetFlag(std::string_view prefix, int id, int value) {
    StoredRecords::SetInt(Key(prefix, id), value);
}

bool SkinManager::IsUnLock(int skinID) const {
    return Flag(kSkinLockKey, skinID);
}

void SkinManager::UnLockSkin(int skinID) {
    // An owned skin stops here, so the save and the event are not repeated when a free item
    // unlocks again at its next Init.
    if (IsUnLock(skinID)) return;
    SetFlag(kSkinLockKey, skinID, 1);
    // A skin won is kept even if the game is killed before the next scene change.
    (void)engine::SettingsStore::Main().Save();
    FlurryManager::RecordFlurry(Event_Resource::Resource_Skin, std::to_string(skinID));
}

int SkinManager::GetCurrentSkinID() const {
    return StoredRecords::GetInt(kCurrentSkinKey);
}

void SkinManager::SetCurrentSkinID(int skinID) {
    StoredRecords::SetInt(kCurrentSkinKey, skinID);
    // A stored 1 under kSkinNotUseKey means the skin has been used. The check comes before the
    // write, so a non-zero skin reports its first use once.
    if (!SkinAlreadyUse(skinID)) {
        SetSkinUseState(skinID);
        FlurryManager::RecordFlurry(Event_Resource::Resource_FirstUseSkin, std::to_string(skinID));
    }
}

bool SkinManager::SkinAlreadyUse(int skinID) const {
    return Flag(kSkinNotUseKey, skinID);
}

void SkinManager::SetSkinUseState(int skinID) {
    if (skinID == 0) return;
    SetFlag(kSkinNotUseKey, skinID, 1);
}

UISkinItem* SkinManager::GetSkinItemByID(int skinID) const {
    const engine::Ref<UISkinItem>* ref = skinItems.Find(skinID);
    return ref ? ref->Get() : nullptr;
}

void SkinManager::SetNotice(int skinID) {
    SetFlag(kSkinNeedNoticeKey, skinID, 1);
}
void SkinManager::CancelNotice(int skinID) {
    SetFlag(kSkinNeedNoticeKey, skinID, 0);
}
bool SkinManager::NeedNotice(int skinID) const {
    return Flag(kSkinNeedNoticeKey, skinID);
}
void SkinManager::SetAchievementSkinNeedNotice(int skinID) {
    SetFlag(kUnlockButNotUseKey, skinID, 1);
}
void SkinManager::CancelAchievementSkinNeedNotice(int skinID) {
    SetFlag(kUnlockButNotUseKey, skinID, 0);
}
bool SkinManager::AchievementSkinNeedNotice(int skinID) const {
    return Flag(kUnlockButNotUseKey, skinID);
}

void SkinManager::ClearSkinNotice() {
    for (const auto& [id, item] : skinItems) CancelNotice(id);
}

void SkinManager::UpdateAchievementSkinItem() {
    for (const auto& [id, ref] : skinItems) {
        UISkinItem* item = ref.Get();
        // An unlocked item fails this test on the next scan, so a skin is not queued and marked
        // again. It gets two markers: ClearSkinNotice lifts one, ReplaceSkin lifts both.
        if (!item || item->GainWay != SkinGainWay::Achievement || item->IsUnLock() || !item->CanUnLock())
            continue;
        item->UnLock();
        NeedToShowSkinItem.push_back(id);
        SetNotice(id);
        SetAchievementSkinNeedNotice(id);
    }
}

void SkinManager::UpdateAllSkinItemShow() {
    for (const auto& [id, ref] : skinItems) {
        if (UISkinItem* item = ref.Get()) item->UpdateShow();
    }
}

void SkinManager::ClearBuySkinNotice() {
    for (const auto& [id, ref] : skinItems) {
        if (const UISkinItem* item = ref.Get(); item && item->GainWay == SkinGainWay::Buy) CancelNotice(id);
    }
}

bool SkinManager::AnySkinNeedNotice() const {
    for (const auto& [id, ref] : skinItems) {
        if (NeedNotice(id)) return true;
    }
    return false;
}

void SkinManager::RegisterItem(UISkinItem* item) {
    if (!item) return;
    // Filed under the item's ID, so Init has to run first; a later item with the same ID replaces
    // the earlier one.
    skinItems.GetOrAdd(item->ID) = item;
}

// ---- selection and purchase -----------------------------------------------------------------------

void SkinManager::ReplaceSkin(int toID) {
    // Read before SetCurrentSkinID overwrites it, or the old item could not be refreshed.
    const int old = GetCurrentSkinID();
    SetCurrentSkinID(toID);
    // The new id must already be stored here: SkinPools ignores the argument and reads the current
    // skin from the manager.
    Messenger::Broadcast<MsgType::OnSkinChange>(toID);
    if (UISkinItem* item = GetSkinItemByID(old)) item->UpdateShow();
    UISkinItem* to = GetSkinItemByID(toID);
    if (to) to->UpdateShow();
    if (to && to->GainWay == SkinGainWay::Achievement) {
        if (NeedNotice(toID)) CancelNotice(toID);
        if (AchievementSkinNeedNotice(toID)) CancelAchievementSkinNeedNotice(toID);
    }
    UpdateAchievementSkinItem();
    // The chosen item was refreshed before its markers were cleared, and the scan may have
    // unlocked others, so the whole list is refreshed again.
    UpdateAllSkinItemShow();
}

bool SkinManager::BuySkin(int skinID) {
    UISkinItem* item = GetSkinItemByID(skinID);
    if (!item) {
        engine::Log::Warning("no skinitem in skin manager");
        return false;
    }
    PointManager* points = PointManager::Instance();
    // The item is looked up first so that an unknown id costs nothing, and a refused payment
    // returns before the unlock.
    if (!points || !points->Consume(item->Cost)) {
        engine::Log::Warning("no point");
        return false;
    }
    item->UnLock();
    ReplaceSkin(skinID);
    return true;
}

}  // namespace game

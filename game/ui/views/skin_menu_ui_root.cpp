/*
 * Runs the skin menu from its first build to its return to the main menu. OnEnter builds the rows
 * once and registers them with the skin manager, which then serves as the shared list for
 * refreshes, presses and previews. A press looks its row up there and either chooses the skin or
 * opens a pop-up whose callbacks lead back here. Gained skins, whether bought or queued by the
 * skin manager, go through ShowGainSkin, and mIsShowGainSkin holds the queue back until the pop-up
 * is confirmed. OnEnable and OnDisable are a pair: what one takes over, the other gives back.
 */
#include "game/ui/views/skin_menu_ui_root.h"

#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/loader_work.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_scroll_view.h"
#include "game/audio/audio_manager.h"
#include "game/core/messenger.h"
#include "game/data/data_manager.h"
#include "game/data/point_manager.h"
#include "game/skins/skin_manager.h"
#include "game/ui/skin_camera_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/skin_menu_item.h"
#include "game/ui/views/skin_pops.h"
#include "game/ui/views/view_host.h"

namespace game {

namespace {

void ButtonClick() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}

// Spacer rows placed ahead of the skins under the same parent, so the grid lays them out first.
constexpr int kPlaceholderCount = 3;

}  // namespace

// ---- the list --------------------------------------------------------------------------------------

void SkinMenuUIRoot::LoadSkinList() {
    SkinManager* skins = SkinManager::Instance();
    engine::UIWidget* content = ScrollContent.Get();
    // Leaving here or at the next check keeps mIsLoadSkin false, so the next opening tries the
    // build again.
    if (!skins || !content) return;
    const auto* table = DataManager::GetSkinItemDataByID();
    const engine::Template* itemTemplate = engine::Resources::Load(SkinMenuItem::kTemplatePath);
    if (!table || !itemTemplate) {
        engine::Log::Warning("skin menu can not build its list");
        return;
    }
    // Empties the registry before the new rows are registered, so no earlier entry stays beside
    // them.
    skins->skinItems.Clear();
    engine::Transform& parent = content->GetTransform();
    if (const engine::Template* spacer = engine::Resources::Load(SkinMenuItem::kPlaceholderPath)) {
        for (int i = 0; i < kPlaceholderCount; ++i) spacer->Instantiate(GetScene(), &parent);
    }
    skins->skinItems.Reserve(table->Size());
    for (const auto& [id, row] : *table) {
        engine::GameObject* o = itemTemplate->Instantiate(GetScene(), &parent);
        auto* item = o ? o->GetComponent<SkinMenuItem>() : nullptr;
        if (!item) continue;
        // The row compares its picture with this window to decide whether its preview needs
        // drawing.
        item->Window = ScrollView.Get();
        item->Init(row);
        // Copied so that the press handler carries a plain number and does not depend on the table
        // row later.
        const int skinID = row.ID;
        if (item->ClickButton)
            item->ClickButton->OnClick().Add(
                [this, skinID](engine::UIButton&) { SkinItemButtonClick(skinID); });
        if (item->ShakeButton)
            item->ShakeButton->OnClick().Add([item](engine::UIButton&) { item->OnShakeButtonClick(); });
        skins->RegisterItem(item);
    }
    // Laid out once, after the last row is in place; the scroll position is reset afterwards
    // because it depends on where the rows ended up.
    if (auto* grid = content->GetComponent<engine::UIGrid>()) grid->Reposition();
    if (engine::UIScrollView* list = ScrollView.Get()) list->ResetPosition();
    mIsLoadSkin = true;
    // The previews are made from the list, by a manager of their own outside the UI's space.
    if (!SkinCameraManager::Instance()) {
        // Created after the loop, since it works from the registered rows and would find none
        // earlier.
        GetScene().CreateObject("SkinCameraManager")->AddComponent<SkinCameraManager>();
    }
}

// ---- showing -----------------------------------------------------------------------------------------

void SkinMenuUIRoot::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    const bool first = !mIsLoadSkin;
    // The list is built at the first opening rather than at load, so a player who never opens
    // the menu never holds it: that building is the loader's work.
    std::optional<engine::LoaderWork::Scope> building;
    // The scope lives until OnEnter returns, so on a first opening it covers the refresh and the
    // base class's entrance as well as the list.
    if (first) building.emplace();
    if (first) LoadSkinList();
    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::SkinMenu;
    if (SkinManager* skins = SkinManager::Instance()) skins->ClearSkinNotice();
    // The first opening fills the registry only now: what becoming visible does, it does again.
    if (first) Refresh();
    BaseView::OnEnter(parm, enterFinish);
}

void SkinMenuUIRoot::OnEnable() {
    // Guards against a second registration, which would update the balance twice per change;
    // OnDisable uses the same flag to remove it once.
    if (!mListening) {
        Messenger::AddListener<MsgType::OnGamePointChange>(this, &SkinMenuUIRoot::UpdatePointInfo);
        mListening = true;
    }
    if (TestButtonGO) TestButtonGO->SetActive(ViewHost::Current().ForTest());
    if (engine::Camera* world = engine::Camera::Main()) {
        world->SetEnabled(false);
        // Remembered so that OnDisable turns on the very camera that was turned off, without
        // having to look up the main camera again while it is disabled.
        mHiddenCamera = world;
    }
    Refresh();
}

// Brings the balance, rows and preview cameras up to date. Achievement skins are updated before
// the rows are redrawn, so a skin that unlocks in the first step shows as unlocked in the second.
// On a first opening, the call from OnEnable comes too early to find any rows, hence the repeat in
// OnEnter.
void SkinMenuUIRoot::Refresh() {
    UpdatePointInfo(PointManager::GamePoint());
    if (SkinManager* skins = SkinManager::Instance()) {
        skins->UpdateAchievementSkinItem();
        skins->UpdateAllSkinItemShow();
    }
    // A fresh showing starts with no announcement pending; a flag left over from an earlier one
    // would block the queue in Update.
    mIsShowGainSkin = false;
    if (SkinCameraManager* cameras = SkinCameraManager::Instance()) {
        cameras->OpenAllCamera();
        cameras->IsInSkinMenu = true;
    }
}

void SkinMenuUIRoot::OnDisable() {
    if (mListening) {
        Messenger::RemoveListener<MsgType::OnGamePointChange>(this, &SkinMenuUIRoot::UpdatePointInfo);
        mListening = false;
    }
    if (SkinCameraManager* cameras = SkinCameraManager::Instance()) {
        cameras->CloseAllCamera();
        cameras->IsInSkinMenu = false;
    }
    if (engine::Camera* world = mHiddenCamera.Get()) world->SetEnabled(true);
    // Dropped after use, so a later disable with no camera hidden in between turns nothing on.
    mHiddenCamera.Reset();
}

void SkinMenuUIRoot::Update() {
    const UIManager* ui = UIManager::Instance();
    // Announcements wait while the UI manager is in a cut or an earlier pop-up is still
    // unconfirmed. With skins 4 and 7 queued, 4 is shown first and 7 stays in the queue until
    // GainSkinConfirmed clears the flag.
    if (!ui || ui->IsCutTo || mIsShowGainSkin) return;
    SkinManager* skins = SkinManager::Instance();
    if (!skins || skins->NeedToShowSkinItem.empty()) return;
    const int id = skins->NeedToShowSkinItem.front();
    // Removed before it is shown, so the same gain is not announced again on a later frame.
    skins->NeedToShowSkinItem.erase(skins->NeedToShowSkinItem.begin());
    ShowGainSkin(id);
}

void SkinMenuUIRoot::UpdatePointInfo(int point) {
    if (PointLabel) PointLabel->SetText(std::to_string(point));
}

// ---- presses -----------------------------------------------------------------------------------------

void SkinMenuUIRoot::SkinItemButtonClick(int skinID) {
    ButtonClick();
    // Kept for ConfirmBuySkin, which receives no argument and buys whichever skin was pressed
    // last.
    CurrentClickSkinItemID = skinID;
    SkinManager* skins = SkinManager::Instance();
    UISkinItem* item = skins ? skins->GetSkinItemByID(skinID) : nullptr;
    if (!item) {
        engine::Log::Warning("can not find skinitem from skinmanager");
        return;
    }
    UIManager* ui = UIManager::Instance();
    // Ownership is checked before GainWay, so the way a skin is earned matters only while it is
    // locked.
    if (item->IsUnLock()) {
        ReplaceSkin(skinID);
        return;
    }
    if (!ui) return;
    if (item->GainWay == SkinGainWay::Achievement) {
        const int achievementID = item->AchievementID;
        ui->ShowUIWithEnter(UIInfo::AchievementProgressPop,
                            [achievementID, skinID](BaseView* v, const std::any&) {
                                if (auto* pop = dynamic_cast<AchievementProgressPop*>(v))
                                    pop->Show(achievementID, skinID);
                            });
        return;
    }
    if (item->GainWay == SkinGainWay::Buy) {
        // The price is copied now, so the callback needs no pointer to the row when the pop-up
        // enters.
        const int cost = item->Cost;
        ui->ShowUIWithEnter(UIInfo::BuySkinConfirmPop, [this, skinID, cost](BaseView* v, const std::any&) {
            auto* pop = dynamic_cast<BuySkinConfirmPop*>(v);
            if (!pop) return;
            // Added at each showing; the pop-up clears its listeners on exit, so one confirm does
            // not buy twice.
            pop->OnConfirm.Add(this, &SkinMenuUIRoot::ConfirmBuySkin);
            pop->SetSkinTexture(skinID);
            if (pop->CostLabel) pop->CostLabel->SetText(std::to_string(cost));
            // Comes after the cost is set, because the layout measures the label's current text.
            pop->UpdatePosition();
        });
    }
}

void SkinMenuUIRoot::ReplaceSkin(int skinID) {
    if (SkinManager* skins = SkinManager::Instance()) skins->ReplaceSkin(skinID);
}

void SkinMenuUIRoot::ConfirmBuySkin() {
    // The confirm pop-up closes whether or not the purchase succeeds. BuySkin's result then
    // decides if the gain is announced.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIInfo::BuySkinConfirmPop);
    SkinManager* skins = SkinManager::Instance();
    if (!skins) return;
    if (skins->BuySkin(CurrentClickSkinItemID)) ShowGainSkin(CurrentClickSkinItemID);
}

void SkinMenuUIRoot::ShowGainSkin(int skinID) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Set before the pop-up is requested, so Update cannot start another announcement while this
    // one is still entering. If the view turns out to be of another type, the callback clears it,
    // as no confirm would ever arrive to do so.
    mIsShowGainSkin = true;
    ui->ShowUIWithEnter(UIInfo::GainSkinConfirmPop, [this, skinID](BaseView* v, const std::any&) {
        auto* pop = dynamic_cast<GainSkinConfirmPop*>(v);
        if (!pop) {
            mIsShowGainSkin = false;
            return;
        }
        pop->ShowSkin(skinID);
        pop->OnConfirm.Add(this, &SkinMenuUIRoot::GainSkinConfirmed);
    });
}

void SkinMenuUIRoot::GainSkinConfirmed() {
    mIsShowGainSkin = false;
}

void SkinMenuUIRoot::BackToMainMenu() {
    ButtonClick();
    GoToMainMenu();
}

void SkinMenuUIRoot::Back(const std::any&, const UIAction&) {
    GoToMainMenu();
}

void SkinMenuUIRoot::GoToMainMenu() {
    const UIManager* ui = UIManager::Instance();
    // Ignores the request while the UI manager refuses interaction, which keeps a repeated press
    // from closing the menu twice.
    if (!ui || !ui->CanInteraction()) return;
    // The main menu is opened from the close callback, so it follows the closing of this view. The
    // manager is looked up again because the callback may run later.
    CloseUI([] {
        if (UIManager* m = UIManager::Instance()) m->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
    });
}

void SkinMenuUIRoot::Test_GainPoint() {
    if (!ViewHost::Current().ForTest()) return;
    if (PointManager* points = PointManager::Instance()) points->Gain(1000);
    // Rows compare their price with the balance only when refreshed: after going from 0 to 1000
    // points, a skin costing 800 needs this call to swap its shake button for the press button.
    if (SkinManager* skins = SkinManager::Instance()) skins->UpdateAllSkinItemShow();
}

}  // namespace game

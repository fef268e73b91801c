/*
 * Builds the challenge rows once, keeps their won marks current and leads the player from a press
 * on a row to a running challenge. A press makes the goal in ChallengeManager and then opens the
 * confirmation, whose handler comes back here to close both views and start. Presses and the back
 * key are ignored while UIManager refuses interaction. Update brings up waiting pop-ups in a fixed
 * order: the rating request, then won skins, then a pending confirmation.
 */
#include "game/ui/views/challenge_menu_ui_root.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_scroll_view.h"
#include "engine/widgets/ui_sprite.h"
#include "game/audio/audio_manager.h"
#include "game/data/data_manager.h"
#include "game/data/game_statistics.h"
#include "game/modes/challenge_manager.h"
#include "game/skins/skin_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/challenge_confirm_pop.h"
#include "game/ui/views/view_host.h"

namespace game {

namespace {

void ButtonClick() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}

}  // namespace

// ---- a row -------------------------------------------------------------------------------------------

void ChallengeItem::SetCompleted(bool completed) {
    mCompleted = completed;
    if (engine::GameObject* done = FinishGO.Get()) done->SetActive(completed);
    if (engine::GameObject* open = UnFinishGO.Get()) open->SetActive(!completed);
}

// ---- the menu ----------------------------------------------------------------------------------------

bool ChallengeMenuUIRoot::CanInteraction() {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->CanInteraction();
}

void ChallengeMenuUIRoot::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    needShowChallengeConfirm = false;
    BaseView::OnEnter(parm, enterFinish);
    // Does nothing when Prebuilt has already made the rows; otherwise this is the second chance to
    // make them.
    MakeRows();
    if (SkinManager* skins = SkinManager::Instance()) skins->UpdateAchievementSkinItem();
    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::ChallengeMenu;
    if (GameStatistics* stats = GameStatistics::Instance()) stats->SetNumberOfGameFromLastChallenge(0);
    ChallengeManager::CancelNotice();
}

void ChallengeMenuUIRoot::OnEnable() {
    BaseView::OnEnable();
    // A challenge may have been won since the menu was last shown. Before the rows exist the list
    // is empty and this changes nothing.
    UpdateChallengeItemState();
}

void ChallengeMenuUIRoot::Prebuilt() {
    // Without the table MakeRows would log an error, so the work is left to OnEnter.
    if (DataManager::GetChallengeDataByID()) MakeRows();
}

void ChallengeMenuUIRoot::MakeRows() {
    if (mIsLoadChallenge) return;
    engine::GameObject* content = scrollViewTS.Get();
    const auto* table = DataManager::GetChallengeDataByID();
    const engine::Template* item = engine::Resources::Load(kItemTemplatePath);
    // The built flag is still false here, so a failed attempt adds nothing and a later call tries
    // again.
    if (!content || !table || !item) {
        engine::Log::Error("can not find the challenge data");
        return;
    }
    mIsLoadChallenge = true;
    // A thin spacer, added ahead of the rows so that it comes before them in the content. The list
    // is still built if its template is missing.
    if (const engine::Template* placeholder = engine::Resources::Load(kPlaceholderTemplatePath)) {
        placeholder->Instantiate(&content->GetTransform());
    }
    const int count = ChallengeManager::ChallengeCount();
    challengeItemList.reserve(static_cast<std::size_t>(count));
    int i = 1;
    for (const auto& [id, data] : *table) {
        // i is the place in the list, counted from 1, while id is the table's key. A longer table
        // is cut off: with a count of 40, the forty-first entry ends the loop.
        if (i > count) break;
        engine::GameObject* rowObject = item->Instantiate(&content->GetTransform());
        ChallengeItem* row = rowObject ? rowObject->GetComponent<ChallengeItem>() : nullptr;
        if (!row) break;
        row->ID = id;
        if (engine::UIButton* start = row->ChallengeStart.Get()) {
            // Copied so that the handler keeps its own ID and not a reference into the table.
            const int rowId = id;
            start->OnClick().Add([this, rowId](engine::UIButton&) { ChooseChallengeWithIndex(rowId); });
        }
        if (engine::UILabel* index = row->ChallengeIndex.Get()) index->SetText(std::to_string(i));
        if (engine::UILabel* name = row->ChallengeName.Get()) name->SetText(data.ChallengeName);
        // The place within a group of eight, from 1 to 8: i = 8 gives 8, i = 9 gives 1. The plain
        // remainder would give 0 for every eighth row and so a different sprite name.
        const int n = i % 8 == 0 ? 8 : i % 8;
        const std::string tile = "ZEM_UI_Challenge_0" + std::to_string(n);
        if (engine::UISprite* s = row->FinishSprite.Get()) s->SetSpriteName(tile);
        if (engine::UISprite* s = row->UnFinishSprite.Get()) s->SetSpriteName(tile);
        if (engine::UISprite* s = row->ModeSprite.Get())
            s->SetSpriteName("ZEM_UI_Challenge_icon_0" + std::to_string(n));
        // Counted from 0 here, so i = 9 takes colour 0 and i = 16 colour 7. The clamp keeps the
        // index inside the array should it become shorter than a group.
        const glm::vec4 colour = challengeModeColor[std::min<std::size_t>(
            static_cast<std::size_t>((i - 1) % 8), challengeModeColor.size() - 1)];
        if (engine::UILabel* mode = row->ModeLabel.Get()) {
            mode->SetText(ChallengeManager::GroupName(i));
            mode->SetColor(colour);
        }
        if (engine::UILabel* divide = row->ModeDivideLabel.Get()) divide->SetColor(colour);
        row->SetCompleted(ChallengeManager::IsChallengeWon(id));
        challengeItemList.emplace_back(row);
        ++i;
    }
    // The rows are placed before the list is scrolled to its start, so the reset follows the
    // finished layout.
    if (auto* grid = content->GetComponent<engine::UIGrid>()) grid->Reposition();
    ResetScrollViewPosition();
}

void ChallengeMenuUIRoot::UpdateChallengeItemState() {
    for (const engine::Ref<ChallengeItem>& ref : challengeItemList) {
        if (ChallengeItem* row = ref.Get()) row->SetCompleted(ChallengeManager::IsChallengeWon(row->ID));
    }
}

void ChallengeMenuUIRoot::ResetScrollViewPosition() {
    if (engine::UIScrollView* list = challengeScrollView.Get()) list->ResetPosition();
}

void ChallengeMenuUIRoot::ChooseChallengeWithIndex(int id) {
    if (!CanInteraction()) return;
    ButtonClick();
    ChallengeManager* manager = ChallengeManager::Instance();
    if (!manager) {
        engine::Log::Error("can not find the challenge data");
        return;
    }
    // The goal has to exist before the confirmation opens, since that view reads its texts from it
    // on entering. A refused ID opens nothing.
    if (!manager->ChooseChallenge(id)) return;
    OpenConfirm();
}

void ChallengeMenuUIRoot::OpenConfirm() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowUIWithEnter(UIInfo::ChallengeConfirmPop, [this](BaseView* v, const std::any&) {
        auto* pop = dynamic_cast<ChallengeConfirmPop*>(v);
        if (!pop) return;
        pop->OnConfirm.Add(this, &ChallengeMenuUIRoot::ChallengeConfirm);
        pop->challengeMenuView = this;
    });
}

void ChallengeMenuUIRoot::ChallengeConfirm() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseUI(UIInfo::ChallengeConfirmPop);
    // Handed to CloseUI as its callback and captures nothing, so it does not depend on this view.
    // The HUD is requested before the challenge starts.
    CloseUI([] {
        if (UIManager* m = UIManager::Instance()) m->ShowUIWithEnter(UIInfo::ChallengeGameMenuUIRoot);
        if (ChallengeManager* manager = ChallengeManager::Instance()) manager->StartChallenge();
    });
}

void ChallengeMenuUIRoot::BackToMainMenu() {
    if (!CanInteraction()) return;
    ButtonClick();
    CloseUI([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
    });
}

void ChallengeMenuUIRoot::Back(const std::any&, const UIAction&) {
    if (!CanInteraction()) return;
    CloseUI([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
    });
}

void ChallengeMenuUIRoot::GainSkinConfirmed(void* self) {
    static_cast<ChallengeMenuUIRoot*>(self)->mIsShowGainSkin = false;
}

void ChallengeMenuUIRoot::Update() {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->IsCutTo) return;
    if (ui->NeedShowRateUsPage) {
        ui->NeedShowRateUsPage = false;
        ui->ShowUIWithEnter(UIInfo::RateUsPop);
        if (GameStatistics* stats = GameStatistics::Instance()) stats->AddRateNumberLevel();
        // Skins and the confirmation wait for a later Update, so they do not open in the same
        // frame as the rating request.
        return;
    }
    if (ui->IsRateUsPageOn || mIsShowGainSkin) return;
    SkinManager* skins = SkinManager::Instance();
    if (skins && !skins->NeedToShowSkinItem.empty()) {
        // Taken off the queue before it is shown, so each entry is announced once. With two
        // waiting, the second stays queued until GainSkinConfirmed lowers the flag.
        const int id = skins->NeedToShowSkinItem.front();
        skins->NeedToShowSkinItem.erase(skins->NeedToShowSkinItem.begin());
        mIsShowGainSkin = true;
        ui->ShowUIWithEnter(UIInfo::GainSkinConfirmPop);
        ViewHost::Current().ShowGainSkin(id, &ChallengeMenuUIRoot::GainSkinConfirmed, this);
        return;
    }
    if (needShowChallengeConfirm) {
        needShowChallengeConfirm = false;
        OpenConfirm();
    }
}

}  // namespace game

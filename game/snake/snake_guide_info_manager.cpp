/*
 * Switches four groups of hint objects on and off and keeps the current stage's hints within reach
 * of the middle. Each Show method closes all four groups before opening its own. LateUpdate goes
 * by currentStage alone, which Show and Close never touch, so the caller has to set it alongside
 * them.
 */
#include "game/snake/snake_guide_info_manager.h"

#include <algorithm>
#include <cmath>

#include "game/snake/snake.h"
#include "game/snake/snake_length_info.h"

namespace game {

void SnakeGuideInfoManager::SetGroup(std::vector<engine::Ref<engine::GameObject>>& group, bool on) {
    for (auto& ref : group) {
        if (auto* o = ref.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
    }
}

// Showing a group that is already open switches its objects off and on again, because CloseAll
// runs first.
void SnakeGuideInfoManager::ShowMoveInfo() {
    CloseAll();
    SetGroup(GuideMoveInfoGO, true);
}
void SnakeGuideInfoManager::ShowLengthInfo() {
    CloseAll();
    SetGroup(GuideLengthInfoGO, true);
}
void SnakeGuideInfoManager::ShowPlayMethodInfo() {
    CloseAll();
    SetGroup(GuidePlayMethodInfoGO, true);
}
void SnakeGuideInfoManager::ShowBlockInfo() {
    CloseAll();
    SetGroup(GuideBlockInfoGO, true);
}
void SnakeGuideInfoManager::CloseMoveInfo() {
    SetGroup(GuideMoveInfoGO, false);
}
void SnakeGuideInfoManager::CloseLengthInfo() {
    SetGroup(GuideLengthInfoGO, false);
}
void SnakeGuideInfoManager::ClosePlayMethodInfo() {
    SetGroup(GuidePlayMethodInfoGO, false);
}
void SnakeGuideInfoManager::CloseBlockInfo() {
    SetGroup(GuideBlockInfoGO, false);
}

void SnakeGuideInfoManager::CloseAll() {
    CloseMoveInfo();
    CloseLengthInfo();
    ClosePlayMethodInfo();
    CloseBlockInfo();
}

void SnakeGuideInfoManager::PullBack(std::vector<engine::Ref<engine::GameObject>>& group, float limit) {
    for (auto& ref : group) {
        engine::GameObject* o = ref.Get();
        if (!o) continue;
        glm::vec3 p = o->GetTransform().Position();
        if (std::fabs(p.x) <= limit) continue;
        p.x = std::copysign(limit, p.x);
        o->GetTransform().SetPosition(p);
    }
}

void SnakeGuideInfoManager::PlaceArrow(engine::GameObject* arrow, engine::GameObject* bg, float x,
                                       float limit) {
    if (!arrow) return;
    // The limit counts from the plate's centre, not from zero: a plate at 0.5 with a limit of 1.5
    // allows -1 to 2, so a wanted 2.4 becomes 2. Without a plate x is used as given.
    if (bg) {
        const float c = bg->GetTransform().Position().x;
        x = std::clamp(x, c - limit, c + limit);
    }
    glm::vec3 p = arrow->GetTransform().Position();
    p.x = x;
    arrow->GetTransform().SetPosition(p);
}

void SnakeGuideInfoManager::LateUpdate() {
    game::Snake* s = snake.Get();
    switch (currentStage) {
        case Stage::Length: {
            // The pull comes before the arrow, so a plate that belongs to the group is read at its
            // new place.
            PullBack(GuideLengthInfoGO, lengthGOXPosLimit);
            const SnakeLengthInfo* info = s ? s->SnakeLengthInfo.Get() : nullptr;
            const float x = std::min(2.0f, info ? info->numberXPos() : 0.0f);
            PlaceArrow(lengthInfoArrowTrans.Get(), lengthInfoBGTrans.Get(), x, lengthInfoArrowXPosLimit);
            break;
        }
        case Stage::PlayMethod:
            PullBack(GuidePlayMethodInfoGO, playMethodGOXPosLimit);
            if (s && s->HasHead())
                PlaceArrow(playMethodArrowTrans.Get(), playMethodBGTrans.Get(), s->Position().x,
                           playMethodArrowXPosLimit);
            break;
        case Stage::Block:
            PullBack(GuideBlockInfoGO, blockGOXPosLimit);
            if (s && s->HasHead())
                PlaceArrow(blockInfoArrowTrans.Get(), blockInfoBGTrans.Get(), s->Position().x,
                           blockInfoArrowXPosLimit);
            break;
        default:
            break;
    }
}

}  // namespace game

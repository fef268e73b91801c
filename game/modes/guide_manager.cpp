/*
 * Runs the tutorial as a chain of routines: each sets its stage, shows a hint, waits, then starts
 * the next, so about 12 seconds of waits (1 + 3.5 + 2.5 + 2 + 3) lead from the start to the Block
 * stage. That last stage has no timed end; Update polls the first block's place on screen and
 * finishes the tutorial. SetStage keeps the stage and passes it on to the snake's hints, while
 * SpawnStage translates it for the spawner. The award-block stage shares the stage field but
 * stands outside the chain.
 */
#include "game/modes/guide_manager.h"

#include "engine/scene/log.h"
#include "game/core/messenger.h"
#include "game/core/spawnable.h"
#include "game/core/spawnable_manager.h"
#include "game/data/stored_records.h"
#include "game/modes/guide_dialog_box_creator.h"
#include "game/modes/mode_host.h"
#include "game/snake/snake.h"
#include "game/snake/snake_guide_info_manager.h"
#include "game/snake/snake_length_info.h"
#include "game/snake/snake_manager.h"
#include "game/world/food.h"

namespace game {

namespace {

Snake* MainSnake() {
    SnakeManager* snakes = SnakeManager::Instance();
    return snakes ? snakes->MainSnake() : nullptr;
}

// Null whenever the manager, the main snake or its hint object is missing. The stages then run on
// their timers without snake hints.
SnakeGuideInfoManager* Hints() {
    Snake* snake = MainSnake();
    return snake ? snake->snakeGuideInfoCtr.Get() : nullptr;
}

// The snake's hints know only the stages that pull a hint back inside the track.
SnakeGuideInfoManager::Stage HintStage(GuideType stage) {
    switch (stage) {
        case GuideType::Move:
            return SnakeGuideInfoManager::Stage::Move;
        case GuideType::Length:
            return SnakeGuideInfoManager::Stage::Length;
        case GuideType::PlayMethod:
            return SnakeGuideInfoManager::Stage::PlayMethod;
        case GuideType::Block:
            return SnakeGuideInfoManager::Stage::Block;
        default:
            return SnakeGuideInfoManager::Stage::None;
    }
}

}  // namespace

SpawnGuideStage GuideManager::SpawnStage() {
    const GuideManager* guide = GuideManager::Instance();
    // The stage alone is not enough: StartGuideAwardBlock sets a stage without setting mIsInGuide,
    // so outside the tutorial the spawner still gets Inactive.
    if (!guide || !guide->IsGuide()) return SpawnGuideStage::Inactive;
    switch (guide->CurrentGuideStage()) {
        case GuideType::Move:
            return SpawnGuideStage::Move;
        case GuideType::Length:
            return SpawnGuideStage::Length;
        case GuideType::PlayMethod:
            return SpawnGuideStage::PlayMethod;
        case GuideType::Food:
            return SpawnGuideStage::Food;
        case GuideType::Interval:
            return SpawnGuideStage::Interval;
        case GuideType::Block:
            return SpawnGuideStage::Block;
        default:
            return SpawnGuideStage::Other;
    }
}

// A tutorial food gets a speech box standing at its place.
void GuideManager::AttachFoodDialog(Food& food) {
    GuideDialogBoxCreator* creator = GuideDialogBoxCreator::Instance();
    GuideDialogBox* box = creator ? creator->CreateFoodDialog() : nullptr;
    if (!box) return;
    box->SpeakFor(food);
}

void GuideManager::OnEnable() {
    Messenger::AddListener<MsgType::OnGameOver>(this, &GuideManager::OnGameOver);
}
void GuideManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGameOver>(this, &GuideManager::OnGameOver);
}

void GuideManager::OnGameOver() {
    checkAwardBlock = false;
    SetStage(GuideType::None);
}

void GuideManager::SetStage(GuideType stage) {
    mCurrentGuideStage = stage;
    // Outside the tutorial the hints are told None whatever the stage, so AwardBlock never reaches
    // them as a stage of its own.
    if (SnakeGuideInfoManager* hints = Hints())
        hints->currentStage = mIsInGuide ? HintStage(stage) : SnakeGuideInfoManager::Stage::None;
}

engine::Camera* GuideManager::Camera() {
    // The found camera is kept and looked up again only when the reference is empty. The result
    // can still be null, which Update checks.
    if (!mainCamera.Get()) mainCamera = engine::Camera::Main();
    return mainCamera.Get();
}

// ---- the stage chain ----------------------------------------------------------------------------

void GuideManager::StartGuide() {
    // Must be set before the chain starts, because SetStage reads it: were it still false, the
    // hints would get None instead of Move.
    mIsInGuide = true;
    checkFirstFood = false;
    checkFirstBlock = false;
    StartGuide_Move();
}

void GuideManager::StartGuide_Move() {
    StartRoutine(GuideMove());
}
void GuideManager::OnGuideMoveConfirm() {
    StartRoutine(GuideLength());
}
void GuideManager::OnGuideLengthConfirm() {
    StartRoutine(GuidePlayMethod());
}
void GuideManager::OnGuidePlayMethodConfirm() {
    StartRoutine(GuideFood());
}
void GuideManager::OnGuideFoodConfirm() {
    StartRoutine(GuideBlock());
}

engine::Routine GuideManager::GuideMove() {
    SetStage(GuideType::Move);
    // The level starts before the menu hands over to the HUD; the hint opens after that, on top,
    // where the back key finds it.
    co_await engine::EndOfFrame();
    ModeHost::Current().OpenMoveGuide();
    co_await engine::WaitForSeconds(1.0f);
    OnGuideMoveConfirm();
}

engine::Routine GuideManager::GuideLength() {
    SetStage(GuideType::Length);
    if (SnakeGuideInfoManager* hints = Hints()) {
        hints->ShowLengthInfo();
        // Hints() being non-null already proves that there is a main snake, so it is used here
        // without a check. The label has its own.
        if (SnakeLengthInfo* label = MainSnake()->SnakeLengthInfo.Get()) label->StartGuideLengthTween();
    }
    {
        Snake* snake = MainSnake();
        ModeHost::Current().OpenLengthTip(Camera(), snake ? snake->SnakeLengthInfo.Get() : nullptr);
    }
    co_await engine::WaitForSeconds(2.5f);
    // The hints are fetched again rather than held across the wait, since the snake may be gone by
    // the time the routine resumes.
    if (SnakeGuideInfoManager* hints = Hints()) hints->CloseAll();
    // The stage moves on whether or not the tip was confirmed.
    ModeHost::Current().CloseLengthTip();
    co_await engine::WaitForSeconds(1.0f);
    OnGuideLengthConfirm();
}

engine::Routine GuideManager::GuidePlayMethod() {
    SetStage(GuideType::PlayMethod);
    if (SnakeGuideInfoManager* hints = Hints()) hints->ShowPlayMethodInfo();
    co_await engine::WaitForSeconds(2.5f);
    if (SnakeGuideInfoManager* hints = Hints()) hints->CloseAll();
    OnGuidePlayMethodConfirm();
}

engine::Routine GuideManager::GuideFood() {
    SetStage(GuideType::Food);
    ModeHost::Current().OpenEatFoodGuide();
    co_await engine::WaitForSeconds(2.0f);
    // Food does not lead straight to Block. The Interval stage comes between, and it is that
    // routine which calls OnGuideFoodConfirm 3 seconds later.
    StartRoutine(GuideInterval());
}

engine::Routine GuideManager::GuideInterval() {
    SetStage(GuideType::Interval);
    co_await engine::WaitForSeconds(3.0f);
    OnGuideFoodConfirm();
}

engine::Routine GuideManager::GuideBlock() {
    SetStage(GuideType::Block);
    if (SnakeGuideInfoManager* hints = Hints()) hints->ShowBlockInfo();
    // Arms the check in Update that ends the tutorial. With the countdown set to 10, the first
    // look at the block comes on the tenth Update from here.
    checkFirstBlock = true;
    checkInterval = CheckInterval;
    co_await engine::WaitForSeconds(2.0f);
}

void GuideManager::OnGuideBlockConfirm() {
    if (SnakeGuideInfoManager* hints = Hints()) {
        hints->CloseAll();
        hints->currentStage = SnakeGuideInfoManager::Stage::None;
    }
    // This is what ends the tutorial for the rest of the code: Update returns at once and
    // SpawnStage reports Inactive, although mCurrentGuideStage itself still reads Block.
    mIsInGuide = false;
    ModeHost::Current().FixedGuideIdle();
}

// ---- first sight of a block or food -------------------------------------------------------------

void GuideManager::Update() {
    if (!mIsInGuide) return;
    const bool blockCheck = mCurrentGuideStage == GuideType::Block && checkFirstBlock;
    const bool foodCheck = mCurrentGuideStage == GuideType::Food && checkFirstFood;
    if (!blockCheck && !foodCheck) return;
    if (--checkInterval > 0) return;
    // Reset before the lookups below, so a missing camera or block costs another ten frames of
    // waiting instead of a retry on every frame.
    checkInterval = CheckInterval;

    engine::Camera* camera = Camera();
    if (!camera) return;
    if (blockCheck) {
        engine::GameObject* block = ModeHost::Current().FirstBlock();
        if (!block) return;
        // Viewport coordinates run from 0 to 1 across the view, with y growing upwards. A block at
        // (0.5, 0.85) is visible but keeps the tutorial waiting; at (0.5, 0.75) it ends it.
        const glm::vec3 v = camera->WorldToViewportPoint(block->GetTransform().Position());
        // Out of the top fifth of the view: the row is close enough to read.
        if (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 0.8f) {
            checkFirstBlock = false;
            OnGuideBlockConfirm();
        }
        return;
    }
    SpawnableManager* registry = SpawnableManager::Instance();
    Food* food = registry ? registry->GetFirstFood() : nullptr;
    if (!food) return;
    const glm::vec3 v = camera->WorldToViewportPoint(food->GetGameObject().GetTransform().Position());
    if (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y <= 1.0f) checkFirstFood = false;
}

// ---- the award-block stage ----------------------------------------------------------------------

void GuideManager::StartGuideAwardBlock() {
    checkAwardBlock = true;
    // Only the stage changes here; mIsInGuide is left as it was, so this call does not start the
    // tutorial chain.
    SetStage(GuideType::AwardBlock);
    checkInterval = CheckInterval;
}

void GuideManager::EndGuideAwardBlock() {
    checkAwardBlock = false;
    SetStage(GuideType::None);
}

bool GuideManager::HasGuideAwardBlock() const {
    return StoredRecords::GetFlag(hasGuideAwardBlock_key);
}

void GuideManager::SetHasGuideAwardBlock(bool has) {
    StoredRecords::SetInt(hasGuideAwardBlock_key, has ? 1 : 0);
}

}  // namespace game

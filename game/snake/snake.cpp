/*
 * Moves one simulated head and makes the rest of the chain follow the trail of points it leaves.
 * FixedUpdate counts down the pause after a hit, Update counts down the power, and LateUpdate
 * extends mPath to the head and lays the other bodies along it. The chain grows through CreateBody
 * and loses its front through LoseHead, which hands the head to the next body and lays the chain
 * again at once. mSnakeLength is counted apart from mSnakeBodyList, so code that changes one has
 * to decide about the other. A new or revived chain needs its head set and mPath seeded before the
 * next layout.
 */
#include "game/snake/snake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/smooth_damp.h"
#include "engine/scene/time.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/stored_records.h"
#include "game/host/flurry_manager.h"
#include "game/host/quality_manager.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/award_block_setting.h"
#include "game/snake/player_input.h"
#include "game/snake/rammed_block.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_move_controller.h"
#include "game/snake/snake_fx_controller.h"
#include "game/snake/snake_guide_info_manager.h"
#include "game/snake/snake_length_info.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_run.h"
#include "game/snake/snake_setting.h"

namespace game {

namespace {

void PlaySound(Audio::SoundType type) {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->PlaySoundEffect(type);
}

// Starting capacities, not limits: the lists still grow past them, at the cost of a reallocation
// during play.
constexpr int kReservedBodies = 64;
constexpr int kReservedPathPoints = 1024;

// The instance is asked for on every call, so a settings holder that appears later takes over from
// the fallback at once. The fallback is made at most once and kept for the life of the program.
SnakeSetting& Settings() {
    static SnakeSetting* fallback = nullptr;
    if (SnakeSetting* s = SnakeSetting::Instance()) return *s;
    // Without a settings holder in the scene the snake runs on the built-in defaults.
    if (!fallback) fallback = new SnakeSetting();
    return *fallback;
}

// Drops the height without normalising, so a purely vertical vector becomes zero and callers have
// to test for that before using it as a direction.
glm::vec3 Flat(const glm::vec3& v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void Snake::Awake() {
    mSnakeBodyList.reserve(kReservedBodies);
    GetTransform().ReserveChildren(GetTransform().ChildCount() + kReservedBodies);  // the bodies hang here
    mPath.reserve(kReservedPathPoints);
    hasFaceBodyIndex.reserve(16);
    hasCollidedIndex.reserve(16);
    if (auto* g = snakeGuideInfoCtr.Get()) g->snake = this;
    if (auto* go = snake_trail::ObjectOf(boatTrail)) boatTrailGO = go;
    if (QualityManager::CloseOnLowPhone()) {
        for (auto& ref : needCloseOnLowPhone) {
            if (auto* o = ref.Get(); o && o->ActiveSelf()) o->SetActive(false);
        }
    }
    // The steering component waits, not listening, until a run starts (AddInput), so that start
    // adds nothing.
    if (!mPlayerInput) mPlayerInput = GetGameObject().AddComponent<game::PlayerInput>();
}

void Snake::OnEnable() {
    if (auto* info = SnakeLengthInfo.Get()) {
        info->Snake = this;
        info->GetTransform().SetPosition(glm::vec3(0.0f));
    }
    if (auto* fx = SnakeFXController.Get()) {
        fx->Snake = this;
    } else {
        engine::Log::Warning("fx controller not find");
    }
    GetTransform().SetPosition(glm::vec3(0.0f));

    Messenger::AddListener<MsgType::OnLoadGame>(this, &Snake::OnLoadGame);
    isStartMove = false;
    isCheckBodyFace = false;
    if (auto* g = snakeGuideInfoCtr.Get()) g->CloseAll();

    // Until the templates are loaded the snake stays enabled and listening but has no bodies, and
    // isStartMove stays false.
    if (!SnakeRun::Current().TemplatesLoaded()) return;
    InitBody();
    // Has to follow InitBody, which sets mHeadPosition for the new chain.
    lastGenWavePosition = mHeadPosition;
    if (auto* go = boatTrailGO.Get(); go && go->ActiveInHierarchy()) {
        snake_trail::Clear(boatTrail);
    }
    isStartMove = true;
    isCheckBodyFace = true;
    checkBodyFaceTimer = engine::Random::Range(0.0f, 0.8f * checkBodyFaceDuration);
}

void Snake::OnDisable() {
    Messenger::RemoveListener<MsgType::OnLoadGame>(this, &Snake::OnLoadGame);
    if (auto* input = mPlayerInput.Get()) input->clear();
}

// Makes the head's present z the new zero of the distance. Without a head the old start z stays,
// and the distance reads 0 until there is one.
void Snake::OnLoadGame() {
    if (HasHead()) mStartPosZ = Position().z;
    mCurrentDistance = 0.0f;
}

// Starts a fresh run with one body. The old bodies go first, then the length is zeroed so that
// CreateBody counts from 1, and the head is set before its position is read for the path.
void Snake::InitBody() {
    mIsExpedited = false;
    mIsRemainingPower = false;
    ClearBodies();
    mSnakeLength = 0;
    CreateBody();
    SetSnakeHead(true);
    const glm::vec3 p = HasHead() ? Position() : glm::vec3(0.0f);
    mPath.clear();
    // The point is stored twice because a path needs a segment: the first copy then moves with the
    // head while the second stays where the run began.
    mPath.push_back(p);
    mPath.push_back(p);
    mHeadPosition = p;
    mScore = 0;
    currentCollideLine = -1;
    SnakeRun::Current().SetGameScore(0);
    mStartPosZ = p.z;
    mCurrentDistance = 0.0f;
    mIsDeath = false;
    SetDeathObjects(true);
    mCurrentHeadAngleVelocity = 0.0f;
}

// Bodies already back in their pool are skipped so that none is given back twice. The length is
// left alone; callers set it themselves.
void Snake::ClearBodies() {
    for (auto& ref : mSnakeBodyList) {
        if (SnakeBody* b = ref.Get(); b && !b->IsDestroyInPool()) b->Destroy();
    }
    mSnakeBodyList.clear();
    mHead.Reset();
}

void Snake::SetDeathObjects(bool on) {
    for (auto& ref : DisableOnSnakeDeathGOs) {
        if (auto* o = ref.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
    }
}

// ---- properties -----------------------------------------------------------------------------------

bool Snake::HasHead() const {
    SnakeBody* h = mHead.Get();
    return h && !h->IsDestroyInPool();
}

// Reads the head without a test, so callers check HasHead first.
glm::vec3 Snake::Position() const {
    return mHead.Get()->GetTransform().Position();
}

float Snake::Distance() {
    if (HasHead()) mCurrentDistance = Position().z - mStartPosZ;
    return mCurrentDistance;
}

// The remaining power counts as well, so a hit between StopExpedite and the Update that ends it
// still costs no body.
bool Snake::Invincible() const {
    return Settings().AlwaysInvincible() || mIsExpedited || mIsRemainingPower;
}

PoolInstance* Snake::CurrentCollidedBlock() const {
    PoolInstance* b = mCurrentCollidedBlock.Get();
    return (b && !b->IsDestroyInPool()) ? b : nullptr;
}

// Unsubscribes from the old block before taking the new one; otherwise the recycling of an earlier
// block would clear the current one. The raw reference is used here, since CurrentCollidedBlock
// hides a block that is already in its pool. Passing the same block again leaves one subscription.
void Snake::SetCurrentCollidedBlock(PoolInstance* block) {
    if (PoolInstance* old = mCurrentCollidedBlock.Get())
        old->OnDestroyPoolInstance.Remove(this, &Snake::OnCollidedBlockRecycled);
    mCurrentCollidedBlock = block;
    if (block) block->OnDestroyPoolInstance.Add(this, &Snake::OnCollidedBlockRecycled);
}

void Snake::OnCollidedBlockRecycled() {
    SetCurrentCollidedBlock(nullptr);
}

bool Snake::CanCollided(const SnakeBody& body) const {
    return body.IsHead() && !mIsCollided;
}

// Depends on the number of hits on the current block, so the count has to be updated before this
// is called.
float Snake::GetCollidedInterval() const {
    return Settings().CollidedInterval.Evaluate(static_cast<float>(mCurrentCollidedCount));
}

// ---- speed ----------------------------------------------------------------------------------------

float Snake::ComputeSpeedByScore() const {
    // The score raises the speed in whole steps. With 50 points a step, 10 levels and a score of
    // 120, the step is 120 / 50 = 2 and t is 0.2, a fifth of the way from minimum to maximum. A
    // step size of zero keeps step at 0, and zero levels give full speed.
    const SnakeSetting& s = Settings();
    const int count = s.SnakeVerticalSpeedAccelerationCount();
    const int step = count == 0 ? 0 : mScore / count;
    const int levels = s.SnakeVerticalSpeedLevelCount();
    const float t =
        levels == 0 ? 1.0f : std::clamp(static_cast<float>(step) / static_cast<float>(levels), 0.0f, 1.0f);
    return s.SnakeVerticalSpeedMin() + (s.SnakeVerticalSpeedMax() - s.SnakeVerticalSpeedMin()) * t;
}

namespace {
// Equal limits turn the ramp into a switch at that value instead of dividing by zero. Otherwise
// Ramp(15, 10, 30) gives 5 / 20 = 0.25.
float Ramp(float value, float lo, float hi) {
    if (hi == lo) return value >= hi ? 1.0f : 0.0f;
    return std::clamp((value - lo) / (hi - lo), 0.0f, 1.0f);
}
}  // namespace

// Uses the counted length, not the bodies shown, so the speed can go on changing after the visible
// chain has stopped growing.
float Snake::ComputeSpeedByLength() const {
    const SnakeSetting& s = Settings();
    const float t = Ramp(static_cast<float>(mSnakeLength),
                         static_cast<float>(s.SnakeVerticalSpeedAccelerationLengthMin()),
                         static_cast<float>(s.SnakeVerticalSpeedAccelerationLengthMax()));
    return s.SnakeVerticalSpeedMin() + (s.SnakeVerticalSpeedMax() - s.SnakeVerticalSpeedMin()) * t;
}

float Snake::ComputeSpeedByDistance() {
    const SnakeSetting& s = Settings();
    const float t = Ramp(Distance(), static_cast<float>(s.SnakeVerticalSpeedAccelerationDistanceMin()),
                         static_cast<float>(s.SnakeVerticalSpeedAccelerationDistanceMax()));
    return s.SnakeVerticalSpeedMin() + (s.SnakeVerticalSpeedMax() - s.SnakeVerticalSpeedMin()) * t;
}

float Snake::ComputeBaseSpeed() {
    switch (Settings().SnakeVerticalSpeedMode()) {
        case SnakeVerticalSpeedMode::ComputeByLength:
            return ComputeSpeedByLength();
        case SnakeVerticalSpeedMode::ComputeByDistance:
            return ComputeSpeedByDistance();
        case SnakeVerticalSpeedMode::ComputeByScore:
        default:
            return ComputeSpeedByScore();
    }
}

float Snake::BaseForwardSpeed() {
    const float speed = ComputeBaseSpeed();
    if (!mIsExpedited) return speed;
    const AwardBlockSetting* awards = AwardBlockSetting::Instance();
    return speed * (awards ? awards->ExpediteRate : AwardBlockSetting::kDefaultExpediteRate);
}

// During the pause after a hit the new head, which sits further back, is sped up to close the gap
// to the block. With the block 3 units ahead and an interval of 0.1 s the catch-up speed is 30,
// and the larger of that and the base speed wins. The gap is measured anew on each call but
// divided by the whole interval, so at 1.5 units the speed is down to 15.
float Snake::ForwardSpeed() {
    const float base = BaseForwardSpeed();
    PoolInstance* block = CurrentCollidedBlock();
    if (!mIsCollided || mCurrentCollidedInterval <= 0.0f || !HasHead() || !block || block->IsDestroyInPool())
        return base;
    // A block that is already breaking is no longer something to catch up with.
    if (RammedBlock::FactsOf(*block).isDestroying) return base;
    const float gap = block->GetTransform().Position().z - Position().z;
    const float catchUp = gap > 0.0f ? gap / mCurrentCollidedInterval : 0.0f;
    return std::max(base, catchUp);
}

// ---- chain bookkeeping ----------------------------------------------------------------------------

void Snake::AddInput() {
    if (!mPlayerInput) mPlayerInput = GetGameObject().AddComponent<game::PlayerInput>();
    mPlayerInput->Snake = this;
    mPlayerInput->init();
}

// The length grows even when no body is added. With a visible maximum of 20, a list of 20 still
// gets its 21st body; from then on the number alone rises, and SupplementBody brings in bodies as
// heads are lost.
void Snake::CreateBody() {
    ++mSnakeLength;
    if (static_cast<int>(mSnakeBodyList.size()) <= Settings().SnakeMaxLength()) AddBodyInstance();
    SnakeLengthChange();
}

void Snake::AddBodyInstance() {
    SnakeBodyCreator* creator = SnakeBodyCreator::Instance();
    if (!creator) {
        engine::Log::Warning("no snake body creator");
        return;
    }
    SnakeBody* body = creator->CreateSnakeBody();
    if (!body) return;
    // Bodies are placed from the path, so a new one starts with its own mover off; SetSnakeHead
    // passes on whether the head is to move.
    if (auto* mc = body->SnakeMoveController.Get()) mc->SetActive(false);
    body->GetTransform().SetParent(&GetTransform(), false);
    body->Snake = this;
    // A new body starts on top of the last one, and the next layout draws it out along the path.
    // The first body has none to copy.
    if (!mSnakeBodyList.empty()) {
        if (SnakeBody* last = mSnakeBodyList.back().Get())
            body->GetTransform().SetPosition(last->GetTransform().Position());
    }
    mSnakeBodyList.emplace_back(body);
    // StartExpedite changes the look of the bodies present at that moment, so one added during the
    // power has to take it here.
    if (mIsExpedited) body->ShowExpedite();
}

void Snake::SupplementBody() {
    const int max = Settings().SnakeMaxLength();
    while (mSnakeLength > static_cast<int>(mSnakeBodyList.size()) &&
           static_cast<int>(mSnakeBodyList.size()) < max) {
        // AddBodyInstance reports no failure, so the size is compared instead; without the break
        // an empty pool would keep this loop running forever.
        const std::size_t before = mSnakeBodyList.size();
        AddBodyInstance();
        if (mSnakeBodyList.size() == before) break;  // the pool could not give one
    }
}

void Snake::SnakeLengthChange() {
    if (IsMainSnake) Messenger::Broadcast<MsgType::OnMainSnakeLengthChange>(mSnakeLength);
    if (auto* info = SnakeLengthInfo.Get()) info->OnSnakeLength(mSnakeLength);
}

// The front of the list is the head by definition. mHead is assigned even when that reference is
// empty, which makes HasHead false.
void Snake::SetSnakeHead(bool activeMove) {
    if (mSnakeBodyList.empty()) return;
    SnakeBody* h = mSnakeBodyList.front().Get();
    mHead = h;
    if (!h) return;
    h->SetHead(true, activeMove);
}

// Each unit is a separate CreateBody, so a value of 5 sends five length changes but a single food
// message.
void Snake::EatFood(int value) {
    PlaySound(Audio::SoundType::EatFood);
    for (int i = 0; i < value; ++i) CreateBody();
    if (IsMainSnake) Messenger::Broadcast<MsgType::OnMainSnakeEatFood>(value);
}

// The two scores are independent: addToSnake governs the snake's own score, which
// ComputeSpeedByScore reads, while the game score grows for the main snake either way.
void Snake::AddScore(int value, bool addToSnake) {
    if (addToSnake) mScore = StoredRecords::SaturatingAdd(mScore, value);
    if (IsMainSnake) SnakeRun::Current().AddGameScore(value);
}

// Growing goes through CreateBody one at a time. Shrinking removes bodies when the new length is
// below the visible maximum: with a maximum of 20, going from 50 to 30 changes just the number,
// while going to 5 gives back the bodies from index 5 on.
void Snake::ForceSetLength(int length) {
    if (length > mSnakeLength) {
        const int add = length - mSnakeLength;
        for (int i = 0; i < add; ++i) CreateBody();
    } else if (length < mSnakeLength) {
        if (length < Settings().SnakeMaxLength()) {
            // Clamped before the cast, as a negative length would turn into a huge unsigned index.
            const std::size_t keep = static_cast<std::size_t>(std::max(0, length));
            for (std::size_t i = keep; i < mSnakeBodyList.size(); ++i) {
                if (SnakeBody* b = mSnakeBodyList[i].Get(); b && !b->IsDestroyInPool()) b->Destroy();
            }
            if (mSnakeBodyList.size() > keep) mSnakeBodyList.resize(keep);
            if (mSnakeBodyList.empty()) mHead.Reset();
        }
        mSnakeLength = length;
    }
    SnakeLengthChange();
}

void Snake::AddBody() {
    for (int i = 0; i < 10; ++i) CreateBody();
}

// ---- the power ------------------------------------------------------------------------------------

void Snake::StartExpedite() {
    // Starting again while the power runs sets the time back to full instead of adding to it.
    // mExpediteDuration counts down, and mExpediteLength keeps the whole length for comparison.
    mIsExpedited = true;
    const AwardBlockSetting* settings = AwardBlockSetting::Instance();
    mExpediteDuration = settings ? settings->ExpediteDuration : AwardBlockSetting::kDefaultExpediteDuration;
    mExpediteLength = mExpediteDuration;
    if (AwardBlockManager* awards = AwardBlockManager::Instance())
        awards->SetAwardCount(awards->AwardCount() + 1);
    if (auto* fx = SnakeFXController.Get()) fx->OnExpediteStart();
    for (auto& ref : mSnakeBodyList) {
        if (SnakeBody* b = ref.Get()) b->ShowExpedite();
    }
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->PlayInvincible();
}

void Snake::StopExpedite() {
    mIsExpedited = false;
    if (auto* fx = SnakeFXController.Get()) fx->OnExpediteEnd();
    // The remaining power starts with no time on it, so the next Update ends it and clears the
    // effects.
    mIsRemainingPower = true;
    mHasRemainingPowerTime = 0.0f;
    for (auto& ref : mSnakeBodyList) {
        if (SnakeBody* b = ref.Get()) b->ShowNormal();
    }
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->StopInvincible();
}

void Snake::Update() {
    // Tested before the power itself: when StopExpedite runs further down, the remaining power
    // then lasts until the following Update instead of ending in the same one.
    if (mIsRemainingPower) {
        mHasRemainingPowerTime -= engine::Time::DeltaTime();
        if (mHasRemainingPowerTime <= 0.0f) {
            mIsRemainingPower = false;
            if (auto* fx = SnakeFXController.Get()) fx->ClearFX();
        }
    }
    if (mIsExpedited) {
        mExpediteDuration -= engine::Time::DeltaTime();
        if (mExpediteDuration <= 0.0f) StopExpedite();
    }
}

// Ends the pause but keeps the block and its hit count, so the next hit on the same block
// continues the count.
void Snake::FixedUpdate() {
    if (!mIsCollided) return;
    mCanCollidedTimer -= engine::Time::FixedDeltaTime();
    if (mCanCollidedTimer <= 0.0f) {
        mIsCollided = false;
        mCanCollidedTimer = 0.0f;
    }
}

// ---- losing bodies, death and revive --------------------------------------------------------------

void Snake::DealCollisionWithBlock(SnakeBody& body, PoolInstance& block, const glm::vec3& /*normal*/) {
    // Bodies behind the head, and hits during the pause, change nothing here.
    if (!CanCollided(body)) return;
    if (Invincible()) {
        // The power's breaks count for the game only; the snake's own score drives its speed rule.
        const bool power = mIsExpedited || mIsRemainingPower;
        // An invincible hit scores the block's whole value and returns before LoseHead, so it
        // starts no pause. With AlwaysInvincible and no power running, a block worth 12 adds 12 to
        // the snake's own score too.
        AddScore(RammedBlock::FactsOf(block).value, !power);
        return;
    }
    // The point comes before LoseHead, so a hit that kills is already scored when the death
    // messages go out.
    AddScore(1, true);
    LoseHead(&block);
}

// A new block starts its count at 1 and a repeated one adds to it, so three hits in a row on one
// block read the interval curve at 1, 2 and 3.
void Snake::SetCollidedState(PoolInstance& block) {
    mIsCollided = true;
    if (mCurrentCollidedBlock.Get() != &block) {
        RammedBlock::SetStartLength(block, mSnakeLength);
        const SnakeBlockFacts facts = RammedBlock::FactsOf(block);
        // The columns belong to one line, so reaching another line starts the list afresh. Its
        // size goes into the death record.
        if (facts.currentLine != currentCollideLine) {
            currentCollideLine = facts.currentLine;
            hasCollidedIndex.clear();
        }
        if (facts.inSection && std::find(hasCollidedIndex.begin(), hasCollidedIndex.end(),
                                         facts.currentColumn) == hasCollidedIndex.end()) {
            hasCollidedIndex.push_back(facts.currentColumn);
        }
        SetCurrentCollidedBlock(&block);
        mCurrentCollidedCount = 1;
    } else {
        ++mCurrentCollidedCount;
    }
    // The timer counts down to the end of the pause, while the interval keeps its value because
    // ForwardSpeed divides by it.
    mCurrentCollidedInterval = mCanCollidedTimer = GetCollidedInterval();
}

void Snake::LoseHead(PoolInstance* block) {
    // Has to come before the length drops: the block records the length the snake had when the
    // collision began, including the head about to be lost.
    if (block) SetCollidedState(*block);
    if (mSnakeBodyList.empty()) return;
    SnakeBody* old = mSnakeBodyList.front().Get();
    // Read before the old head goes back to its pool; the new head takes its x from here.
    const glm::vec3 p = old ? old->GetTransform().Position() : mHeadPosition;
    mSnakeBodyList.erase(mSnakeBodyList.begin());
    --mSnakeLength;
    SnakeLengthChange();
    if (old && !old->IsDestroyInPool()) old->Destroy();
    mHead.Reset();
    // An empty list means death even if the counted length is still positive. mHead is already
    // cleared by then, so PlayerDeath works from the stored mHeadPosition.
    if (mSnakeLength <= 0 || mSnakeBodyList.empty()) {
        PlaySound(Audio::SoundType::SnakeDeath);
        PlayerDeath();
        return;
    }
    SupplementBody();
    const GameMode mode = Game::Instance().GetGameMode();
    if ((mode == GameMode::Normal || mode == GameMode::Level) && SnakeRun::Current().TestUnDeath() &&
        mSnakeLength <= 9)
        CreateBody();

    SnakeBody* next = mSnakeBodyList.front().Get();
    if (next) {
        // Path points between the old head and the new one are dropped, or the chain would double
        // back over them. With the old head at z 10 and the next body at z 9, v points forward;
        // points at 10 and 9.5 give negative products and go, and the one at 8.9 stops the loop.
        const glm::vec3 q = next->GetTransform().Position();
        const glm::vec3 v = p - q;
        std::size_t drop = 0;
        while (drop < mPath.size() && glm::dot(v, q - mPath[drop]) < 0.0f) ++drop;
        mPath.erase(mPath.begin(), mPath.begin() + static_cast<std::ptrdiff_t>(drop));
        if (!mPath.empty()) {
            // The new head keeps the steering position of the old one but its own place along the
            // track: an old head at x 2, z 10 and a next body at x 1.5, z 9 give x 2, z 9. If
            // every point was dropped, the body stays put and the layout starts a new path there.
            const glm::vec3 seat(p.x, q.y, q.z);
            next->GetTransform().SetPosition(seat);
            mPath.insert(mPath.begin(), seat);
        }
    }
    SetSnakeHead(true);
    UpdateSnakePosition();
}

void Snake::PlayerDeath() {
    // Set before any message goes out, so listeners find the snake dead. OnMainSnakeDeath comes
    // last, when the block and place of death are stored.
    mIsDeath = true;
    const GameMode mode = Game::Instance().GetGameMode();
    switch (mode) {
        // The mode's owner takes it: the game controller ends an endless run, the level mode its level.
        case GameMode::Normal:
        case GameMode::Challenge:
        case GameMode::Level:
            Messenger::Broadcast<MsgType::OnPlayerDeath>();
            break;
        default:
            engine::Log::Warning("wrong game mode");
            break;
    }
    mDeathBlock = mCurrentCollidedBlock;
    mDeathPosition = mHeadPosition;
    // Lines the place of death up with the block's x, so a revived snake starts in the middle of
    // the column that breaking this block opens.
    if (PoolInstance* block = mDeathBlock.Get()) mDeathPosition.x = block->GetTransform().Position().x;
    if (mode == GameMode::Normal || mode == GameMode::Level) {
        PoolInstance* block = mDeathBlock.Get();
        // The snake can die with no block recorded, and then default facts go into the record.
        const SnakeBlockFacts facts = block ? RammedBlock::FactsOf(*block) : SnakeBlockFacts{};
        FlurryManager::RecordDeath(facts.inSection, facts.startCollisionSnakeLength,
                                   static_cast<int>(hasCollidedIndex.size()));
    }
    SetDeathObjects(false);
    if (auto* v = VibrateController::Instance()) v->MiddleVibrate();
    if (IsMainSnake) Messenger::Broadcast<MsgType::OnMainSnakeDeath>(this);
}

// Revives the snake where it died. Unlike InitBody it leaves mScore and mStartPosZ alone, so score
// and distance carry on.
void Snake::ContinueGame() {
    mIsExpedited = false;
    mIsRemainingPower = false;
    ClearBodies();
    mSnakeLength = 0;
    const int length = Settings().DefaultLength();
    for (int i = 0; i < length; ++i) CreateBody();
    if (!mSnakeBodyList.empty()) {
        if (SnakeBody* b = mSnakeBodyList.front().Get()) b->GetTransform().SetPosition(mDeathPosition);
    }
    SetSnakeHead(true);
    if (SnakeBody* h = mHead.Get()) {
        if (auto* model = h->ModelTransform()) model->SetRotation(glm::quat(1, 0, 0, 0));
    }
    // Both points are equal, so the path has no length yet and the other bodies wait at the death
    // place until the head has moved away from it.
    mPath.clear();
    mPath.push_back(mDeathPosition);
    mPath.push_back(mDeathPosition);
    mHeadPosition = mDeathPosition;
    // The head now stands at the block that killed it, so the block has to go before play resumes.
    if (PoolInstance* block = mDeathBlock.Get(); block && !block->IsDestroyInPool())
        RammedBlock::Break(*block);
    mIsDeath = false;
    currentCollideLine = -1;
    SetDeathObjects(true);
    mCurrentHeadAngleVelocity = 0.0f;
    // Left until last, so the game runs again with the chain, path and flags already in place.
    Game::Instance().SetGameState(GameState::Running);
}

void Snake::Destroy() {
    // Drops the subscription first, so a later recycling of the block cannot reach a snake that is
    // back in its pool.
    SetCurrentCollidedBlock(nullptr);
    ClearBodies();
    mPath.clear();
    mSnakeLength = 0;
    mScore = 0;
    SnakeRun::Current().SetGameScore(0);
    mCurrentDistance = 0.0f;
    mIsDeath = false;
    SetDeathObjects(false);
    mCurrentHeadAngleVelocity = 0.0f;
    if (SnakeManager* m = SnakeManager::Instance()) m->UnRegister(this);
    // Comes last because it gives the object back for reuse, and by then its state is reset.
    PoolInstance::Destroy();
}

void Snake::ShowFinishHappyFace() {
    const int n = static_cast<int>(mSnakeBodyList.size());
    // Splits the bodies behind the head into groups of four and picks one from each. Ten bodies
    // give the groups 1 to 4, 5 to 8 and 9 alone.
    for (int start = 1; start < n; start += 4) {
        const int end = std::min(n - 1, start + 3);
        const int pick = engine::Random::Range(start, end);
        if (SnakeBody* b = mSnakeBodyList[static_cast<std::size_t>(pick)].Get())
            b->shouldShowFinishFace = true;
    }
}

// ---- laying the chain -----------------------------------------------------------------------------

void Snake::FaceToward(engine::Transform& node, const glm::vec3& dir) {
    // Yaw only: the bodies stay upright on the ground.
    const float yaw = std::atan2(dir.x, dir.z);
    // Taking x before z makes +z a yaw of 0 and +x a yaw of 90 degrees. The direction need not be
    // normalised, but a zero one would silently face +z, so callers rule it out.
    node.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

void Snake::LateUpdate() {
    UpdateSnakePosition();
    if (HasHead()) {
        // Kept because the place is still needed after the head is gone, in LoseHead and
        // PlayerDeath.
        mHeadPosition = Position();
        if (glm::distance(mHeadPosition, lastGenWavePosition) >= 0.3f) lastGenWavePosition = mHeadPosition;
    }
}

void Snake::UpdateSnakePosition() {
    if (mSnakeBodyList.empty() || !HasHead()) return;
    const SnakeSetting& s = Settings();
    SnakeBody& head = *mHead.Get();
    const glm::vec3 headPos = head.GetTransform().Position();
    FollowHeadWithPath(headPos, s.PathSpacing());
    const SnakeBodyForwardMode mode = s.SnakeBodyForwardMode();
    TurnHeadModel(head, mode);
    // The spacing is a share of the head's length on top of that length: length 1 and spacing 0.1
    // put the bodies 1.1 apart.
    LayBodiesAlongPath(headPos, head.mLength * (1.0f + s.SnakeBodySpacing()), mode);
}

// The path's head end follows the head; a point stays behind every spacing.
void Snake::FollowHeadWithPath(const glm::vec3& headPos, float spacing) {
    if (mPath.empty()) mPath.push_back(headPos);
    // The first point moves with the head and the later ones stand still. Once it is a spacing
    // away from the second it is doubled, so that one copy stays behind and the other travels on.
    // A fast head leaves points further apart, which is fine as the layout measures real lengths.
    mPath[0] = headPos;
    if (mPath.size() == 1) {
        mPath.push_back(mPath[0]);
    } else if (glm::distance(mPath[0], mPath[1]) >= spacing) {
        mPath.insert(mPath.begin(), mPath[0]);
    }
}

// The head's model turns smoothly toward where it goes.
void Snake::TurnHeadModel(SnakeBody& head, SnakeBodyForwardMode mode) {
    engine::Transform* model = head.ModelTransform();
    if (!model) return;
    if (mode == SnakeBodyForwardMode::None) {
        model->SetRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    // A head standing still has no direction, so it is turned straight ahead.
    glm::vec3 v = head.mRigidbody ? Flat(head.mRigidbody->Velocity()) : glm::vec3(0.0f);
    if (glm::dot(v, v) == 0.0f) v = glm::vec3(0, 0, 1);
    // Both angles run from +x toward +z, so straight ahead is a quarter turn, well away from the
    // jump between plus and minus pi at -x. The angular velocity is carried from frame to frame
    // and zeroed when a chain starts anew.
    const float current = VectorToRadian(model->Forward());
    const float target = VectorToRadian(v);
    const float a = engine::SmoothDamp(current, target, mCurrentHeadAngleVelocity, mHeadDirectionSmoothTime,
                                       engine::Time::DeltaTime());
    glm::vec3 dir = RadianToVector(a);
    if (glm::dot(dir, dir) == 0.0f) dir = glm::vec3(0, 0, 1);
    FaceToward(*model, dir);
}

// Walks the path from the head end, dropping a body every spacing. Bodies the path cannot hold yet
// wait on its last point; otherwise the path ends at the tail.
void Snake::LayBodiesAlongPath(const glm::vec3& headPos, float spacing, SnakeBodyForwardMode mode) {
    const float D = spacing;
    const std::size_t n = mSnakeBodyList.size();
    // Distance still to walk before the next body, carried across segments. With spacing 1 and
    // points at z 10, 9.4 and 7.2, the first segment of 0.6 leaves 0.4, so body 1 lands at 9.0 and
    // body 2 at 8.0. The 0.8 left over makes remaining 0.2 for the next segment.
    float remaining = D;
    std::size_t i = 1;
    std::size_t lastSegment = 0;
    glm::vec3 lastPlaced = headPos;
    for (std::size_t k = 1; k < mPath.size() && i < n; ++k) {
        const glm::vec3 a = mPath[k - 1];
        const glm::vec3 seg = mPath[k] - a;
        const float L = glm::length(seg);
        // Equal neighbours add no distance and have no direction; seeding and the doubling of the
        // first point both leave such pairs.
        if (L <= 0.0f) continue;
        if (L >= remaining) {
            const glm::vec3 u = seg / L;
            float used = remaining;
            PlaceBody(i++, a + u * used, mode);
            while (i < n && L - used >= D) {
                used += D;
                PlaceBody(i++, a + u * used, mode);
            }
            remaining = D - (L - used);
            lastSegment = k;
            lastPlaced = a + u * used;
        } else {
            remaining -= L;
        }
    }

    // The path is left untrimmed while bodies are still waiting, since it has to grow until the
    // tail fits on it.
    if (i < n) {
        const glm::vec3 end = mPath.back();
        for (; i < n; ++i) {
            if (SnakeBody* b = mSnakeBodyList[i].Get()) {
                b->GetTransform().SetPosition(end);
                b->HideOverlapGOs();
            }
        }
    } else if (lastSegment > 0) {
        // Pulls the end of the segment in to the tail and drops what lies behind, which keeps the
        // path no longer than the chain. A body added later waits at that end.
        mPath[lastSegment] = lastPlaced;
        mPath.resize(lastSegment + 1);
    } else if (n == 1) {
        // A lone head places nothing, so no segment was recorded; two points are enough to go on
        // from.
        mPath.resize(std::min<std::size_t>(mPath.size(), 2));
    }
}

void Snake::PlaceBody(std::size_t index, const glm::vec3& at, SnakeBodyForwardMode mode) {
    // The caller has already moved on to the next index, so an empty reference leaves a gap and
    // the bodies behind keep their places.
    SnakeBody* b = mSnakeBodyList[index].Get();
    if (!b) return;
    const std::size_t n = mSnakeBodyList.size();
    // The body behind, as it stood before this step, for the tangent rule.
    const glm::vec3 before = (index + 1 < n && mSnakeBodyList[index + 1])
                                 ? mSnakeBodyList[index + 1]->GetTransform().Position()
                                 : at;
    b->GetTransform().SetPosition(at);
    b->ShowOverlapGOs();
    b->isStartMove = true;
    glm::vec3 dir(0.0f);
    // Needs an index of at least 1. Bodies are placed from head to tail, so the one in front
    // already stands at its new place.
    SnakeBody* prev = mSnakeBodyList[index - 1].Get();
    const glm::vec3 prevPos = prev ? prev->GetTransform().Position() : at;
    switch (mode) {
        case SnakeBodyForwardMode::None:
            dir = glm::vec3(0, 0, 1);
            break;
        case SnakeBodyForwardMode::LookPre:
            dir = Flat(prevPos - at);
            break;
        case SnakeBodyForwardMode::AloneTangent:
            // Faces along the line from the body behind to the one in front, which smooths bends:
            // a body behind at x 0, z 0 and one in front at x 1, z 2 give a yaw of about 27
            // degrees. The last body has none behind it and looks at the one in front.
            dir = index + 1 < n ? Flat(prevPos - before) : Flat(prevPos - at);
            break;
    }
    // Bodies stacked on one spot give almost no direction, and then the model keeps its last
    // facing instead of snapping to a meaningless one.
    if (glm::dot(dir, dir) > 1e-12f) {
        if (engine::Transform* m = b->ModelTransform()) FaceToward(*m, dir);
    }
}

}  // namespace game

#include "app/autoplay.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/data/spawn_setting.h"
#include "game/modes/challenge_manager.h"
#include "game/snake/player_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_setting.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/world/block.h"
#include "game/world/food.h"
#include "game/world/wall.h"

namespace app {

namespace {

using engine::Input;
using engine::TouchAction;

constexpr int kFinger = 0;
// The end screens' buttons and the main menu's start area, by their objects' names.
constexpr std::string_view kStartArea = "TouchStartButton";
constexpr std::string_view kRevive = "ReviveButton";
constexpr std::string_view kRestart = "RestartButton";
constexpr std::string_view kContinue = "Continue";
// The challenge's start dialog and the confirmation's cancel.
constexpr std::string_view kChallengeStart = "StartButton";
constexpr std::string_view kCancel = "Cancel";
// Notices a person reads and puts away: the rating request is closed unrated, the daily-login
// notice and a won skin are confirmed.
struct Notice {
    const game::UIData* view;
    std::string_view button;
};
const Notice kNotices[] = {{&game::UIInfo::RateUsPop, "Close"},
                           {&game::UIInfo::DailyLoginPop, "Confirm"},
                           {&game::UIInfo::GainSkinConfirmPop, "Confirm"}};

// Sausages the bot keeps after breaking a machine a challenge counts.
constexpr int kBreakMargin = 12;

// Seconds the bot leaves the screen alone after asking for the revive video.
constexpr float kVideoWait = 8.0f;

// Food is about a sausage wide: it spans most of a cell along the track.
constexpr float kFoodHalfLength = 0.4f;

}  // namespace

Autoplay& Autoplay::Install(engine::Runtime& runtime, std::uint64_t seed) {
    assert(!Input::Current() && "install the bot before the input system, or its touches come a frame late");
    return runtime.AddSystem<Autoplay>(seed);
}

Autoplay::Autoplay(std::uint64_t seed) : mRng(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    mTrack.reserve(256);
    mButtonObjects.reserve(64);
    game::Messenger::AddListener<game::MsgType::OnResetGame>(this, &Autoplay::OnResetGame);
    game::Messenger::AddListener<game::MsgType::OnChallengeOver>(this, &Autoplay::OnChallengeOver);
    game::Messenger::AddListener<game::MsgType::OnChallengeStart>(this, &Autoplay::OnChallengeStart);
}

Autoplay::~Autoplay() {
    game::Messenger::RemoveListener<game::MsgType::OnResetGame>(this, &Autoplay::OnResetGame);
    game::Messenger::RemoveListener<game::MsgType::OnChallengeOver>(this, &Autoplay::OnChallengeOver);
    game::Messenger::RemoveListener<game::MsgType::OnChallengeStart>(this, &Autoplay::OnChallengeStart);
}

void Autoplay::OnResetGame() {
    mReviveTaken = false;
}

void Autoplay::OnChallengeOver() {
    mChallengeOver = true;
}

void Autoplay::OnChallengeStart() {
    // The start dialog is a new screen: read it before tapping.
    mMenuTimer = 0.0f;
}

void Autoplay::ReadTrackForGoal(std::vector<TrackItem>& track) {
    const game::ChallengeManager* manager = game::ChallengeManager::Instance();
    const game::ChallengeGoal_Base* goal = manager && manager->IsChallenge() ? manager->Goal() : nullptr;
    if (!goal) return;
    // Machines that count and that leave the chain a few sausages are worth going for: the goal
    // is the break, not the length.
    if (const auto* breaking = dynamic_cast<const game::ChallengeGoal_BreakBlock*>(goal)) {
        const game::SnakeManager* snakes = game::SnakeManager::Instance();
        const game::Snake* snake = snakes ? snakes->MainSnake() : nullptr;
        const int length = snake ? snake->SnakeLength() : 0;
        for (TrackItem& item : track) {
            if (item.kind == TrackItem::Kind::Block && item.value >= breaking->BlockValue &&
                item.value + kBreakMargin < length) {
                item.kind = TrackItem::Kind::Food;
                item.value = 1;
            }
        }
        return;
    }
    // Dying is the goal: machines are what the chain wants and food is what it must avoid.
    const bool die = goal->DeathIsSuccess;
    // Nothing costs a sausage: every machine is points for the taking.
    const bool invincible = goal->SnakeInvincible;
    if (!die && !invincible) return;
    for (TrackItem& item : track) {
        if (item.kind == TrackItem::Kind::Block) {
            item.kind = TrackItem::Kind::Food;
        } else if (die && item.kind == TrackItem::Kind::Food) {
            item.kind = TrackItem::Kind::Block;
        }
    }
}

float Autoplay::Jitter() {
    mRng ^= mRng << 13;
    mRng ^= mRng >> 7;
    mRng ^= mRng << 17;
    return static_cast<float>(mRng >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

void Autoplay::ReadTrack(std::vector<TrackItem>& out) {
    out.clear();
    const game::SpawnableManager* registry = game::SpawnableManager::Instance();
    if (!registry) return;
    for (const auto& ref : registry->SpawnList()) {
        game::Spawnable* s = ref.Get();
        if (!s || s->IsDestroyInPool()) continue;
        if (const auto* food = dynamic_cast<const game::Food*>(s)) {
            const glm::vec3 p = food->GetTransform().Position();
            out.push_back(
                {TrackItem::Kind::Food, p.x, p.z - kFoodHalfLength, p.z + kFoodHalfLength, food->Value()});
        } else if (const auto* block = dynamic_cast<const game::Block*>(s)) {
            // A breaking block is already out of the way.
            if (block->isDestroying) continue;
            const glm::vec3 p = block->GetTransform().Position();
            out.push_back({TrackItem::Kind::Block, p.x, p.z - 0.5f, p.z + 0.5f, block->Value()});
            if (const auto* c = block->GetGameObject().GetComponentInChildren<engine::Collider>()) {
                const engine::Bounds b = c->Bounds();
                out.back().zMin = b.Min().z;
                out.back().zMax = b.Max().z;
            }
        } else if (const auto* wall = dynamic_cast<const game::Wall*>(s)) {
            // The wall's length comes from its collider: templates differ in how many lines they span.
            const glm::vec3 p = wall->GetTransform().Position();
            TrackItem item{TrackItem::Kind::Wall, p.x, p.z - 0.5f, p.z + 0.5f, 0};
            if (const auto* c = wall->GetGameObject().GetComponentInChildren<engine::Collider>()) {
                const engine::Bounds b = c->Bounds();
                item.zMin = b.Min().z;
                item.zMax = b.Max().z;
            }
            out.push_back(item);
        }
    }
}

void Autoplay::ScanButtons(const engine::Scene& scene) {
    mButtonObjects.clear();
    for (const auto& object : scene.Objects()) {
        const std::string& name = object->Name();
        const bool notice = std::any_of(std::begin(kNotices), std::end(kNotices),
                                        [&](const Notice& n) { return name == n.button; });
        if (notice || name == kStartArea || name == kRevive || name == kRestart || name == kContinue ||
            name == kChallengeStart || name == kCancel) {
            mButtonObjects.emplace_back(object.get());
        }
    }
    mScannedScene = &scene;
    mScannedObjects = scene.ObjectCount();
    mScannedComponents = scene.ComponentsCreated();
}

engine::UIWidget* Autoplay::FindButton(std::string_view objectName) {
    const engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    // The whole scene is some 30,000 objects: walk it only when objects came or went.
    if (scene != mScannedScene || scene->ObjectCount() != mScannedObjects ||
        scene->ComponentsCreated() != mScannedComponents) {
        ScanButtons(*scene);
    }
    for (const auto& ref : mButtonObjects) {
        const engine::GameObject* object = ref.Get();
        if (!object || object->IsDestroying() || object->Name() != objectName || !object->ActiveInHierarchy())
            continue;
        auto* widget = object->GetComponent<engine::UIWidget>();
        if (!widget || !widget->Root()) continue;
        if (const auto* button = dynamic_cast<const engine::UIButton*>(widget);
            button && !button->IsEnabled())
            continue;
        return widget;
    }
    return nullptr;
}

void Autoplay::Press(glm::vec2 at) {
    mFinger = at;
    Input::PushTouch(TouchAction::Down, kFinger, mFinger);
    mDown = true;
}

void Autoplay::MoveTo(glm::vec2 at) {
    mFinger = at;
    Input::PushTouch(TouchAction::Move, kFinger, mFinger);
}

void Autoplay::Lift() {
    if (!mDown) return;
    Input::PushTouch(TouchAction::Up, kFinger, mFinger);
    mDown = false;
}

bool Autoplay::Tap(engine::UIWidget& button) {
    const engine::UIRoot* root = button.Root();
    if (!root) return false;
    const glm::vec2 at = root->RootToPixel(button.RootRect().Centre());
    Lift();
    Input::PushTouch(TouchAction::Down, kFinger, at);
    Input::PushTouch(TouchAction::Up, kFinger, at);
    mFinger = at;
    ++mTaps;
    return true;
}

void Autoplay::Tick() {
    float dt = engine::Time::UnscaledDeltaTime();
    if (!(dt > 0.0f)) dt = 1.0f / 60.0f;
    const game::SnakeManager* snakes = game::SnakeManager::Instance();
    game::Snake* snake = snakes ? snakes->MainSnake() : nullptr;
    if (game::Game::Instance().IsRunning() && snake && snake->HasHead()) {
        mMenuTimer = 0.0f;
        mHeldOffTrack = 0.0f;
        Steer(dt);
    } else {
        Menus(dt);
    }
}

void Autoplay::Steer(float dt) {
    const float width = static_cast<float>(Input::ScreenWidth());
    const float height = static_cast<float>(Input::ScreenHeight());
    if (mLiftNext) {
        Lift();
        mLiftNext = false;
        return;
    }
    if (!mDown) {
        // A new drag starts in the lower middle, where a thumb rests.
        Press({width * (0.5f + 0.04f * Jitter()), height * (0.78f + 0.02f * Jitter())});
        return;
    }

    game::Snake& snake = *game::SnakeManager::Instance()->MainSnake();
    const glm::vec3 head = snake.Position();
    mSinceLook += dt;
    if (mSinceLook >= reactionSeconds) {
        mSinceLook = 0.0f;
        const game::SpawnSetting* spawn = game::SpawnSetting::Instance();
        TrackQuery q;
        q.headX = head.x;
        q.headZ = head.z;
        q.length = snake.SnakeLength();
        if (spawn) {
            q.columns = std::clamp(spawn->Column(), 1, LanePlanner::kMaxColumns);
            q.cellWidth = spawn->Cell().width > 0.0f ? spawn->Cell().width : 1.0f;
            q.cellLength = spawn->Cell().length > 0.0f ? spawn->Cell().length : 1.0f;
        }
        q.lookAhead = q.cellLength * static_cast<float>(linesAhead);
        q.lanesPerUnitZ = lanesPerLine / q.cellLength;
        ReadTrack(mTrack);
        ReadTrackForGoal(mTrack);
        mChoice = mPlanner.Plan(q, mTrack);
        mTargetX = mChoice.targetX;
    }

    // Where the drag aims now, and how far the finger must go to aim at the lane.
    const game::PlayerInput* input = snake.GetGameObject().GetComponent<game::PlayerInput>();
    const float aim = input && input->IsReady() ? input->HorizontalTarget() : head.x;
    const game::SnakeSetting* setting = game::SnakeSetting::Instance();
    const float unitsPerCm = setting && setting->CentimeterToMeter > 0.0f ? setting->CentimeterToMeter : 1.0f;
    const float sign = setting && setting->IsReverse ? -1.0f : 1.0f;
    const float pixelsPerUnit = Input::Dpi() / 2.54f / unitsPerCm;
    const float goal = mFinger.x + sign * (mTargetX - aim) * pixelsPerUnit;
    const float maxStep = fingerSpeed * dt;
    const float step = std::clamp((goal - mFinger.x) * fingerEase, -maxStep, maxStep);
    glm::vec2 next{mFinger.x + step + 0.3f * Jitter(), mFinger.y + 0.3f * Jitter()};
    const float margin = width * 0.04f;
    if (next.x < margin || next.x > width - margin) {
        // Out of room: lift, and press again in the middle (the head keeps its x meanwhile).
        mLiftNext = true;
        next.x = std::clamp(next.x, 0.0f, width - 1.0f);
    }
    MoveTo(next);
}

void Autoplay::Menus(float dt) {
    mLiftNext = false;
    mSinceLook = 1e9f;
    // A drag left over from the run that just ended.
    if (mDown && mHeldOffTrack == 0.0f) Lift();
    mMenuTimer += dt;
    // A person takes a moment to read a screen before touching it.
    if (mMenuTimer < 0.8f) return;
    // A challenge is played to its verdict once: no revive, and no new run after it.
    const bool challenge = game::Game::Instance().GetGameMode() == game::GameMode::Challenge;
    if (!mReviveTaken && !challenge) {
        if (engine::UIWidget* revive = FindButton(kRevive)) {
            mReviveTaken = Tap(*revive);
            // The video plays for a few seconds; restart stays lit meanwhile and must be left alone.
            mMenuTimer = -kVideoWait;
            return;
        }
    }
    const game::UIManager* ui = game::UIManager::Instance();
    for (const Notice& n : kNotices) {
        if (!ui || !ui->IsOpen(n.view->name)) continue;
        if (engine::UIWidget* b = FindButton(n.button)) {
            Tap(*b);
            mMenuTimer = 0.0f;
        }
        return;
    }
    for (std::string_view name : {kContinue, kRestart, kChallengeStart}) {
        if (engine::UIWidget* b = FindButton(name)) {
            Tap(*b);
            mMenuTimer = 0.0f;
            return;
        }
    }
    // The challenge menu is a person's choice: the bot leaves it alone, and once its challenge is
    // over it declines the menu's offer to play the same one again.
    const bool challengeMenu = ui && (ui->IsOpen(game::UIInfo::ChallengeMenuUIRoot.name) ||
                                      ui->IsOpen(game::UIInfo::ChallengeConfirmPop.name));
    if (mChallengeOver || challengeMenu) {
        if (engine::UIWidget* cancel = mChallengeOver ? FindButton(kCancel) : nullptr) {
            Tap(*cancel);
            mMenuTimer = 0.0f;
        }
        return;
    }
    // The start area: press and hold, since that touch becomes the drag. If nothing starts within
    // a while, lift and try again.
    if (mDown) {
        mHeldOffTrack += dt;
        if (mHeldOffTrack > 2.0f) {
            Lift();
            mHeldOffTrack = 0.0f;
            mMenuTimer = 0.0f;
        }
        return;
    }
    const float width = static_cast<float>(Input::ScreenWidth());
    const float height = static_cast<float>(Input::ScreenHeight());
    glm::vec2 at{width * 0.5f, height * 0.72f};
    if (engine::UIWidget* start = FindButton(kStartArea)) {
        if (const engine::UIRoot* root = start->Root()) at = root->RootToPixel(start->RootRect().Centre());
    }
    Press(at + glm::vec2(8.0f * Jitter(), 8.0f * Jitter()));
    mHeldOffTrack = dt;  // marks the held press as the menu's, not the run's leftover
    ++mTaps;
}

}  // namespace app

// A headless game scene with the track builders on top of the snake's world: the spawner, the food,
// wall, marker and ground pools, and a stand-in block pool reached through the world links.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "game/core/messenger.h"
#include "game/core/pool.h"
#include "game/core/spawnable.h"
#include "game/core/spawnable_manager.h"
#include "game/modes/level_track_rules.h"
#include "game/world/bg_scrolling_controller.h"
#include "game/world/boat_fall_checker.h"
#include "game/world/eat_food_tip_creator.h"
#include "game/world/finish_line.h"
#include "game/world/food.h"
#include "game/world/food_creator.h"
#include "game/world/food_templates.h"
#include "game/world/level_begin_info.h"
#include "game/world/number_creator.h"
#include "game/world/spawner.h"
#include "game/world/track_blocks.h"
#include "game/world/wall.h"
#include "game/world/world_templates.h"
#include "tests/game/snake/snake_fixture.h"

namespace test {

// Stands in for a machine where a test only needs to see what the spawner decided.
class TrackBlock : public game::Spawnable {
  public:
    int value = 0;
    bool hint = false;
    bool inSection = false;
    int line = -1;
    int column = -1;
};

class TrackBlockCreator : public game::Pools<TrackBlock, TrackBlockCreator> {
  protected:
    void OnAwake() override {
        LoadPrefabSeries("Test/TrackBlock");
        mDefaultSize = 40;
    }
};

// The spawner's machines as stand-ins from the TrackBlockCreator's pool.
class TrackBlocks final : public game::TrackBlocks {
  public:
    game::Spawnable* CreateBlock(int value) override {
        TrackBlockCreator* c = TrackBlockCreator::Instance();
        TrackBlock* b = c ? c->CreatePoolInstanceType(0) : nullptr;
        if (b) {
            b->value = value;
            b->hint = false;
        }
        return b;
    }
    void SetBlockPlace(game::Spawnable& s, bool inSection, int line, int column) override {
        auto& b = static_cast<TrackBlock&>(s);
        b.inSection = inSection;
        b.line = line;
        b.column = column;
    }
    [[nodiscard]] int BlockValue(const game::Spawnable& s) const override {
        return static_cast<const TrackBlock&>(s).value;
    }
    void ShowBlockHint(game::Spawnable& s) override { static_cast<TrackBlock&>(s).hint = true; }
};

inline void InstallTrackBlocks() {
    engine::Resources::Register("Test/TrackBlock0",
                                [](engine::GameObject& root) { root.AddComponent<TrackBlock>(); });
    static TrackBlocks blocks;
    game::TrackBlocks::Install(&blocks);
}

class TrackSceneTest : public SnakeSceneTest {
  protected:
    TrackSceneTest() {
        game::TrackBlocks::Install(nullptr);
        game::LevelTrackRules::Install();
        game::RegisterFoodTemplates();
        game::RegisterWorldTemplates();
        InstallTrackBlocks();
        auto* cameraObject = scene->CreateObject("MainCamera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* world = scene->CreateObject("WorldManagers");
        spawnables = world->AddComponent<game::SpawnableManager>();
        scene->CreateObject("NumberCreator")->AddComponent<game::NumberCreator>();
        scene->CreateObject("EatFoodTipCreator")->AddComponent<game::EatFoodTipCreator>();
        foods = scene->CreateObject("FoodCreator")->AddComponent<game::FoodCreator>();
        walls = scene->CreateObject("WallCreator")->AddComponent<game::WallCreator>();
        finishLines = scene->CreateObject("FinishLineCreator")->AddComponent<game::FinishLineCreator>();
        levelInfos =
            scene->CreateObject("LevelBeginInfoCreator")->AddComponent<game::LevelBeginInfoCreator>();
        checkers =
            scene->CreateObject("BoatFallCheckerCreator")->AddComponent<game::BoatFallCheckerCreator>();
        ground = scene->CreateObject("Ground")->AddComponent<game::BGScrollingController>();
        blocks = scene->CreateObject("TrackBlockCreator")->AddComponent<TrackBlockCreator>();
        spawner = scene->CreateObject("Spawner")->AddComponent<game::Spawner>();
    }
    ~TrackSceneTest() override { game::TrackBlocks::Install(nullptr); }

    // A run as the controller starts it: the main snake, Running, OnLoadGame.
    game::Snake* StartTrack(int length, game::GameMode mode = game::GameMode::Normal) {
        game::Game::Instance().SetGameMode(mode);
        game::Snake* s = MakeMainSnake(length);
        game::Game::Instance().SetGameState(game::GameState::Running);
        game::Messenger::Broadcast<game::MsgType::OnLoadGame>();
        return s;
    }

    // Moves the spawner (the view) so that lines 0 … count−1 are due, and lets it decide them.
    void LayLines(int count) {
        const float L = spawn->Cell().length;
        MoveSpawnerTo(spawner->mStartZ + spawner->mIdleLength + L * static_cast<float>(count - 1));
    }
    void MoveSpawnerTo(float z) {
        spawner->GetTransform().SetPosition({0.0f, 0.0f, z});
        spawner->Update();
    }

    // What the spawner placed, read back from the live-object registry.
    struct Placed {
        std::vector<game::Food*> food;
        std::vector<TrackBlock*> blocks;
        std::vector<game::Wall*> walls;
    };
    [[nodiscard]] Placed Live() const {
        Placed p;
        for (const auto& ref : spawnables->SpawnList()) {
            game::Spawnable* s = ref.Get();
            if (auto* f = dynamic_cast<game::Food*>(s)) p.food.push_back(f);
            if (auto* b = dynamic_cast<TrackBlock*>(s)) p.blocks.push_back(b);
            if (auto* w = dynamic_cast<game::Wall*>(s)) p.walls.push_back(w);
        }
        return p;
    }
    [[nodiscard]] int LineOf(const engine::Component& c) const {
        // A quarter cell on, so rounding never drops a centre into the line before.
        return spawner->CalcPositionLineIndex(c.GetTransform().Position().z + 0.25f * spawn->Cell().length);
    }
    [[nodiscard]] int ColumnOf(const engine::Component& c) const {
        const float W = spawn->Cell().width;
        return static_cast<int>(
            std::lround(c.GetTransform().Position().x / W + (spawn->Column() - 1) * 0.5f));
    }
    // The wall's span in lines, from its template number.
    [[nodiscard]] static int SpanOf(const game::Wall& w) { return w.Type() + 1; }
    // The first line a wall covers: the one after its block line.
    [[nodiscard]] int FirstWallLine(const game::Wall& w) const {
        const float L = spawn->Cell().length;
        const float start = w.GetTransform().Position().z - L * static_cast<float>(SpanOf(w)) * 0.5f;
        return spawner->CalcPositionLineIndex(start + 0.75f * L);
    }

    engine::Camera* camera = nullptr;
    game::SpawnableManager* spawnables = nullptr;
    game::FoodCreator* foods = nullptr;
    game::WallCreator* walls = nullptr;
    game::FinishLineCreator* finishLines = nullptr;
    game::LevelBeginInfoCreator* levelInfos = nullptr;
    game::BoatFallCheckerCreator* checkers = nullptr;
    game::BGScrollingController* ground = nullptr;
    TrackBlockCreator* blocks = nullptr;
    game::Spawner* spawner = nullptr;
};

}  // namespace test

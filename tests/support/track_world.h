// A whole playing field without the game controller: settings, snake, block, effect, food, wall,
// marker and ground pools, the camera rig, and the spawner riding on the camera. StartRun and Reset
// do what the controller does around a run. Free of the test framework, so the bench uses it too.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "game/camera/camera_adapt.h"
#include "game/camera/camera_effect.h"
#include "game/camera/camera_follow.h"
#include "game/camera/follow_camera.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/data/spawn_setting.h"
#include "game/fx/fx_creators.h"
#include "game/fx/fx_manager.h"
#include "game/host/quality_manager.h"
#include "game/modes/level_track_rules.h"
#include "game/skins/skin_manager.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/award_block_setting.h"
#include "game/snake/game_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_manager.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_run.h"
#include "game/snake/snake_setting.h"
#include "game/snake/snake_templates.h"
#include "game/world/bg_scrolling_controller.h"
#include "game/world/block.h"
#include "game/world/block_creator.h"
#include "game/world/boat_fall_checker.h"
#include "game/world/eat_food_tip_creator.h"
#include "game/world/finish_line.h"
#include "game/world/food_creator.h"
#include "game/world/food_templates.h"
#include "game/world/level_begin_info.h"
#include "game/world/number_creator.h"
#include "game/world/number_manager.h"
#include "game/world/spawner.h"
#include "game/world/track_blocks.h"
#include "game/world/wall.h"
#include "game/world/world_templates.h"
#include "tests/support/undying_snake_run.h"

namespace test {

// Builds a playable field inside a scene the caller owns and keeps raw pointers to the components
// that tests drive. The constructor puts process-wide game state into a known condition, registers
// templates, then creates the camera rig, the managers, the creators and the spawner, and ends
// with one main snake and the spawner off. StartRun sets that field going; Reset empties it back
// into the pools and makes another main snake, so many runs can share one world. The game state,
// messenger and installed hooks are global, so two worlds alive together would disturb each other.
struct TrackWorld {
    // A fixed answer for the device probe, so what QualityManager learns about the device does not
    // depend on the machine the test runs on.
    static game::DeviceInfo Phone() { return {6000, 2000, "Track"}; }

    explicit TrackWorld(engine::Scene& s) : scene(s) {
        // Global state is put back before any object exists, so nothing made below starts from
        // what an earlier test in the process left. The order matters for the messenger: clearing
        // it after the components were added would drop whatever listeners they had registered.
        game::QualityManager::ResetStatics();
        game::QualityManager::SetDeviceProbe(Phone);
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::TrackBlocks::Install(nullptr);
        game::LevelTrackRules::Install();
        game::Game::Instance().SetGameState(game::GameState::Ready);
        // Names are bound to layer indices before templates are registered and objects created, so
        // a lookup by name from there on can succeed.
        engine::Layers::SetName(8, "SnakeHead");
        engine::Layers::SetName(9, "SnakeBody");
        engine::Layers::SetName(10, "Cube");
        engine::Layers::SetName(11, "Dropable");
        game::RegisterSnakeTemplates();
        game::RegisterFoodTemplates();
        game::RegisterBlockTemplates();
        game::RegisterFXTemplates();
        game::RegisterWorldTemplates();
        // Input and Graphics are each told the size, and the two must agree, or touches and
        // drawing would be measured against different screens.
        engine::Input::SetScreen(540, 960, 320.0f);
        engine::Graphics::SetScreenSize(540, 960);

        // The rig: follower, shake node, and the camera looking down the track from behind.
        auto* rig = scene.CreateObject("CameraRig");
        // Three nested nodes keep the movements apart: the follower sits on the rig, the shake
        // effect on the middle node, and the pitch on the camera itself. With both children at
        // zero offset, the centre ray drops 8.5 units at 42 degrees and meets height zero about
        // 8.5 / tan 42 = 9.4 units ahead, near z = 2.9.
        rig->GetTransform().SetPosition({0.0f, 8.5f, -6.5f});
        auto* shake = scene.CreateObject("CameraShake", &rig->GetTransform());
        auto* cam = scene.CreateObject("MainCamera", &shake->GetTransform());
        cam->SetTag("MainCamera");
        cam->GetTransform().SetLocalEulerAngles({42.0f, 0.0f, 0.0f});
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 55.0f;
        camera->farClipPlane = 80.0f;
        camera->backgroundColor = glm::vec4(0.62f, 0.88f, 1.0f, 1.0f);
        auto* adapt = cam->AddComponent<game::CameraAdapt>();
        auto* effect = shake->AddComponent<game::CameraEffect>();
        follow = rig->AddComponent<game::CameraFollow>();
        // The adapt and effect components live on other nodes than the follower, so it is handed
        // pointers to them here.
        follow->cameraAdapt = adapt;
        follow->cameraEffect = effect;
        auto* sun = scene.CreateObject("Sun");
        sun->GetTransform().SetLocalEulerAngles({50.0f, 35.0f, 0.0f});
        sun->AddComponent<engine::Light>()->intensity = 0.55f;
        engine::RenderSettings::ambientSky = glm::vec3(0.66f, 0.70f, 0.82f);
        engine::RenderSettings::ambientGround = glm::vec3(0.52f, 0.46f, 0.44f);

        // Managers are added before the creators, so a creator that looks one up while it is being
        // added can find it.
        auto* managers = scene.CreateObject("Managers");
        managers->AddComponent<game::SnakeSetting>();
        spawn = managers->AddComponent<game::SpawnSetting>();
        managers->AddComponent<game::SnakeBodyManager>();
        managers->AddComponent<game::SkinManager>();
        managers->AddComponent<game::GameInput>();
        spawnables = managers->AddComponent<game::SpawnableManager>();
        managers->AddComponent<game::NumberManager>();
        managers->AddComponent<game::BlockManager>();
        managers->AddComponent<game::FXManager>();
        managers->AddComponent<game::BaseFXModelManager>();
        managers->AddComponent<game::AwardBlockSetting>();
        managers->AddComponent<game::AwardBlockManager>();

        scene.CreateObject("ModelCreator")->AddComponent<game::SnakeModelCreator>();
        scene.CreateObject("BodyCreator")->AddComponent<game::SnakeBodyCreator>();
        snakes = scene.CreateObject("SnakeManager")->AddComponent<game::SnakeManager>();
        numbers = scene.CreateObject("NumberCreator")->AddComponent<game::NumberCreator>();
        scene.CreateObject("EatFoodTipCreator")->AddComponent<game::EatFoodTipCreator>();
        foods = scene.CreateObject("FoodCreator")->AddComponent<game::FoodCreator>();
        blocks = scene.CreateObject("DeathBlockCreator")->AddComponent<game::DeathBlockCreator>();
        scene.CreateObject("BlockCollidedFXCreator")->AddComponent<game::BlockCollidedFXCreator>();
        scene.CreateObject("BlockHitFXCreator")->AddComponent<game::BlockHitFXCreator>();
        scene.CreateObject("BlockLayerBreakFXCreator")->AddComponent<game::BlockLayerBreakFXCreator>();
        scene.CreateObject("BlockLayerBreakLightFXCreator")
            ->AddComponent<game::BlockLayerBreakLightFXCreator>();
        scene.CreateObject("CubeFXModelCreator")->AddComponent<game::CubeFXModelCreator>();
        scene.CreateObject("MachineBreakFXCreator")->AddComponent<game::MachineBreakFXCreator>();
        walls = scene.CreateObject("WallCreator")->AddComponent<game::WallCreator>();
        finishLines = scene.CreateObject("FinishLineCreator")->AddComponent<game::FinishLineCreator>();
        levelInfos = scene.CreateObject("LevelBeginInfoCreator")->AddComponent<game::LevelBeginInfoCreator>();
        checkers = scene.CreateObject("BoatFallCheckerCreator")->AddComponent<game::BoatFallCheckerCreator>();
        ground = scene.CreateObject("Ground")->AddComponent<game::BGScrollingController>();
        // These four are looked up by type because the AddComponent results above were not kept.
        // That relies on the scene holding one of each: a scene that already had such a component
        // could give back the wrong one.
        bodies = scene.FindObjectOfType<game::SnakeBodyCreator>();
        models = scene.FindObjectOfType<game::SnakeModelCreator>();
        hitFX = scene.FindObjectOfType<game::BlockHitFXCreator>();
        collidedFX = scene.FindObjectOfType<game::BlockCollidedFXCreator>();

        auto* spawnerObject = scene.CreateObject("Spawner");
        spawner = spawnerObject->AddComponent<game::Spawner>();
        spawnerObject->AddComponent<game::FollowCamera>();
        spawner->SetEnabled(false);  // the run start switches it on
        // Comes last because it goes through the snakes pointer, and because StartRun expects a
        // main snake to exist already.
        CreateMainSnake();
    }
    ~TrackWorld() {
        // Undoes the global state only. The objects stay with the scene, and layer names, screen
        // size and ambient light keep the values the constructor gave them.
        game::Game::Instance().SetGameState(game::GameState::Ready);
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::TrackBlocks::Install(nullptr);
        game::QualityManager::ResetStatics();
    }

    void CreateMainSnake() {
        game::Snake* s = snakes->CreateSnake();
        // Registering with true is what lets StartRun get this snake back from MainSnake().
        snakes->Register(s, true);
    }

    // The run start: the length, input, the spawner on, OnLoadGame, Running.
    game::Snake* StartRun(int length, game::GameMode mode = game::GameMode::Normal) {
        // Set before the broadcast below, so that OnLoadGame listeners already read the mode of
        // the new run.
        game::Game::Instance().SetGameMode(mode);
        game::Snake* s = snakes->MainSnake();
        // Without a main snake the run still starts, and the caller gets null back.
        if (s) {
            s->ForceSetLength(length);
            s->AddInput();
        }
        // The spawner is enabled before OnLoadGame goes out, so it is already on when that message
        // arrives. Running is set only after the broadcast, so a listener called during it still
        // sees the earlier state.
        spawner->SetEnabled(true);
        game::Messenger::Broadcast<game::MsgType::OnLoadGame>();
        game::Game::Instance().SetGameState(game::GameState::Running);
        return s;
    }

    // Takes count objects out of a one-template pool at once and gives them back.
    template <class TPool>
    static void WarmSingle(TPool& pool, int count) {
        // The objects are all held before the first is given back. Destroying each one straight
        // away would let the pool hand out the same object every time, and a count of 12 could
        // warm just one.
        std::vector<game::PoolInstance*> out;
        for (int i = 0; i < count; ++i) {
            if (auto* t = pool.CreatePoolInstance()) out.push_back(t);
        }
        for (auto* t : out) t->Destroy();
    }

    // The stock the object templates give the pools, so that a run never instantiates: the peak a
    // minute of endless play reaches, with a margin.
    void Warm() {
        // Asks only for what is missing from 44: a type that already holds 10 is asked for 34
        // more.
        for (int k = 0; k < blocks->TypeCount(); ++k) blocks->SupplementPool(k, 44 - blocks->GetPoolSize(k));
        // Only the target is raised here; the food pool is supplemented later, in Reset. The
        // bodies are supplemented at once because the loop below takes them out.
        foods->PreloadPoolSize = 56;
        bodies->PreloadPoolSize = 80;
        bodies->SupplementPool();
        // A body binds its animation clips the first time it is handed out: do that now.
        std::vector<game::PoolInstance*> out;
        // All 80 requests are made before any body goes back, since a body returned early could be
        // handed out again in place of one not yet bound.
        for (int i = 0; i < bodies->PreloadPoolSize; ++i) {
            if (auto* b = bodies->CreateSnakeBody()) out.push_back(b);
        }
        for (auto* b : out) b->Destroy();
        for (int k = 0; k < models->TypeCount(); ++k) models->SupplementPool(k, 30);
        for (int k = 0; k < numbers->TypeCount(); ++k) numbers->SupplementPool(k, 24);
        WarmSingle(*hitFX, 12);
        WarmSingle(*collidedFX, 8);
        mWarm = true;
    }

    // The world back to its pools between runs, and a fresh main snake.
    void Reset() {
        // The first Reset pays for warming and later ones skip it. A world that goes from the
        // constructor straight to StartRun has unwarmed pools unless the test calls Warm itself.
        if (!mWarm) Warm();
        // Off before the clearing starts, so it does not add objects to a field that is being
        // emptied.
        spawner->SetEnabled(false);
        spawnables->Clear(false);
        snakes->Clear();
        // These three creators keep lists of their own, each emptied through its own call. All
        // clearing is done before OnResetGame, so its listeners meet an emptied field.
        finishLines->ClearFinishLineList();
        levelInfos->ClearLevelInfoList();
        checkers->ClearBoatFallCheckerList();
        game::Messenger::Broadcast<game::MsgType::OnResetGame>();
        game::Game::Instance().SetGameState(game::GameState::Ready);
        // Refilled after the clearing, when objects from the last run have already been given
        // back.
        walls->SupplementPool();
        foods->SupplementPool();
        bodies->SupplementPool();
        // snakes->Clear() came earlier, so the next StartRun needs this new main snake; a Snake
        // pointer from a previous StartRun must not be used past this point.
        CreateMainSnake();
    }

    // Borrowed, not owned. The pointers below are owned by the scene's objects as well, so they
    // are usable only while the scene is alive.
    engine::Scene& scene;
    engine::Camera* camera = nullptr;
    game::CameraFollow* follow = nullptr;
    game::SpawnSetting* spawn = nullptr;
    game::SpawnableManager* spawnables = nullptr;
    game::SnakeManager* snakes = nullptr;
    game::FoodCreator* foods = nullptr;
    game::DeathBlockCreator* blocks = nullptr;
    game::WallCreator* walls = nullptr;
    game::FinishLineCreator* finishLines = nullptr;
    game::LevelBeginInfoCreator* levelInfos = nullptr;
    game::BoatFallCheckerCreator* checkers = nullptr;
    game::BGScrollingController* ground = nullptr;
    game::Spawner* spawner = nullptr;
    game::SnakeBodyCreator* bodies = nullptr;
    game::SnakeModelCreator* models = nullptr;
    game::NumberCreator* numbers = nullptr;
    game::BlockHitFXCreator* hitFX = nullptr;
    game::BlockCollidedFXCreator* collidedFX = nullptr;
    // Set by Warm, so a test that warms the world ahead of time does not pay again at the first
    // Reset.
    bool mWarm = false;
};

}  // namespace test

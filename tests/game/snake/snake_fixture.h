// A headless game scene with everything the snake needs: settings, pools, input, physics.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/scene/layers.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/spawn_setting.h"
#include "game/host/quality_manager.h"
#include "game/skins/skin_manager.h"
#include "game/snake/game_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_manager.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_run.h"
#include "game/snake/snake_setting.h"
#include "game/snake/snake_templates.h"
#include "tests/support/scene_fixture.h"

namespace test {

// The managers, settings and pools a snake needs, in a fresh scene.
struct SnakeWorld {
    // Borrowed pointers to components on the scene's objects, valid only while that scene lives.
    game::SnakeSetting* setting = nullptr;
    game::SpawnSetting* spawn = nullptr;
    game::GameInput* input = nullptr;
    game::SnakeManager* snakes = nullptr;

    // A phone with plenty of memory: full quality, 25 visible bodies.
    static game::DeviceInfo HighEndPhone() { return {6000, 2000, "Test"}; }

    // Global state comes first, because it outlives a scene and may still hold what an earlier
    // test left: quality, message listeners, run state, game state and mode. The templates are
    // registered before the creators that build from them, and the snake manager comes last, once
    // settings, input and both creators exist.
    explicit SnakeWorld(engine::Scene& scene) {
        game::QualityManager::ResetStatics();
        // Set after the reset and before any component is added, so the quality level never
        // depends on the machine running the tests.
        game::QualityManager::SetDeviceProbe(HighEndPhone);
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::Game::Instance().SetGameState(game::GameState::Ready);
        game::Game::Instance().SetGameMode(game::GameMode::Normal);
        // Layer names are a global table; tests look the layers up by these names, so they must be
        // set before any body is made.
        engine::Layers::SetName(8, "SnakeHead");
        engine::Layers::SetName(9, "SnakeBody");
        game::RegisterSnakeTemplates();
        engine::Input::SetScreen(540, 960, 320.0f);
        auto* managers = scene.CreateObject("Managers");
        setting = managers->AddComponent<game::SnakeSetting>();
        spawn = managers->AddComponent<game::SpawnSetting>();
        managers->AddComponent<game::SnakeBodyManager>();
        managers->AddComponent<game::SkinManager>();
        input = managers->AddComponent<game::GameInput>();
        scene.CreateObject("ModelCreator")->AddComponent<game::SnakeModelCreator>();
        scene.CreateObject("BodyCreator")->AddComponent<game::SnakeBodyCreator>();
        snakes = scene.CreateObject("SnakeManager")->AddComponent<game::SnakeManager>();
    }
};

// Does the same setup as SnakeWorld, for tests that derive from a fixture instead of building the
// world on a scene they already have. The two lists of steps are separate, so a manager or reset
// added to one has to be added to the other to keep both worlds alike.
class SnakeSceneTest : public SceneTest {
  protected:
    SnakeSceneTest() {
        game::QualityManager::ResetStatics();
        game::QualityManager::SetDeviceProbe(SnakeWorld::HighEndPhone);
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::Game::Instance().SetGameState(game::GameState::Ready);
        game::Game::Instance().SetGameMode(game::GameMode::Normal);
        engine::Layers::SetName(8, "SnakeHead");
        engine::Layers::SetName(9, "SnakeBody");
        game::RegisterSnakeTemplates();
        // The density must match the one in Cm: 2.54 cm is 320 pixels, so 1 cm comes to about 126
        // pixels.
        engine::Input::SetScreen(540, 960, 320.0f);
        auto* managers = scene->CreateObject("Managers");
        setting = managers->AddComponent<game::SnakeSetting>();
        spawn = managers->AddComponent<game::SpawnSetting>();
        managers->AddComponent<game::SnakeBodyManager>();
        managers->AddComponent<game::SkinManager>();
        input = managers->AddComponent<game::GameInput>();
        scene->CreateObject("ModelCreator")->AddComponent<game::SnakeModelCreator>();
        scene->CreateObject("BodyCreator")->AddComponent<game::SnakeBodyCreator>();
        snakes = scene->CreateObject("SnakeManager")->AddComponent<game::SnakeManager>();
    }
    // Runs before the base fixture's destructor, so listeners are dropped and the run state is
    // restored before the base part goes, and the next test starts from Ready.
    ~SnakeSceneTest() override {
        game::QualityManager::ResetStatics();
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::Game::Instance().SetGameState(game::GameState::Ready);
    }

    // The main snake at the given length, as the menus make it.
    game::Snake* MakeMainSnake(int length) {
        // Created, then registered as the main snake, and only then given its length. The game
        // stays in Ready and the snake has no input yet, so tests that need it moving call
        // StartRun next.
        game::Snake* s = snakes->CreateSnake();
        snakes->Register(s, true);
        s->ForceSetLength(length);
        return s;
    }

    // Input is attached before the state changes, so the snake can already be steered in the first
    // running frame.
    void StartRun(game::Snake& s) {
        s.AddInput();
        game::Game::Instance().SetGameState(game::GameState::Running);
    }

    // Screen pixels of x centimetres at the fixture's density.
    static float Cm(float cm) { return cm / 2.54f * 320.0f; }

    game::SnakeSetting* setting = nullptr;
    game::SpawnSetting* spawn = nullptr;
    game::GameInput* input = nullptr;
    game::SnakeManager* snakes = nullptr;
};

}  // namespace test

/*
 * Names the game's layers and registers its templates and sounds in one step, then creates the
 * scene and makes it active in another.
 */
#include "game/core/game_boot.h"

#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "game/audio/sound_bank.h"
#include "game/fx/fx_creators.h"
#include "game/modes/mode_templates.h"
#include "game/snake/snake_templates.h"
#include "game/world/block_creator.h"
#include "game/world/food_templates.h"
#include "game/world/world_templates.h"

namespace game {

void GameBoot::Register() {
    // Each name is tied to a fixed index, 8 to 12; changing a number moves that name to another
    // layer.
    engine::Layers::SetName(8, "SnakeHead");
    engine::Layers::SetName(9, "SnakeBody");
    engine::Layers::SetName(10, "Cube");
    engine::Layers::SetName(11, "Dropable");
    engine::Layers::SetName(12, "GuideMask");
    RegisterSnakeTemplates();
    RegisterFoodTemplates();
    RegisterModeTemplates();
    RegisterWorldTemplates();
    RegisterBlockTemplates();
    RegisterFXTemplates();
    Audio::SoundBank::Register();
}

void GameBoot::Start(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.CreateScene("Game", 1);
    // Activation is explicit, so nothing here relies on CreateScene doing it.
    engine::Scene::SetActive(&scene);
}

}  // namespace game

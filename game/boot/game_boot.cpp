#include "game/boot/game_boot.h"

#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loading.h"
#include "game/boot/challenge_wiring.h"
#include "game/boot/game_scenes.h"
#include "game/boot/run_wiring.h"
#include "game/boot/template_members.h"
#include "game/boot/view_wiring.h"
#include "game/core/template_groups.h"
#include "game/fx/fx_creators.h"
#include "game/fx/sausage_fx_creators.h"
#include "game/modes/mode_templates.h"
#include "game/snake/snake_templates.h"
#include "game/ui/ui_icon_sprites.h"
#include "game/ui/ui_templates.h"
#include "game/ui/views/view_templates.h"
#include "game/world/block_creator.h"
#include "game/world/food_templates.h"
#include "game/world/world_templates.h"

namespace game {

void GameBoot::Register() {
    engine::Layers::SetName(8, "SnakeHead");
    engine::Layers::SetName(9, "SnakeBody");
    engine::Layers::SetName(10, "Cube");
    engine::Layers::SetName(11, "Dropable");
    engine::Layers::SetName(12, "GuideMask");
    // Before anything draws the UI atlas: it paints these when it is first used.
    UIIconSprites::Register();
    RegisterSnakeTemplates();
    RegisterFoodTemplates();
    RegisterBlockTemplates();
    RegisterFXTemplates();
    RegisterSausageFXTemplates();
    RegisterWorldTemplates();
    RegisterUITemplates();
    RegisterViewTemplates();
    InstallViewWiring();
    InstallRunWiring();
    InstallChallengeWiring();
    // The sounds are made while the game scene loads (GameScenes), not here.
    TemplateMembers::AddAll();
    RegisterModeTemplates();
    TemplateGroups::RegisterGroups();
    GameScenes::Register();
}

void GameBoot::Start(engine::Runtime& runtime) {
    // The loader shows at once and builds the game scene behind its bar.
    engine::SceneLoading::LoadScene(runtime, 0);
}

}  // namespace game

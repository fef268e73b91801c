/*
 * Builds the list of named creation steps from which the template groups make their objects. Each
 * entry pairs a group and a name with a callable that receives a game object; most callables
 * attach a single component, while a few run static setup or attach two. The work inside a
 * callable happens when its group creates the member, not while the list is filled. Position in
 * the list therefore matters, since a step may rely on what earlier ones left ready.
 */
#include "game/boot/template_members.h"

#include "engine/scene/game_object.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/camera/follow_camera.h"
#include "game/core/event_manager.h"
#include "game/core/help_method.h"
#include "game/core/scene_manager.h"
#include "game/core/spawnable_manager.h"
#include "game/core/template_groups.h"
#include "game/core/time_controller.h"
#include "game/data/data_manager.h"
#include "game/data/game_statistics.h"
#include "game/data/login_manager.h"
#include "game/data/point_manager.h"
#include "game/data/spawn_setting.h"
#include "game/data/user_local_data.h"
#include "game/fx/fx_creators.h"
#include "game/fx/fx_manager.h"
#include "game/fx/machine_part_model.h"
#include "game/fx/river_effect_manager.h"
#include "game/fx/sausage_feature.h"
#include "game/fx/sausage_fx_creators.h"
#include "game/fx/weather_manager.h"
#include "game/host/ads_controller.h"
#include "game/host/quality_manager.h"
#include "game/skins/skin_manager.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/award_block_setting.h"
#include "game/snake/game_input.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_manager.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_setting.h"
#include "game/ui/ui_templates.h"
#include "game/world/bg_scrolling_controller.h"
#include "game/world/block.h"
#include "game/world/block_creator.h"
#include "game/world/boat_fall_checker.h"
#include "game/world/eat_food_tip_creator.h"
#include "game/world/fake_bottom.h"
#include "game/world/finish_line.h"
#include "game/world/food_creator.h"
#include "game/world/game_point.h"
#include "game/world/level_begin_info.h"
#include "game/world/level_progress_info.h"
#include "game/world/number_creator.h"
#include "game/world/number_manager.h"
#include "game/world/operator_tip.h"
#include "game/world/slime.h"
#include "game/world/spawner.h"
#include "game/world/wall.h"

namespace game {

namespace {

// Makes the builder for members that need just one component. The lambda captures nothing, as T is
// fixed at compile time, so it can be kept and run after this call returns. The pointer from
// AddComponent is dropped; a member that must configure its component, as Spawner does, needs a
// lambda of its own.
template <class T>
engine::Template::Builder Adds() {
    return [](engine::GameObject& o) { o.AddComponent<T>(); };
}

}  // namespace

// Has no guard against a second call, which would issue every Add again. A new member goes after
// whatever its creation step reads or takes from, not simply at the end of its group.
void TemplateMembers::AddAll() {
    // The data owners first: everything after reads the tables and the stored settings.
    Add(kGameReference, "DataManager", [](engine::GameObject&) {
        // The object stays bare here: this step exists for its static calls, and the Instance
        // result is discarded because only the effect of the call is wanted.
        DataManager::LoadData();
        (void)UserLocalData::Instance();
        QualityManager::Init();
    });
    // The string and the template argument are independent, and the compiler checks only the type,
    // so a mistyped name still builds.
    Add(kGameReference, "SpawnableManager", Adds<SpawnableManager>());
    Add(kGameReference, "HelpMethod", Adds<HelpMethod>());
    Add(kGameReference, "EventManager", [](engine::GameObject& o) {
        o.AddComponent<EventManager>();
        o.AddComponent<EventHandler>();
    });

    // The view host copes with a missing holder: it reports a default snake length of 0 while
    // SnakeSetting has no instance.
    Add(kSetting, "SnakeSetting", Adds<SnakeSetting>());
    Add(kSetting, "SpawnSetting", Adds<SpawnSetting>());
    Add(kSetting, "AwardBlockSetting", Adds<AwardBlockSetting>());

    Add(kManager, "TimeController", Adds<TimeController>());
    // The first world layout depends on this member: GamePlan calls ChangeScene only if
    // SceneManager::Instance() is non-null, so without it that step does nothing and no run is
    // laid out behind the cover.
    Add(kManager, "SceneManager", Adds<SceneManager>());
    Add(kManager, "GameStatistics", Adds<GameStatistics>());
    Add(kManager, "PointManager", Adds<PointManager>());
    Add(kManager, "LoginManager", Adds<LoginManager>());
    Add(kManager, "SkinManager", Adds<SkinManager>());
    Add(kManager, "SnakeBodyManager", Adds<SnakeBodyManager>());
    Add(kManager, "GameInput", Adds<GameInput>());
    Add(kManager, "NumberManager", Adds<NumberManager>());
    Add(kManager, "BlockManager", Adds<BlockManager>());
    Add(kManager, "FXManager", Adds<FXManager>());
    Add(kManager, "BaseFXModelManager", Adds<BaseFXModelManager>());
    Add(kManager, "AwardBlockManager", Adds<AwardBlockManager>());
    // Attaches nothing and calls the same Init as the DataManager step, so Init runs twice and has
    // to tolerate the repeat.
    Add(kManager, "QualityManager", [](engine::GameObject&) { QualityManager::Init(); });
    Add(kManager, "WeatherManager", Adds<WeatherManager>());
    Add(kManager, "RiverEffectManager", Adds<RiverEffectManager>());
    Add(kManager, "AudioManager", Adds<Audio::AudioManager>());
    // Both move themselves under the scene's UI root.
    Add(kManager, "UIManager", BuildUIManager);
    Add(kManager, "UIFXManager", BuildUIFXManager);
    Add(kManager, "VibrateController", Adds<VibrateController>());

    // Pools fill at creation: the digits and models before the bodies and food that carry them,
    // the snake pool last, since a snake takes bodies as it is made.
    Add(kCreator, "NumberCreator", Adds<NumberCreator>());
    Add(kCreator, "SnakeModelCreator", Adds<SnakeModelCreator>());
    Add(kCreator, "SnakeBodyCreator", Adds<SnakeBodyCreator>());
    // Moving this above NumberCreator would fill the food pool before there are digits for the
    // food to carry.
    Add(kCreator, "FoodCreator", Adds<FoodCreator>());
    Add(kCreator, "EatFoodTipCreator", Adds<EatFoodTipCreator>());
    Add(kCreator, "GamePointCreator", Adds<GamePointCreator>());
    Add(kCreator, "BlockCreator", Adds<BlockCreator>());
    Add(kCreator, "DeathBlockCreator", Adds<DeathBlockCreator>());
    // The effect pools.
    Add(kCreator, "BlockCollidedFXCreator", Adds<BlockCollidedFXCreator>());
    Add(kCreator, "BlockHitFXCreator", Adds<BlockHitFXCreator>());
    Add(kCreator, "BlockLayerBreakFXCreator", Adds<BlockLayerBreakFXCreator>());
    Add(kCreator, "BlockLayerBreakLightFXCreator", Adds<BlockLayerBreakLightFXCreator>());
    Add(kCreator, "BlockCollidedLightFXCreator", Adds<BlockCollidedLightFXCreator>());
    Add(kCreator, "MachineBreakFXCreator", Adds<MachineBreakFXCreator>());
    Add(kCreator, "BlockDestroyFXCreator", Adds<BlockDestroyFXCreator>());
    Add(kCreator, "DeathBlockDestroyFXCreator", Adds<DeathBlockDestroyFXCreator>());
    Add(kCreator, "HitFoodFXCreator", Adds<HitFoodFXCreator>());
    Add(kCreator, "SnakeBodyDestroyFXCreator", Adds<SnakeBodyDestroyFXCreator>());
    Add(kCreator, "SnowDropFXCreator", Adds<SnowDropFXCreator>());
    Add(kCreator, "FeatureFXCreator", Adds<FeatureFXCreator>());
    Add(kCreator, "WaterWaveFXCreator", Adds<WaterWaveFXCreator>());
    Add(kCreator, "ZEMBlock1FXCreator", Adds<ZEMBlock1FXCreator>());
    Add(kCreator, "ZEMBlock3FXCreator", Adds<ZEMBlock3FXCreator>());
    Add(kCreator, "CubeFXModelCreator", Adds<CubeFXModelCreator>());
    Add(kCreator, "ClipSausageFXCreator", Adds<ClipSausageFXCreator>());
    Add(kCreator, "SausageCutFXModelCreator", Adds<SausageCutFXModelCreator>());
    Add(kCreator, "SausageSquashFXModelCreator", Adds<SausageSquashFXModelCreator>());
    Add(kCreator, "MachinePartModelCreator", Adds<MachinePartModelCreator>());
    Add(kCreator, "SausageFeatureCreator", Adds<SausageFeatureCreator>());
    // The track's pieces.
    Add(kCreator, "WallCreator", Adds<WallCreator>());
    Add(kCreator, "FinishLineCreator", Adds<FinishLineCreator>());
    Add(kCreator, "LevelBeginInfoCreator", Adds<LevelBeginInfoCreator>());
    Add(kCreator, "LevelProgressInfoCreator", Adds<LevelProgressInfoCreator>());
    Add(kCreator, "OperatorTipCreator", Adds<OperatorTipCreator>());
    Add(kCreator, "BoatFallCheckerCreator", Adds<BoatFallCheckerCreator>());
    Add(kCreator, "FakeBottomCreator", Adds<FakeBottomCreator>());
    Add(kCreator, "SlimeCreator", Adds<SlimeCreator>());
    // Listed with the creators despite its name, because its place in this same list is what puts
    // it after SnakeBodyCreator. A pool that snakes draw on while being made has to be added above
    // this line.
    Add(kCreator, "SnakeManager", Adds<SnakeManager>());

    Add(kAdsController, "AdsController", Adds<Ads::AdsController>());

    // The sausage theme's own track: the scrolling ground, and the spawner riding on the camera,
    // switched off until a run starts.
    Add(kIndependent, "Ground", Adds<BGScrollingController>());
    Add(kIndependent, "Spawner", [](engine::GameObject& o) {
        // Only the Spawner component is switched off, right after it is attached; FollowCamera is
        // left enabled on the same object. The camera rig is already there, since GamePlan builds
        // it one step before the GameController.
        o.AddComponent<Spawner>()->SetEnabled(false);
        o.AddComponent<FollowCamera>();
    });
}

}  // namespace game

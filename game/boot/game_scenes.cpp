#include "game/boot/game_scenes.h"

#include <glm/glm.hpp>

#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loading.h"
#include "engine/widgets/ui_atlas.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "game/audio/sound_bank.h"
#include "game/boot/game_controller.h"
#include "game/boot/game_loading.h"
#include "game/camera/camera_adapt.h"
#include "game/camera/camera_effect.h"
#include "game/camera/camera_follow.h"
#include "game/core/scene_manager.h"
#include "game/core/template_kit.h"

namespace game {

namespace {

constexpr int kLoaderSceneIndex = 0;

engine::UISprite* Sprite(engine::GameObject& parent, const char* sprite, glm::vec2 at, glm::vec2 size,
                         glm::vec4 colour, int depth, engine::UISprite::Type type) {
    auto* s = Child(parent, sprite, {at, 0.0f})->AddComponent<engine::UISprite>();
    s->SetSpriteName(sprite);
    s->SetSize(size);
    s->SetColor(colour);
    s->SetDepth(depth);
    s->SetType(type);
    return s;
}

engine::UILabel* Label(engine::GameObject& parent, const char* name, const char* text, glm::vec2 at,
                       glm::vec2 size, float fontSize, glm::vec4 colour, int depth) {
    auto* l = Child(parent, name, {at, 0.0f})->AddComponent<engine::UILabel>();
    l->SetText(text);
    l->SetSize(size);
    l->SetFontSize(fontSize);
    l->SetFontStyle(engine::UIFontStyle::Bold);
    l->SetColor(colour);
    l->SetDepth(depth);
    return l;
}

void LoaderPlan(std::vector<engine::SceneLoading::Step>& steps) {
    steps.push_back([](engine::Scene& scene) {
        // The loader draws nothing in 3D; its camera only clears the screen under the cover.
        engine::GameObject* cameraObject = scene.CreateObject("Loader Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->backgroundColor = Hex(0xFFB938);
        (void)scene.GetOrAddSystem<engine::RenderWorld>();
        GameScenes::BuildCover(scene, true);
    });
}

void GamePlan(std::vector<engine::SceneLoading::Step>& steps) {
    // The heavy parts each take a step of their own, so the bar follows real work.
    steps.push_back([](engine::Scene&) { (void)engine::UIAtlas::Shared(); });
    // The effects now; the music on worker threads, while the menu comes up, and only when it
    // can be heard.
    steps.push_back([](engine::Scene&) {
        (void)Audio::SoundBank::RegisterEffects();
        const engine::AudioSystem* audio = engine::AudioSystem::Current();
        if (audio && !audio->IsSilent()) Audio::SoundBank::StartMusic();
    });
    steps.push_back([](engine::Scene& scene) { GameScenes::BuildCameraRig(scene); });
    steps.push_back(
        [](engine::Scene& scene) { scene.CreateObject("GameController")->AddComponent<GameController>(); });
    // The first reset lays out the run behind the cover: the stored scene and a fresh main snake.
    steps.push_back([](engine::Scene&) {
        if (SceneManager::Instance()) GameController::ChangeScene(SceneManager::CurrentSceneID());
    });
    steps.push_back([](engine::Scene& scene) { GameScenes::BuildCover(scene, false); });
}

}  // namespace

void GameScenes::Register() {
    engine::SceneLoading::RegisterScene(kLoaderSceneIndex, "Loader", LoaderPlan);
    engine::SceneLoading::RegisterScene(kGameSceneIndex, "Game", GamePlan);
}

engine::GameObject* GameScenes::BuildCover(engine::Scene& scene, bool withLoader) {
    using engine::UISprite;
    engine::UIRoot* root = engine::UICanvas::CreateRoot(scene);
    engine::GameObject& rootObject = root->GetGameObject();
    rootObject.SetName(withLoader ? "GameLoading" : "FakeGameLoading");
    engine::GameObject* panel = Child(rootObject, "Cover", {0, 0, 0});
    panel->AddComponent<engine::UIPanel>()->SetDepth(100);

    // A warm full-screen wash, lighter toward the top. Both reach past the screen's edges, where
    // the sprites' soft borders would otherwise let the scene behind show through.
    auto* back = Sprite(*panel, "white", {0, 0}, {720, 1280}, Hex(0xFFB938), 0, UISprite::Type::Simple);
    back->StretchTo(nullptr, {-80.0f, -80.0f}, {-80.0f, -80.0f});
    auto* glow =
        Sprite(*panel, "gradient_v", {0, 0}, {720, 1280}, Hex(0xFFF1B0, 0.85f), 1, UISprite::Type::Simple);
    glow->StretchTo(nullptr, {-80.0f, 0.0f}, {-80.0f, 0.0f});
    Sprite(*panel, "glow", {0, 160}, {900, 900}, Hex(0xFFFFFF, 0.35f), 1, UISprite::Type::Simple);

    // The name, with a row of sausage links under it.
    engine::GameObject* logo = Child(*panel, "Logo", {0, 180, 0});
    auto* title = Label(*logo, "Title", "LINKRUN", {0, 40}, {700, 170}, 150, Hex(0xFFFFFF), 4);
    title->SetEffect(engine::UILabel::Effect::Outline, Hex(0xD9480F), 7.0f);
    for (int i = 0; i < 5; ++i) {
        const float x = -160.0f + 80.0f * static_cast<float>(i);
        Sprite(*logo, "pill", {x, -90}, {86, 46}, Hex(i % 2 == 0 ? 0xE8590C : 0xF76707), 3,
               UISprite::Type::Sliced);
    }

    // The bar and its percentage.
    engine::GameObject* barObject = Child(*panel, "Progress", {0, -380, 0});
    auto* bar = barObject->AddComponent<engine::UIProgressBar>();
    bar->SetSize({520, 46});
    Sprite(*barObject, "bar_bg", {0, 0}, {520, 46}, Hex(0xA83A00, 0.35f), 2, UISprite::Type::Sliced)
        ->SetBorderScale(1.45f);
    auto* fill =
        Sprite(*barObject, "bar_fill", {-254, 0}, {508, 34}, Hex(0xFFFFFF), 3, UISprite::Type::Sliced);
    fill->SetPivot({0, 0.5f});
    fill->SetBorderScale(1.06f);
    bar->SetFill(fill);
    // Centred over the bar and held there: a centred text that also slid with the fill would wander
    // sideways as its digits change.
    auto* percent = Label(*barObject, "Percent", "0%", {0, 62}, {220, 60}, 44, Hex(0xFFFFFF), 4);
    percent->SetEffect(engine::UILabel::Effect::Shadow, Hex(0xA83A00, 0.6f), 3.0f);
    constexpr float kPercentX = 0.0f;

    if (withLoader) {
        auto* loading = rootObject.AddComponent<GameLoading>();
        loading->loadProgress = bar;
        loading->progressValueLabel = percent;
        loading->LogoTS = &logo->GetTransform();
        loading->LabelTS = &percent->GetTransform();
        loading->LabelLeftPosX = loading->LabelRightPosX = kPercentX;
    } else {
        auto* cover = rootObject.AddComponent<FakeGameLoading>();
        cover->loadProgress = bar;
        cover->progressValueLabel = percent;
        cover->LogoTS = &logo->GetTransform();
        cover->LabelTS = &percent->GetTransform();
        cover->LabelLeftPosX = cover->LabelRightPosX = kPercentX;
    }
    return &rootObject;
}

void GameScenes::BuildCameraRig(engine::Scene& scene) {
    engine::GameObject* rigObject = scene.CreateObject("CameraRig");
    rigObject->GetTransform().SetPosition(glm::vec3(0.0f, 9.0f, -7.0f));
    engine::GameObject* shakeObject = scene.CreateObject("CameraShake", &rigObject->GetTransform());
    engine::GameObject* cameraObject = scene.CreateObject("MainCamera", &shakeObject->GetTransform());
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetLocalEulerAngles(glm::vec3(45.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 100.0f;
    camera->backgroundColor = Hex(0x9FE0FF);
    auto* adapt = cameraObject->AddComponent<CameraAdapt>();
    auto* effect = shakeObject->AddComponent<CameraEffect>();
    auto* follow = rigObject->AddComponent<CameraFollow>();
    follow->cameraAdapt = adapt;
    follow->cameraEffect = effect;

    engine::GameObject* sun = scene.CreateObject("Directional Light");
    sun->GetTransform().SetLocalEulerAngles({50.0f, 60.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.52f;
    light->shadowStrength = 0.85f;
    // Shadows land on the track, the lawn and the brooks, all within a few centimetres of y = 0.
    engine::RenderSettings::shadowFloor = -0.1f;
}

}  // namespace game

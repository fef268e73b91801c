#include "game/snake/snake_templates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "game/core/template_kit.h"
#include "game/fx/sausage_feature.h"
#include "game/snake/change_expedite_show.h"
#include "game/snake/sausage_face_change.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_body_move_controller.h"
#include "game/snake/snake_fx_controller.h"
#include "game/snake/snake_guide_info_manager.h"
#include "game/snake/snake_length_info.h"
#include "game/snake/snake_model.h"

namespace game {

namespace {

// Sizes of one sausage: it lies along z, its bottom on the ground.
constexpr float kRadius = 0.3f;
constexpr float kLength = 0.8f;
constexpr float kLift = kRadius;
// The length label's height over the ground (above the tallest machine's roof) and its lean
// back toward the camera, in degrees.
constexpr float kLabelHeight = 1.5f;
constexpr float kLabelLean = 45.0f;

enum class Pattern {
    Plain,
    Bun,
    Spots,
    Stripes,
    Cheese,
    Herbs,
    Pepper,
    Batter,
    Golden,
    Rainbow,
    Flames,
    Glaze
};

struct SkinLook {
    glm::vec3 skin;    // main colour
    glm::vec3 accent;  // pattern colour
    Pattern pattern;
    float gloss;
};

// One look per skin row of the table, by ID.
constexpr std::array<SkinLook, kSkinLookCount> kLooks{{
    {{0.86f, 0.36f, 0.24f}, {0.62f, 0.20f, 0.12f}, Pattern::Plain, 0.8f},    // classic
    {{0.95f, 0.52f, 0.42f}, {0.80f, 0.32f, 0.26f}, Pattern::Plain, 0.9f},    // cocktail
    {{0.80f, 0.30f, 0.20f}, {0.98f, 0.80f, 0.10f}, Pattern::Bun, 0.6f},      // hot dog
    {{0.80f, 0.10f, 0.08f}, {1.00f, 0.55f, 0.10f}, Pattern::Flames, 0.8f},   // spicy chorizo
    {{0.92f, 0.62f, 0.40f}, {1.00f, 0.85f, 0.20f}, Pattern::Cheese, 0.7f},   // cheese bratwurst
    {{0.70f, 0.16f, 0.20f}, {0.98f, 0.90f, 0.85f}, Pattern::Spots, 0.6f},    // spotted salami
    {{0.66f, 0.28f, 0.14f}, {0.35f, 0.14f, 0.06f}, Pattern::Stripes, 0.7f},  // smoked frankfurter
    {{0.96f, 0.92f, 0.82f}, {0.30f, 0.62f, 0.22f}, Pattern::Herbs, 0.5f},    // herb white
    {{0.78f, 0.34f, 0.22f}, {0.15f, 0.10f, 0.08f}, Pattern::Pepper, 0.5f},   // pepper crust
    {{0.92f, 0.66f, 0.26f}, {0.80f, 0.30f, 0.20f}, Pattern::Batter, 0.5f},   // corn dog
    {{0.72f, 0.26f, 0.14f}, {0.30f, 0.10f, 0.04f}, Pattern::Stripes, 0.9f},  // grilled
    {{0.95f, 0.50f, 0.18f}, {1.00f, 0.80f, 0.30f}, Pattern::Glaze, 1.0f},    // honey glazed
    {{0.75f, 0.22f, 0.14f}, {0.55f, 0.10f, 0.05f}, Pattern::Bun, 0.6f},      // chili dog
    {{0.95f, 0.40f, 0.70f}, {0.30f, 0.80f, 0.95f}, Pattern::Rainbow, 1.0f},  // rainbow candy
    {{0.95f, 0.25f, 0.05f}, {1.00f, 0.90f, 0.20f}, Pattern::Flames, 1.0f},   // blazing hot
    {{1.00f, 0.78f, 0.20f}, {1.00f, 0.95f, 0.60f}, Pattern::Golden, 1.0f},   // golden
}};

// The speed-up power's look: a hot, saturated orange that glows. A pale one washed out against
// the white track until the chain all but vanished.
std::shared_ptr<engine::Material> Glow() {
    static std::shared_ptr<engine::Material> m;
    if (!m) {
        m = Lit({1.0f, 0.50f, 0.06f}, 0.9f, 0.8f)->Clone();
        m->SetColor("_EmissionColor", glm::vec4(0.75f, 0.28f, 0.02f, 1.0f));
    }
    return m;
}

// A soft bun cradles the sausage, its two halves either side, with a wavy mustard line along the
// top.
void AddBun(engine::GameObject& model, engine::GameObject& casing,
            const std::shared_ptr<engine::Material>& accent) {
    auto bunMat = Lit({0.95f, 0.72f, 0.40f}, 0.25f, 0.5f);
    for (float x : {-1.0f, 1.0f}) {
        engine::GameObject* half = Child(model, "Bun", {x * kRadius * 0.85f, kLift - 0.1f, 0});
        Draw(*half, engine::Shapes::Capsule(kRadius * 0.62f, kLength * 1.08f, engine::Axis::Z, 16, 6),
             bunMat);
    }
    for (int i = 0; i < 5; ++i) {
        const float z = -0.28f + 0.14f * static_cast<float>(i);
        const float x = (i % 2 == 0 ? 0.05f : -0.05f);
        engine::GameObject* dab = Child(casing, "Mustard", {x, kRadius * 0.92f, z});
        Draw(*dab, engine::Shapes::Capsule(0.04f, 0.18f, engine::Axis::Z, 8, 3), accent);
    }
}

// Spots, herbs or pepper, spread over the top half, where the camera sees them.
void AddFlecks(engine::GameObject& casing, Pattern pattern, const std::shared_ptr<engine::Material>& accent) {
    const float size = pattern == Pattern::Spots ? 0.07f : (pattern == Pattern::Herbs ? 0.035f : 0.025f);
    const int count = pattern == Pattern::Spots ? 9 : 16;
    auto mesh = engine::Shapes::Sphere(size, 8, 6);
    for (int i = 0; i < count; ++i) {
        const float golden = std::fmod(0.618034f * static_cast<float>(i), 1.0f);
        const float a = -1.25f + 2.5f * golden;
        const float z = -0.25f + 0.5f * static_cast<float>(i) / static_cast<float>(count - 1);
        const glm::vec3 at(std::sin(a) * kRadius * 0.97f, std::cos(a) * kRadius * 0.97f, z);
        if (at.y < -0.1f) continue;  // nobody sees the underside
        Draw(*Child(casing, "Fleck", at), mesh, accent);
    }
}

void AddGrillMarks(engine::GameObject& casing, const std::shared_ptr<engine::Material>& accent) {
    auto mesh = engine::Shapes::Box({kRadius * 1.5f, 0.03f, 0.05f});
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* mark =
            Child(casing, "GrillMark", {0, kRadius * 0.9f, -0.15f + 0.15f * static_cast<float>(i)});
        mark->GetTransform().SetLocalEulerAngles({0, 35, 0});
        Draw(*mark, mesh, accent);
    }
}

void AddCheese(engine::GameObject& casing, const std::shared_ptr<engine::Material>& accent) {
    engine::GameObject* band = Child(casing, "CheeseCore", {0, 0, 0});
    Draw(*band, engine::Shapes::Cylinder(kRadius * 1.03f, 0.12f, engine::Axis::Z, 20), accent);
    for (float z : {-0.2f, 0.2f}) {
        Draw(*Child(casing, "CheeseDrop", {0.12f, kRadius * 0.85f, z}), engine::Shapes::Sphere(0.06f, 8, 6),
             accent);
    }
}

void AddBatter(engine::GameObject& casing) {
    engine::GameObject* coat = Child(casing, "Batter", {0, 0, -0.05f});
    Draw(*coat, engine::Shapes::Capsule(kRadius * 1.08f, kLength * 0.85f, engine::Axis::Z, 20, 6),
         Lit({0.88f, 0.60f, 0.22f}, 0.3f));
}

void AddShine(engine::GameObject& casing, const glm::vec3& accentColor) {
    engine::GameObject* shine = Child(casing, "Shine", {0, kRadius * 0.55f, 0});
    auto m = Lit(accentColor, 1.0f, 0.8f)->Clone();
    m->SetColor("_EmissionColor", glm::vec4(accentColor * 0.35f, 1.0f));
    Draw(*shine, engine::Shapes::Capsule(kRadius * 0.55f, kLength * 0.8f, engine::Axis::Z, 16, 4), m);
}

void AddRainbowBands(engine::GameObject& casing) {
    const glm::vec3 bands[3] = {{0.35f, 0.85f, 0.95f}, {1.0f, 0.95f, 0.35f}, {0.55f, 0.95f, 0.45f}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = Child(casing, "Band", {0, 0, -0.2f + 0.2f * static_cast<float>(i)});
        Draw(*b, engine::Shapes::Cylinder(kRadius * 1.02f, 0.07f, engine::Axis::Z, 20), Lit(bands[i], 1.0f));
    }
}

void AddFlames(engine::GameObject& casing, const std::shared_ptr<engine::Material>& accent) {
    auto mesh = engine::Shapes::Capsule(0.035f, 0.2f, engine::Axis::Z, 8, 3);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* f =
            Child(casing, "Flame", {-0.15f + 0.1f * static_cast<float>(i), kRadius * 0.9f, 0});
        f->GetTransform().SetLocalEulerAngles({0, 25.0f * static_cast<float>(i % 2 == 0 ? 1 : -1), 0});
        Draw(*f, mesh, accent);
    }
}

// The skin's pattern over the casing (a bun beside it).
void AddPattern(engine::GameObject& model, engine::GameObject& casing, const SkinLook& look) {
    auto accent = Lit(look.accent, 0.6f);
    switch (look.pattern) {
        case Pattern::Plain:
            break;
        case Pattern::Bun:
            AddBun(model, casing, accent);
            break;
        case Pattern::Spots:
        case Pattern::Herbs:
        case Pattern::Pepper:
            AddFlecks(casing, look.pattern, accent);
            break;
        case Pattern::Stripes:
            AddGrillMarks(casing, accent);
            break;
        case Pattern::Cheese:
            AddCheese(casing, accent);
            break;
        case Pattern::Batter:
            AddBatter(casing);
            break;
        case Pattern::Golden:
        case Pattern::Glaze:
            AddShine(casing, look.accent);
            break;
        case Pattern::Rainbow:
            AddRainbowBands(casing);
            break;
        case Pattern::Flames:
            AddFlames(casing, accent);
            break;
    }
}

// The sausage itself: casing, tied ends and the skin's pattern.
void BuildSausageLook(SnakeBody& body, engine::GameObject& model, const SkinLook& look) {
    engine::GameObject* casing = Child(model, "Casing", {0, kLift, 0});
    auto skinMat = Lit(look.skin, look.gloss);
    auto* r = Draw(*casing, engine::Shapes::Capsule(kRadius, kLength, engine::Axis::Z, 24, 8), skinMat);
    auto* swap = casing->AddComponent<ChangeExpediteShow>();
    swap->render = r;
    swap->normalMaterial = skinMat;
    swap->expediteMaterial = Glow();
    body.changeExpediteShowList.emplace_back(swap);

    // Tied ends, the little twists of casing between links.
    auto knotMat = Lit(look.accent * 0.8f, 0.4f);
    for (float z : {-1.0f, 1.0f}) {
        engine::GameObject* knot = Child(*casing, "Knot", {0, 0, z * (kLength * 0.5f + 0.02f)});
        Draw(*knot, engine::Shapes::Sphere(0.07f, 10, 8), knotMat);
        body.overlapGOs.emplace_back(knot);
    }
    AddPattern(model, *casing, look);
}

void BuildBody(engine::GameObject& root, int skinId) {
    const SkinLook& look = kLooks[static_cast<std::size_t>(skinId) % kLooks.size()];
    SnakeBody* body = (look.pattern == Pattern::Bun) ? root.AddComponent<SnakeBodyHotDog>()
                                                     : root.AddComponent<SnakeBody>();
    body->SkinID = skinId;
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetSleepingAllowed(false);
    auto* col = root.AddComponent<engine::CapsuleCollider>();
    col->SetRadius(kRadius);
    col->SetHeight(kLength);
    col->SetDirection(2);
    col->SetCenter({0, kLift, 0});
    body->mCollider = col;
    body->SnakeMoveController = root.AddComponent<SnakeBodyMoveController>();
    engine::GameObject* model = Child(root, "Model");
    body->Model = model;
    BuildSausageLook(*body, *model, look);

    // Faces shown on bodies at the finish: a happy and a surprised one.
    engine::GameObject* faceRoot = Child(*model, "FaceRoot", {0, kLift + 0.05f, kLength * 0.5f});
    body->faceRoot = faceRoot;
    auto eyeWhite = Lit({1, 1, 1}, 0.9f);
    auto pupil = Lit({0.08f, 0.05f, 0.05f}, 0.9f);
    for (int f = 0; f < 2; ++f) {
        engine::GameObject* face = Child(*faceRoot, f == 0 ? "Happy" : "Shock");
        for (float x : {-0.1f, 0.1f}) {
            Draw(*Child(*face, "Eye", {x, 0.05f, 0.0f}), engine::Shapes::Sphere(0.055f, 10, 8), eyeWhite);
            Draw(*Child(*face, "Pupil", {x, 0.05f, 0.045f}),
                 engine::Shapes::Sphere(f == 0 ? 0.03f : 0.018f, 8, 6), pupil);
        }
        Draw(*Child(*face, "Mouth", {0, -0.06f, 0.02f}),
             f == 0 ? engine::Shapes::Capsule(0.02f, 0.12f, engine::Axis::X, 8, 3)
                    : engine::Shapes::Sphere(0.035f, 8, 6),
             pupil);
        face->SetActive(false);
        body->faces.emplace_back(face);
    }
    auto* skinFace = root.AddComponent<SnakeBodySkinFace>();
    skinFace->happyFace = body->faces[0];
    skinFace->shockFace = body->faces[1];
    // One face system: the switcher shows these same faces (a plain body has no normal face).
    auto* faceChange = root.AddComponent<SausageFaceChange>();
    faceChange->snakeBody = body;
    faceChange->HappyFaceGO = skinFace->happyFace;
    faceChange->ShockFaceGO = skinFace->shockFace;
    body->faceChange = faceChange;
}

void BuildSnake(engine::GameObject& root) {
    auto* snake = root.AddComponent<Snake>();

    // Length label: 3D digits on a rounded plate over the head. It floats high and a little behind
    // the head's nose, so a machine the head rams stays below it with its digits in view and no
    // machine cuts into it; the plate leans back to face the camera behind and above, so the
    // digits read flat-on instead of as slanted strokes.
    engine::GameObject* label = Child(root, "LengthInfo");
    auto* info = label->AddComponent<SnakeLengthInfo>();
    engine::GameObject* turn = Child(*label, "Turn");
    constexpr glm::vec3 kLabelAt{0.0f, kLabelHeight, -0.05f};
    engine::GameObject* keep = Child(*turn, "KeepValueForward", kLabelAt);
    engine::GameObject* value = Child(*turn, "ValuePos", kLabelAt);
    value->GetTransform().SetLocalEulerAngles({kLabelLean, 0.0f, 0.0f});
    engine::GameObject* numberTS = Child(*value, "NumberTS");
    engine::GameObject* plate = Child(*value, "NumberBG", {0, 0, 0.07f});
    Draw(*plate, engine::Shapes::RoundedBox({0.8f, 0.52f, 0.08f}, 0.14f, 4),
         Lit({0.13f, 0.11f, 0.27f}, 0.5f, 0.2f));
    // A white rim round the plate keeps it apart from dark machines and the track's shadows.
    Draw(*Child(*plate, "Rim", {0, 0, 0.02f}), engine::Shapes::RoundedBox({0.88f, 0.6f, 0.06f}, 0.17f, 4),
         Lit({0.96f, 0.95f, 1.0f}, 0.4f, 0.1f));
    info->digitMaterial = Lit({1.0f, 1.0f, 1.0f}, 0.3f, 0.1f)->Clone();
    info->digitMaterial->SetColor("_EmissionColor", glm::vec4(0.45f, 0.45f, 0.45f, 1.0f));
    info->digitHeight = 0.36f;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* d = Child(*numberTS, "Digit");
        auto* r = d->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(info->digitMaterial);
        d->SetActive(false);
        info->digitStock.emplace_back(r);
    }
    // The sign casts no shadow of its own: high up and leaning back, its shadow-map shadow fell
    // across the head as a dark slab twice its size. A soft shadow the size of the plate lies on
    // the ground instead, where the sun (the camera rig's: 50 degrees up, 60 round) puts it.
    std::vector<engine::MeshRenderer*> signParts;
    label->GetComponentsInChildren<engine::MeshRenderer>(signParts);
    for (engine::MeshRenderer* part : signParts) part->castShadows = false;
    static std::shared_ptr<engine::Material> signShade;
    if (!signShade) {
        signShade = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Unlit));
        signShade->SetColor(glm::vec4(0.12f, 0.10f, 0.30f, 0.4f));
        signShade->SetMainTexture(engine::Texture::SoftDot());
        signShade->SetRenderQueue(engine::RenderQueue::kTransparent);
        signShade->blend = engine::BlendMode::Alpha;
        signShade->depthWrite = false;
    }
    constexpr glm::vec3 kSunStep{0.727f, 0.0f, 0.419f};  // ground shift per unit of height
    engine::GameObject* shade =
        Child(*label, "SignShadow",
              kLabelAt * glm::vec3(1, 0, 1) + kSunStep * kLabelHeight + glm::vec3(0, 0.015f, 0));
    auto* shadeRenderer = DrawFlat(*shade, engine::Shapes::Plane(1.0f, 0.7f), signShade);
    shadeRenderer->castShadows = false;
    info->GroundShadow = shade;
    info->LengthInfo = turn;
    info->KeepValueForward = keep;
    info->ValuePosTransform = value;
    info->NumberTS = numberTS;
    info->NumberBGTS = plate;
    snake->SnakeLengthInfo = info;
    snake->DisableOnSnakeDeathGOs.emplace_back(label);

    // Effects: the power's glow follows the head.
    engine::GameObject* fxRoot = Child(root, "SnakeFX");
    auto* fx = fxRoot->AddComponent<SnakeFXController>();
    engine::GameObject* expedite = Child(*fxRoot, "ExpediteFX");
    auto* ps = expedite->AddComponent<engine::ParticleSystem>();
    ps->playOnEnable = false;
    fx->ExpediteFX = ps;
    fx->ExpediteFXTS = expedite;
    snake->SnakeFXController = fx;

    // Tutorial hints riding on the snake.
    engine::GameObject* guide = Child(root, "GuideInfo");
    auto* hints = guide->AddComponent<SnakeGuideInfoManager>();
    auto hintMat = Lit({1.0f, 1.0f, 1.0f}, 0.2f);
    const char* names[4] = {"MoveInfo", "LengthInfo", "PlayMethodInfo", "BlockInfo"};
    std::vector<engine::Ref<engine::GameObject>>* groups[4] = {
        &hints->GuideMoveInfoGO, &hints->GuideLengthInfoGO, &hints->GuidePlayMethodInfoGO,
        &hints->GuideBlockInfoGO};
    for (int g = 0; g < 4; ++g) {
        engine::GameObject* o = Child(*guide, names[g], {0, 0.05f, 2.0f});
        Draw(*o, engine::Shapes::RoundedBox({1.6f, 0.02f, 0.5f}, 0.05f, 2), hintMat);
        o->SetActive(false);
        groups[g]->emplace_back(o);
    }
    snake->snakeGuideInfoCtr = hints;

    // The boat look's wake.
    snake_trail::Build(root, *snake);
}

}  // namespace

void RegisterSnakeTemplates() {
    // The chain's own sausages overlap on purpose (stacked on the tail, the head among them):
    // they must never push each other.
    const int head = engine::Layers::NameToLayer("SnakeHead");
    const int body = engine::Layers::NameToLayer("SnakeBody");
    if (head >= 0 && body >= 0) {
        engine::Physics::IgnoreLayerCollision(head, body);
        engine::Physics::IgnoreLayerCollision(body, body);
    }
    engine::Resources::Register("Prefab/Sausage/Snake", BuildSnake);
    for (int id = 0; id < kSkinLookCount; ++id) {
        engine::Resources::Register("Prefab/Sausage/SnakeBody/Skin_" + std::to_string(id),
                                    [id](engine::GameObject& root) { BuildBody(root, id); });
    }
    engine::Resources::Register("Prefab/Sausage/SnakeBody/SnakeModel_Head", BuildSnakeHeadModel);
    engine::Resources::Register("Prefab/Sausage/SnakeBody/SnakeModel_Body",
                                [](engine::GameObject& root) { BuildSnakeBodyModel(root, false); });
    engine::Resources::Register("Prefab/Sausage/SnakeBody/SnakeModel_Body_Low",
                                [](engine::GameObject& root) { BuildSnakeBodyModel(root, true); });
    // Each skin's features, by its place in the skin table (the table lists the skins by ID):
    // a chip of its casing and a fleck of its pattern's colour.
    for (int j = 0; j < kSkinLookCount; ++j) {
        const SkinLook& look = kLooks[static_cast<std::size_t>(j)];
        const std::string path = "Prefab/Sausage/FX/SausageFeature/SausageFeature_" + std::to_string(j) + "_";
        engine::Resources::Register(path + "0", SausageFeatureBuilder(look.skin, 0));
        engine::Resources::Register(path + "1", SausageFeatureBuilder(look.accent, 1));
    }
}

}  // namespace game

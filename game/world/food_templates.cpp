/*
 * Builds the node trees of the food, its digits, the eat tip and the point marker from code-made
 * meshes. RegisterFoodTemplates is the entry: it stores one builder per resource path, and a
 * builder fills the root it is given. A food's components sit on the root and point at nodes below
 * it, so the model can bob, twist and blink while the root and its trigger stay put. Digit meshes,
 * the digit and marker materials and the food's animator controller are kept in statics and shared
 * between copies.
 */
#include "game/world/food_templates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/template_kit.h"
#include "game/snake/snake_templates.h"
#include "game/world/eat_food_tip.h"
#include "game/world/food.h"
#include "game/world/food_animation_controller.h"
#include "game/world/game_point.h"
#include "game/world/number.h"

namespace game {

namespace {

constexpr float kDigitHeight = 0.5f;

// Still, or twisting to and fro on the "Twist" flag; a twist ends its swing before it stops.
std::shared_ptr<engine::AnimatorController> FoodAnimator() {
    static const std::shared_ptr<engine::AnimatorController> c = [] {
        using engine::AnimationCurve;
        using engine::ClipProperty;
        auto idle = std::make_shared<engine::AnimationClip>("Idle", engine::WrapMode::Loop);
        // Both clips write the same two properties on the animator's own node (the empty path), so
        // going idle sets yaw 0 and height 1 again. Neither touches position, which the float
        // controller writes on that same node.
        idle->AddCurve("", ClipProperty::RotationY, AnimationCurve::Linear(0, 0, 1, 0));
        idle->AddCurve("", ClipProperty::ScaleY, AnimationCurve::Linear(0, 1, 1, 1));
        idle->SetLength(1.0f);
        auto twist = std::make_shared<engine::AnimationClip>("Twist", engine::WrapMode::Loop);
        // One swing goes to 22 degrees at 0.125 s, to -22 at 0.375 s and back to 0 at 0.5 s, so
        // the loop joins without a jump.
        twist->AddCurve("", ClipProperty::RotationY,
                        AnimationCurve::Smooth({{0, 0}, {0.125f, 22}, {0.375f, -22}, {0.5f, 0}}));
        twist->AddCurve(
            "", ClipProperty::ScaleY,
            AnimationCurve::Smooth({{0, 1}, {0.125f, 0.92f}, {0.25f, 1.04f}, {0.375f, 0.92f}, {0.5f, 1}}));
        twist->SetLength(0.5f);
        auto a = std::make_shared<engine::AnimatorController>();
        a->AddParameter("Twist", engine::AnimatorParameterType::Bool);
        const int still = a->AddState("Idle", idle);
        const int twisting = a->AddState("Twist", twist);
        a->AddTransition(still, twisting).When(engine::AnimatorConditionMode::If, "Twist");
        a->AddTransition(twisting, still).When(engine::AnimatorConditionMode::IfNot, "Twist").ExitTime(1.0f);
        return a;
    }();
    return c;
}
constexpr float kDigitDepth = 0.12f;

// digit must be 0 to 9, as it indexes the mesh array. Width and centre are read from the mesh
// bounds, so they follow the shape if the height or depth constants change.
void BuildNumber(engine::GameObject& root, int digit) {
    auto* number = root.AddComponent<Number>();
    // Meshes and the default material are shared by every copy of a digit.
    static std::array<std::shared_ptr<engine::Mesh>, 10> meshes;
    static std::shared_ptr<engine::Material> material;
    auto& mesh = meshes[static_cast<std::size_t>(digit)];
    if (!mesh) mesh = engine::Shapes::Digit(digit, kDigitHeight, kDigitDepth);
    if (!material) material = Lit({1.0f, 1.0f, 1.0f}, 0.6f, 0.3f, 0.35f);
    number->mWidth = mesh->GetBounds().size.x;
    number->mCenterX = mesh->GetBounds().center.x;
    number->NumberRenderer = Draw(root, mesh, material);
    number->DefaultMaterial = material;
}

// A bright bun-shaped pellet in the skin's colours, with a little face that can pop out.
void BuildFood(engine::GameObject& root, int skinId) {
    static constexpr std::array<glm::vec3, 4> kBuns{
        {{1.00f, 0.70f, 0.30f}, {1.00f, 0.55f, 0.45f}, {0.98f, 0.82f, 0.30f}, {1.00f, 0.60f, 0.20f}}};
    // Skin ids wrap round the four colours: skin 5 takes index 1, the same as skin 1.
    const glm::vec3 bun = kBuns[static_cast<std::size_t>(skinId) % kBuns.size()];
    auto* food = root.AddComponent<Food>();
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(0.45f);
    // The trigger spans from -0.1 to 0.8 above the root and does not rise with the model, so a
    // touch does not depend on the bob. At the top of its float the body reaches 0.3 + 0.3 + 0.16
    // = 0.76, still inside.
    trigger->SetCenter({0.0f, 0.35f, 0.0f});

    engine::GameObject* model = Child(root, "Model", {0.0f, 0.3f, 0.0f});
    food->foodAnim = model;
    // The float is sized to this pellet: up to half its own height, well clear of its number.
    auto* floater = root.AddComponent<FoodZEMAnimationController>();
    floater->food = food;
    floater->node = model;
    floater->riseHeightMin = 0.12f;
    floater->riseHeightMax = 0.16f;
    food->floatAnimController = floater;
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(FoodAnimator());
    // Food out of view is not posed.
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    auto* twister = root.AddComponent<ZEMFoodAnimationController>();
    twister->food = food;
    twister->mAnimator = animator;
    food->twistAnimController = twister;
    auto* blinker = root.AddComponent<ZEMFoodEyesAnimationControllerWithMaterial>();
    food->eyesAnimController = blinker;
    Draw(*model, engine::Shapes::Sphere(0.3f, 20, 14), Lit(bun, 0.5f, 0.5f, 0.25f));
    engine::GameObject* crumb = Child(*model, "Crumbs", {0.0f, 0.22f, 0.0f});
    Draw(*crumb, engine::Shapes::Sphere(0.14f, 10, 8), Lit(glm::mix(bun, glm::vec3(1.0f), 0.5f), 0.8f, 0.4f));
    food->needCloseOnLowPhone.emplace_back(crumb);

    engine::GameObject* faceRoot = Child(*model, "FaceRoot", {0.0f, 0.0f, -0.28f});
    food->faceRootTrans = faceRoot;
    auto dark = Lit({0.08f, 0.05f, 0.05f}, 0.9f, 0.1f);
    for (int f = 0; f < 2; ++f) {
        engine::GameObject* face = Child(*faceRoot, f == 0 ? "Smile" : "Wink");
        engine::GameObject* eyeL = Child(*face, "EyeL", {-0.09f, 0.06f, 0.0f});
        Draw(*eyeL, engine::Shapes::Sphere(0.035f, 8, 6), dark);
        // The blinker gets eyes from both faces and scales them together, so whichever face is
        // shown blinks.
        blinker->eyes.emplace_back(eyeL);
        engine::GameObject* eyeR = Child(*face, "EyeR", {0.09f, 0.06f, 0.0f});
        Draw(*eyeR,
             f == 0 ? engine::Shapes::Sphere(0.035f, 8, 6)
                    : engine::Shapes::Capsule(0.015f, 0.08f, engine::Axis::X, 6, 2),
             dark);
        if (f == 0) blinker->eyes.emplace_back(eyeR);  // the winking face keeps its closed eye
        Draw(*Child(*face, "Mouth", {0.0f, -0.05f, 0.0f}),
             engine::Shapes::Capsule(0.018f, 0.1f, engine::Axis::X, 6, 2), dark);
        // Both faces start hidden; the food holds them in its list to show one later.
        face->SetActive(false);
        food->faces.emplace_back(face);
    }
    // The number stands on the track just in front of the food, low: raised over it, it lay across
    // the screen of a machine one or two lines behind, as the camera above sees them.
    food->ValuePosTransform = Child(root, "ValuePos", {0.0f, 0.35f, -0.9f});
}

void BuildEatFoodTip(engine::GameObject& root) {
    auto* tip = root.AddComponent<EatFoodTip>();
    engine::GameObject* show = Child(root, "Show");
    // A warm yellow in a dark outline of eight offset copies, drawn first, a little behind.
    constexpr float kSize = 0.7f;
    constexpr float kOutline = 0.045f;
    for (int i = 0; i < 8; ++i) {
        // 0.7853982 is an eighth of a turn in radians, so the copies ring the text evenly: copy 0
        // is shifted by (0.045, 0), copy 1 by about (0.032, 0.032).
        const float a = 0.7853982f * static_cast<float>(i);
        engine::GameObject* o =
            Child(*show, "Outline", {kOutline * std::cos(a), kOutline * std::sin(a), 0.08f});
        auto* copy = o->AddComponent<engine::TextMesh>();
        copy->SetCharacterSize(kSize);
        copy->SetAnchor(engine::TextAnchor::MiddleCenter);
        copy->SetAlignment(engine::TextAlignment::Center);
        copy->SetColor({0.16f, 0.13f, 0.28f, 1.0f});
        // The tip keeps every copy, because the outline fits only while the copies carry the same
        // text as the main mesh.
        tip->outlineMeshes.emplace_back(copy);
    }
    auto* text = show->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(kSize);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextAlignment::Center);
    text->SetColor({1.0f, 0.86f, 0.2f, 1.0f});
    tip->textMesh = text;
    tip->textRenderer = text->Renderer();
    tip->showTrans = show;
    // Both marks hang from the root, not from Show, so moving Show leaves them in place at 1.0 and
    // 2.2 above the root.
    tip->startTrans = Child(root, "Start", {0.0f, 1.0f, 0.0f});
    tip->endTrans = Child(root, "End", {0.0f, 2.2f, 0.0f});
}

// A small flat disc that marks a point on the track.
void BuildGamePoint(engine::GameObject& root) {
    root.AddComponent<GamePoint>();
    static std::shared_ptr<engine::Material> material;
    // The material is made on the first call and shared by later ones, while the disc mesh is made
    // on each call.
    if (!material) material = Lit({0.3f, 0.9f, 1.0f}, 0.5f, 0.5f, 0.5f);
    Draw(root, engine::Shapes::Cylinder(0.2f, 0.04f, engine::Axis::Y, 16), material);
}

}  // namespace

void RegisterFoodTemplates() {
    for (int d = 0; d <= 9; ++d) {
        // The digit is captured by value, because the stored builder outlives this loop variable.
        engine::Resources::Register("Prefab/Sausage/Number/Number" + std::to_string(d),
                                    [d](engine::GameObject& root) { BuildNumber(root, d); });
    }
    for (int id = 0; id < kSkinLookCount; ++id) {
        engine::Resources::Register("Prefab/Sausage/Food/Food_" + std::to_string(id),
                                    [id](engine::GameObject& root) { BuildFood(root, id); });
    }
    engine::Resources::Register("Prefab/Sausage/Spawnable/EatFoodTip", BuildEatFoodTip);
    engine::Resources::Register("UI/GamePoint", BuildGamePoint);
}

}  // namespace game

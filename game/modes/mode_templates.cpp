/*
 * Registers the builders for the mode managers, the tutorial's speech bubble and its highlight
 * camera. The managers need a single component each, which Adds supplies; the bubble and the
 * camera are put together from child objects by their own builders. RegisterModeTemplates hands
 * over the builders under their names, and the objects are made when a builder is called.
 */
#include "game/modes/mode_templates.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/template_groups.h"
#include "game/core/template_kit.h"
#include "game/modes/achievement_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/guide_camera_controller.h"
#include "game/modes/guide_dialog_box_creator.h"
#include "game/modes/guide_manager.h"
#include "game/modes/level_award_manager.h"
#include "game/modes/level_manager.h"

namespace game {

namespace {

// The emission is 45% of the colour, so white gets a glow of 0.45 per channel and stays bright in
// shade.
std::shared_ptr<engine::Material> Plain(const glm::vec3& c) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit));
    m->SetColor(glm::vec4(c, 1.0f));
    m->SetFloat("_Gloss", 0.2f);
    m->SetFloat("_Rim", 0.2f);
    m->SetColor("_EmissionColor", glm::vec4(c * 0.45f, 1.0f));
    return m;
}

// A white speech bubble standing over a tutorial food, its tail pointing down at the food.
void BuildFoodDialogBox(engine::GameObject& root) {
    root.AddComponent<GuideDialogBox>();
    // Made for the first bubble and shared by all later ones; changing the mesh or the material
    // for one bubble changes every bubble.
    static std::shared_ptr<engine::Mesh> plate;
    static std::shared_ptr<engine::Mesh> tail;
    static std::shared_ptr<engine::Material> white;
    if (!plate) plate = engine::Shapes::RoundedBox({1.5f, 0.7f, 0.08f}, 0.2f);
    if (!tail) tail = engine::Shapes::Box({0.22f, 0.22f, 0.06f});
    if (!white) white = Plain({1.0f, 1.0f, 1.0f});

    // Tail and label are children of the bubble, so they take on its height and tilt.
    engine::GameObject* bubble = Child(root, "Bubble", {0.0f, 2.35f, 0.0f});
    // Above the food's number, tilted back to face the camera that looks down the track from
    // behind and above.
    bubble->GetTransform().SetLocalRotation(glm::quat(glm::vec3(glm::radians(35.0f), 0.0f, 0.0f)));
    Draw(*bubble, plate, white);
    engine::GameObject* tailGO = Child(*bubble, "Tail", {0.0f, -0.38f, 0.0f});
    // A quarter of a half turn stands the square on one corner, and that corner makes the tip of
    // the tail.
    tailGO->GetTransform().SetLocalRotation(glm::quat(glm::vec3(0.0f, 0.0f, glm::radians(45.0f))));
    Draw(*tailGO, tail, white);

    // Shifted along z, out of the plate's middle plane, where the plate would cover the text.
    engine::GameObject* label = Child(*bubble, "Text", {0.0f, 0.0f, -0.06f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(0.34f);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextAlignment::Center);
    text->SetColor({0.95f, 0.35f, 0.15f, 1.0f});
    text->SetText("EAT ME!");
}

// The highlight camera sits on its own object and stays hidden until the tutorial opens it.
void BuildGuideCamera(engine::GameObject& root) {
    engine::GameObject* cameraGO = Child(root, "GuideCamera", glm::vec3(0.0f));
    auto* camera = cameraGO->AddComponent<engine::Camera>();
    // Clearing depth alone keeps the picture already drawn, and the higher depth value puts this
    // camera's image over it.
    camera->clearFlags = engine::CameraClear::DepthOnly;
    camera->depth = 1.0f;
    const int mask = engine::Layers::NameToLayer("GuideMask");
    // An unknown layer name gives a negative number, which must not be used as a shift; the camera
    // then keeps its default mask. Layer 9, for example, would give 1 << 9 = 512, that layer
    // alone.
    if (mask >= 0) camera->cullingMask = 1u << mask;
    // Only the child is switched off. The controller sits on the root, so it stays active and can
    // switch the camera on.
    cameraGO->SetActive(false);
    root.AddComponent<GuideCameraController>()->guideCamera = camera;
}

// Turns a component type into a plain function with the builder's signature, so one-component
// objects need no builder of their own.
template <class T>
void Adds(engine::GameObject& o) {
    o.AddComponent<T>();
}

}  // namespace

void RegisterModeTemplates() {
    engine::Resources::Register("Prefab/Sausage/Spawnable/FoodDialogBox", BuildFoodDialogBox);
    TemplateGroups::Add(TemplateGroups::kManager, "LevelManager", Adds<LevelManager>);
    TemplateGroups::Add(TemplateGroups::kManager, "LevelAwardManager", Adds<LevelAwardManager>);
    TemplateGroups::Add(TemplateGroups::kManager, "GuideManager", Adds<GuideManager>);
    TemplateGroups::Add(TemplateGroups::kManager, "ChallengeManager", Adds<ChallengeManager>);
    TemplateGroups::Add(TemplateGroups::kManager, "AchievementManager", Adds<AchievementManager>);
    TemplateGroups::Add(TemplateGroups::kManager, "GuideCameraController", BuildGuideCamera);
    TemplateGroups::Add(TemplateGroups::kCreator, "GuideDialogBoxCreator", Adds<GuideDialogBoxCreator>);
}

}  // namespace game

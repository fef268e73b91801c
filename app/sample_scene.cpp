/*
 * Fills a scene with a fixed showpiece of the game: camera and sky, light, ground, rows of
 * numbered machines, food, a snake and particle bursts. Everything is placed by formula from loop
 * indices, so the same options give the same layout each time. Most solid things go through one
 * helper that creates an object with a mesh and a material. Meshes and materials are shared
 * between objects where they look alike, and two of them travel between steps: the number meshes
 * from machines to food, and the food label material to the snake.
 */
#include "app/sample_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/snake/sausage_mesh.h"

namespace app {

namespace {

using engine::Material;
using engine::Mesh;
using glm::vec3;
using glm::vec4;

// Takes 0xRRGGBB and gives channels from 0 to 1 with full alpha: 0xFF9F1C becomes about (1.0,
// 0.62, 0.11, 1.0). Bits above the lowest 24 are dropped.
vec4 Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
}

// Makes a new material on each call, so objects share one only when the caller passes the same
// pointer on.
std::shared_ptr<Material> Lit(const vec4& color, float gloss = 0.25f, float rim = 0.15f) {
    auto m = std::make_shared<Material>(engine::Shader::Get(engine::ShaderKind::Lit));
    m->SetColor(color);
    m->SetFloat("_Gloss", gloss);
    m->SetFloat("_Rim", rim);
    return m;
}

// The position is local to the parent, or a world position without one. Shadow casting stays at
// the renderer's default, which is why callers switch it off on the returned object.
engine::GameObject* Place(engine::Scene& scene, const char* name, const std::shared_ptr<Mesh>& mesh,
                          const std::shared_ptr<Material>& material, const vec3& at,
                          engine::Transform* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(at);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(material);
    return o;
}

// Lanes: a soft stripe at each lane edge on a warm surface, tiled along the track.
std::shared_ptr<engine::Texture> TrackTexture() {
    constexpr int kW = 64, kH = 64;
    auto t = std::make_shared<engine::Texture>(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The half texel moves the sample to the texel's centre, which keeps the pattern
            // symmetric about the middle.
            const float u = (x + 0.5f) / kW;
            const float v = (y + 0.5f) / kH;
            const float edge = std::abs(u - 0.5f) * 2.0f;  // 1 at the lane edges
            // Rises from 0 at edge 0.93 to 1 at 0.97. Of the 64 columns only the outer two on each
            // side are touched: column 61 (edge 0.92) gives 0, column 62 (0.95) about 0.58 and
            // column 63 (0.98) gives 1.
            const float line = std::clamp((edge - 0.93f) / 0.04f, 0.0f, 1.0f);
            // Squares of 32 texels form a two by two checker, every other one 4% darker.
            const float tile = (y / 32 + x / 32) % 2 == 0 ? 1.0f : 0.96f;
            const vec3 base = vec3(0.90f, 0.88f, 1.0f) * tile;
            const vec3 c = glm::mix(base, vec3(1.0f), line * 0.8f);
            (void)v;
            t->SetPixel(x, y, vec4(c, 1.0f));
        }
    }
    t->Apply();
    return t;
}

// The width of a lane in world units. The track is five lanes, so 10 wide, and the machine columns
// stand at x from -4 to 4.
constexpr float kCell = 2.0f;

// The camera over the track, with the sky as a backdrop that moves with it.
void AddCamera(engine::Scene& scene) {
    const vec4 skyColor = Hex(0x9FE0FF);
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 52.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 70.0f;
    camera->backgroundColor = skyColor;
    cameraObject->GetTransform().SetLocalPosition({0.0f, 11.0f, -8.5f});
    cameraObject->GetTransform().LookAt({0.0f, 0.0f, 7.0f});

    // Sky: a gradient behind everything, deeper blue overhead, the fog colour at the horizon.
    const float d = camera->farClipPlane * 0.97f;
    // The height the view spans at distance d, plus 30% to spare so that no edge of the sky comes
    // into view: with d = 67.9 and 52 degrees that is about 66.2, then 86. The distance itself
    // stays at 97% of the far plane, since beyond it the quad would be clipped.
    const float height = 2.0f * d * std::tan(glm::radians(camera->fieldOfView) * 0.5f) * 1.3f;
    // The library's quad is shared; the sky colours its own copy.
    auto sky = std::make_shared<Mesh>();
    sky->Append(*engine::Shapes::Quad(height * 1.2f, height));
    for (std::size_t i = 0; i < sky->positions.size(); ++i) {
        // Only the vertices differ in colour; blending across the quad between the upper and lower
        // ones makes the gradient.
        sky->colors[i] = sky->positions[i].y > 0.0f ? Hex(0x4AA8FF) : skyColor;
    }
    sky->MarkChanged();
    auto skyMat = std::make_shared<Material>(engine::Shader::Get(engine::ShaderKind::Unlit), "Sky");
    // Drawn in the background queue and kept out of the fog, which at this distance would
    // otherwise cover the gradient.
    skyMat->SetRenderQueue(engine::RenderQueue::kBackground);
    skyMat->receiveFog = false;
    engine::GameObject* backdrop =
        Place(scene, "Sky", sky, skyMat, {0.0f, 0.0f, d}, &cameraObject->GetTransform());
    backdrop->GetComponent<engine::MeshRenderer>()->castShadows = false;
}

// The sun, and the ambient light and fog of the whole scene.
void AddLight(engine::Scene& scene) {
    engine::GameObject* sun = scene.CreateObject("Directional Light");
    sun->GetTransform().SetLocalEulerAngles({50.0f, 60.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.52f;
    light->shadowStrength = 0.85f;
    // These settings are global and not held by the scene, so building the sample replaces
    // whatever values were in force.
    engine::RenderSettings::ambientSky = vec3(0.64f, 0.68f, 0.80f);
    engine::RenderSettings::ambientGround = vec3(0.50f, 0.44f, 0.42f);
    engine::RenderSettings::fogStartFraction = 0.5f;
}

// Ground: the track on a wide lawn, with low rounded kerbs at its edges.
void AddGround(engine::Scene& scene) {
    auto lawn = Lit(Hex(0x7ED957), 0.0f, 0.0f);
    // The lawn runs on beneath the track; lying 0.02 lower keeps the two surfaces from flickering
    // through each other.
    engine::GameObject* grass =
        Place(scene, "Lawn", engine::Shapes::Plane(80.0f, 160.0f), lawn, {0.0f, -0.02f, 50.0f});
    grass->GetComponent<engine::MeshRenderer>()->castShadows = false;
    auto track = Lit(vec4(1.0f), 0.05f, 0.0f);
    track->SetMainTexture(TrackTexture());
    engine::GameObject* road =
        Place(scene, "Track", engine::Shapes::Plane(5 * kCell, 160.0f, 1, kCell), track, {0.0f, 0.0f, 50.0f});
    road->GetComponent<engine::MeshRenderer>()->castShadows = false;
    auto kerb = engine::Shapes::RoundedBox({0.5f, 0.5f, 160.0f}, 0.2f, 3);
    auto kerbMat = Lit(Hex(0xFF7BAC), 0.3f, 0.2f);
    // The track ends at x = -5, and half the kerb's width of 0.5 puts its centre at -5.25, so the
    // two meet without overlap. The height of 0.25 likewise rests its underside on the ground.
    Place(scene, "Kerb", kerb, kerbMat, {-5 * kCell * 0.5f - 0.25f, 0.25f, 50.0f});
    Place(scene, "Kerb", kerb, kerbMat, {5 * kCell * 0.5f + 0.25f, 0.25f, 50.0f});
}

// Machines: rounded bodies in bright colours, a darker band, a white number on the front. Returns
// the number meshes 0 to 60, which the food shows too.
std::vector<std::shared_ptr<Mesh>> AddMachines(engine::Scene& scene, int machines) {
    const unsigned palette[] = {0xFF4D4D, 0xFF9F1C, 0xFFD23F, 0x3BCEAC, 0x3D9BFF, 0xA26BFF};
    std::vector<std::shared_ptr<Material>> bodies, bands;
    for (unsigned c : palette) {
        bodies.push_back(Lit(Hex(c), 0.35f, 0.25f));
        // The same hue at 72% brightness; the fourth factor stays 1 to keep alpha. Bodies and
        // bands are filled in step, so one index picks a matching pair.
        bands.push_back(Lit(Hex(c) * vec4(0.72f, 0.72f, 0.72f, 1.0f), 0.2f, 0.1f));
    }
    auto body = engine::Shapes::RoundedBox({1.8f, 1.5f, 1.8f}, 0.32f, 3);
    auto band = engine::Shapes::RoundedBox({1.9f, 0.32f, 1.9f}, 0.14f, 2);
    auto cap = engine::Shapes::RoundedBox({1.2f, 0.35f, 1.2f}, 0.15f, 2);
    auto numberMat = Lit(vec4(1.0f), 0.4f, 0.0f);
    numberMat->SetColor("_EmissionColor", vec4(0.18f, 0.18f, 0.18f, 0.0f));
    std::vector<std::shared_ptr<Mesh>> digits;
    // The index equals the number shown. Later lookups rely on that and on the upper bound:
    // machines ask for 1 to 50 and food for 2 to 4.
    for (int d = 0; d <= 60; ++d) digits.push_back(engine::Shapes::Number(d, 0.72f, 0.16f));
    for (int i = 0; i < machines; ++i) {
        // Fills rows of five from the near end: machine 7 is row 1, column 2, which puts it at x =
        // 0, z = 22.
        const int row = i / 5, col = i % 5;
        const vec3 at((col - 2) * kCell, 0.75f, 12.0f + row * 10.0f);
        // Scatters the palette without random numbers. Neighbours in a row move on by one colour,
        // so the five in a row all differ; the next row is shifted by three. Machine 7 gets (14 +
        // 3) % 6 = 5.
        const std::size_t k = static_cast<std::size_t>((col * 7 + row * 3) % 6);
        engine::GameObject* m = Place(scene, "Machine", body, bodies[k], at);
        // The body's shadow covers its band, cap and number: only the body casts one.
        Place(scene, "Band", band, bands[k], {0.0f, 0.05f, 0.0f}, &m->GetTransform())
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
        // The body's top is at 0.75 and the cap is 0.35 high, so at 0.85 its lower part sinks into
        // the body and leaves no gap.
        Place(scene, "Cap", cap, bands[k], {0.0f, 0.85f, 0.0f}, &m->GetTransform())
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
        // Stays within 1 to 50, so it is a valid index into the number meshes. Machine 7 shows 1 +
        // (26 + 29 + 7) % 50 = 13.
        const int value = 1 + (col * 13 + row * 29 + 7) % 50;
        // The body's near face is at z = -0.9, so -0.93 sets the number slightly in front of it,
        // on the side toward the camera.
        Place(scene, "Number", digits[static_cast<std::size_t>(value)], numberMat, {0.0f, 0.05f, -0.93f},
              &m->GetTransform())
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
    }
    return digits;
}

// Food: glossy balls with a number floating above. Returns the numbers' material, which the
// snake's length uses too.
std::shared_ptr<Material> AddFood(engine::Scene& scene, const std::vector<std::shared_ptr<Mesh>>& digits) {
    auto foodMat = Lit(Hex(0xFFE14D), 0.6f, 0.35f);
    auto foodMesh = engine::Shapes::Sphere(0.38f, 24, 16);
    auto foodNumberMat = Lit(Hex(0x3A3A5A), 0.2f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        // Gives x = -2.4, 0.6 and 3.6, with the middle ball 1.2 further away than the others.
        const vec3 at((i - 1) * kCell * 1.5f + 0.6f, 0.4f, 8.0f + (i % 2) * 1.2f);
        Place(scene, "Food", foodMesh, foodMat, at);
        // Placed in the scene and not under the ball, so its position is the ball's own plus 0.75
        // in height.
        engine::GameObject* n = Place(scene, "FoodNumber", digits[static_cast<std::size_t>(2 + i)],
                                      foodNumberMat, at + vec3(0.0f, 0.75f, 0.0f));
        n->GetTransform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
        n->GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
    return foodNumberMat;
}

// The snake: sausages along a gentle wave, the head with eyes and its length over it.
void AddSnake(engine::Scene& scene, int sausages, const std::shared_ptr<Material>& labelMat) {
    auto sausage = game::SausageMesh::Build(0.36f, 1.3f, engine::Axis::Z, 20);
    auto sausageMat = Lit(Hex(0xFF6B5B), 0.55f, 0.3f);
    const float headZ = 6.0f;
    for (int i = 0; i < sausages; ++i) {
        // The head comes first and each following sausage lies 0.78 further back, toward the
        // camera.
        const float z = headZ - i * 0.78f;
        const float x = std::sin(i * 0.45f) * 0.9f;
        const float nextX = std::sin((i + 1) * 0.45f) * 0.9f;
        engine::GameObject* s = Place(scene, "Sausage", sausage, sausageMat, {x, 0.36f, z});
        // Turns each sausage along the line from the next one behind it, so the body follows the
        // wave without kinks. For the head x is 0 and nextX about 0.39, which gives a yaw of about
        // -27 degrees.
        s->GetTransform().SetLocalEulerAngles({0.0f, glm::degrees(std::atan2(x - nextX, 0.78f)), 0.0f});
        // Head only; with no sausages there are neither eyes nor a length label.
        if (i == 0) {
            auto white = Lit(vec4(1.0f), 0.6f, 0.0f);
            auto black = Lit(Hex(0x1E1E2A), 0.8f, 0.0f);
            auto eye = engine::Shapes::Sphere(0.12f, 16, 12);
            auto pupil = engine::Shapes::Sphere(0.065f, 12, 8);
            for (float side : {-1.0f, 1.0f}) {
                engine::GameObject* e =
                    Place(scene, "Eye", eye, white, {side * 0.15f, 0.2f, 0.32f}, &s->GetTransform());
                // A child of the eye, so it turns with the head as well. Its centre is about 0.08
                // from the eye's and its radius 0.065, which carries it past the eye's 0.12 and
                // makes it visible.
                Place(scene, "Pupil", pupil, black, {0.0f, 0.02f, 0.08f}, &e->GetTransform());
            }
            // Built for this count and not taken from the shared meshes, which end at 60. It is no
            // child of the head, so the head's yaw does not turn it.
            engine::GameObject* label = Place(scene, "Length", engine::Shapes::Number(sausages, 0.7f, 0.14f),
                                              labelMat, {x, 1.45f, z});
            label->GetTransform().SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
            label->GetComponent<engine::MeshRenderer>()->castShadows = false;
        }
    }
}

// The level marker floats over the track ahead, lying back toward the camera.
void AddLevelMarker(engine::Scene& scene) {
    engine::GameObject* marker = scene.CreateObject("LevelBeginInfo");
    marker->GetTransform().SetLocalPosition({0.0f, 0.05f, 17.0f});
    // Lays the text flat; its height of 0.05 keeps it clear of the track's surface.
    marker->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* text = marker->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(1.7f);
    text->SetColor(Hex(0xFF5FA2));
    text->SetText("LEVEL 5");
}

// Bursts: bright sparks where the snake meets the first row, and confetti further on.
void AddBursts(engine::Scene& scene, int count) {
    const vec4 sparkColors[][2] = {{Hex(0xFFF3A0), Hex(0xFF8A3D)},
                                   {Hex(0xA0F0FF), Hex(0x5D7BFF)},
                                   {Hex(0xFFC0F0), Hex(0xFF4DA6)},
                                   {Hex(0xD4FF9A), Hex(0x3BCEAC)}};
    for (int i = 0; i < count; ++i) {
        engine::GameObject* fx = scene.CreateObject("Burst");
        // Sides alternate and the offset grows: x is -1, 2, -3, 4. The step of 10 in z matches the
        // machine rows, so each burst sits 0.3 before the front faces of its row, as 10.8 is to
        // 11.1 for the first.
        fx->GetTransform().SetLocalPosition(
            {(i % 2 == 0 ? -1.0f : 1.0f) * (1.0f + i), 1.0f, 10.8f + i * 10.0f});
        auto* ps = fx->AddComponent<engine::ParticleSystem>();
        ps->duration = 0.8f;
        ps->looping = true;
        // No steady stream: all particles come from the burst at the start of each 0.8 second
        // loop.
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, 40}};
        // Enough for overlapping loops: a particle lives at most 1.1 seconds, so no more than two
        // bursts of 40 are alive together.
        ps->maxParticles = 120;
        auto sparks = std::make_shared<Material>(engine::Shader::Get(engine::ShaderKind::Particle), "Sparks");
        sparks->SetMainTexture(engine::Texture::SoftDot());
        sparks->blend = engine::BlendMode::Alpha;
        ps->SetMaterial(sparks);
        ps->startLifetime = {0.6f, 1.1f};
        ps->startSpeed = {3.0f, 7.0f};
        ps->startSize = {0.35f, 0.75f};
        // Four colour pairs, reused from the fifth burst on.
        ps->startColorA = sparkColors[i % 4][0];
        ps->startColorB = sparkColors[i % 4][1];
        ps->gravityModifier = 0.9f;
        ps->drag = 0.8f;
        ps->shape = engine::EmitShape::Hemisphere;
        ps->radius = 0.3f;
        // The keys are all white, so only alpha changes: it eases to 0.8 by 70% of the lifetime
        // and then drops to 0, so that particles fade out and do not pop.
        ps->colorOverLifetime.keys = {
            {0.0f, vec4(1.0f)}, {0.7f, vec4(1.0f, 1.0f, 1.0f, 0.8f)}, {1.0f, vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
        ps->sizeOverLifetime.keys = {{0.0f, 0.6f}, {0.2f, 1.0f}, {1.0f, 0.3f}};
    }
}

}  // namespace

// The order matters for three steps: the machines supply the number meshes for the food, and the
// food supplies the label material for the snake. Nothing already in the scene is removed, so a
// second call would add everything again.
void BuildSampleScene(engine::Scene& scene, const SampleSceneOptions& options) {
    AddCamera(scene);
    AddLight(scene);
    AddGround(scene);
    const std::vector<std::shared_ptr<Mesh>> digits = AddMachines(scene, options.machines);
    const std::shared_ptr<Material> labelMat = AddFood(scene, digits);
    AddSnake(scene, options.sausages, labelMat);
    if (options.text) AddLevelMarker(scene);
    AddBursts(scene, options.particleSystems);
}

}  // namespace app

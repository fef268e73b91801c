#include "game/world/world_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/template_kit.h"
#include "game/world/bg_scrolling_controller.h"
#include "game/world/boat_fall_checker.h"
#include "game/world/fake_bottom.h"
#include "game/world/finish_line.h"
#include "game/world/level_begin_info.h"
#include "game/world/level_progress_info.h"
#include "game/world/operator_tip.h"
#include "game/world/slime.h"
#include "game/world/wall.h"

namespace game {

namespace {

using Mat = std::shared_ptr<engine::Material>;

// The track is Column cells of this size across; templates are built to the default grid.
constexpr float kCellWidth = 1.0f;
constexpr float kCellLength = 1.0f;
constexpr int kColumns = 5;
constexpr float kTrackWidth = kCellWidth * kColumns;
constexpr float kLawnWidth = 240.0f;
// The brook runs far enough out that even the tallest phone's top corners show lawn, not a band of
// blue that reads as sky.
constexpr float kBrookX = 13.0f;
constexpr float kTileLength = 10.0f;  // the ground ring's tiles meet at 5 + 10·n
constexpr int kSceneCount = 6;
// A wall's collider: what the chain bumps into between lanes.
constexpr float kWallThickness = 0.16f;
constexpr float kWallHeight = 0.8f;
// How far the drawn wall may stand out of its collider on each side: enough to read as a solid
// barrier from the play camera, too little for a player to feel a bump beside the drawn edge.
constexpr float kWallDrawnMargin = 0.05f;
constexpr float kWallShade = 0.9f;  // width of the contact shadow on the ground along a wall

// ---- textures -------------------------------------------------------------------------------------

std::shared_ptr<engine::Texture> CheckerTexture(int cells, const glm::vec4& a, const glm::vec4& b) {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>(kSize, kSize);
    t->filter = engine::TextureFilter::Nearest;
    const int step = kSize / cells;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) t->SetPixel(x, y, ((x / step + y / step) % 2 == 0) ? a : b);
    }
    t->Apply();
    return t;
}

// One cell-wide lane per column, a soft stripe at each lane edge.
std::shared_ptr<engine::Texture> LaneTexture(const glm::vec3& base) {
    constexpr int kW = 64, kH = 64;
    auto t = std::make_shared<engine::Texture>(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kW;
            const float edge = std::fabs(u - 0.5f) * 2.0f;
            const float line = std::clamp((edge - 0.9f) / 0.06f, 0.0f, 1.0f);
            const float tile = (y / 32) % 2 == 0 ? 1.0f : 0.965f;
            t->SetPixel(x, y, glm::vec4(glm::mix(base * tile, glm::vec3(1.0f), line * 0.75f), 1.0f));
        }
    }
    t->Apply();
    return t;
}

// Opaque across the middle `core` share of its width, fading to nothing at the left and right
// edges: a contact shadow that is dark where it meets the wall and soft away from it.
std::shared_ptr<engine::Texture> SoftBandTexture(float core) {
    constexpr int kW = 64, kH = 4;
    auto t = std::make_shared<engine::Texture>(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float edge = std::fabs((static_cast<float>(x) + 0.5f) / kW - 0.5f) * 2.0f;
            const float u = std::clamp((edge - core) / (1.0f - core), 0.0f, 1.0f);
            const float a = 1.0f - u * (2.0f - u);
            t->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a));
        }
    }
    t->Apply();
    return t;
}

// ---- walls ----------------------------------------------------------------------------------------

// Template number 2·scene + index spans that many lines plus one, so CreateWall(length) finds the
// wall of its length. Every length shares one look: a wall is a wall whatever it spans.
void BuildWall(engine::GameObject& root, int scene, int index) {
    const int span = 2 * scene + index + 1;
    const float length = kCellLength * static_cast<float>(span) - 0.12f;
    auto* wall = root.AddComponent<Wall>();
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({kWallThickness, kWallHeight, length});
    box->SetCenter({0.0f, kWallHeight * 0.5f, 0.0f});
    // Deep indigo, matt so the sun does not wash it out, against the pale track and the bright
    // machines; a light cap that the camera above sees as a bright rail, a dark foot and a contact
    // shadow where it meets the ground. The drawn wall is a little wider than the collider (the
    // collider alone reads as a blade from the camera) and taller, so its side shows from behind
    // and above; every drawn edge stays within kWallDrawnMargin of what the chain bumps into.
    static Mat body, cap, foot, shade;
    if (!body) {
        body = Lit(Hex(0x4A2FD6), 0.25f, 0.08f);
        cap = Lit(Hex(0x7A62FF), 0.6f, 0.1f);
        foot = Lit(Hex(0x1E1466), 0.1f, 0.0f);
        shade = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Unlit));
        shade->SetColor(Hex(0x1E1466, 0.6f));
        shade->SetMainTexture(SoftBandTexture(0.35f));
        shade->SetRenderQueue(engine::RenderQueue::kTransparent);
        shade->blend = engine::BlendMode::Alpha;
        shade->depthWrite = false;
    }
    constexpr float kHeight = 1.15f;
    constexpr float kCap = 0.09f;
    constexpr float kFoot = 0.07f;
    constexpr float kBodyWidth = kWallThickness + 1.4f * kWallDrawnMargin;
    constexpr float kRimWidth = kWallThickness + 2.0f * kWallDrawnMargin;  // cap and foot
    const float rimLength = length + kWallDrawnMargin;
    const float bodyHeight = kHeight - kCap;
    // One set of meshes per length, shared by every wall of that length: they draw instanced, and
    // topping a pool up makes no meshes.
    struct Meshes {
        std::shared_ptr<engine::Mesh> band, body, foot, cap;
    };
    static std::array<Meshes, 2 * kSceneCount> meshes;
    Meshes& m = meshes[static_cast<std::size_t>(span - 1)];
    if (!m.body) {
        m.band = engine::Shapes::Plane(kWallShade, length + 0.3f);
        m.body = engine::Shapes::RoundedBox({kBodyWidth, bodyHeight, length}, 0.05f, 3);
        m.foot = engine::Shapes::Box({kRimWidth, kFoot, rimLength});
        m.cap = engine::Shapes::RoundedBox({kRimWidth, kCap, rimLength}, 0.035f, 2);
    }
    // The contact shadow lies flat, so it is no part of the barrier.
    DrawFlat(*Child(root, "Shade", {0.0f, 0.006f, 0.0f}), m.band, shade);
    Draw(*Child(root, "Model", {0.0f, bodyHeight * 0.5f, 0.0f}), m.body, body);
    engine::GameObject* base = Child(root, "Foot", {0.0f, kFoot * 0.5f, 0.0f});
    DrawFlat(*base, m.foot, foot);
    DrawFlat(*Child(root, "Cap", {0.0f, kHeight - kCap * 0.5f, 0.0f}), m.cap, cap);
    wall->needCloseOnLowPhone.emplace_back(base);
}

// ---- finish gate ----------------------------------------------------------------------------------

void BuildFinishLine(engine::GameObject& root) {
    auto* finish = root.AddComponent<FinishLine>();
    auto* trigger = root.AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize({kTrackWidth + 2.0f, 2.0f, 0.4f});
    trigger->SetCenter({0.0f, 1.0f, 0.0f});

    static Mat chequer, post, ribbon, ball;
    if (!chequer) {
        chequer = Lit(glm::vec4(1.0f), 0.3f, 0.1f)->Clone();
        chequer->SetMainTexture(CheckerTexture(8, glm::vec4(1.0f), Hex(0x22222E)));
        post = Lit(Hex(0xFFFFFF), 0.6f, 0.3f);
        ribbon = Lit(Hex(0xFF3355), 0.6f, 0.3f, 0.25f);
        ball = Lit(Hex(0xFFD23F), 0.8f, 0.4f, 0.35f);
    }
    // A chequered strip across the track and a chequered banner over it.
    engine::GameObject* floor = Child(root, "Floor", {0.0f, 0.012f, 0.0f});
    DrawFlat(*floor, engine::Shapes::Plane(kTrackWidth, 0.8f, 1, 0.8f), chequer);
    const float half = kTrackWidth * 0.5f + 0.35f;
    for (int side = -1; side <= 1; side += 2) {
        engine::GameObject* p =
            Child(root, side < 0 ? "PostL" : "PostR", {half * static_cast<float>(side), 1.25f, 0.0f});
        Draw(*p, engine::Shapes::Cylinder(0.12f, 2.5f, engine::Axis::Y, 16), post);
        engine::GameObject* knob = Child(*p, "Knob", {0.0f, 1.35f, 0.0f});
        Draw(*knob, engine::Shapes::Sphere(0.2f, 16, 10), ball);
    }
    engine::GameObject* banner = Child(root, "Banner", {0.0f, 2.2f, 0.0f});
    Draw(*banner, engine::Shapes::Box({2.0f * half, 0.5f, 0.08f}), chequer);
    // The ribbon the head breaks.
    engine::GameObject* tape = Child(root, "Ribbon", {0.0f, 0.55f, 0.0f});
    DrawFlat(*tape, engine::Shapes::Box({2.0f * half, 0.07f, 0.04f}), ribbon);
    finish->needDisableGO.emplace_back(tape);
}

// ---- markers --------------------------------------------------------------------------------------

// A flat text lying on the track, readable from the camera behind the snake.
// With ownMaterial the text gets a copy of the font's material, so a fade touches no other text.
engine::TextMesh* FlatText(engine::GameObject& root, const char* name, float size, const glm::vec4& colour,
                           bool ownMaterial = false) {
    engine::GameObject* o = Child(root, name, {0.0f, 0.02f, 0.0f});
    o->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    if (ownMaterial) {
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->castShadows = false;
        if (std::shared_ptr<engine::Font> font = engine::Font::Default(); font && font->GetMaterial()) {
            r->SetSharedMaterial(std::make_shared<engine::Material>(*font->GetMaterial()));
        }
    }
    auto* text = o->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(size);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextAlignment::Center);
    text->SetColor(colour);
    return text;
}

void BuildLevelInfo(engine::GameObject& root) {
    auto* info = root.AddComponent<LevelBeginInfo>();
    engine::TextMesh* text = FlatText(root, "Text", 0.9f, Hex(0x6A4DFF), true);
    info->levelInfoText = text;
    info->infoRender = text->GetGameObject().GetComponent<engine::MeshRenderer>();
}

void BuildLevelProgressInfo(engine::GameObject& root) {
    auto* info = root.AddComponent<LevelProgressInfo>();
    info->progressText = FlatText(root, "Text", 0.45f, Hex(0xFF4D8D));
}

void BuildOperatorTip(engine::GameObject& root) {
    auto* tip = root.AddComponent<OperatorTip>();
    tip->levelInfoText = FlatText(root, "Text", 0.5f, Hex(0x2E9BFF));
}

void BuildBoatFallChecker(engine::GameObject& root) {
    root.AddComponent<BoatFallChecker>();
    auto* trigger = root.AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize({kTrackWidth + 4.0f, 3.0f, 1.0f});
    trigger->SetCenter({0.0f, 0.5f, kTileLength * 0.5f});
}

void BuildFakeBottom(engine::GameObject& root) {
    auto* bottom = root.AddComponent<FakeBottom>();
    static Mat dark;
    if (!dark) dark = Lit(Hex(0x3A2E4A), 0.1f, 0.0f);
    bottom->BottomRenderer =
        DrawFlat(root, engine::Shapes::Cylinder(0.45f, 0.02f, engine::Axis::Y, 24), dark);
    bottom->fromScale = glm::vec3(0.0f, 1.0f, 0.0f);
    bottom->toScale = glm::vec3(1.0f);
    bottom->scaleDuration = 0.25f;
}

void BuildSlime(engine::GameObject& root, int k) {
    auto* slime = root.AddComponent<Slime>();
    slime->Length = k + 1;
    static std::array<Mat, 2> mats;
    auto& m = mats[static_cast<std::size_t>(k % 2)];
    if (!m) m = Lit(k % 2 == 0 ? Hex(0x7CFF6B) : Hex(0xFF8BE0), 0.9f, 0.5f, 0.2f);
    engine::GameObject* blob = Child(root, "Blob", {0.0f, 0.03f, 0.0f});
    blob->GetTransform().SetLocalScale({1.0f, 0.15f, static_cast<float>(slime->Length)});
    DrawFlat(*blob, engine::Shapes::Sphere(0.4f, 18, 10), m);
}

// ---- ground ---------------------------------------------------------------------------------------

// One tile: the lane surface between two kerbs on a wide lawn, kTileLength along z.
void BuildPlane(engine::GameObject& root, int look, bool finish) {
    auto* plane = root.AddComponent<BGPlane>();
    plane->Width = kTileLength;
    auto* scroll = root.AddComponent<BGScrolling>();
    scroll->bgPlane = plane;

    static std::array<Mat, 3> tracks;
    static Mat lawn, kerbPink, kerbWhite, water;
    if (!lawn) {
        lawn = Lit(Hex(0x7ED957), 0.0f, 0.0f);
        kerbPink = Lit(Hex(0xFF7BAC), 0.3f, 0.2f);
        kerbWhite = Lit(Hex(0xFFFFFF), 0.3f, 0.2f);
        // A deep blue: a pale one reads as sky showing through where the brook reaches the top
        // corners of a tall phone.
        water = Lit(Hex(0x2A6FD0), 0.6f, 0.2f, 0.1f);
        const std::array<glm::vec3, 3> bases{glm::vec3(0.92f, 0.90f, 1.0f), glm::vec3(0.97f, 0.93f, 1.0f),
                                             glm::vec3(1.0f, 0.93f, 0.55f)};
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            tracks[i] = Lit(glm::vec4(1.0f), 0.05f, 0.0f)->Clone();
            tracks[i]->SetMainTexture(LaneTexture(bases[i]));
        }
    }
    const std::size_t t = finish ? 2 : static_cast<std::size_t>(look % 2);
    engine::GameObject* road = Child(root, "Track", {0.0f, 0.0f, 0.0f});
    DrawFlat(*road, engine::Shapes::Plane(kTrackWidth, kTileLength, 1, kCellWidth), tracks[t]);
    engine::GameObject* grass = Child(root, "Lawn", {0.0f, -0.02f, 0.0f});
    // Wide enough to reach the top corners of the tallest phone's view, where the far end of the
    // view is widest.
    DrawFlat(*grass, engine::Shapes::Plane(kLawnWidth, kTileLength), lawn);
    // Kerbs in alternating colours, one block per two cells.
    const float x = kTrackWidth * 0.5f + 0.22f;
    engine::GameObject* kerbs = Child(root, "Kerbs");
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 5; ++i) {
            const float z = -kTileLength * 0.5f + 1.0f + 2.0f * static_cast<float>(i);
            engine::GameObject* k = Child(*kerbs, "Kerb", {x * static_cast<float>(side), 0.12f, z});
            Draw(*k, engine::Shapes::RoundedBox({0.4f, 0.24f, 1.96f}, 0.1f, 2),
                 (i + look) % 2 == 0 ? kerbPink : kerbWhite);
        }
    }
    plane->needCloseOnLowPhone.emplace_back(kerbs);
    // A brook beside the lawn; the river manager may give it its own material.
    for (int side = -1; side <= 1; side += 2) {
        engine::GameObject* w = Child(root, "Water", {kBrookX * static_cast<float>(side), -0.01f, 0.0f});
        plane->riverRender.emplace_back(DrawFlat(*w, engine::Shapes::Plane(2.5f, kTileLength), water));
    }
    if (finish) {
        static Mat chequer;
        if (!chequer) {
            chequer = Lit(glm::vec4(1.0f), 0.2f, 0.1f)->Clone();
            chequer->SetMainTexture(CheckerTexture(8, glm::vec4(1.0f), Hex(0x22222E)));
        }
        engine::GameObject* band = Child(root, "Chequer", {0.0f, 0.01f, kTileLength * 0.5f - 0.6f});
        DrawFlat(*band, engine::Shapes::Plane(kTrackWidth, 1.2f, 1, 1.2f), chequer);
    }
}

}  // namespace

void RegisterWorldTemplates() {
    for (int scene = 0; scene < kSceneCount; ++scene) {
        for (int index = 0; index < 2; ++index) {
            engine::Resources::Register(
                "Prefab/Sausage/Scenes/Scene_" + std::to_string(scene) + "/Wall/Wall" + std::to_string(index),
                [scene, index](engine::GameObject& root) { BuildWall(root, scene, index); });
        }
    }
    engine::Resources::Register("Prefab/Sausage/Spawnable/FinishLine", BuildFinishLine);
    engine::Resources::Register("Prefab/Sausage/Spawnable/LevelInfo", BuildLevelInfo);
    engine::Resources::Register("Prefab/Sausage/Spawnable/LevelProgressInfo", BuildLevelProgressInfo);
    engine::Resources::Register("Prefab/Sausage/Spawnable/OperatorTip", BuildOperatorTip);
    engine::Resources::Register("Prefab/Sausage/Spawnable/BoatFallChecker", BuildBoatFallChecker);
    engine::Resources::Register("Prefab/Sausage/Spawnable/FakeBottom", BuildFakeBottom);
    for (int k = 0; k < 2; ++k) {
        engine::Resources::Register("Prefab/Sausage/Spawnable/Slime/Slime" + std::to_string(k),
                                    [k](engine::GameObject& root) { BuildSlime(root, k); });
    }
    for (int k = 0; k < 2; ++k) {
        engine::Resources::Register("Prefab/Sausage/Scenes/Scene_0/Plane/Plane_" + std::to_string(k),
                                    [k](engine::GameObject& root) { BuildPlane(root, k, false); });
    }
    engine::Resources::Register("Prefab/Sausage/Scenes/Scene_0/Plane/FinishPlane",
                                [](engine::GameObject& root) { BuildPlane(root, 0, true); });
}

}  // namespace game

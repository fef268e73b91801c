// The menus' start hint, the tutorial's steering hint and first tip card, and the chain on the
// track, seen together through the game's own camera rig: on a 9:16 phone, a 9:21 phone and a 3:4
// tablet none may cover another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_tweener.h"
#include "engine/widgets/ui_widget.h"
#include "game/boot/game_scenes.h"
#include "game/snake/snake_length_info.h"
#include "game/ui/views/beginner_guide.h"
#include "game/ui/views/guide_main_menu_ui_root.h"
#include "game/ui/views/guide_move.h"
#include "game/ui/views/guide_tip_pop.h"
#include "game/ui/views/main_menu_ui_root.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_templates.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

class StartHintTest : public test::SnakeSceneTest {
  protected:
    StartHintTest() {
        game::ViewHost::Install(nullptr);
        game::RegisterViewTemplates();
        game::GameScenes::BuildCameraRig(*scene);
        root = engine::UICanvas::CreateRoot(*scene);
    }
    ~StartHintTest() override {
        game::ViewHost::Install(nullptr);
        engine::Graphics::SetScreenSize(540, 960);
    }

    // The screen rectangle, in the UI root's units, that the renderers under `o` cover.
    engine::UIRect Covered(engine::GameObject& o) {
        const engine::Camera* camera = engine::Camera::Main();
        std::vector<engine::MeshRenderer*> renderers;
        o.GetComponentsInChildren<engine::MeshRenderer>(renderers);
        engine::UIRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (engine::MeshRenderer* m : renderers) {
            if (!m->GetGameObject().ActiveInHierarchy() || !m->GetMesh()) continue;
            const engine::Bounds& b = m->GetMesh()->GetBounds();
            const glm::mat4& world = m->GetTransform().LocalToWorld();
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner =
                    b.center + 0.5f * b.size * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
                const glm::vec3 v = camera->WorldToViewportPoint(glm::vec3(world * glm::vec4(corner, 1.0f)));
                const glm::vec2 px(v.x * static_cast<float>(camera->PixelWidth()),
                                   (1.0f - v.y) * static_cast<float>(camera->PixelHeight()));
                const glm::vec2 p = root->PixelToRoot(px);
                r.min = glm::min(r.min, p);
                r.max = glm::max(r.max, p);
            }
        }
        return r;
    }

    // The whole chain's cover: length label, head and every body in front of the camera.
    engine::UIRect ChainCovered(game::Snake& chain) {
        engine::UIRect r = Covered(chain.SnakeLengthInfo->GetGameObject());
        for (const auto& body : chain.Bodies()) {
            // A body behind the camera would project mirrored; it is off the screen anyway.
            if (!body.Get() ||
                engine::Camera::Main()->WorldToViewportPoint(body->GetTransform().Position()).z <= 0.0f)
                continue;
            const engine::UIRect b = Covered(body->GetGameObject());
            r.min = glm::min(r.min, b.min);
            r.max = glm::max(r.max, b.max);
        }
        return r;
    }

    void SetScreen(glm::ivec2 size) {
        engine::Graphics::SetScreenSize(size.x, size.y);
        root->SetScreenSize(size.x, size.y);
        Step(2);  // the camera fits its field of view to the screen
    }

    static constexpr std::array<glm::ivec2, 3> kScreens{glm::ivec2(1080, 1920), glm::ivec2(1080, 2520),
                                                        glm::ivec2(1536, 2048)};

    static bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    engine::UIRoot* root = nullptr;
};

// For both menus that show the hint: every part of it, with the hand anywhere along its sweep,
// stays off the waiting chain's head and length label.
TEST_F(StartHintTest, TheHintAndTheWaitingChainKeepClearOfEachOther) {
    game::Snake* chain = MakeMainSnake(51);
    ASSERT_TRUE(chain->HasHead());
    game::SnakeLengthInfo* label = chain->SnakeLengthInfo.Get();
    ASSERT_NE(label, nullptr);
    const char* menus[] = {game::MainMenuUIRoot::kTemplatePath.data(),
                           game::GuideMainMenuUIRoot::kTemplatePath.data()};
    for (const char* path : menus) {
        const engine::Template* t = engine::Resources::Load(path);
        ASSERT_NE(t, nullptr) << path;
        engine::GameObject* menu = t->Instantiate(*scene, &root->GetGameObject().GetTransform());
        engine::GameObject* hint =
            menu->GetTransform().Find("Hint") ? &menu->GetTransform().Find("Hint")->GetGameObject() : nullptr;
        ASSERT_NE(hint, nullptr) << path;
        auto* hand = hint->GetComponentInChildren<engine::UIProgressBar>();
        ASSERT_NE(hand, nullptr) << path;
        for (glm::ivec2 size : kScreens) {
            SetScreen(size);
            const engine::UIRect head = Covered(chain->Head()->GetGameObject());
            const engine::UIRect number = Covered(label->GetGameObject());
            ASSERT_LT(number.min.y, number.max.y);
            for (float value : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) {
                hand->SetValue(value);
                root->Layout();
                std::vector<engine::UIWidget*> parts;
                hint->GetComponentsInChildren<engine::UIWidget>(parts);
                for (engine::UIWidget* w : parts) {
                    const engine::UIRect r = w->RootRect();
                    if (r.max.x - r.min.x <= 0.0f) continue;
                    EXPECT_FALSE(Overlap(r, head))
                        << path << " " << w->GetGameObject().Name() << " over the head on " << size.x << "x"
                        << size.y << " at " << value;
                    EXPECT_FALSE(Overlap(r, number))
                        << path << " " << w->GetGameObject().Name() << " over the label on " << size.x << "x"
                        << size.y << " at " << value;
                }
            }
        }
        scene->Destroy(menu);
        Step(1);
    }
}

// The tutorial's "DRAG TO STEER" stays off the chain the player is about to steer, all of it down to
// the tail, which on a 3:4 tablet runs to the bottom edge.
TEST_F(StartHintTest, TheSteerCaptionKeepsOffTheWholeChain) {
    game::Snake* chain = MakeMainSnake(51);
    ASSERT_TRUE(chain->HasHead());
    ASSERT_NE(chain->SnakeLengthInfo.Get(), nullptr);
    const engine::Template* t = engine::Resources::Load(game::GuideMove::kTemplatePath);
    ASSERT_NE(t, nullptr);
    engine::GameObject* view = t->Instantiate(*scene, &root->GetGameObject().GetTransform());
    std::vector<engine::UILabel*> labels;
    view->GetComponentsInChildren<engine::UILabel>(labels);
    const auto caption = std::find_if(labels.begin(), labels.end(),
                                      [](engine::UILabel* l) { return l->Text() == "DRAG TO STEER"; });
    ASSERT_NE(caption, labels.end());
    StartRun(*chain);  // the caption shows in play, with the chain strung out behind its head
    Step(120);
    for (glm::ivec2 size : kScreens) {
        SetScreen(size);
        root->Layout();
        const engine::UIRect head = Covered(chain->Head()->GetGameObject());
        const engine::UIRect whole = ChainCovered(*chain);
        ASSERT_LT(whole.min.y, head.min.y) << "the chain runs down the screen behind its head";
        const engine::UIRect r = (*caption)->RootRect();
        EXPECT_FALSE(Overlap(r, whole)) << "caption over the chain on " << size.x << "x" << size.y;
        EXPECT_GT(r.min.y, root->ScreenRect().min.y) << "caption on screen";
        EXPECT_LT(r.max.y, root->ScreenRect().max.y) << "caption on screen";
    }
    scene->Destroy(view);
    Step(1);
}

// The first tip card comes up while the steering hint is still shown: the card, its button and its
// bobbing hand keep clear of the sweeping hand and its track, so the two hands never meet.
TEST_F(StartHintTest, TheFirstTipCardKeepsClearOfTheSteerHint) {
    engine::GameObject* move = engine::Resources::Load(game::GuideMove::kTemplatePath)
                                   ->Instantiate(*scene, &root->GetGameObject().GetTransform());
    engine::GameObject* tip = engine::Resources::Load(game::GuideTipPop::kTemplatePath)
                                  ->Instantiate(*scene, &root->GetGameObject().GetTransform());
    engine::Transform* sweepAt = move->GetTransform().Find("Hint");
    engine::Transform* cardAt = tip->GetTransform().Find("TipCard");
    engine::Transform* contentAt = tip->GetTransform().Find("TipContent");
    ASSERT_TRUE(sweepAt && cardAt && contentAt);
    auto* bob = tip->GetComponentInChildren<engine::TweenPosition>();
    ASSERT_NE(bob, nullptr);
    // What is drawn: sprites and labels, not the layout boxes that hold them.
    auto rects = [](engine::GameObject& o) {
        std::vector<engine::UISprite*> sprites;
        std::vector<engine::UILabel*> labels;
        o.GetComponentsInChildren<engine::UISprite>(sprites);
        o.GetComponentsInChildren<engine::UILabel>(labels);
        std::vector<engine::UIRect> out;
        for (engine::UIWidget* w : sprites) out.push_back(w->RootRect());
        for (engine::UIWidget* w : labels) out.push_back(w->RootRect());
        return out;
    };
    for (glm::ivec2 size : kScreens) {
        SetScreen(size);
        for (float end : {0.0f, 1.0f}) {
            bob->Sample(end);
            root->Layout();
            std::vector<engine::UIRect> card = rects(contentAt->GetGameObject());
            const engine::UISprite* panel = cardAt->GetGameObject().GetComponent<engine::UISprite>();
            ASSERT_NE(panel, nullptr);
            card.push_back(panel->RootRect());
            for (const engine::UIRect& s : rects(sweepAt->GetGameObject())) {
                for (const engine::UIRect& c : card) {
                    EXPECT_FALSE(Overlap(s, c))
                        << "tip card over the steer hint on " << size.x << "x" << size.y << " at " << end;
                }
            }
        }
    }
    scene->Destroy(move);
    scene->Destroy(tip);
    Step(1);
}

// The welcome card of a first install sits over the waiting chain: the card and all it holds keep
// clear of the head and its length label, and of the level ribbon above, the menu's start hint
// waits wholly under it, and its three lines are drawn at one size, none shrunk to fit.
TEST_F(StartHintTest, TheWelcomeCardKeepsClearOfTheChainAndReadsAtOneSize) {
    game::Snake* chain = MakeMainSnake(51);
    ASSERT_TRUE(chain->HasHead());
    ASSERT_NE(chain->SnakeLengthInfo.Get(), nullptr);
    engine::GameObject* menu = engine::Resources::Load(game::GuideMainMenuUIRoot::kTemplatePath)
                                   ->Instantiate(*scene, &root->GetGameObject().GetTransform());
    engine::GameObject* card = engine::Resources::Load(game::BeginnerGuide::kTemplatePath)
                                   ->Instantiate(*scene, &root->GetGameObject().GetTransform());
    engine::Transform* ribbonAt = menu->GetTransform().Find("Top");
    ASSERT_NE(ribbonAt, nullptr);
    std::vector<engine::UISprite*> sprites;
    std::vector<engine::UILabel*> labels;
    card->GetComponentsInChildren<engine::UISprite>(sprites);
    card->GetComponentsInChildren<engine::UILabel>(labels);
    engine::Transform* hintAt = menu->GetTransform().Find("Hint");
    engine::Transform* panelAt = card->GetTransform().Find("Card");
    ASSERT_TRUE(hintAt && panelAt);
    const engine::UISprite* panel = panelAt->GetGameObject().GetComponent<engine::UISprite>();
    ASSERT_NE(panel, nullptr);
    std::vector<engine::UIWidget*> hint;
    hintAt->GetGameObject().GetComponentsInChildren<engine::UIWidget>(hint);
    std::vector<engine::UISprite*> ribbon;
    ribbonAt->GetGameObject().GetComponentsInChildren<engine::UISprite>(ribbon);
    ASSERT_FALSE(ribbon.empty());

    std::vector<engine::UILabel*> lines;
    for (engine::UILabel* l : labels) {
        if (l->Text() != "WELCOME!" && l->Text() != "PLAY") lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 3u);
    for (engine::UILabel* l : lines) {
        EXPECT_EQ(l->PrintedFontSize(), lines.front()->FontSize()) << "\"" << l->Text() << "\" drawn smaller";
    }

    for (glm::ivec2 size : kScreens) {
        SetScreen(size);
        root->Layout();
        const engine::UIRect head = Covered(chain->Head()->GetGameObject());
        const engine::UIRect number = Covered(chain->SnakeLengthInfo->GetGameObject());
        std::vector<engine::UIRect> drawn;
        for (engine::UISprite* w : sprites) {
            // The soft shadow round the panel may fall on the track; the panel and all on it may not.
            if (w->SpriteName() != "shadow") drawn.push_back(w->RootRect());
        }
        for (engine::UIWidget* w : labels) drawn.push_back(w->RootRect());
        // The menu's start hint waits wholly under the card, not half out of it.
        const engine::UIRect p = panel->RootRect();
        for (engine::UIWidget* w : hint) {
            const engine::UIRect r = w->RootRect();
            if (r.max.x - r.min.x <= 0.0f) continue;
            EXPECT_TRUE(r.min.y >= p.min.y && r.max.y <= p.max.y && r.min.x >= p.min.x && r.max.x <= p.max.x)
                << w->GetGameObject().Name() << " sticks out of the welcome card on " << size.x << "x"
                << size.y;
        }
        for (const engine::UIRect& r : drawn) {
            EXPECT_FALSE(Overlap(r, head)) << "welcome card over the head on " << size.x << "x" << size.y;
            EXPECT_FALSE(Overlap(r, number)) << "welcome card over the length on " << size.x << "x" << size.y;
            for (engine::UISprite* s : ribbon) {
                EXPECT_FALSE(Overlap(r, s->RootRect()))
                    << "welcome card over the level ribbon on " << size.x << "x" << size.y;
            }
        }
    }
    scene->Destroy(card);
    scene->Destroy(menu);
    Step(1);
}

}  // namespace

// The root keeps its layout and draw list between frames: whatever changes in the tree, the kept
// ones must match what a fresh walk makes, and nothing is redone while nothing changes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/widgets/ui_tweens.h"
#include "sample_screen.h"
#include "support/scene_fixture.h"

namespace {

using Type = engine::UIInputEvent::Type;

// What a frame shows and what touches and the game read: the draw list and every widget's place.
struct Snapshot {
    // Vertices stay in draw order, so two lists with the same quads in another order count as
    // different.
    std::vector<float> vertices;  // x, y, u, v, rgba as bits
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> commands;  // texture, clip, first, count
    std::vector<float> places;            // each widget's root transform and size, in tree order

    // The comparison is member by member and exact, floats included. A kept value has to equal the
    // fresh one; being close to it is not enough.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class UIRootCacheTest : public test::SceneTest {
  protected:
    // The tween engine is set up before the sample screen is built. At 1080x1920 one root unit is
    // 1.5 pixels, which fixes the pixel positions the tests touch.
    UIRootCacheTest() {
        engine::Tweens::Init(true, true, 500, 300);
        s = test::BuildSampleScreen(*scene);
        s.root->SetScreenSize(1080, 1920);
    }

    // BuildDrawList runs before the widgets are read, so the places belong to the same state as
    // the list. The snapshot holds copies and can still be compared after the root builds again.
    Snapshot Take() {
        const engine::UIDrawList& list = s.root->BuildDrawList();
        Snapshot n;
        for (const engine::UIVertex& v : list.vertices)
            n.vertices.insert(n.vertices.end(), {v.x, v.y, v.u, v.v, static_cast<float>(v.rgba)});
        n.indices = list.indices;
        for (const engine::UIDrawCommand& c : list.commands) {
            n.commands.insert(n.commands.end(),
                              {c.texture.value, static_cast<std::uint32_t>(c.clip.clipped),
                               static_cast<std::uint32_t>(c.clip.x), static_cast<std::uint32_t>(c.clip.y),
                               static_cast<std::uint32_t>(c.clip.w), static_cast<std::uint32_t>(c.clip.h),
                               c.firstIndex, c.indexCount});
        }
        // A widget that adds no quads would not show a stale place in the vertices, so the places
        // are gathered from the widgets themselves.
        std::vector<engine::UIWidget*> widgets;
        s.root->GetGameObject().GetComponentsInChildren<engine::UIWidget>(widgets);
        for (const engine::UIWidget* w : widgets) {
            const engine::UIAffine& a = w->RootTransform();
            n.places.insert(n.places.end(),
                            {a.x.x, a.x.y, a.y.x, a.y.y, a.t.x, a.t.y, w->Width(), w->Height()});
        }
        return n;
    }
    // The kept list and layout, checked against ones made from scratch.
    Snapshot Checked(const std::string& what) {
        // The kept state has to be taken before Invalidate, which makes the second Take start from
        // scratch; the other way round both would be fresh and the check would pass for nothing.
        // The root is left freshly built, so a stale result in one step does not carry into the
        // next.
        const Snapshot kept = Take();
        s.root->Invalidate();
        const Snapshot fresh = Take();
        EXPECT_TRUE(kept == fresh) << what << ": the kept layout or draw list is stale";
        return fresh;
    }
    test::SampleScreen s;
};

TEST_F(UIRootCacheTest, KeptLayoutAndDrawListMatchFreshOnesThroughEveryKindOfChange) {
    // The child indices follow the order in which the sample screen builds its tree: the third row
    // of the list, with its icon at 1 and its label at 2. Changing that order means changing them
    // here.
    engine::GameObject* base = &s.root->GetTransform().Child(0)->GetGameObject();
    engine::GameObject* row = &s.list->Content()->GetTransform().Child(2)->GetGameObject();
    engine::UILabel* rowLabel = row->GetTransform().Child(2)->GetGameObject().GetComponent<engine::UILabel>();
    engine::UISprite* rowIcon =
        row->GetTransform().Child(1)->GetGameObject().GetComponent<engine::UISprite>();
    // Filled in by the "an added widget" change. The lambdas capture it by reference, so the later
    // ones that move and destroy the widget see the object, and they have to come after it.
    engine::GameObject* added = nullptr;
    // Both points are turned into pixels once, before the base is scaled and the screen resized.
    // With 1.5 pixels to a unit and pixel rows running down, {0, -390} becomes (540, 1545) and {0,
    // 80} becomes (540, 840).
    const glm::vec2 playPx = s.root->RootToPixel({0, -390});
    const glm::vec2 listPx = s.root->RootToPixel({0, 80});

    struct Change {
        const char* what;
        std::function<void()> apply;
        int frames;  // frames to follow it through, each checked
    };
    // The changes pile up and run in this order. Several lean on an earlier one: the row is hidden
    // before it is shown, a press comes before its release, and the drag before the finger is
    // lifted.
    const std::vector<Change> changes = {
        {"a label's text", [&] { s.title->SetText("LINKRUN 2"); }, 1},
        {"a label's colour",
         [&] {
             rowLabel->SetColor({1, 0, 0, 1});
         },
         1},
        {"a label's font size", [&] { rowLabel->SetFontSize(20); }, 1},
        {"a sprite's name", [&] { rowIcon->SetSpriteName("icon_lock"); }, 1},
        {"a bar's value", [&] { s.progress->SetValue(0.2f); }, 1},
        {"a widget's alpha", [&] { s.title->SetAlpha(0.5f); }, 1},
        {"a widget's size",
         [&] {
             s.play->SetSize({300, 100});
         },
         1},
        {"a transform",
         [&] {
             // The move goes through the transform, with no widget setter called, and still has to
             // reach the kept layout.
             row->GetTransform().SetLocalPosition({40, -200, 0});
         },
         1},
        {"a transform's scale",
         [&] {
             // Scaling the base changes the root transforms of the widgets below it although none
             // of them is set directly.
             base->GetTransform().SetLocalScale({0.9f, 0.9f, 1});
         },
         1},
        {"a tween moving a widget",
         [&] {
             // After this call the test sets nothing more; the tween moves the title by itself
             // while the following frames are checked.
             engine::UITweens::Position(*s.title, {0, 300}, 0.2f);
         },
         15},
        {"a hidden row", [&] { row->SetActive(false); }, 1},
        {"the row shown again", [&] { row->SetActive(true); }, 1},
        {"a disabled sprite", [&] { rowIcon->SetEnabled(false); }, 1},
        {"an added widget",
         [&] {
             added = test::Child(*scene, base, "Added", {0, 600});
             auto* sprite = added->AddComponent<engine::UISprite>();
             sprite->SetSpriteName("star");
             sprite->SetSize({80, 80});
         },
         1},
        {"a re-parented widget", [&] { added->GetTransform().SetParent(&row->GetTransform(), false); }, 1},
        {"a reordered sibling", [&] { row->GetTransform().SetSiblingIndex(0); }, 1},
        {"a destroyed widget", [&] { scene->Destroy(added); }, 1},
        {"a panel's alpha", [&] { base->GetComponent<engine::UIPanel>()->SetAlpha(0.7f); }, 1},
        {"a press on the play button",
         [&] {
             // Finger 0 stays down through the checked frames, until the next change lifts it at
             // the same pixel.
             s.root->HandleTouch({Type::Down, 0, playPx});
         },
         10},
        {"its release",
         [&] {
             s.root->HandleTouch({Type::Up, 0, playPx});
         },
         10},
        {"a disabled button", [&] { s.play->SetIsEnabled(false); }, 1},
        {"a flipped toggle", [&] { s.music->SetValue(false); }, 12},
        {"a drag in the list",
         [&] {
             // Pixel rows run down, so -200 drags the list up by 200 pixels, about 133 root units.
             // The finger stays down for the next five frames.
             s.root->HandleTouch({Type::Down, 1, listPx});
             s.root->HandleTouch({Type::Move, 1, listPx + glm::vec2(0, -200)});
         },
         5},
        {"the list let go",
         [&] {
             s.root->HandleTouch({Type::Up, 1, listPx + glm::vec2(0, -200)});
         },
         90},
        {"a new screen size", [&] { s.root->SetScreenSize(1080, 2340); }, 1},
    };

    Step(2);
    Snapshot before = Checked("the first frame");
    for (const Change& c : changes) {
        c.apply();
        Snapshot now;
        for (int i = 0; i < c.frames; ++i) {
            // The check comes after every step, so a kept list that goes stale halfway through an
            // animation is caught even if its last frame is right.
            Step();
            now = Checked(c.what);
        }
        // The state after the last frame is compared with the one the previous change left, so a
        // change that ends where it began fails here.
        EXPECT_FALSE(now == before) << c.what << " changed nothing drawn, so it proves nothing";
        before = now;
    }
}

TEST_F(UIRootCacheTest, NothingIsRedoneWhileNothingChanges) {
    // Settle: the toggle's start, the list's first placement, the indicator's fade.
    for (int i = 0; i < 120; ++i) {
        Step();
        s.root->BuildDrawList();
    }
    const std::uint32_t layouts = s.root->LayoutCount(), fills = s.root->FillCount();
    for (int i = 0; i < 60; ++i) {
        // A touch the UI does not take looks at the layout too.
        const glm::vec2 px = s.root->RootToPixel({0, 640});
        // At 1080x1920 the point {0, 640} is pixel (540, 0), the top edge of the screen, where no
        // widget takes the touch.
        EXPECT_FALSE(s.root->HandleTouch({Type::Down, 0, px}));
        s.root->HandleTouch({Type::Up, 0, px});
        Step();
        s.root->BuildDrawList();
    }
    EXPECT_EQ(s.root->LayoutCount(), layouts);
    EXPECT_EQ(s.root->FillCount(), fills);

    // A new text only refills the list; a move lays out again too, once.
    s.title->SetText("LINKRUN!");
    s.root->BuildDrawList();
    EXPECT_EQ(s.root->LayoutCount(), layouts);
    EXPECT_EQ(s.root->FillCount(), fills + 1);
    s.title->GetTransform().SetLocalPosition({0, 400, 0});
    s.root->BuildDrawList();
    // The second build follows no change, so it has to reuse the list; the counts below go up by
    // one for the pair of calls.
    s.root->BuildDrawList();
    EXPECT_EQ(s.root->LayoutCount(), layouts + 1);
    EXPECT_EQ(s.root->FillCount(), fills + 2);
    // Setting what is already there is no change.
    s.title->SetText("LINKRUN!");
    // Writing back the same text, colour and position must leave both counters where the move left
    // them.
    s.title->SetColor(s.title->Color());
    s.title->GetTransform().SetLocalPosition({0, 400, 0});
    s.root->BuildDrawList();
    EXPECT_EQ(s.root->LayoutCount(), layouts + 1);
    EXPECT_EQ(s.root->FillCount(), fills + 2);
}

}  // namespace

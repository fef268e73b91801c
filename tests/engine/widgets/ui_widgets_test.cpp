/*
 * Exercises the interactive widgets through the root, as a player would: touches are sent in root
 * units, frames are stepped, and values, events and drawn vertices are checked. The scroll tests
 * share one list of ten rows built by a helper, while the rest make the widgets they need. Event
 * delivery is tested first without a scene, since the widgets report through handlers of the same
 * kind. Objects must be parented and laid out before their rectangles or touches mean anything,
 * which is why Layout is called between moving and measuring.
 */
#include <gtest/gtest.h>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_scroll_view.h"
#include "engine/widgets/ui_sprite.h"
#include "support/scene_fixture.h"

namespace {

using Type = engine::UIInputEvent::Type;

// Each test gets a new scene and root. Object hangs a child under the given parent, or under the
// root when that is null.
class UIWidgetsTest : public test::SceneTest {
  protected:
    UIWidgetsTest() { root = engine::UIRoot::Create(*scene); }
    engine::GameObject* Object(engine::GameObject* parent, glm::vec2 pos = glm::vec2(0.0f)) {
        engine::GameObject* o =
            scene->CreateObject("W", parent ? &parent->GetTransform() : &root->GetTransform());
        o->GetTransform().SetLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    void Send(Type type, glm::vec2 at, int finger = 0) {
        // HandleTouch works in pixels, so the root-unit point is converted first. Calls with the
        // same finger number belong to one touch.
        root->HandleTouch({type, finger, root->RootToPixel(at)});
    }

    // A 400 x 300 window over ten 100-tall rows (1000 units of content).
    engine::UIScrollView* List(std::vector<engine::UIButton*>* rows = nullptr) {
        engine::GameObject* o = Object(nullptr);
        o->AddComponent<engine::UIPanel>();
        auto* list = o->AddComponent<engine::UIScrollView>();
        list->SetSize({400, 300});
        // The content's origin sits on the window's top edge, 300 / 2 = 150 above its centre,
        // which is also the rest position the tests compare with.
        auto* content = Object(o, {0, 150})->AddComponent<engine::UIWidget>();
        list->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            auto* row = Object(&content->GetGameObject())->AddComponent<engine::UIButton>();
            row->SetSize({400, 100});
            if (rows) rows->push_back(row);
        }
        // The grid is placed only after all ten rows exist, and the view is reset only after
        // Layout, so that its bounds come from the rows' final places.
        auto* grid = content->GetGameObject().AddComponent<engine::UIGrid>();
        grid->SetTable(0.0f);
        grid->Reposition();
        root->Layout();
        list->ResetPosition();
        return list;
    }
    engine::UIRoot* root = nullptr;
};

// A view wires its buttons to its own member functions when it first wakes, which can be in play:
// that binding allocates nothing, gets the event's arguments, runs in order with plain handlers,
// and goes by its id; one added during a delivery hears the next one.
struct Listener {
    std::vector<int>* order;
    int seen = 0;
    // When set, the first Heard adds Late to this event from inside the delivery, then clears the
    // pointer so that it happens only once.
    engine::UIEvent<int, bool>* event = nullptr;
    void Heard(int value, bool flag) {
        // The flag chooses the sign, so the sum shows that both arguments arrived: (5, true) adds
        // 5 and (7, false) would take away 7.
        seen += flag ? value : -value;
        order->push_back(1);
        if (event) event->Add(this, &Listener::Late);
        event = nullptr;
    }
    void Late(int, bool) { order->push_back(3); }
};

TEST(UIEventTest, MemberBindingsAllocateNothingAndKeepTheirOrderAndIds) {
    engine::UIEvent<int, bool> event;
    std::vector<int> order;
    order.reserve(16);
    Listener l{&order};
    l.event = &event;
    const std::uint64_t before = engine::AllocCounter::Total();
    // Only this Add lies between the two counter readings; the lambda added afterwards is not
    // measured.
    const int member = event.Add(&l, &Listener::Heard);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    event.Add([&](int, bool) { order.push_back(2); });

    // Heard writes 1 and adds Late, then the lambda writes 2. Late writes nothing yet, because it
    // joined while this delivery was running.
    event.Invoke(5, true);
    EXPECT_EQ(l.seen, 5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    event.Remove(member);
    // With Heard removed by its id, the sum stays at 5; it would be -2 otherwise. The lambda
    // writes 2 and Late, added after it, writes 3.
    event.Invoke(7, false);
    EXPECT_EQ(l.seen, 5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(UIWidgetsTest, ScrollViewSpringsBackInsideItsBoundsAfterAnOverDrag) {
    engine::UIScrollView* list = List();
    const glm::vec2 start = list->ContentPosition();
    EXPECT_FLOAT_EQ(start.y, 150.0f);  // the first row's top on the window's top

    // Pull the top 200 units down: the content follows with half the overshoot.
    Send(Type::Down, {0, 0});
    // A pull of 200 past the top is halved to 100, so the content stands at 150 - 100 = 50 until
    // the finger lifts.
    Send(Type::Move, {0, -200});
    root->Layout();
    EXPECT_NEAR(list->ContentPosition().y, 150.0f - 100.0f, 0.5f);
    Send(Type::Up, {0, -200});
    Step(120);  // two seconds
    EXPECT_NEAR(list->ContentPosition().y, 150.0f, 0.5f);

    // A fling to the far end glides, then settles with the last row on the window's bottom.
    Send(Type::Down, {0, -100});
    for (int i = 1; i <= 10; ++i) {
        // A step between the moves lets time pass, so the view sees a moving finger and not one
        // jump. In all the finger travels 1200 units, more than the 700 there are to scroll.
        Send(Type::Move, {0, -100 + 120.0f * static_cast<float>(i)});
        Step();
    }
    Send(Type::Up, {0, 1100});
    EXPECT_TRUE(list->IsMoving());
    Step(300);
    EXPECT_FALSE(list->IsMoving());
    // The content is 1000 tall and the window 300, so the furthest position is 700 above the
    // start, with the lower edge of the content at -150.
    EXPECT_NEAR(list->ContentPosition().y, 150.0f + 700.0f, 0.5f);
    const engine::UIRect b = list->ContentBounds();
    EXPECT_NEAR(b.min.y, -150.0f, 0.5f);
}

TEST_F(UIWidgetsTest, DragStartedOnARowScrollsTheListAndTheRowDoesNotClick) {
    std::vector<engine::UIButton*> rows;
    engine::UIScrollView* list = List(&rows);
    int clicks = 0, started = 0, finished = 0;
    for (engine::UIButton* r : rows) r->OnClick().Add([&](engine::UIButton&) { ++clicks; });
    list->OnDragStarted().Add([&](engine::UIScrollView&) { ++started; });
    list->OnDragFinished().Add([&](engine::UIScrollView&) { ++finished; });

    // The first row covers y from 50 to 150, so the touch lands on its centre. Moving 5 units
    // keeps the press; at 60 the list takes the touch over, and the row loses its press and with
    // it the click.
    Send(Type::Down, {0, 100});
    EXPECT_TRUE(rows[0]->IsPressed());
    Send(Type::Move, {0, 105});  // under the threshold: still a press
    EXPECT_TRUE(rows[0]->IsPressed());
    Send(Type::Move, {0, 160});
    EXPECT_FALSE(rows[0]->IsPressed());
    EXPECT_TRUE(list->IsDragging());
    Send(Type::Up, {0, 160});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);

    // Rows clipped out of the window are not touched: the window's panel cuts them off.
    Step(120);
    int clicksBelow = 0;
    rows[5]->OnClick().Add([&](engine::UIButton&) { ++clicksBelow; });
    root->Layout();
    const glm::vec2 row5 = rows[5]->RootRect().Centre();
    // The centre of row 5 lies 550 below the top of the content, about -400 when the list is at
    // its start. The assertion makes sure it really is below the window, or the touch that follows
    // would prove nothing.
    ASSERT_LT(row5.y, -150.0f);
    Send(Type::Down, row5);
    Send(Type::Up, row5);
    EXPECT_EQ(clicksBelow, 0);
}

TEST_F(UIWidgetsTest, ToggleReportsItsStartValueOnceThenEveryFlip) {
    auto* toggle = Object(nullptr)->AddComponent<engine::UIToggle>();
    toggle->SetSize({120, 60});
    // The value is set before the handler is added, so the single true seen after three frames is
    // the start report and not an echo of this call.
    toggle->SetValue(true);
    std::vector<bool> seen;
    toggle->OnChange().Add([&](engine::UIToggle& sender, bool on) {
        EXPECT_EQ(&sender, toggle);
        seen.push_back(on);
    });
    Step(3);
    EXPECT_EQ(seen, std::vector<bool>{true});
    Send(Type::Down, {0, 0});
    Send(Type::Up, {0, 0});
    EXPECT_FALSE(toggle->Value());
    toggle->SetValue(false);  // unchanged: no notification
    // No frame is run before the check below, so a change made by code has to be reported within
    // the call.
    toggle->SetValue(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(UIWidgetsTest, SliderFollowsTheFingerAndMovesItsFillAndThumb) {
    engine::GameObject* o = Object(nullptr);
    auto* slider = o->AddComponent<engine::UISlider>();
    slider->SetSize({400, 60});
    auto* fill = Object(o)->AddComponent<engine::UISprite>();
    auto* thumb = Object(o)->AddComponent<engine::UIWidget>();
    slider->SetFill(fill);
    slider->SetThumb(thumb);
    std::vector<float> seen;
    slider->OnChange().Add([&](engine::UIProgressBar&, float v) { seen.push_back(v); });
    // The step lets the slider report its starting value, which is the 0 at the head of the list
    // below.
    Step();
    // The slider spans x from -200 to 200, so -100 is a quarter of the way along: (-100 + 200) /
    // 400 = 0.25.
    Send(Type::Down, {-100, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Send(Type::Move, {500, 0});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Send(Type::Up, {500, 0});
    // Lifting the finger at 500 leaves the value at 1, so no fourth report follows.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(thumb->LocalPosition().x, 200.0f);
}

// The object called low is created first but has the greater depth, so the result shows that panel
// depth and not creation order decides what is drawn first.
TEST_F(UIWidgetsTest, PanelAlphaAndDepthReachTheDrawList) {
    engine::GameObject* low = Object(nullptr);
    low->AddComponent<engine::UIPanel>()->SetDepth(20);
    engine::GameObject* high = Object(nullptr);
    auto* highPanel = high->AddComponent<engine::UIPanel>();
    highPanel->SetDepth(10);
    highPanel->SetAlpha(0.5f);
    auto* a = Object(low)->AddComponent<engine::UISprite>();
    a->SetSpriteName("white");
    a->SetColor({1, 0, 0, 1});
    auto* b = Object(high)->AddComponent<engine::UISprite>();
    b->SetSpriteName("white");
    b->SetColor({0, 0, 1, 1});
    const engine::UIDrawList& list = root->BuildDrawList();
    // Two plain sprites give four vertices each, so index 4 is the first vertex of the second one.
    // Both use the same sprite name, and they are expected to share one draw command.
    ASSERT_EQ(list.vertices.size(), 8u);
    // The depth-10 panel draws first, at half alpha; then the depth-20 one.
    EXPECT_EQ(list.vertices[0].rgba, engine::PackRGBA({0, 0, 1, 0.5f}));
    EXPECT_EQ(list.vertices[4].rgba, engine::PackRGBA({1, 0, 0, 1}));
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(UIWidgetsTest, FilledAndSlicedSpritesEmitTheirPieces) {
    auto* s = Object(nullptr)->AddComponent<engine::UISprite>();
    s->SetSpriteName("button");
    s->SetSize({300, 120});
    s->SetType(engine::UISprite::Type::Sliced);
    // Nine pieces of two triangles each need 9 x 6 = 54 indices.
    EXPECT_EQ(root->BuildDrawList().indices.size(), 9u * 6u);
    s->SetType(engine::UISprite::Type::Filled);
    s->SetFillDirection(engine::UISprite::FillDirection::Radial360);
    // Half of a full turn starting at the top covers the right side. The root is 720 pixels wide,
    // so the sprite's centre is at x = 360 and no vertex may lie left of it.
    s->SetFillAmount(0.5f);
    const engine::UIDrawList& half = root->BuildDrawList();
    EXPECT_EQ(half.indices.size(),
              4u * 3u);  // top-right corner piece, right edge split at the axis, bottom-right
    // The fan's outer points lie on the rectangle's right half.
    for (const engine::UIVertex& v : half.vertices) EXPECT_GE(v.x, 360.0f - 0.01f);
    s->SetFillDirection(engine::UISprite::FillDirection::Horizontal);
    s->SetFillAmount(0.25f);
    const engine::UIDrawList& bar = root->BuildDrawList();
    ASSERT_EQ(bar.vertices.size(), 4u);
    // A quarter of the 300 width is 75 pixels, measured between the first two corners of the
    // single quad.
    EXPECT_NEAR(bar.vertices[1].x - bar.vertices[0].x, 75.0f, 0.01f);
    // An unknown name is logged and draws nothing.
    engine::LogCapture captured;
    // The capture is created before the name is set, because the warning is expected from this
    // very call and not from the next draw.
    s->SetSpriteName("no_such_sprite");
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning, "no_such_sprite"));
    EXPECT_TRUE(root->BuildDrawList().indices.empty());
}

}  // namespace

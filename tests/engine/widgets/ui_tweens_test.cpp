/*
 * Runs widget tweens and tweener components on a live scene and checks what comes out of them:
 * property values, drawn vertices, active tween counts and allocations. Each test builds sprites
 * or buttons under one root, starts tweens, then steps the scene in fixed 0.01 s frames and reads
 * the state back. Touches go in through the root and drawing is read from the list the root
 * builds, so layout, input and tweening are covered together. The tween engine and the time scale
 * are static state shared by all tests, so a test that changes the time scale has to put it back.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_scroll_view.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_tweener.h"
#include "engine/widgets/ui_tweens.h"
#include "support/scene_fixture.h"

namespace {

using Type = engine::UIInputEvent::Type;
// One hundred frames make one second, so frame counts read as hundredths of a second. Tests that
// want an end value often run a frame or more past the duration, so that rounding in the summed
// time cannot leave the tween just short of its end.
constexpr float kFrame = 0.01f;

// gtest builds a new fixture for each test, so the tween engine is initialised and a root exists
// before any test body creates a widget or a tween.
class UITweensTest : public test::SceneTest {
  protected:
    UITweensTest() {
        engine::Tweens::Init(true, true, 500, 300);
        root = engine::UIRoot::Create(*scene);  // 720 x 1280 pixels: one pixel per unit
    }
    engine::GameObject* Object(engine::GameObject* parent = nullptr, glm::vec2 pos = glm::vec2(0.0f)) {
        // Without a parent the object hangs directly under the root, so its local position is then
        // in root units about the root's origin.
        engine::GameObject* o =
            scene->CreateObject("W", parent ? &parent->GetTransform() : &root->GetTransform());
        o->GetTransform().SetLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    engine::UISprite* Sprite(engine::GameObject* parent = nullptr, glm::vec2 size = {100, 100}) {
        // A sprite name and a size are set here because the drawing checks need vertices to read.
        auto* s = Object(parent)->AddComponent<engine::UISprite>();
        s->SetSpriteName("white");
        s->SetSize(size);
        return s;
    }
    void Frames(int n) { Step(n, kFrame); }
    // Tests give points in root units, while HandleTouch takes pixels, hence the conversion. The
    // finger is always 0, so Down, Move and Up form one touch.
    void Send(Type type, glm::vec2 at) { root->HandleTouch({type, 0, root->RootToPixel(at)}); }

    // Alpha (0..255) of the first drawn vertex, or -1 when nothing is drawn.
    int DrawnAlpha() {
        // The list is built anew for each reading, so the result reflects the frame just run. Only
        // the first vertex is looked at, which is enough as long as a single widget is on screen;
        // alpha sits in the top byte of the packed colour.
        const engine::UIDrawList& list = root->BuildDrawList();
        return list.vertices.empty() ? -1 : static_cast<int>(list.vertices.front().rgba >> 24);
    }
    // Width in pixels spanned by the drawn vertices.
    float DrawnWidth() {
        const engine::UIDrawList& list = root->BuildDrawList();
        // The limits start crossed over, so the first vertex sets both. With no vertices the
        // result is about -2e9, which fails any width check instead of passing as zero.
        float lo = 1e9f, hi = -1e9f;
        for (const engine::UIVertex& v : list.vertices) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
        return hi - lo;
    }

    engine::UIRoot* root = nullptr;
};

// A linear fade from 1 to 0 over 100 frames gives 0.75 x 255 = 191.25 after 25 frames and 0.25 x
// 255 = 63.75 after 75. The tolerance of 1 covers rounding to a byte. The last 26 frames bring the
// total to 101, just past the end.
TEST_F(UITweensTest, AlphaTweensFadeTheDrawnVerticesOverTheirTime) {
    // The widget's own alpha and its panel's alpha both reach the vertices.
    const std::vector<std::function<engine::Tween(engine::UISprite&)>> fades = {
        [](engine::UISprite& s) { return engine::UITweens::Alpha(s, 0.0f, 1.0f); },
        [](engine::UISprite& s) {
            // The panel goes on the sprite's own object and is the thing being tweened; the
            // sprite's own alpha is not touched, so a falling vertex alpha must come from the
            // panel.
            return engine::UITweens::Alpha(*s.GetGameObject().AddComponent<engine::UIPanel>(), 0.0f, 1.0f);
        },
    };
    for (std::size_t i = 0; i < fades.size(); ++i) {
        SCOPED_TRACE(i);
        engine::UISprite* s = Sprite();
        engine::Tween t = fades[i](*s).SetEase(engine::Ease::Linear);
        EXPECT_EQ(DrawnAlpha(), 255);
        Frames(25);
        EXPECT_NEAR(DrawnAlpha(), 191, 1);
        Frames(50);
        EXPECT_NEAR(DrawnAlpha(), 64, 1);
        Frames(26);
        EXPECT_EQ(DrawnAlpha(), -1);  // fully faded widgets are not drawn at all
        EXPECT_FALSE(t.IsActive());
        // The sprite has to be gone before the next round, because DrawnAlpha reads the first
        // vertex and would otherwise pick up the old widget.
        scene->Destroy(&s->GetGameObject());
        Frames(1);
    }
}

// Every case starts from a fresh sprite at position 0, scale 1, angle 0 and white, so the halfway
// value is the midpoint between that and the target. Scale goes from (1, 1) to (3, 0), giving (2,
// 0.5) halfway with z left at 1; white to (0, 0.5, 1, 0) gives (0.5, 0.75, 1, 0.5).
TEST_F(UITweensTest, EachWidgetTweenIsHalfwayAtHalfTimeAndEndsOnItsTarget) {
    // One row of the table: make starts the tween and read packs the property it changes into four
    // floats. Properties with fewer parts are padded with zeros, so a single loop can compare them
    // all.
    struct Case {
        const char* name;
        std::function<engine::Tween(engine::UISprite&)> make;
        std::function<glm::vec4(const engine::UISprite&)> read;
        glm::vec4 half, end;
    };
    auto pos = [](const engine::UISprite& s) { return glm::vec4(s.LocalPosition(), 0, 0); };
    auto scale = [](const engine::UISprite& s) { return glm::vec4(s.GetTransform().LocalScale(), 0); };
    // The angle is taken from the laid-out axis and not from the Euler angles, so it also proves
    // that the rotation reaches the root transform. atan2 gives -180 to 180 degrees, and the
    // expected 45 and 90 lie well inside that range.
    auto angle = [](const engine::UISprite& s) {
        const glm::vec2 x = s.RootTransform().x;  // the widget's x axis in root units
        return glm::vec4(glm::degrees(std::atan2(x.y, x.x)), 0, 0, 0);
    };
    const std::vector<Case> cases = {
        {"position",
         [](engine::UISprite& s) {
             return engine::UITweens::Position(s, {100, -40}, 1.0f);
         },
         pos,
         {50, -20, 0, 0},
         {100, -40, 0, 0}},
        {"position x",
         [](engine::UISprite& s) { return engine::UITweens::PositionX(s, -60, 1.0f); },
         pos,
         {-30, 0, 0, 0},
         {-60, 0, 0, 0}},
        {"position y",
         [](engine::UISprite& s) { return engine::UITweens::PositionY(s, 80, 1.0f); },
         pos,
         {0, 40, 0, 0},
         {0, 80, 0, 0}},
        {"scale",
         [](engine::UISprite& s) { return engine::UITweens::Scale(s, glm::vec2(3, 0), 1.0f); },
         scale,
         {2, 0.5f, 1, 0},
         {3, 0, 1, 0}},
        {"rotation",
         [](engine::UISprite& s) { return engine::UITweens::Rotation(s, 90.0f, 1.0f); },
         angle,
         {45, 0, 0, 0},
         {90, 0, 0, 0}},
        {"colour",
         [](engine::UISprite& s) {
             return engine::UITweens::Color(s, {0, 0.5f, 1, 0}, 1.0f);
         },
         [](const engine::UISprite& s) { return s.Color(); },
         {0.5f, 0.75f, 1, 0.5f},
         {0, 0.5f, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UISprite* s = Sprite();
        // Linear easing is what makes half the time equal half the value. The handle is dropped at
        // once, and the tween still has to run to its end without it.
        c.make(*s).SetEase(engine::Ease::Linear);
        Frames(50);
        // Layout comes before the reading because the rotation case reads RootTransform, not the
        // local transform.
        root->Layout();
        const glm::vec4 half = c.read(*s);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(half[k], c.half[k], 1e-3f) << k;
        Frames(51);
        root->Layout();
        const glm::vec4 end = c.read(*s);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(end[k], c.end[k], 1e-3f) << k;
        scene->Destroy(&s->GetGameObject());
        Frames(1);
    }
}

// Three ways of running are set side by side: a plain tween that follows the time scale, a tween
// switched by SetUpdate(true), and a tweener component told to ignore the scale.
TEST_F(UITweensTest, UnscaledWidgetTweensRunWhileTimeIsStopped) {
    engine::UISprite* paused = Sprite();
    engine::UISprite* menu = Sprite();
    engine::UISprite* cover = Sprite();
    engine::UITweens::PositionX(*paused, 100.0f, 0.5f);
    engine::UITweens::PositionX(*menu, 100.0f, 0.5f).SetUpdate(true);
    auto* slide = cover->GetGameObject().AddComponent<engine::TweenPosition>();
    slide->SetRange({0, 0}, {0, 200});
    slide->SetDuration(0.5f);
    slide->SetIgnoreTimeScale(true);

    engine::Time::SetTimeScale(0.0f);
    // Sixty frames are 0.6 s, longer than the 0.5 s durations, so both unscaled movers must be at
    // their ends while the plain tween has not left 0.
    Frames(60);
    EXPECT_FLOAT_EQ(paused->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(menu->LocalPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(cover->LocalPosition().y, 200.0f);
    // The scale is static and would carry over into later tests, so it is restored here. The plain
    // tween then completes in the next 0.6 s, which shows it was held and not dropped.
    engine::Time::SetTimeScale(1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(paused->LocalPosition().x, 100.0f);
}

TEST_F(UITweensTest, ScaleTweenAndPressFeedbackCombineAndTheClickStillFires) {
    auto* button = Object()->AddComponent<engine::UIButton>();
    button->SetSpriteName("button");
    button->SetSize({200, 100});
    button->SetPressScale(0.9f);
    int clicks = 0;
    button->OnClick().Add([&](engine::UIButton&) { ++clicks; });
    engine::UITweens::Scale(*button, 2.0f, 1.0f).SetEase(engine::Ease::Linear);

    // After 25 of 100 frames the scale is 1.25, so the button's half width is 125 and a touch at
    // 112 lands on it. At scale 1 the half width is only 100 and the same touch would miss.
    Frames(25);
    Send(Type::Down, {112, 0});  // inside only because the tween has grown it past 100
    Frames(25);                  // press feedback is fully in after 0.08 s
    EXPECT_TRUE(button->IsPressed());
    // Halfway through the tween the scale is 1.5, and the press factor multiplies it: 200 x 1.5 x
    // 0.9 = 270 pixels.
    EXPECT_NEAR(DrawnWidth(), 200.0f * 1.5f * 0.9f, 0.5f);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.5f, 1e-4f);  // the press leaves the transform alone
    // With both scales applied the half width is 135, so the finger is still over the button when
    // it lifts and the click counts.
    Send(Type::Up, {112, 0});
    EXPECT_EQ(clicks, 1);
    Frames(60);
    EXPECT_NEAR(DrawnWidth(), 400.0f, 0.5f);  // released and grown to the end
}

TEST_F(UITweensTest, DestroyingAWidgetMidTweenKillsItsTweens) {
    engine::UISprite* s = Sprite();
    engine::UISprite* other = Sprite();
    auto* panel = s->GetGameObject().AddComponent<engine::UIPanel>();
    engine::Tween alpha = engine::UITweens::Alpha(*s, 0.0f, 1.0f);
    engine::Tween fade = engine::UITweens::Alpha(*panel, 0.0f, 1.0f);
    // An endless tween with auto-kill off would never end by itself, so finding it inactive later
    // can only be due to the widget's destruction.
    engine::Tween spin = engine::UITweens::Rotation(*s, 360.0f, 1.0f).SetLoops(-1).SetAutoKill(false);
    auto* tint = other->GetGameObject().AddComponent<engine::TweenColor>();
    tint->SetRange(glm::vec4(1), glm::vec4(0));
    // The component lives on one widget and colours another, so destroying the target must not
    // stop the tweener itself.
    tint->SetTarget(&s->GetGameObject());  // acts on the widget that goes away
    engine::Tween kept = engine::UITweens::PositionX(*other, 50.0f, 1.0f);
    Frames(30);
    // The five are alpha, fade, spin, kept and the one run by the tint component. The count is
    // asserted before the destroy so that the later checks start from a known state.
    ASSERT_EQ(engine::Tweens::ActiveTweens(), 5);

    scene->Destroy(&s->GetGameObject());
    // Only 32 frames have run by now, less than the one second that alpha and fade need, so
    // neither can be inactive through having finished.
    Frames(2);
    EXPECT_FALSE(alpha.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(spin.IsActive());
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(tint->IsPlaying());  // its own object lives; it just has nothing to colour
    // This takes the total to 132 frames, past the one second of the kept tween, so it reaches 50
    // undisturbed by the death of its neighbour.
    Frames(100);
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 50.0f);

    scene->Destroy(&other->GetGameObject());
    Frames(1);
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
}

TEST_F(UITweensTest, TweenerPlaysOnEnableReversesAlongTheSameCurveAndReportsTheEnd) {
    engine::UISprite* s = Sprite();
    engine::GameObject& go = s->GetGameObject();
    // The object is switched off before the tweener is added, so that range, duration and ease are
    // all in place when SetActive(true) starts the play.
    go.SetActive(false);
    auto* fade = go.AddComponent<engine::TweenAlpha>();
    fade->SetRange(0.0f, 1.0f);
    fade->SetDuration(1.0f);
    fade->SetEase(engine::Ease::OutQuad);
    // Each end is recorded with its direction. A first entry of false therefore also shows that
    // the forward run, turned round at the halfway mark, reported nothing.
    std::vector<bool> finished;
    fade->OnFinished().Add([&](engine::UITweener& t) { finished.push_back(t.IsForward()); });

    go.SetActive(true);
    Frames(50);
    EXPECT_NEAR(s->Alpha(), 0.75f, 1e-3f);  // OutQuad(0.5)
    fade->PlayReverse();
    Frames(25);
    EXPECT_NEAR(fade->Progress(), 0.25f, 1e-3f);
    EXPECT_NEAR(s->Alpha(), 1.0f - (1.0f - 0.25f) * (1.0f - 0.25f), 1e-3f);  // OutQuad(0.25): same curve back
    // Progress was 0.25 and 0.30 s more is played, so the reverse run passes its start, is held at
    // 0 and reports its end.
    Frames(30);
    EXPECT_FLOAT_EQ(s->Alpha(), 0.0f);
    EXPECT_EQ(finished, std::vector<bool>{false});

    // Hidden mid-way it pauses; shown again it carries on forward from where it stood.
    fade->PlayForward();
    // Progress stands at 0.30 when the object is hidden. The 75 frames after it is shown again
    // would add up to 1.05, so the end is reached only if the tweener carried on from 0.30 instead
    // of starting over; from zero it would stop at 0.75.
    Frames(30);
    go.SetActive(false);
    const float held = s->Alpha();
    Frames(50);
    EXPECT_FLOAT_EQ(s->Alpha(), held);
    go.SetActive(true);
    Frames(75);
    EXPECT_FLOAT_EQ(s->Alpha(), 1.0f);
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));

    // Shown after it finished, a fade-in plays again from its start; ResetToBeginning rewinds.
    go.SetActive(false);
    go.SetActive(true);
    Frames(1);
    // One frame into a new run the progress is 0.01, which OutQuad turns into about 0.02. Had the
    // finished fade stayed where it was, alpha would still be 1.
    EXPECT_LT(s->Alpha(), 0.1f);
    fade->ResetToBeginning();
    // No frame is run between the reset and this check, so the start value has to be applied
    // within ResetToBeginning itself.
    EXPECT_FLOAT_EQ(s->Alpha(), 0.0f);
    EXPECT_FALSE(fade->IsPlaying());
}

// The pose is set first and no SetRange follows, so 50 frames of four tweeners must leave the
// position, alpha, angle and scale exactly as they were.
TEST_F(UITweensTest, TweenerAddedToALiveWidgetHoldsItWhereItStandsUntilGivenARange) {
    engine::UISprite* s = Sprite();
    s->SetLocalPosition({40, 30});
    s->SetAlpha(0.4f);
    s->GetTransform().SetLocalEulerAngles({0, 0, 30});
    s->GetGameObject().AddComponent<engine::TweenPosition>();
    s->GetGameObject().AddComponent<engine::TweenAlpha>();
    s->GetGameObject().AddComponent<engine::TweenRotation>();
    s->GetGameObject().AddComponent<engine::TweenScale>();
    Frames(50);
    EXPECT_EQ(s->LocalPosition(), glm::vec2(40, 30));
    EXPECT_FLOAT_EQ(s->Alpha(), 0.4f);
    EXPECT_NEAR(s->GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(s->GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(UITweensTest, RunningWidgetTweensAndTweenersAllocateNothing) {
    engine::UISprite* a = Sprite();
    engine::UISprite* b = Sprite();
    engine::UITweens::Alpha(*a, 0.2f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::UITweens::Rotation(*a, 360.0f, 0.7f).SetLoops(-1).SetUpdate(true);
    auto* pulse = b->GetGameObject().AddComponent<engine::TweenScale>();
    pulse->SetRange({1, 1}, {1.2f, 1.2f});
    pulse->SetStyle(engine::UITweener::Style::PingPong);
    auto* fade = b->GetGameObject().AddComponent<engine::TweenAlpha>();
    fade->SetRange(0.0f, 1.0f);
    fade->SetDuration(0.25f);
    // These frames are a warm-up, giving buffers time to reach their working size before the count
    // is taken.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        root->BuildDrawList();
    }
    // Total is a running count, so the difference at the end is the number of allocations made in
    // the 300 frames between. Drawing is inside that loop and has to stay free of allocations too.
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 300; ++i) {
        // The fade lasts 25 frames and is flipped every 40, so runs that end and start again are
        // measured as well as plain playing.
        if (i % 40 == 0) fade->Play(!fade->IsForward());  // views flip fades back and forth
        if (i % 100 == 0) fade->ResetToBeginning();
        Frames(1);
        root->BuildDrawList();
    }
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

TEST_F(UITweensTest, PingPongTweenerSwingsBetweenItsEnds) {
    engine::UISprite* s = Sprite();
    auto* pulse = s->GetGameObject().AddComponent<engine::TweenScale>();
    pulse->SetRange({1, 1}, {2, 2});
    pulse->SetDuration(0.5f);
    pulse->SetStyle(engine::UITweener::Style::PingPong);
    // One swing takes 50 frames. The first ends on 2, half of the way back gives 1.5 and a whole
    // second leads back to 1, where the tweener goes on playing and does not report itself done.
    Frames(50);
    EXPECT_NEAR(s->GetTransform().LocalScale().x, 2.0f, 1e-3f);
    Frames(25);
    EXPECT_NEAR(s->GetTransform().LocalScale().y, 1.5f, 1e-3f);
    Frames(25);
    EXPECT_NEAR(s->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(pulse->IsPlaying());
}

TEST_F(UITweensTest, ScrollIndicatorShowsWhileDraggingAndFadesOutAtRest) {
    // A 400 x 300 window over ten 100-tall rows.
    engine::GameObject* o = Object();
    o->AddComponent<engine::UIPanel>();
    auto* list = o->AddComponent<engine::UIScrollView>();
    list->SetSize({400, 300});
    // The content's origin is at y = 150, the top edge of a 300-tall window centred on its object,
    // so rows stacked downwards begin at the top.
    auto* content = Object(o, {0, 150})->AddComponent<engine::UIWidget>();
    list->SetContent(content);
    for (int i = 0; i < 10; ++i) Sprite(&content->GetGameObject(), {400, 100});
    auto* grid = content->GetGameObject().AddComponent<engine::UIGrid>();
    grid->SetTable(0.0f);
    // The rows must exist before Reposition can stack them, and Layout then runs before
    // ResetPosition so that the view works from placed rows.
    grid->Reposition();
    engine::UIScrollIndicator* bar = list->AddIndicator(6.0f, 6.0f);
    root->Layout();
    list->ResetPosition();

    Frames(5);
    // The vertex count at rest is the baseline: a larger count means that the indicator is drawn,
    // and an equal one at the end means that it is not.
    const std::size_t restVertices = root->BuildDrawList().vertices.size();
    EXPECT_EQ(bar->Visibility(), 0.0f);
    EXPECT_TRUE(bar->Bar().Empty());

    Send(Type::Down, {0, 0});
    // The finger moves the content up by 100 of the 700 units that lie out of view.
    Send(Type::Move, {0, 100});
    Frames(20);
    EXPECT_EQ(bar->Visibility(), 1.0f);
    EXPECT_GT(root->BuildDrawList().vertices.size(), restVertices);
    const engine::UIRect b = bar->Bar();
    const engine::UIRect track = bar->LocalRect();
    EXPECT_NEAR(track.Height(), 300.0f - 12.0f, 0.5f);
    EXPECT_NEAR(b.Height(), track.Height() * 0.3f, 0.5f);  // 300 of 1000 units in view
    // The track is 288 tall and the bar 86.4, so the bar can travel 201.6; a seventh of that is
    // 28.8 below the top of the track.
    EXPECT_NEAR(track.max.y - b.max.y, (track.Height() - b.Height()) * 100.0f / 700.0f, 0.5f);
    EXPECT_NEAR(bar->RootRect().max.x, 200.0f - 6.0f, 0.5f);  // on the window's right edge

    // A view may shorten the track; it stays centred on the window and the bar keeps to it.
    bar->SetHeight(200.0f);
    // A frame and a draw are run after the height change before the rectangles are read. Centred
    // on the window, a 200-tall track ends at y = 100 and its bar is 60 tall.
    Frames(1);
    root->BuildDrawList();
    EXPECT_NEAR(bar->RootRect().max.y, 100.0f, 0.5f);
    EXPECT_NEAR(bar->Bar().Height(), 200.0f * 0.3f, 0.5f);

    Send(Type::Up, {0, 100});
    Frames(30);
    EXPECT_GT(bar->Visibility(), 0.0f);  // still springing back
    Frames(150);
    EXPECT_FALSE(list->IsMoving());
    EXPECT_EQ(bar->Visibility(), 0.0f);  // settled, held, faded
    EXPECT_EQ(root->BuildDrawList().vertices.size(), restVertices);
}

}  // namespace

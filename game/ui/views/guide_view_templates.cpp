// The tutorial's views on the 720 x 1280 reference, in the look of the other screens: outlined
// white captions over the track, white cards with dark ink, candy buttons.
#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_tweener.h"
#include "game/ui/views/beginner_guide.h"
#include "game/ui/views/guide_main_menu_ui_root.h"
#include "game/ui/views/guide_move.h"
#include "game/ui/views/guide_tip_pop.h"
#include "game/ui/views/view_kit.h"
#include "game/ui/views/view_templates.h"

namespace game {

using namespace ViewKit;
using engine::UISprite;

namespace {

// A passive full-screen area that reports a finger going down without taking it.
engine::GameObject* ListenArea(engine::GameObject& root, std::string_view name) {
    engine::GameObject* o = Node(root, name);
    o->AddComponent<StartTouchArea>()->StretchTo();
    return o;
}

// A hand that sweeps left and right along a drag track.
void SweepHint(engine::GameObject& parent, glm::vec2 pos, float width) {
    engine::GameObject* h = Node(parent, "Sweep", pos);
    DragTrack(*h, {0, 0}, width, 30, 52);
    auto* hand = Sprite(*h, "hand", {0, 0}, {104, 130}, kWhite, UISprite::Type::Simple, 3);
    hand->SetPivot({0.45f, 0.92f});
    auto* sweep = hand->GetGameObject().AddComponent<engine::TweenPosition>();
    sweep->SetRange({-width * 0.3f, 0.0f}, {width * 0.3f, 0.0f});
    sweep->SetDuration(1.0f);
    sweep->SetStyle(engine::UITweener::Style::PingPong);
    sweep->SetEase(engine::Ease::InOutSine);
}

engine::UILabel* WrappedInk(engine::GameObject& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                            float fontSize) {
    engine::UILabel* l = Label(parent, text, pos, size, fontSize, kInk, false, 3);
    l->SetOverflow(engine::UILabel::Overflow::Wrap);
    return l;
}

}  // namespace

void GuideTipPop::Build(engine::GameObject& root) {
    Screen(root, true);
    auto* view = root.AddComponent<GuideTipPop>();
    // Sliced without borders, so only the sprite's solid middle is drawn: a plain sprite stretched
    // this far fades out over a wide band at its edges, which showed as a bright seam where two
    // panels meet at the hole.
    for (std::size_t i = 0; i < view->maskParts.size(); ++i) {
        view->maskParts[i] = Sprite(root, "white", {0, 0}, {4000, 4000},
                                    glm::vec4(0.06f, 0.04f, 0.14f, 0.62f), UISprite::Type::Sliced, 0);
        view->maskParts[i]->SetBorderScale(0.0f);
    }
    auto* frame = Sprite(root, "panel_outline", {0, 0}, {200, 200}, kYellow, UISprite::Type::Sliced, 1);
    frame->GetGameObject().SetActive(false);
    view->holeFrame = frame;

    // Under the chain's length and clear of the steering hint low on the screen, which is still up
    // when the first tip comes, so the two hands never meet.
    constexpr glm::vec2 kCardAt{0, -180};
    Card(root, "TipCard", kCardAt, {620, 230});
    engine::GameObject* card = Node(root, "TipContent", kCardAt);
    Sprite(*card, "icon_info", {-250, 40}, {60, 60}, kBlue, UISprite::Type::Simple, 3);
    view->tipLabel = WrappedInk(*card, "", {30, 40}, {480, 110}, 36);
    std::size_t longest = 0;
    for (GuideType stage :
         {GuideType::Move, GuideType::Length, GuideType::Food, GuideType::Block, GuideType::AwardBlock}) {
        longest = std::max(longest, TipText(stage).size());
    }
    view->tipLabel->Reserve(longest);
    auto* ok = Button(*card, "TipConfirm", {0, -60}, {280, 86}, kGreen, "icon_check", "GOT IT", 36);
    OnClick(ok, view, &GuideTipPop::Confirm);
    view->confirmButton = ok;

    // The click point bobs between two marks toward the confirm.
    auto* hand = Sprite(*card, "hand", {150, -110}, {84, 104}, kWhite, UISprite::Type::Simple, 6);
    hand->SetPivot({0.45f, 0.92f});
    auto* bob = hand->GetGameObject().AddComponent<engine::TweenPosition>();
    bob->SetRange({150.0f, -110.0f}, {128.0f, -84.0f});
    bob->SetDuration(0.4f);
    bob->SetStyle(engine::UITweener::Style::PingPong);
    bob->SetPlayOnEnable(false);
    view->clickPointTween = bob;
    view->RemoveMaskHole();
}

void GuideMove::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<GuideMove>();
    view->confirmGO = ListenArea(root, "GuideConfirm");
    // The sweeping hand low on the screen, under the chain's head, where the finger is.
    auto* hint = Node(root, "Hint")->AddComponent<engine::UIWidget>();
    hint->SetSize({720, 220});
    PinBottom(*hint, 60);
    SweepHint(hint->GetGameObject(), {0, 50}, 480);
    // The caption goes between the HUD and the chain's length, like the food hint after it: on
    // short screens the chain runs to the bottom edge, so below it there is no room.
    Label(*Node(root, "Caption", {0, 170}), "DRAG TO STEER", {0, 0}, {600, 70}, 52);
}

void GuideEatFood::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<GuideEatFood>();
    view->confirmGO = ListenArea(root, "GuideConfirm");
    // Between the HUD and the chain's length, where the food comes into view.
    engine::GameObject* hint = Node(root, "Hint", {0, 150});
    Sprite(*hint, "pill", {0, 0}, {600, 100}, glm::vec4(0.10f, 0.08f, 0.20f, 0.50f), UISprite::Type::Sliced,
           0);
    Sprite(*hint, "heart", {-250, 2}, {56, 56}, kPink, UISprite::Type::Simple, 1);
    Label(*hint, "EAT FOOD TO GROW!", {30, 0}, {480, 64}, 44, kWhite, true, 2);
    auto* pulse = hint->AddComponent<engine::TweenScale>();
    pulse->SetRange(glm::vec2(1.0f), glm::vec2(1.06f));
    pulse->SetDuration(0.5f);
    pulse->SetStyle(engine::UITweener::Style::PingPong);
    pulse->SetEase(engine::Ease::InOutSine);
}

void BeginnerGuide::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<BeginnerGuide>();
    // Between the level ribbon and the waiting chain's length, on every screen shape from 9:16 to
    // 9:21 and on 3:4 tablets; the menu's start hint lies wholly under it until the card goes.
    constexpr glm::vec2 kAt{0, 217};
    Card(root, "Card", kAt, {640, 300});
    engine::GameObject* c = Node(root, "CardContent", kAt);
    Sprite(*c, "ribbon", {0, 150}, {460, 90}, kOrange, UISprite::Type::Sliced, 4);
    Label(*c, "WELCOME!", {0, 156}, {380, 64}, 48, kWhite, true, 5);
    struct Row {
        const char* icon;
        glm::vec4 colour;
        const char* text;
    };
    constexpr Row kRows[] = {{"hand", kBlue, "Drag to steer the sausages"},
                             {"heart", kPink, "Eat food to grow longer"},
                             {"star", kOrange, "Hit small machines to break them"}};
    // One size for all three lines: each fits its box at it, none is shrunk.
    float y = 76.0f;
    for (const Row& r : kRows) {
        Sprite(*c, r.icon, {-250, y}, {48, 48}, r.colour, UISprite::Type::Simple, 3);
        Label(*c, r.text, {42, y}, {510, 46}, 30, kInk, false, 3)
            ->SetAlignment(engine::UILabel::HAlign::Left);
        y -= 52.0f;
    }
    auto* play = Button(*c, "Continue", {0, -102}, {300, 80}, kGreen, "icon_play", "PLAY", 40);
    OnClick(play, view, &BeginnerGuide::Confirm);
}

void GuideMainMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<GuideMainMenuUIRoot>();
    engine::GameObject* areaObj = Node(root, "TouchStartButton");
    areaObj->AddComponent<StartTouchArea>()->StretchTo(nullptr, {0, 150}, {0, 200});
    view->TouchStartButton = areaObj;

    auto* top = Node(root, "Top")->AddComponent<engine::UIWidget>();
    top->SetSize({720, 200});
    PinTop(*top, 40);
    Sprite(top->GetGameObject(), "ribbon", {0, -20}, {470, 118}, kBlue, UISprite::Type::Sliced, 1);
    Label(top->GetGameObject(), "LEVEL 1", {0, -12}, {340, 80}, 62);

    view->HandTween = StartHint(root);
}

void RegisterGuideViewTemplates() {
    engine::Resources::Register(std::string(GuideTipPop::kTemplatePath), &GuideTipPop::Build);
    engine::Resources::Register(std::string(GuideMove::kTemplatePath), &GuideMove::Build);
    engine::Resources::Register(std::string(GuideEatFood::kTemplatePath), &GuideEatFood::Build);
    engine::Resources::Register(std::string(BeginnerGuide::kTemplatePath), &BeginnerGuide::Build);
    engine::Resources::Register(std::string(GuideMainMenuUIRoot::kTemplatePath), &GuideMainMenuUIRoot::Build);
}

}  // namespace game

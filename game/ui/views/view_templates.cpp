// The screens' layouts on the 720 x 1280 reference. Edge groups are pinned to the screen's top or
// bottom so tall phones (up to 9:21) spread them apart while the centred content stays inside the
// reference rectangle; tablets fit the reference height and keep everything.
#include "game/ui/views/view_templates.h"

#include <array>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_tweener.h"
#include "game/ui/views/finish_menu_ui_root.h"
#include "game/ui/views/game_menu_ui_root.h"
#include "game/ui/views/game_over_menu_ui_root.h"
#include "game/ui/views/main_menu_ui_root.h"
#include "game/ui/views/points_tally.h"
#include "game/ui/views/view_kit.h"

namespace game {

using namespace ViewKit;
using engine::UIAnchor;
using engine::UISprite;

namespace {

// A full-screen dimming layer behind an end screen.
void Shade(engine::GameObject& root, glm::vec4 colour) {
    // It is built at the reference size, then stretched so that a screen taller than the reference
    // is dimmed to its edges. Depth 0 keeps it behind the end screens' own sprites, which start at
    // depth 1.
    auto* s = Sprite(root, "white", {0, 0}, {720, 1280}, colour, UISprite::Type::Sliced, 0);
    s->StretchTo();
}

// A group node with a widget of its own, so it can be pinned, faded or scaled as one.
engine::UIWidget* Group(engine::GameObject& parent, std::string_view name, glm::vec2 pos, glm::vec2 size) {
    // The node alone has only a position; the widget gives it the size that pinning to an edge
    // needs. Callers place children in the group's own coordinates, with y growing upward, so
    // moving the group moves them together.
    auto* w = Node(parent, name, pos)->AddComponent<engine::UIWidget>();
    w->SetSize(size);
    return w;
}

// Builds a caption with a sliding switch to its right, both placed around pos. With pos.x at -20
// the caption is centred on -90 and the switch on 70; the 180 wide caption ends at 0 and the 100
// wide switch begins at 20. Hooking up the change event is left to the caller.
engine::UIToggle* Switch(engine::GameObject& parent, std::string_view caption, glm::vec2 pos) {
    Label(parent, caption, {pos.x - 70.0f, pos.y}, {180, 44}, 28, kWhite, true, 2);
    engine::GameObject* o = Node(parent, caption, {pos.x + 90.0f, pos.y});
    auto* t = o->AddComponent<engine::UIToggle>();
    t->SetSpriteName("pill");
    t->SetType(UISprite::Type::Sliced);
    t->SetSize({100, 54});
    t->SetDepth(1);
    t->SetColors(kGreen, glm::vec4(0.55f, 0.55f, 0.62f, 1.0f));
    auto* knob = Sprite(*o, "knob", {0, 0}, {50, 50}, kWhite, UISprite::Type::Simple, 2);
    // The knob's centre travels from -23 to 23. Its half width of 25 then reaches 48, two units
    // inside the switch's half width of 50, which matches the two units left above and below it in
    // the height of 54. Resize the switch and these limits must change too.
    t->SetKnob(knob, -23.0f, 23.0f);
    return t;
}

}  // namespace

// Fills an empty root with the main menu. As in the other Build functions, the view component is
// added before the widgets, because the click handlers bind to it and its fields receive pointers
// to the widgets it works with later. A widget that is not stored in a field is fixed decoration
// as far as this function goes.
void MainMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<MainMenuUIRoot>();

    // The start area lies under everything; the buttons above it keep their own touches.
    engine::GameObject* areaObj = Node(root, "TouchStartButton");
    areaObj->AddComponent<StartTouchArea>()->StretchTo(nullptr, {0, 250}, {0, 200});
    view->TouchStartButton = areaObj;

    // Top: level, score and best, packed under the top edge so the hint below them and the chain
    // waiting in the middle of the screen keep clear of each other.
    engine::UIWidget* top = Group(root, "Top", {0, 0}, {720, 340});
    // The group's 340 units give its contents the range from -170 to 170. The ribbon reaches up to
    // 96 + 59 = 155 and the best score's pill down to -110 - 25 = -135, so a taller row needs a
    // taller group.
    PinTop(*top, 40);
    engine::GameObject& t = top->GetGameObject();
    Sprite(t, "ribbon", {0, 96}, {470, 118}, kBlue, UISprite::Type::Sliced, 1);
    view->levelInfo = Label(t, "LEVEL 1", {0, 104}, {340, 80}, 62);
    Label(t, "SCORE", {0, 16}, {300, 32}, 26, glm::vec4(1, 1, 1, 0.9f));
    view->curScoreLabel = Label(t, "0", {0, -44}, {520, 88}, 84);
    engine::UIWidget* best = Group(t, "HighScore", {0, -110}, {280, 50});
    Sprite(best->GetGameObject(), "pill", {0, 0}, {280, 50}, glm::vec4(0.10f, 0.08f, 0.20f, 0.45f),
           UISprite::Type::Sliced, 0);
    Sprite(best->GetGameObject(), "icon_crown", {-104, 2}, {38, 38}, kYellow, UISprite::Type::Simple, 1);
    Label(best->GetGameObject(), "BEST", {-38, 0}, {80, 34}, 26, kYellow, false, 1);
    view->highScoreLabel = Label(best->GetGameObject(), "0", {58, 0}, {120, 40}, 32, kWhite, false, 1);
    // The view gets the group's node rather than the number alone, so pill, crown, caption and
    // value can be shown or hidden in one step.
    view->highScoreGO = &best->GetGameObject();

    engine::UIButton* settings =
        RoundButton(root, "Settings", {0, 0}, 96, glm::vec4(0.10f, 0.08f, 0.20f, 0.45f), "icon_settings");
    // Min in x and Max in y pick the top left corner, and the offset moves the button 28 units
    // right and 36 down from there. The {0, 0} given at creation is only a placeholder until this
    // call.
    settings->AnchorTo(UIAnchor::Mode::Min, UIAnchor::Mode::Max, {28, -36});
    OnClick(settings, view, &MainMenuUIRoot::SettingToggleClick);

    // The hand hint sweeps over the open track ahead of the waiting chain: the hand hangs below
    // its fingertip, so the track sits high enough that the hand clears the length label.
    view->HandTween = StartHint(root);

    // Two 310 wide buttons at -172 and 172 leave a gap of 34 in the middle and end at 327 on each
    // side, inside the reference's half width of 360.
    engine::UIWidget* bottom = Group(root, "Bottom", {0, 0}, {720, 140});
    // Clear of the banner advertisement, which takes the bottom strip on the main menu.
    PinBottom(*bottom, 180);
    engine::GameObject& b = bottom->GetGameObject();
    OnClick(Button(b, "Challenge", {-172, 0}, {310, 124}, kPurple, "icon_challenges", "CHALLENGE", 34), view,
            &MainMenuUIRoot::ToChallengeMenu);
    OnClick(Button(b, "Skins", {172, 0}, {310, 124}, kPink, "icon_skins", "SKINS", 38), view,
            &MainMenuUIRoot::ToSkinMenu);
}

// The title and the button are placed straight on the root without pinning, so they keep their
// distance from the centre on tall screens.
void GameStartMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<GameStartMenuUIRoot>();
    Label(root, "ENDLESS RUN", {0, 300}, {600, 90}, 76);
    OnClick(Button(root, "Start", {0, -320}, {420, 140}, kGreen, "icon_play", "PLAY", 60), view,
            &GameStartMenuUIRoot::StartGame);
}

// Builds the HUD of a run: the pinned top rows, the hidden speed-up banner and the hidden
// developer panel. The group's height, margin and score width come from class constants, while the
// row offsets 52 and -22 are plain numbers, so a change of kTopHeight calls for a look at them
// too.
void GameMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<GameMenuUIRoot>();

    // Two slim rows along the top edge, out of the track ahead: the level bar with its number on
    // it, then the score between the award gauge (left) and room for more on the right.
    engine::UIWidget* top = Group(root, "Top", {0, 0}, {720, GameMenuUIRoot::kTopHeight});
    PinTop(*top, GameMenuUIRoot::kTopMargin);
    engine::GameObject& t = top->GetGameObject();
    engine::GameObject* levelRow = Node(t, "LevelRow", {0, 52});
    // Bar returns the progress widget and hands out its filling sprite through the last argument.
    // The view keeps both, one for the value and one for the sprite itself.
    engine::UISprite* fill = nullptr;
    view->LevelProgress = Bar(*levelRow, "LevelProgress", {0, 0}, {440, 34}, kBlue, &fill);
    view->progressBarSpr = fill;
    // The round badges sit just past the bar's ends: the bar stops at 220 and a badge centred on
    // 246 with a half width of 25 starts at 221. A wider bar would slide under them, since they
    // lie at depths 3 and 4.
    Sprite(*levelRow, "circle", {-246, 0}, {50, 50}, kBlue, UISprite::Type::Simple, 3);
    Sprite(*levelRow, "star", {-246, 1}, {30, 30}, kWhite, UISprite::Type::Simple, 4);
    Sprite(*levelRow, "circle", {246, 0}, {50, 50}, kYellow, UISprite::Type::Simple, 3);
    Sprite(*levelRow, "icon_check", {246, 0}, {30, 30}, kWhite, UISprite::Type::Simple, 4);
    view->CurLevelLabel = Label(*levelRow, "LEVEL 1", {0, 1}, {300, 32}, 26, kWhite, true, 4);

    engine::GameObject* scoreRow = Node(t, "ScoreRow", {0, -22});
    // A fixed box: a longer score shrinks to fit instead of spreading over the track.
    view->ScoreText = Label(*scoreRow, "0", {0, 0}, {GameMenuUIRoot::kScoreWidth, 84}, 76);

    // The award gauge: a gift badge on its left end, as the level bar has its star.
    engine::GameObject* award = Node(*scoreRow, "Award", {-212, 0});
    view->awardProgressBar = Bar(*award, "AwardProgress", {10, 0}, {136, 30}, kOrange);
    Sprite(*award, "circle", {-64, 0}, {50, 50}, kOrange, UISprite::Type::Simple, 3);
    Sprite(*award, "icon_gift", {-64, 2}, {30, 30}, kWhite, UISprite::Type::Simple, 4);
    // The percentage is centred on 18 instead of the bar's own 10 because the gift badge covers
    // the left end up to -39; the 90 wide text box starts at -27 and stays clear of it.
    view->awardProgressLabel = Label(*award, "0%", {18, 1}, {90, 28}, 22, kWhite, true, 4);

    // The award's speed-up: a banner and its draining timer right of the score, while it runs.
    engine::GameObject* boost = Node(*scoreRow, "Boost", {222, 0});
    Sprite(*boost, "pill", {0, 0}, {196, 76}, glm::vec4(0.10f, 0.08f, 0.20f, 0.55f), UISprite::Type::Sliced,
           0);
    Label(*boost, "SPEED UP!", {0, 12}, {180, 34}, 30, kYellow, true, 5);
    view->boostTimer = Bar(*boost, "BoostTimer", {0, -20}, {168, 20}, kYellow);
    // The banner is switched off once its children are in place, and the view receives its node to
    // switch on when a speed-up runs. The timer is stored separately because its value changes
    // during that time.
    boost->SetActive(false);
    view->boostGO = boost;

    // Developer switches, shown only in test builds.
    engine::UIWidget* cheats = Group(root, "Cheats", {0, 0}, {330, 230});
    // Both axes use Min, which is the bottom left corner; the panel is set 20 units in and 30 up
    // from it.
    cheats->AnchorTo(UIAnchor::Mode::Min, UIAnchor::Mode::Min, {20, 30});
    engine::GameObject& c = cheats->GetGameObject();
    Sprite(c, "panel", {0, 0}, {330, 230}, glm::vec4(0.10f, 0.08f, 0.20f, 0.55f), UISprite::Type::Sliced, 0);
    view->UnDeathToggle = Switch(c, "NO DEATH", {-20, 70});
    view->InvincibleToggle = Switch(c, "INVINCIBLE", {-20, 0});
    // The lambdas drop the event's arguments, so the two handlers are not told the new state and
    // the view keeps both toggles to ask. The captured view sits on the root above these toggles,
    // in the same object tree.
    view->UnDeathToggle->OnChange().Add([view](engine::UIToggle&, bool) { view->UnDeathToggleChange(); });
    view->InvincibleToggle->OnChange().Add(
        [view](engine::UIToggle&, bool) { view->InvincibleToggleChange(); });
    OnClick(Button(c, "Adjust", {0, -72}, {260, 70}, kBlue, "icon_settings", "TUNING", 28), view,
            &GameMenuUIRoot::Adjust);
    // Hidden is the default: unless something switches this node on through cheatsGO, the switches
    // stay out of sight.
    cheats->GetGameObject().SetActive(false);
    view->cheatsGO = &cheats->GetGameObject();
}

// A slim bar for challenge runs. The pill spans -240 to 320 and the home button -345 to -255,
// which leaves 15 units between them. The text starts empty and the view fills it in. Note that
// the button named Abandon calls Restart.
void ChallengeGameMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<ChallengeGameMenuUIRoot>();
    engine::UIWidget* top = Group(root, "Top", {0, 0}, {720, 220});
    PinTop(*top, 30);
    engine::GameObject& t = top->GetGameObject();
    Sprite(t, "pill", {40, 50}, {560, 96}, glm::vec4(0.10f, 0.08f, 0.20f, 0.50f), UISprite::Type::Sliced, 0);
    Sprite(t, "icon_challenges", {-200, 52}, {56, 56}, kYellow, UISprite::Type::Simple, 1);
    view->InfoText = Label(t, "", {70, 50}, {440, 50}, 38);
    OnClick(RoundButton(t, "Abandon", {-300, 50}, 90, kOrange, "icon_home"), view,
            &ChallengeGameMenuUIRoot::Restart);
}

void GameOverMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, true);
    auto* view = root.AddComponent<GameOverMenuUIRoot>();
    // The fade does not start by itself when the screen is enabled; it waits for the view to play
    // it through fadeinTween. Ignoring the time scale lets it run even while game time is slowed
    // or stopped.
    auto* fade = root.AddComponent<engine::TweenAlpha>();
    fade->SetRange(0.0f, 1.0f);
    fade->SetDuration(0.35f);
    fade->SetEase(engine::Ease::OutQuad);
    fade->SetIgnoreTimeScale(true);
    fade->SetPlayOnEnable(false);
    view->fadeinTween = fade;
    Shade(root, kShade);

    engine::UIWidget* top = Group(root, "Top", {0, 0}, {720, 150});
    PinTop(*top, 70);
    Sprite(top->GetGameObject(), "ribbon", {0, 0}, {520, 124}, kPink, UISprite::Type::Sliced, 1);
    view->CurLevelLabel = Label(top->GetGameObject(), "LEVEL 1", {0, 8}, {380, 84}, 62);

    // The card is only the backdrop. CardContent is a second node at the same centre, so the
    // offsets below count from the middle of the card; with a height of 500 they have to stay
    // within -250 and 250. Move the card and this node together.
    Card(root, "Card", {0, 120}, {600, 500});
    engine::GameObject* card = Node(root, "CardContent", {0, 120});
    Label(*card, "SCORE", {0, 186}, {300, 44}, 34, glm::vec4(kInk.r, kInk.g, kInk.b, 0.55f), false, 3);
    view->YourScoreText = Label(*card, "0", {0, 96}, {520, 150}, 144, kInk, false, 3);
    view->bestScoreIcon =
        Sprite(*card, "icon_crown", {-140, -10}, {50, 50}, kYellow, UISprite::Type::Simple, 3);
    view->BestScoreText = Label(*card, "Best : 0", {30, -12}, {400, 56}, 42, kOrange, false, 3);
    // The tilt is set on the badge's node, so the text inside turns with it. Centred on {200,
    // 214}, the 210 x 72 badge hangs over the card's top right corner. It starts hidden, and the
    // view shows it through newBestTip.
    engine::GameObject* badge = Node(*card, "NewBest", {200, 214});
    badge->GetTransform().SetLocalEulerAngles({0, 0, -12});
    auto* badgeSprite = badge->AddComponent<UISprite>();
    badgeSprite->SetSpriteName("badge_new");
    badgeSprite->SetType(UISprite::Type::Sliced);
    badgeSprite->SetSize({210, 72});
    badgeSprite->SetColor(kPink);
    badgeSprite->SetDepth(4);
    Label(*badge, "NEW BEST!", {0, 2}, {180, 48}, 32, kWhite, false, 5);
    badge->SetActive(false);
    view->newBestTip = badge;
    view->CompleteInfo = Label(*card, "0% COMPLETED", {0, -110}, {480, 48}, 36, kInk, false, 3);
    engine::UISprite* fill = nullptr;
    view->completeProgressBar = Bar(*card, "Complete", {0, -172}, {480, 40}, kGreen, &fill);
    view->progressBarSpr = fill;
    PointsTally::Build(*card, {0, -220}, 3, false);

    // The button and its waiting bar share a group, so one switch of MoiveButtonGO takes both
    // away. From the top down, the card ends at -130, the button covers -170 to -310 and the bar
    // ends at -355, before the restart button begins at -384.
    engine::UIWidget* revive = Group(root, "Revive", {0, -260}, {480, 220});
    view->MoiveButtonGO = &revive->GetGameObject();
    view->ReviveButton = Button(revive->GetGameObject(), "ReviveButton", {0, 20}, {460, 140}, kGreen,
                                "icon_ads", "REVIVE", 56);
    // The field is a handle that must be filled before this call, which takes the button back out
    // of it. The restart button below follows the same order.
    OnClick(view->ReviveButton.Get(), view, &GameOverMenuUIRoot::ContinueGame);
    view->WaitRevive = Bar(revive->GetGameObject(), "WaitRevive", {0, -82}, {400, 26}, kYellow);

    // Above the banner advertisement's strip.
    engine::UIWidget* restart = Group(root, "Restart", {0, -440}, {400, 130});
    view->RestartTextGO = &restart->GetGameObject();
    view->RestartButton = Button(restart->GetGameObject(), "RestartButton", {0, 0}, {380, 112}, kOrange,
                                 "icon_restart", "RESTART", 44);
    OnClick(view->RestartButton.Get(), view, &GameOverMenuUIRoot::Restart);
}

// This screen has no widgets here, just the root's setup and the component, so its Build stores
// nothing in the view.
void ChallengeGameOverMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, false);
    root.AddComponent<ChallengeGameOverMenuUIRoot>();
}

// Builds the level's end screen in layers: the shade, the celebration, the verdict ribbon, the
// score card and the continue button. The tweens in it ignore the time scale, so they move even
// when game time stands still.
void FinishMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, true);
    auto* view = root.AddComponent<FinishMenuUIRoot>();
    Shade(root, glm::vec4(0.10f, 0.08f, 0.24f, 0.50f));

    // Celebration: slow rays behind three stars that pop in one after another, and confetti. A
    // failed challenge's verdict shows without it.
    engine::GameObject* party = Node(root, "Celebration");
    view->celebration = party;
    auto* rays = Sprite(*party, "rays", {0, 280}, {820, 820}, glm::vec4(1.0f, 0.90f, 0.40f, 0.55f),
                        UISprite::Type::Simple, 1);
    auto* spin = rays->GetGameObject().AddComponent<engine::TweenRotation>();
    // One full turn ends in the pose it began with, so the loop restarts without a visible jump.
    // At 14 seconds a turn the rays move about 26 degrees a second.
    spin->SetRange(0.0f, -360.0f);
    spin->SetDuration(14.0f);
    spin->SetStyle(engine::UITweener::Style::Loop);
    spin->SetIgnoreTimeScale(true);
    Sprite(*party, "glow", {0, 250}, {520, 520}, glm::vec4(1.0f, 0.95f, 0.7f, 0.7f), UISprite::Type::Simple,
           1);
    // Each entry packs x, y and the star's size. The middle star is larger and higher; it spans
    // -80 to 80, while the left one ends at -160 + 59 = -101, so they do not touch.
    constexpr std::array<glm::vec3, 3> kStars{glm::vec3(-160, 210, 118), glm::vec3(0, 250, 160),
                                              glm::vec3(160, 210, 118)};
    for (std::size_t i = 0; i < kStars.size(); ++i) {
        auto* star = Sprite(*party, "star", {kStars[i].x, kStars[i].y}, glm::vec2(kStars[i].z), kYellow,
                            UISprite::Type::Simple, 3);
        // The outline is a child of its star and has the same size, so the pop below scales both
        // together; depth 4 puts it over the star's 3.
        Sprite(star->GetGameObject(), "star_outline", {0, 0}, glm::vec2(kStars[i].z),
               glm::vec4(1.0f, 0.62f, 0.10f, 1.0f), UISprite::Type::Simple, 4);
        auto* pop = star->GetGameObject().AddComponent<engine::TweenScale>();
        pop->SetRange(glm::vec2(0.0f), glm::vec2(1.0f));
        pop->SetDuration(0.4f);
        // The delays are 0.25, 0.45 and 0.65 seconds. Each pop takes 0.4, so a new star starts
        // when the one before is halfway, and the last settles at 1.05. OutBack swells slightly
        // past full size before it comes to rest.
        pop->SetDelay(0.25f + 0.2f * static_cast<float>(i));
        pop->SetEase(engine::Ease::OutBack);
        pop->SetIgnoreTimeScale(true);
    }
    constexpr std::array<glm::vec4, 5> kConfetti{kPink, kYellow, kBlue, kGreen, kPurple};
    // The confetti is spread by arithmetic on the index rather than by random numbers, so each
    // build gives the same pattern. The x values run from -330 to 330 in steps of 44. The start
    // heights scatter between 700 and 999, for example 700, 837, 974 and 811 for the first four,
    // above the reference's top edge at 640.
    for (int i = 0; i < 16; ++i) {
        const float x = -330.0f + 44.0f * static_cast<float>(i);
        const float y0 = 700.0f + static_cast<float>((i * 137) % 300);
        auto* bit = Sprite(*party, "confetti", {x, y0}, {28, 18}, kConfetti[static_cast<std::size_t>(i % 5)],
                           UISprite::Type::Simple, 1);
        auto* fall = bit->GetGameObject().AddComponent<engine::TweenPosition>();
        // A piece drifts 60 units left, straight down or 60 right according to i % 3, and ends
        // below the reference's bottom edge at -640, so its jump back to the top happens outside
        // that rectangle.
        fall->SetRange({x, y0}, {x + static_cast<float>((i % 3) - 1) * 60.0f, -760.0f});
        // Four fall times from 3.0 to 4.8 seconds keep the pieces from looping in step; the
        // turning below has its own three lengths for the same effect.
        fall->SetDuration(3.0f + static_cast<float>(i % 4) * 0.6f);
        fall->SetStyle(engine::UITweener::Style::Loop);
        fall->SetIgnoreTimeScale(true);
        auto* turn = bit->GetGameObject().AddComponent<engine::TweenRotation>();
        // Two whole turns, clockwise or the other way by even and odd index, so the angle at the
        // loop's end matches its start.
        turn->SetRange(0.0f, (i % 2 == 0) ? 720.0f : -720.0f);
        turn->SetDuration(2.2f + static_cast<float>(i % 3) * 0.5f);
        turn->SetStyle(engine::UITweener::Style::Loop);
        turn->SetIgnoreTimeScale(true);
    }

    engine::UIWidget* top = Group(root, "Top", {0, 0}, {720, 120});
    PinTop(*top, 90);
    view->levelLabel = Label(top->GetGameObject(), "LEVEL 1", {0, 0}, {520, 90}, 72);
    // The ribbon and its text hang on the root, not under Celebration, so a verdict stays visible
    // when that node is hidden. The view keeps both because the green COMPLETED! is only the
    // starting look.
    view->resultRibbon = Sprite(root, "ribbon", {0, 60}, {560, 130}, kGreen, UISprite::Type::Sliced, 5);
    view->resultLabel = Label(root, "COMPLETED!", {0, 68}, {420, 84}, 58, kWhite, true, 6);

    // Unlike on the game over screen, the card's texts are children of the root and use its
    // coordinates: SCORE at -64 lies 86 above the card's centre at -150. Moving the card means
    // moving each of them.
    Card(root, "Card", {0, -150}, {540, 260});
    Label(root, "SCORE", {0, -64}, {300, 40}, 32, glm::vec4(kInk.r, kInk.g, kInk.b, 0.55f), false, 3);
    view->scoreLabel = Label(root, "0", {0, -140}, {480, 120}, 112, kInk, false, 3);
    engine::UISprite* fill = nullptr;
    // The bar is set to full once and its progress widget is not stored; the view can reach only
    // the filling sprite.
    Bar(root, "Progress", {0, -230}, {420, 34}, kGreen, &fill)->SetValue(1.0f);
    view->progressSpr = fill;
    PointsTally::Build(root, {0, -322}, 3, true);

    engine::UIWidget* controls = Group(root, "Controls", {0, -430}, {440, 150});
    auto* cont = Button(controls->GetGameObject(), "Continue", {0, 0}, {420, 132}, kGreen, "icon_play",
                        "CONTINUE", 50);
    OnClick(cont, view, &FinishMenuUIRoot::Continue);
    // The pulse sits on the button, not on the group, so it does not disturb the group's own
    // state. It swells by 6 percent and back, 0.6 seconds each way, which takes the 420 wide
    // button to about 445.
    auto* pulse = cont->GetGameObject().AddComponent<engine::TweenScale>();
    pulse->SetRange(glm::vec2(1.0f), glm::vec2(1.06f));
    pulse->SetDuration(0.6f);
    pulse->SetStyle(engine::UITweener::Style::PingPong);
    pulse->SetEase(engine::Ease::InOutSine);
    pulse->SetIgnoreTimeScale(true);
    // The group is still active at this point; the list hands it to the view, which decides when
    // it shows.
    view->waitShowGOs.push_back(&controls->GetGameObject());
}

// Builds the banner for a level passed during play. Its three tweens have play on enable turned
// off and are handed over in the view's lists, so the banner moves only when they are played from
// there. No duration is set here.
void PassLevelInfo::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<PassLevelInfo>();
    engine::UIWidget* banner = Group(root, "Banner", {0, 220}, {600, 300});
    engine::GameObject& b = banner->GetGameObject();
    auto* rays =
        Sprite(b, "rays", {0, 60}, {460, 460}, glm::vec4(1.0f, 0.9f, 0.4f, 0.6f), UISprite::Type::Simple, 0);
    Sprite(b, "ribbon", {0, 0}, {580, 130}, kOrange, UISprite::Type::Sliced, 1);
    view->infoLabel = Label(b, "LEVEL PASSED!", {0, 8}, {440, 84}, 56, kWhite, true, 2);
    Sprite(b, "star", {0, 112}, {110, 110}, kYellow, UISprite::Type::Simple, 2);

    // Alpha and scale work on the banner's node, so ribbon, star and text appear as one. The
    // rotation further down belongs to the rays alone, which keeps the text upright.
    auto* alpha = b.AddComponent<engine::TweenAlpha>();
    alpha->SetRange(0.0f, 1.0f);
    alpha->SetPlayOnEnable(false);
    alpha->SetIgnoreTimeScale(true);
    auto* scale = b.AddComponent<engine::TweenScale>();
    scale->SetRange(glm::vec2(0.4f), glm::vec2(1.0f));
    scale->SetEase(engine::Ease::OutBack);
    scale->SetPlayOnEnable(false);
    scale->SetIgnoreTimeScale(true);
    auto* rotate = rays->GetGameObject().AddComponent<engine::TweenRotation>();
    rotate->SetRange(0.0f, -90.0f);
    rotate->SetEase(engine::Ease::OutQuad);
    rotate->SetPlayOnEnable(false);
    rotate->SetIgnoreTimeScale(true);
    view->alphaTweener.push_back(alpha);
    view->scaleTweener.push_back(scale);
    view->rotateTweener.push_back(rotate);
}

// Ties each view's template path to the function that builds it, so loading a path can find its
// builder. Run it before the first view is loaded. A new screen needs its own line here or in one
// of the four group functions called at the end.
void RegisterViewTemplates() {
    engine::Resources::Register(std::string(MainMenuUIRoot::kTemplatePath), &MainMenuUIRoot::Build);
    engine::Resources::Register(std::string(GameStartMenuUIRoot::kTemplatePath), &GameStartMenuUIRoot::Build);
    engine::Resources::Register(std::string(GameMenuUIRoot::kTemplatePath), &GameMenuUIRoot::Build);
    engine::Resources::Register(std::string(ChallengeGameMenuUIRoot::kTemplatePath),
                                &ChallengeGameMenuUIRoot::Build);
    engine::Resources::Register(std::string(GameOverMenuUIRoot::kTemplatePath), &GameOverMenuUIRoot::Build);
    engine::Resources::Register(std::string(ChallengeGameOverMenuUIRoot::kTemplatePath),
                                &ChallengeGameOverMenuUIRoot::Build);
    engine::Resources::Register(std::string(FinishMenuUIRoot::kTemplatePath), &FinishMenuUIRoot::Build);
    engine::Resources::Register(std::string(PassLevelInfo::kTemplatePath), &PassLevelInfo::Build);
    RegisterGuideViewTemplates();
    RegisterChallengeViewTemplates();
    RegisterPopTemplates();
    RegisterSkinViewTemplates();
}

}  // namespace game

// The settings pop-up, the tuning panel and the small pop-ups on the 720 x 1280 reference: a white
// card with dark ink over a dimmed screen, a ribbon for the title, candy buttons. Every card fits
// the reference rectangle, so tall phones and tablets show it whole.
#include <array>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_tweener.h"
#include "game/ui/views/adjust_setting_menu_ui_root.h"
#include "game/ui/views/daily_login_pop.h"
#include "game/ui/views/quit_confirm_pop.h"
#include "game/ui/views/rate_us_pop.h"
#include "game/ui/views/setting_menu_ui_root.h"
#include "game/ui/views/view_kit.h"
#include "game/ui/views/view_templates.h"

namespace game {

using namespace ViewKit;
using engine::UISprite;

namespace {

constexpr glm::vec4 kSoftInk{kInk.x, kInk.y, kInk.z, 0.62f};
constexpr glm::vec4 kSwitchOff{0.62f, 0.62f, 0.70f, 1.0f};
// The unlit star. It stays in place under each lit one and shows whenever that one is inactive.
constexpr glm::vec4 kStarSlot{0.86f, 0.85f, 0.91f, 1.0f};

// The dimmed screen and the card; the card pops in as the pop-up opens.
engine::GameObject& PopCard(engine::GameObject& root, glm::vec2 pos, glm::vec2 size) {
    Screen(root, true);
    auto* shade = Sprite(root, "white", {0, 0}, {720, 1280}, kShade, UISprite::Type::Sliced, 0);
    // The size above covers only the reference rectangle; the stretch makes the shade follow
    // screens of another shape.
    shade->StretchTo();
    // Callers hang everything on the card from Body, so the opening tween scales the card and its
    // contents together, while the shade, a child of the root, keeps its size.
    engine::GameObject* body = Node(root, "Body", pos);
    Card(*body, "Card", {0, 0}, size);
    auto* pop = body->AddComponent<engine::TweenScale>();
    pop->SetRange(glm::vec2(0.85f), glm::vec2(1.0f));
    pop->SetDuration(0.18f);
    // OutBack runs slightly past full size before it settles, which gives the pop.
    pop->SetEase(engine::Ease::OutBack);
    // Runs on unscaled time, so the card still opens when the game's time is stopped.
    pop->SetIgnoreTimeScale(true);
    return *body;
}

// The title on a ribbon across the card's top edge.
void Title(engine::GameObject& body, std::string_view text, float cardTop, glm::vec4 colour,
           float width = 480) {
    // cardTop is measured from the card's centre: the settings card is 600 high and passes 300, so
    // half of the ribbon stands above the edge.
    Sprite(body, "ribbon", {0, cardTop}, {width, 110}, colour, UISprite::Type::Sliced, 4);
    // The text box is 120 narrower than the ribbon, which keeps 60 clear at each end.
    Label(body, text, {0, cardTop + 6}, {width - 120, 70}, 46, kWhite, true, 5);
}

// A candy button on a card: drawn (and hit) above the card, which takes touches itself.
engine::UIButton* CardButton(engine::GameObject& body, std::string_view name, glm::vec2 pos, glm::vec2 size,
                             glm::vec4 colour, std::string_view icon, std::string_view caption,
                             float fontSize) {
    engine::UIButton* b = Button(body, name, pos, size, colour, icon, caption, fontSize);
    // The button and its direct children rise by the same 2, so the icon and caption keep their
    // order over the button. A widget nested deeper would not be moved by this loop.
    b->SetDepth(b->Depth() + 2);
    engine::Transform& t = b->GetGameObject().GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        if (auto* w = t.Child(i)->GetGameObject().GetComponent<engine::UIWidget>())
            w->SetDepth(w->Depth() + 2);
    }
    return b;
}

// This button shares the card's top edge with the ribbon, which is drawn at depths 4 and 5, so it
// is lifted by 5 where CardButton lifts by 2. Its direct children move with it.
engine::UIButton* CloseButton(engine::GameObject& body, glm::vec2 pos) {
    engine::UIButton* b = RoundButton(body, "Close", pos, 84, kPink, "icon_close");
    b->SetDepth(b->Depth() + 5);
    engine::Transform& t = b->GetGameObject().GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        if (auto* w = t.Child(i)->GetGameObject().GetComponent<engine::UIWidget>())
            w->SetDepth(w->Depth() + 5);
    }
    return b;
}

// Wrapping breaks a long sentence into lines inside size, so the height must leave room for them:
// the rating prompt has 110 for a font size of 34.
engine::UILabel* Ink(engine::GameObject& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                     float fontSize, glm::vec4 colour = kInk) {
    engine::UILabel* l = Label(parent, text, pos, size, fontSize, colour, false, 3);
    l->SetOverflow(engine::UILabel::Overflow::Wrap);
    return l;
}

// An on-off switch whose knob slides; on reads green.
engine::UIToggle* Switch(engine::GameObject& parent, std::string_view name, glm::vec2 pos) {
    engine::GameObject* o = Node(parent, name, pos);
    auto* t = o->AddComponent<engine::UIToggle>();
    t->SetSpriteName("pill");
    t->SetType(UISprite::Type::Sliced);
    t->SetSize({124, 64});
    t->SetDepth(3);
    // Lets a touch land a little outside the drawn pill, which is only 64 high.
    t->SetHitPadding(14.0f);
    t->SetColors(kGreen, kSwitchOff);
    auto* knob = Sprite(*o, "knob", {0, 0}, {58, 58}, kWhite, UISprite::Type::Simple, 4);
    // The knob is 58 wide, so at 30 from the centre its edge is at 59, 3 short of the pill's end
    // at 62. That matches the 3 left above and below it.
    t->SetKnob(knob, -30.0f, 30.0f);
    return t;
}

// A row of the settings card: the setting's icon (on and off pictures), caption and switch.
engine::UIToggle* SettingRow(engine::GameObject& body, std::string_view name, std::string_view caption,
                             std::string_view iconOn, std::string_view iconOff, float y) {
    engine::GameObject* row = Node(body, name, {0, y});
    Sprite(*row, "pill", {0, 0}, {480, 104}, glm::vec4(0.93f, 0.92f, 0.97f, 1.0f), UISprite::Type::Sliced, 2);
    Sprite(*row, "circle", {-186, 0}, {78, 78}, kBlue, UISprite::Type::Simple, 3);
    auto* onIcon = Sprite(*row, iconOn, {-186, 0}, {48, 48}, kWhite, UISprite::Type::Simple, 4);
    // Both pictures lie on the same spot at the same depth, so only one of them may be active at a
    // time; the handler below sees to that.
    auto* offIcon = Sprite(*row, iconOff, {-186, 0}, {48, 48}, kWhite, UISprite::Type::Simple, 4);
    Label(*row, caption, {-30, 0}, {220, 50}, 36, kInk, false, 3)
        ->SetAlignment(engine::UILabel::HAlign::Left);
    engine::UIToggle* toggle = Switch(*row, "Switch", {150, 0});
    // The icon shows the switch's state; the toolkit sends the change at start as well.
    engine::Ref<engine::GameObject> on(&onIcon->GetGameObject());
    engine::Ref<engine::GameObject> off(&offIcon->GetGameObject());
    // The two icons get opposite values, and each is tested first, so an empty Ref is skipped. The
    // view adds its own handler to the same event, so one change updates both the picture and the
    // setting.
    toggle->OnChange().Add([on, off](engine::UIToggle&, bool value) {
        if (on) on->SetActive(value);
        if (off) off->SetActive(!value);
    });
    return toggle;
}

// A slider of the tuning panel: a sunk track with a fill and a knob, the whole row's height to
// touch.
engine::UISlider* PanelSlider(engine::GameObject& parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* o = Node(parent, "Slider", pos);
    auto* slider = o->AddComponent<engine::UISlider>();
    // The slider takes touches over the whole size given, 40 high in the tuning panel, while the
    // track drawn in it is 22 high.
    slider->SetSize(size);
    slider->SetDepth(3);
    slider->SetHitPadding(14.0f);
    const glm::vec2 track{size.x, 22.0f};
    Sprite(*o, "bar_bg", {0, 0}, track, kTrack, UISprite::Type::Sliced, 3)->SetBorderScale(track.y / 64.0f);
    auto* fill = Sprite(*o, "bar_fill", {-track.x * 0.5f, 0}, track, kBlue, UISprite::Type::Sliced, 4);
    // With its pivot on the left edge, placed at the track's left end, the fill grows to the right
    // only. A centred pivot would spread it both ways.
    fill->SetPivot({0.0f, 0.5f});
    // The same scale as the track's, so that the rounded ends of the two fit each other.
    fill->SetBorderScale(track.y / 64.0f);
    slider->SetFill(fill);
    auto* knob = Sprite(*o, "knob", {0, 0}, {46, 46}, kWhite, UISprite::Type::Simple, 5);
    slider->SetThumb(knob);
    return slider;
}

}  // namespace

void SettingMenuUIRoot::Build(engine::GameObject& root) {
    engine::GameObject& body = PopCard(root, {0, 40}, {560, 600});
    auto* view = root.AddComponent<SettingMenuUIRoot>();
    Title(body, "SETTINGS", 300, kBlue);
    // Rows are 130 apart and 104 high, which leaves 26 between them. The last one ends at -162,
    // just above the DONE button's top at -180, so a fourth row needs a taller card.
    view->MusicToggle = SettingRow(body, "Music", "MUSIC", "icon_music_on", "icon_music_off", 150);
    view->SoundToggle = SettingRow(body, "Sound", "SOUND", "icon_sound_on", "icon_sound_off", 20);
    view->ShakeToggle =
        SettingRow(body, "Vibration", "VIBRATION", "icon_vibration_on", "icon_vibration_off", -110);
    // The view sits on the root that these switches hang under, so the handlers keep a plain
    // pointer to it. They drop the new value, as the view's methods take no argument.
    view->MusicToggle->OnChange().Add([view](engine::UIToggle&, bool) { view->MusicSettingChange(); });
    view->SoundToggle->OnChange().Add([view](engine::UIToggle&, bool) { view->SoundSettingChange(); });
    view->ShakeToggle->OnChange().Add([view](engine::UIToggle&, bool) { view->ShakeSettingChange(); });
    OnClick(CardButton(body, "Done", {0, -228}, {300, 96}, kGreen, "icon_check", "DONE", 40), view,
            &SettingMenuUIRoot::Quit);
    // The cross and DONE run the same Quit, so closing either way has the same effect.
    OnClick(CloseButton(body, {250, 270}), view, &SettingMenuUIRoot::Quit);
}

void RateUsPop::Build(engine::GameObject& root) {
    engine::GameObject& body = PopCard(root, {0, 40}, {600, 560});
    auto* view = root.AddComponent<RateUsPop>();
    Title(body, "ENJOYING IT?", 280, kOrange);
    Ink(body, "Tap the stars to tell us how you like the game!", {0, 150}, {500, 110}, 34);
    constexpr int kStars = 5;
    constexpr float kStep = 100.0f;
    engine::GameObject* stars = Node(body, "Stars", {0, 10});
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on its node: for i from 0 to 4, x is -200, -100, 0, 100 and 200.
        const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * kStep;
        Sprite(*stars, "star", {x, 0}, {84, 84}, kStarSlot, UISprite::Type::Simple, 3);
        auto* lit = Sprite(*stars, "star", {x, 0}, {84, 84}, kYellow, UISprite::Type::Simple, 4);
        // The outline is a child of the lit star, so switching the star off hides both and leaves
        // the grey slot.
        Sprite(lit->GetGameObject(), "star_outline", {0, 0}, {84, 84}, glm::vec4(1.0f, 0.62f, 0.10f, 1.0f),
               UISprite::Type::Simple, 5);
        // Added from left to right, because OnRateValueChange lights the stars by their index.
        view->rateStars.emplace_back(&lit->GetGameObject());
    }
    // The slider spans the row exactly, so a tap on a star picks it: star i covers the values
    // from i/5 to (i+1)/5.
    engine::GameObject* sliderObj = Node(*stars, "RateSlider");
    auto* slider = sliderObj->AddComponent<engine::UISlider>();
    // The row is 500 wide, from -250 to 250. A tap at x = 30 gives (30 + 250) / 500 = 0.56, which
    // is the third star.
    slider->SetSize({kStep * kStars, 100});
    // Above the stars and outlines at depths 3 to 5, so that the slider gets the touch. It has no
    // picture of its own.
    slider->SetDepth(6);
    slider->OnChange().Add([view](engine::UIProgressBar&, float) { view->OnRateValueChange(); });
    // OnRateValueChange reads a missing slider as 0 and skips a missing button, so it can also run
    // before these fields are set.
    view->rateSlider = slider;

    view->rateButton = CardButton(body, "Rate", {0, -140}, {340, 110}, kGreen, "star", "RATE", 46);
    OnClick(view->rateButton.Get(), view, &RateUsPop::Rate);
    Ink(body, "Thank you!", {0, -232}, {400, 40}, 28, kSoftInk);
    OnClick(CloseButton(body, {270, 250}), view, &RateUsPop::Quit);
}

void QuitConfirmPop::Build(engine::GameObject& root) {
    engine::GameObject& body = PopCard(root, {0, 40}, {580, 440});
    auto* view = root.AddComponent<QuitConfirmPop>();
    Title(body, "QUIT GAME?", 220, kPink);
    Ink(body, "Your progress is saved. Come back soon!", {0, 80}, {480, 100}, 34);
    // At 132 either side of the centre and 240 wide, the two buttons leave a gap of 24.
    OnClick(CardButton(body, "Quit", {-132, -110}, {240, 104}, kOrange, "icon_close", "QUIT", 40), view,
            &QuitConfirmPop::Quit);
    // The button captioned PLAY is the cancel button: it closes the pop-up and the app goes on.
    OnClick(CardButton(body, "Cancel", {132, -110}, {240, 104}, kGreen, "icon_play", "PLAY", 40), view,
            &QuitConfirmPop::Cancle);
}

void DailyLoginPop::Build(engine::GameObject& root) {
    engine::GameObject& body = PopCard(root, {0, 40}, {560, 460});
    auto* view = root.AddComponent<DailyLoginPop>();
    Title(body, "WELCOME BACK!", 230, kPurple);
    Sprite(body, "circle", {0, 90}, {120, 120}, kYellow, UISprite::Type::Simple, 3);
    Sprite(body, "icon_gift", {0, 94}, {72, 72}, kWhite, UISprite::Type::Simple, 4);
    // The text here is a starting one; the label is kept in DaysLabel so that the view can change
    // it.
    view->DaysLabel = Label(body, "1 DAY PLAYED", {0, -20}, {460, 60}, 44, kInk, false, 3);
    OnClick(CardButton(body, "Confirm", {0, -140}, {300, 104}, kGreen, "icon_check", "OK", 44), view,
            &DailyLoginPop::Confirm);
}

void AdjustSettingMenuUIRoot::Build(engine::GameObject& root) {
    engine::GameObject& body = PopCard(root, {0, 0}, {680, 1180});
    auto* view = root.AddComponent<AdjustSettingMenuUIRoot>();
    // The card's top edge is at 590, but the ribbon is centred at 560, so it ends at 615 and stays
    // inside the reference's upper edge at 640.
    Title(body, "TUNING", 560, kBlue, 400);
    constexpr float kTop = 440.0f;
    constexpr float kStep = 84.0f;
    // One index picks the caption, the entry of Rows and the Tuned value, so all three must keep
    // the same order, and Tuned must run from 0 without gaps.
    for (std::size_t i = 0; i < kTunedCount; ++i) {
        // The first rows are at 440, 356 and 272.
        const float y = kTop - kStep * static_cast<float>(i);
        engine::GameObject* row = Node(body, kCaptions[i], {0, y});
        Label(*row, kCaptions[i], {-190, 16}, {260, 34}, 26, kInk, false, 3)
            ->SetAlignment(engine::UILabel::HAlign::Left);
        Row& r = view->Rows[i];
        r.label = Label(*row, "", {230, 16}, {150, 34}, 28, kBlue, false, 3);
        r.slider = PanelSlider(*row, {0, -18}, {560, 40});
        // Each handler keeps its own copy of the value, so every slider reports its own setting
        // after the loop is over.
        const auto which = static_cast<Tuned>(i);
        r.slider->OnChange().Add([view, which](engine::UIProgressBar&, float) { view->ValueChange(which); });
    }
    // The switch takes the place after the last row, 10 lower. Ten rows put it at -410 with its
    // lower edge at -442, above the DONE button's top at -462; an eleventh would push it to -494,
    // into the button.
    const float switchY = kTop - kStep * static_cast<float>(kTunedCount) - 10.0f;
    Label(body, "SPAWNER", {-130, switchY}, {260, 44}, 32, kInk, false, 3)
        ->SetAlignment(engine::UILabel::HAlign::Left);
    view->SpawnerToggle = Switch(body, "SpawnerToggle", {180, switchY});
    view->SpawnerToggle->OnChange().Add([view](engine::UIToggle&, bool) { view->SpawnerToggleChange(); });
    OnClick(CardButton(body, "Done", {0, -510}, {300, 96}, kGreen, "icon_check", "DONE", 40), view,
            &AdjustSettingMenuUIRoot::Quit);
}

// Ties each pop-up's path to its Build function. This has to run before a pop-up is loaded by its
// path, and a new pop-up in this file needs its own line here.
void RegisterPopTemplates() {
    engine::Resources::Register(std::string(SettingMenuUIRoot::kTemplatePath), &SettingMenuUIRoot::Build);
    engine::Resources::Register(std::string(RateUsPop::kTemplatePath), &RateUsPop::Build);
    engine::Resources::Register(std::string(QuitConfirmPop::kTemplatePath), &QuitConfirmPop::Build);
    engine::Resources::Register(std::string(DailyLoginPop::kTemplatePath), &DailyLoginPop::Build);
    engine::Resources::Register(std::string(AdjustSettingMenuUIRoot::kTemplatePath),
                                &AdjustSettingMenuUIRoot::Build);
}

}  // namespace game

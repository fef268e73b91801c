// A typical menu screen built from the toolkit: title, three icon buttons, a toggle, a slider, a
// progress bar and a clipped scroll list. Tests use it for batching, allocation and the picture.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_scroll_view.h"
#include "engine/widgets/ui_sprite.h"

namespace test {

// Borrowed pointers to the widgets a test may want to drive or inspect. The objects belong to the
// scene, so the pointers are good only as long as those objects exist.
struct SampleScreen {
    engine::UIRoot* root = nullptr;
    engine::UIButton* play = nullptr;
    engine::UIToggle* music = nullptr;
    engine::UISlider* sensitivity = nullptr;
    engine::UIProgressBar* progress = nullptr;
    engine::UIScrollView* list = nullptr;
    engine::UIScrollIndicator* indicator = nullptr;
    engine::UILabel* title = nullptr;
};

// Colour channels are given as 0 to 255, but alpha is already in 0 to 1.
inline glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// The position is relative to the parent, with z at 0, so a whole group moves when its parent
// does.
inline engine::GameObject* Child(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                 glm::vec2 pos) {
    engine::GameObject* o = scene.CreateObject(name, &parent->GetTransform());
    o->GetTransform().SetLocalPosition({pos.x, pos.y, 0.0f});
    return o;
}

// The sprite name is also used as the object's name.
inline engine::UISprite* AddSprite(engine::Scene& scene, engine::GameObject* parent, const char* sprite,
                                   glm::vec2 pos, glm::vec2 size, glm::vec4 colour,
                                   engine::UISprite::Type type, int depth) {
    auto* s = Child(scene, parent, sprite, pos)->AddComponent<engine::UISprite>();
    s->SetSpriteName(sprite);
    s->SetSize(size);
    s->SetColor(colour);
    s->SetType(type);
    s->SetDepth(depth);
    return s;
}

inline engine::UILabel* AddLabel(engine::Scene& scene, engine::GameObject* parent, const std::string& text,
                                 glm::vec2 pos, glm::vec2 size, float fontSize, bool bold, glm::vec4 colour,
                                 int depth) {
    auto* l = Child(scene, parent, "Label", pos)->AddComponent<engine::UILabel>();
    l->SetText(text);
    l->SetSize(size);
    l->SetFontSize(fontSize);
    l->SetFontStyle(bold ? engine::UIFontStyle::Bold : engine::UIFontStyle::Regular);
    l->SetColor(colour);
    l->SetDepth(depth);
    return l;
}

// Icon, a 14-unit gap and text are laid out as one group centred on the button. With a height of
// 130 and text 200 wide, the icon is 71.5, the total 285.5 and x0 -142.75, which puts the icon's
// centre at -107 and the label's at 42.75.
inline engine::UIButton* AddButton(engine::Scene& scene, engine::GameObject* parent, glm::vec2 pos,
                                   glm::vec2 size, glm::vec4 colour, const char* icon,
                                   const std::string& text, float fontSize) {
    engine::GameObject* o = Child(scene, parent, "Button", pos);
    auto* b = o->AddComponent<engine::UIButton>();
    b->SetSpriteName("button");
    b->SetSize(size);
    b->SetColor(colour);
    b->SetDepth(2);
    const float iconSize = size.y * 0.55f;
    // Measured with the same bold style and font size that the label gets below. If the two
    // differed, the group would sit off centre.
    const float textW = engine::UILabel::MeasureWidth(text, engine::UIFontStyle::Bold, fontSize);
    const float total = iconSize + 14.0f + textW;
    const float x0 = -total * 0.5f;
    // The icon is created before the label, so it is child 0 of the button. The settings button in
    // BuildSampleScreen depends on that order.
    AddSprite(scene, o, icon, {x0 + iconSize * 0.5f, 4}, {iconSize, iconSize}, glm::vec4(1),
              engine::UISprite::Type::Simple, 3);
    auto* l = AddLabel(scene, o, text, {x0 + iconSize + 14.0f + textW * 0.5f, 4}, {textW + 4, size.y},
                       fontSize, true, glm::vec4(1), 3);
    // The shadow is the button's own colour at 55 percent brightness. The vec3 conversion drops
    // the button's alpha in favour of 0.9.
    l->SetEffect(engine::UILabel::Effect::Shadow, glm::vec4(glm::vec3(colour) * 0.55f, 0.9f), 3.0f);
    return b;
}

inline SampleScreen BuildSampleScreen(engine::Scene& scene) {
    using engine::UISprite;
    SampleScreen s;
    s.root = engine::UIRoot::Create(scene);
    engine::GameObject* rootObject = &s.root->GetGameObject();
    engine::GameObject* base = Child(scene, rootObject, "BaseUIRoot", {0, 0});
    base->AddComponent<engine::UIPanel>()->SetDepth(10);

    // Top bar: points balance at the top-left, settings at the top-right, both pinned to the screen.
    // (A plain group carries the anchor: the translucent pill's alpha would fade its children.)
    auto* coins = Child(scene, base, "Coins", {0, 0})->AddComponent<engine::UIWidget>();
    coins->SetSize({230, 76});
    // The offsets point inwards from the anchored corner: right and down here, left and down for
    // the settings button.
    coins->AnchorTo(engine::UIAnchor::Mode::Min, engine::UIAnchor::Mode::Max, {24, -24});
    AddSprite(scene, &coins->GetGameObject(), "pill", {0, 0}, {230, 76}, Rgb(20, 70, 140, 0.35f),
              UISprite::Type::Sliced, 1)
        ->SetBorderScale(2.3f);
    AddSprite(scene, &coins->GetGameObject(), "icon_coin", {-78, 0}, {62, 62}, glm::vec4(1),
              UISprite::Type::Simple, 2);
    AddLabel(scene, &coins->GetGameObject(), "1250", {24, 0}, {130, 60}, 42, true, glm::vec4(1), 2);
    auto* settings = AddButton(scene, base, {0, 0}, {96, 96}, Rgb(64, 170, 255), "icon_settings", "", 1);
    settings->AnchorTo(engine::UIAnchor::Mode::Max, engine::UIAnchor::Mode::Max, {-24, -18});
    // AddButton puts the icon (14 + textW) / 2 to the left of the centre to make room for text.
    // This button shows just its icon, so child 0 is moved back to x = 0 and then enlarged from 96
    // * 0.55 = 52.8 to 60.
    settings->GetGameObject().GetTransform().Child(0)->SetLocalPosition({0, 4, 0});
    settings->GetGameObject()
        .GetTransform()
        .Child(0)
        ->GetGameObject()
        .GetComponent<engine::UIWidget>()
        ->SetSize({60, 60});

    // The three settings switched off, between the two: the off icons' strikes must read clearly.
    auto* offs = Child(scene, base, "Offs", {0, 0})->AddComponent<engine::UIWidget>();
    offs->SetSize({240, 76});
    offs->AnchorTo(engine::UIAnchor::Mode::Centre, engine::UIAnchor::Mode::Max, {34, -24});
    const char* offIcons[] = {"icon_sound_off", "icon_music_off", "icon_vibration_off"};
    for (int i = 0; i < 3; ++i) {
        // Centres at -80, 0 and 80, so the 72-wide circles are 8 units apart.
        const glm::vec2 at{-80.0f + 80.0f * static_cast<float>(i), 0.0f};
        AddSprite(scene, &offs->GetGameObject(), "circle", at, {72, 72}, Rgb(20, 70, 140, 0.55f),
                  UISprite::Type::Simple, 1);
        AddSprite(scene, &offs->GetGameObject(), offIcons[i], at, {50, 50}, glm::vec4(1),
                  UISprite::Type::Simple, 2);
    }

    // Title.
    s.title = AddLabel(scene, base, "LINKRUN", {0, 448}, {680, 150}, 128, true, Rgb(255, 214, 64), 2);
    s.title->SetEffect(engine::UILabel::Effect::Outline, Rgb(214, 84, 20), 5.0f);
    auto* level = AddLabel(scene, base, "LEVEL 12", {0, 356}, {400, 60}, 50, true, glm::vec4(1), 2);
    level->SetEffect(engine::UILabel::Effect::Shadow, Rgb(20, 60, 120, 0.5f), 3.0f);

    // Level progress.
    engine::GameObject* bar = Child(scene, base, "Progress", {0, 296});
    s.progress = bar->AddComponent<engine::UIProgressBar>();
    s.progress->SetSize({520, 46});
    AddSprite(scene, bar, "bar_bg", {0, 0}, {520, 46}, Rgb(20, 70, 140, 0.4f), UISprite::Type::Sliced, 1)
        ->SetBorderScale(1.45f);
    auto* fill =
        AddSprite(scene, bar, "bar_fill", {-254, 0}, {508, 34}, Rgb(255, 196, 40), UISprite::Type::Sliced, 2);
    // With its pivot on the left edge, the fill keeps that edge at -254 when its width changes. At
    // its full 508 it ends at 254, leaving 6 units of the 520-wide background on either side.
    fill->SetPivot({0, 0.5f});
    fill->SetBorderScale(1.06f);
    s.progress->SetFill(fill);
    s.progress->SetValue(0.65f);
    // This is fixed text that is not linked to the bar, so it has to be changed by hand together
    // with the 0.65 above.
    AddLabel(scene, bar, "65%", {0, 2}, {200, 40}, 30, true, glm::vec4(1), 3)
        ->SetEffect(engine::UILabel::Effect::Shadow, Rgb(150, 90, 0, 0.7f), 2.0f);

    // Challenge list in a card, clipped to its window.
    AddSprite(scene, base, "shadow", {0, 72}, {660, 372}, glm::vec4(1, 1, 1, 0.5f), UISprite::Type::Sliced,
              0);
    // The shadow is 10 units wider than the card on each side and sits 8 lower, so it shows 14
    // units below the card's bottom edge at -100. Depth 0 keeps it behind the card.
    AddSprite(scene, base, "panel", {0, 80}, {640, 360}, glm::vec4(1), UISprite::Type::Sliced, 1);
    engine::GameObject* listObject = Child(scene, base, "List", {0, 80});
    listObject->AddComponent<engine::UIPanel>()->SetDepth(1);
    s.list = listObject->AddComponent<engine::UIScrollView>();
    s.list->SetSize({620, 340});
    // The window is 340 high, so y = 170 is its top edge and the rows are laid out downwards from
    // there.
    engine::GameObject* content = Child(scene, listObject, "Content", {0, 170});
    auto* contentWidget = content->AddComponent<engine::UIWidget>();
    s.list->SetContent(contentWidget);
    const char* names[] = {"Score 50 points", "Break 20 machines", "Survive 60 seconds", "Reach length 30",
                           "Collect 5 stars", "Boost 3 times",     "No body lost",       "Eat 40 food"};
    // Eight rows of 96 are 768 units high, well over the 340 of the window, so the list has
    // something to scroll and clip.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* row = Child(scene, content, "Row", {0, 0});
        auto* rowBg = row->AddComponent<engine::UISprite>();
        rowBg->SetSpriteName("button_flat");
        rowBg->SetType(UISprite::Type::Sliced);
        rowBg->SetSize({600, 96});
        rowBg->SetBorderScale(0.6f);
        rowBg->SetColor(i % 2 == 0 ? Rgb(240, 246, 255) : Rgb(255, 248, 236));
        const std::string n = std::to_string(i + 1);
        // The literal zero in these names suits a single digit, so the pattern holds for up to
        // nine rows.
        AddSprite(scene, row, ("ZEM_UI_Challenge_0" + n).c_str(), {-250, 0}, {76, 76}, glm::vec4(1),
                  UISprite::Type::Sliced, 1)
            ->SetBorderScale(0.5f);
        AddSprite(scene, row, ("ZEM_UI_Challenge_icon_0" + n).c_str(), {-250, 2}, {44, 44}, glm::vec4(1),
                  UISprite::Type::Simple, 2);
        auto* label = AddLabel(scene, row, names[i], {-196, 0}, {400, 50}, 34, true, Rgb(60, 70, 100), 2);
        // Pivoting on the left edge makes every label start at x = -196, 16 units right of the
        // badge, whatever the length of its text.
        label->SetPivot({0, 0.5f});
        label->SetAlignment(engine::UILabel::HAlign::Left);
        AddSprite(scene, row, i < 3 ? "icon_check" : "icon_lock", {252, 0}, {44, 44},
                  i < 3 ? Rgb(80, 200, 90) : Rgb(170, 178, 200), UISprite::Type::Simple, 2);
    }
    // Rows end at x = 300 and the window at 310, which leaves a strip of 10 units for the
    // indicator.
    s.indicator = s.list->AddIndicator(6.0f, 3.0f);  // between the rows' right edge and the window's
    auto* grid = content->AddComponent<engine::UIGrid>();
    grid->SetTable(8.0f);
    // Called after all rows exist, because they were created at (0, 0) and get their places from
    // the grid.
    grid->Reposition();
    // The offset of 10 is added to the positions the grid has just written, so this loop has to
    // come after Reposition.
    for (std::size_t i = 0; i < content->GetTransform().ChildCount(); ++i) {
        engine::Transform& row = *content->GetTransform().Child(i);
        row.SetLocalPosition(row.LocalPosition() + glm::vec3(0, -10, 0));
    }

    // Settings card: a toggle and a slider.
    AddSprite(scene, base, "shadow", {0, -202}, {660, 182}, glm::vec4(1, 1, 1, 0.5f), UISprite::Type::Sliced,
              0);
    // The same layering as the list card: the shadow reaches 10 units out at the sides and 13
    // below the bottom edge at -280.
    AddSprite(scene, base, "panel", {0, -195}, {640, 170}, glm::vec4(1), UISprite::Type::Sliced, 1);
    AddSprite(scene, base, "icon_music_on", {-260, -150}, {48, 48}, Rgb(255, 140, 60), UISprite::Type::Simple,
              2);
    AddLabel(scene, base, "Music", {-150, -150}, {160, 50}, 36, true, Rgb(60, 70, 100), 2);
    engine::GameObject* toggleObject = Child(scene, base, "MusicToggle", {220, -150});
    s.music = toggleObject->AddComponent<engine::UIToggle>();
    s.music->SetSpriteName("pill");
    s.music->SetSize({120, 60});
    s.music->SetDepth(2);
    auto* knob =
        AddSprite(scene, toggleObject, "knob", {0, 0}, {58, 58}, glm::vec4(1), UISprite::Type::Simple, 3);
    s.music->SetColors(Rgb(90, 210, 100), Rgb(190, 196, 210));
    // At 30 from the centre the 58-wide knob ends at 59, just inside the 60-unit half width of the
    // pill.
    s.music->SetKnob(knob, -30, 30);
    // Set last, once the toggle has both its colours and its knob to show the state with.
    s.music->SetValue(true);
    AddSprite(scene, base, "icon_vibration_on", {-260, -240}, {48, 48}, Rgb(64, 170, 255),
              UISprite::Type::Simple, 2);
    engine::GameObject* sliderObject = Child(scene, base, "Sensitivity", {50, -240});
    s.sensitivity = sliderObject->AddComponent<engine::UISlider>();
    // Taller than its 26-unit track, so the widget's area covers the 56-unit thumb as well.
    s.sensitivity->SetSize({420, 60});
    AddSprite(scene, sliderObject, "bar_bg", {0, 0}, {420, 26}, Rgb(200, 208, 225), UISprite::Type::Sliced, 2)
        ->SetBorderScale(0.8f);
    auto* sliderFill = AddSprite(scene, sliderObject, "bar_fill", {-210, 0}, {420, 26}, Rgb(64, 170, 255),
                                 UISprite::Type::Sliced, 3);
    // The left pivot pins the fill to the start of the track at -210, so it grows to the right.
    // Depths 2, 3 and 4 stack track, fill and thumb.
    sliderFill->SetPivot({0, 0.5f});
    sliderFill->SetBorderScale(0.8f);
    auto* thumb =
        AddSprite(scene, sliderObject, "knob", {0, 0}, {56, 56}, glm::vec4(1), UISprite::Type::Simple, 4);
    s.sensitivity->SetFill(sliderFill);
    s.sensitivity->SetThumb(thumb);
    s.sensitivity->SetValue(0.4f);

    // Buttons.
    s.play = AddButton(scene, base, {0, -390}, {460, 130}, Rgb(76, 204, 90), "icon_play", "PLAY", 64);
    // Centred at -162 and 162 with a width of 300, the pair leaves a gap of 24 in the middle.
    // Their tops at -483 are 28 below the play button's bottom edge at -455.
    AddButton(scene, base, {-162, -535}, {300, 104}, Rgb(255, 150, 40), "icon_skins", "SKINS", 40);
    AddButton(scene, base, {162, -535}, {300, 104}, Rgb(140, 100, 240), "icon_challenges", "GOALS", 40);
    return s;
}

}  // namespace test

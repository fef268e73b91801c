// The skin menu, its rows and the skin pop-ups on the 720 x 1280 reference, in the look of the
// other screens: candy buttons, white cards with dark ink, outlined white captions. The list fills
// the height between the title bar and the bottom edge, so tall phones see more rows.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_scroll_view.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_tweener.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/views/skin_menu_item.h"
#include "game/ui/views/skin_menu_ui_root.h"
#include "game/ui/views/skin_pops.h"
#include "game/ui/views/view_kit.h"
#include "game/ui/views/view_templates.h"

namespace game {

using namespace ViewKit;
using engine::UISprite;

namespace {

// Both the row's widget and its two card buttons take this size, and so does the starting size of
// the list's content. The parts inside a row are placed by hand around its centre, so x runs from
// -330 to 330 and y from -98 to 98; a change here means checking those numbers too.
constexpr glm::vec2 kRowSize{660.0f, 196.0f};
constexpr float kRowGap = 16.0f;
constexpr glm::vec4 kMenuBackground{0.36f, 0.30f, 0.66f, 1.0f};
// The ink's own colour at 60% alpha, built from kInk so that secondary text follows any change to
// the palette.
constexpr glm::vec4 kInkSoft{kInk.x, kInk.y, kInk.z, 0.60f};

// Label places its box by the centre. Here the pivot moves to the middle of the left side, so pos
// is where the text starts and size.x is how far it may run. The row's title at x -116 with width
// 420 ends at 304, inside the card's edge at 330.
engine::UILabel* LeftLabel(engine::GameObject& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                           float fontSize, glm::vec4 colour, int depth) {
    engine::UILabel* l = Label(parent, text, pos, size, fontSize, colour, false, depth);
    l->SetPivot({0.0f, 0.5f});
    // The pivot only places the box; this keeps a short text against the box's left side.
    l->SetAlignment(engine::UILabel::HAlign::Left);
    return l;
}

// A skin's live preview: a soft disc behind the render texture, shown upright.
SkinPicture* Picture(engine::GameObject& parent, glm::vec2 pos, float height, int depth) {
    // The glow and the preview share one parent, so a caller places both with a single position,
    // and the parent carries the SkinPicture that leads to the texture. No image is assigned here.
    // The pair uses two depths, depth for the disc and depth + 1 for the texture, so overlays need
    // depth + 2 or more.
    engine::GameObject* o = Node(parent, "Picture", pos);
    Sprite(*o, "glow", {0, 0}, glm::vec2(height * 1.05f), glm::vec4(1.0f, 0.92f, 0.70f, 0.9f),
           UISprite::Type::Simple, depth);
    engine::GameObject* t = Node(*o, "Preview");
    auto* texture = t->AddComponent<engine::UITexture>();
    // The width follows from a 360 to 512 shape so the skin is not stretched: a height of 184
    // gives about 129, and 420 gives about 295.
    texture->SetSize({height * 360.0f / 512.0f, height});
    texture->SetFlipY(true);
    texture->SetDepth(depth + 1);
    auto* picture = o->AddComponent<SkinPicture>();
    picture->texture = texture;
    return picture;
}

// A pop-up's dimmed screen and card.
engine::GameObject* PopCard(engine::GameObject& root, glm::vec2 pos, glm::vec2 size) {
    Screen(root, true);
    auto* shade = Sprite(root, "white", {0, 0}, {720, 1280}, kShade, UISprite::Type::Sliced, 0);
    // The 720 x 1280 size is only the reference; stretching keeps the dimming complete on taller
    // or wider screens.
    shade->StretchTo();
    Card(root, "Card", pos, size);
    // The content node is a sibling of the card at the same position, so callers measure from the
    // card's centre. A card 720 high has its edges at y 360 and -360.
    return Node(root, "CardContent", pos);
}

}  // namespace

// ---- the menu ----------------------------------------------------------------------------------------

void SkinMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, true);
    // The view component is added before the widgets because the click handlers below capture its
    // pointer and its fields are filled along the way.
    auto* view = root.AddComponent<SkinMenuUIRoot>();
    Sprite(root, "white", {0, 0}, {720, 1280}, kMenuBackground, UISprite::Type::Sliced, 0)->StretchTo();
    auto* rays =
        Sprite(root, "rays", {0, 0}, {1100, 1100}, glm::vec4(1, 1, 1, 0.07f), UISprite::Type::Simple, 0);
    // Positive y is up, so the 300 pushes the rays past the top edge and leaves their lower part
    // in view.
    rays->AnchorTo(engine::UIAnchor::Mode::Centre, engine::UIAnchor::Mode::Max, {0, 300});

    // The list first, so the title bar draws over rows that scroll under it.
    engine::GameObject* listObject = Node(root, "SkinList");
    auto* panel = listObject->AddComponent<engine::UIPanel>();
    panel->SetDepth(1);
    // Clipping cuts off rows that scroll beyond the list's rectangle.
    panel->SetClipping(true);
    auto* list = listObject->AddComponent<engine::UIScrollView>();
    // The insets are left and bottom, then right and top. The top 252 clears the 240-unit title
    // bar by 12. At a width of 720 the list is 680 wide, enough for the 676-unit frame of the skin
    // in use, which clipping would otherwise trim.
    list->StretchTo(nullptr, {20, 24}, {20, 252});
    engine::GameObject* content = Node(*listObject, "Content");
    auto* contentWidget = content->AddComponent<engine::UIWidget>();
    // The content starts out one row high, before any row has been added.
    contentWidget->SetSize({kRowSize.x, kRowSize.y});
    content->AddComponent<engine::UIGrid>()->SetTable(kRowGap);
    list->SetContent(contentWidget);
    list->AddIndicator(8.0f, 4.0f);
    view->ScrollView = list;
    view->ScrollContent = contentWidget;

    engine::GameObject* barObject = Node(root, "TitleBar");
    // Panel depths set the stacking of the whole menu: the list is 1, the title bar 2 and the test
    // button 3.
    barObject->AddComponent<engine::UIPanel>()->SetDepth(2);
    auto* top = barObject->AddComponent<engine::UIWidget>();
    // Children are placed from the bar's centre, so y 120 is the top of the screen. The strip
    // below covers y 120 to -80, and the ribbon reaches down to -105, hanging 25 units under the
    // strip but still inside the bar.
    top->SetSize({720, 240});
    PinTop(*top, 0);
    engine::GameObject& t = top->GetGameObject();
    // Wider than any screen, so a tablet's spare width is covered too.
    Sprite(t, "white", {0, 20}, {1600, 200}, glm::vec4(0.28f, 0.22f, 0.55f, 1.0f), UISprite::Type::Sliced, 0);
    OnClick(RoundButton(t, "Back", {-290, 60}, 92, kOrange, "icon_back"), view,
            &SkinMenuUIRoot::BackToMainMenu);
    Sprite(t, "pill", {190, 60}, {250, 76}, glm::vec4(0.10f, 0.08f, 0.20f, 0.55f), UISprite::Type::Sliced, 1);
    Sprite(t, "icon_coin", {100, 62}, {56, 56}, kYellow, UISprite::Type::Simple, 2);
    // The "0" is a placeholder; the label is kept in the view so the balance can be written later.
    view->PointLabel = Label(t, "0", {214, 60}, {180, 60}, 44, kWhite, true, 2);
    Sprite(t, "ribbon", {0, -50}, {470, 110}, kPink, UISprite::Type::Sliced, 1);
    Label(t, "SKINS", {0, -42}, {340, 76}, 60, kWhite, true, 2);

    // Test builds: a handful of points to try purchases with.
    auto* test = Button(root, "TestGainPoint", {0, 0}, {200, 70}, kGreen, "icon_coin", "+1000", 28);
    // Anchored to the bottom right corner, 20 units in and 30 up, so it keeps its place on any
    // screen shape.
    test->AnchorTo(engine::UIAnchor::Mode::Max, engine::UIAnchor::Mode::Min, {-20, 30});
    test->GetGameObject().AddComponent<engine::UIPanel>()->SetDepth(3);
    OnClick(test, view, &SkinMenuUIRoot::Test_GainPoint);
    // Hidden from the start, so the button appears only if something activates it through
    // TestButtonGO.
    test->GetGameObject().SetActive(false);
    view->TestButtonGO = &test->GetGameObject();
}

// ---- a row -------------------------------------------------------------------------------------------

void SkinMenuItem::BuildPlaceholder(engine::GameObject& root) {
    // A strip of full row width but only 2 units high. It carries no SkinMenuItem, so code that
    // looks for that component on a placeholder finds none.
    root.AddComponent<engine::UIWidget>()->SetSize({kRowSize.x, 2.0f});
}

// Builds the parts for every state of a row at once and leaves them all active. The buy, progress
// and use groups occupy the same area, so the item has to show one and hide the others through the
// pointers stored here; nothing is rebuilt when a skin changes state. Depths rise from the frame
// at 0 and the cards at 1 to the notice text at 6.
void SkinMenuItem::Build(engine::GameObject& root) {
    auto* size = root.AddComponent<engine::UIWidget>();
    size->SetSize(kRowSize);
    auto* item = root.AddComponent<SkinMenuItem>();

    // In use: a green frame round the card.
    auto* frame =
        Sprite(root, "panel", {0, 0}, kRowSize + glm::vec2(16.0f), kGreen, UISprite::Type::Sliced, 0);
    // The frame is 16 units larger than the card in front of it, so 8 units show on each side.
    // That is half of the 16-unit row gap, so it does not reach the next row.
    item->ChoosenMarkerGO = &frame->GetGameObject();

    // The card is the press button; the shake button takes its place while the price is out of reach.
    const auto card = [&root](std::string_view name, glm::vec4 colour) {
        engine::GameObject* o = Node(root, name);
        auto* b = o->AddComponent<engine::UIButton>();
        b->SetSpriteName("panel");
        b->SetType(UISprite::Type::Sliced);
        b->SetSize(kRowSize);
        b->SetColor(colour);
        b->SetDepth(1);
        // On a button 660 units wide, 3% is already about 20 units, so the press effect is kept
        // small.
        b->SetPressScale(0.97f);
        return b;
    };
    // Both cards fill the row at the same depth, so showing one means hiding the other.
    item->ClickButton = card("ClickButton", kWhite);
    item->ShakeButton = card("ShakeButton", glm::vec4(0.93f, 0.93f, 0.96f, 1.0f));

    // The preview on the left, with the lock over its corner while the skin is locked.
    item->SkinShowRenderTex = Picture(root, {-224, 0}, 184, 2)->texture;
    engine::GameObject* lock = Node(root, "Lock", {-166, -58});
    // Depths 4 and 5 keep the lock above the picture, which uses 2 and 3.
    Sprite(*lock, "circle", {0, 0}, {60, 60}, kInk, UISprite::Type::Simple, 4);
    Sprite(*lock, "icon_lock", {0, 2}, {36, 36}, kWhite, UISprite::Type::Simple, 5);
    item->LockGO = lock;

    // The text column starts at x -116, just clear of the glow disc, which ends near -127 (-224
    // plus half of 193).
    item->TitleLabel = LeftLabel(root, "Skin", {-116, 50}, {420, 50}, 36, kInk, 3);

    // Buy: the price on an orange pill (grey, with the price in red, while out of reach).
    engine::GameObject* buy = Node(root, "BuyOption", {150, -32});
    item->CostPill = Sprite(*buy, "pill", {0, 0}, {230, 70}, kOrange, UISprite::Type::Sliced, 3);
    Sprite(*buy, "icon_coin", {-72, 1}, {48, 48}, kYellow, UISprite::Type::Simple, 4);
    item->CostLabel = Label(*buy, "0", {22, 1}, {140, 52}, 38, kWhite, false, 4);
    // Positions here are relative to the buy group at x 150, so -266 lands on -116 in the row, in
    // line with the title. The box is 150 wide and stops 1 unit short of the pill.
    LeftLabel(*buy, "BUY FOR", {-266, 0}, {150, 36}, 26, kInkSoft, 3);
    item->BuyOptionGO = buy;

    // Achievement: what it asks, and how far the player is.
    engine::GameObject* progress = Node(root, "ProgressOption");
    // This group sits at the row's origin, so its numbers are row coordinates, unlike those of the
    // buy and use groups.
    item->AchievementContentLabel = LeftLabel(*progress, "", {-116, 2}, {420, 36}, 26, kInkSoft, 3);
    // 280 wide around x 24, the bar runs from -116 to 164: flush with the text column and 16 units
    // short of the count at 180.
    item->AchievementProgress = Bar(*progress, "AchievementProgress", {24, -52}, {280, 30}, kPurple);
    item->AchievementLabel = LeftLabel(*progress, "0 / 0", {180, -52}, {120, 36}, 28, kInk, 3);
    item->ProgressOptionGO = progress;

    // Owned: USE on a blue pill, or IN USE with a tick on a green one.
    engine::GameObject* use = Node(root, "UseOption", {150, -32});
    item->UsePill = Sprite(*use, "pill", {0, 0}, {230, 70}, kBlue, UISprite::Type::Sliced, 3);
    // The tick is kept as an object because it is switched on and off, while the pill and the text
    // are kept as widgets so their look can change.
    item->SkinCheckedGO =
        &Sprite(*use, "icon_check", {-76, 1}, {40, 40}, kWhite, UISprite::Type::Simple, 4)->GetGameObject();
    item->SkinChoosenText = Label(*use, "USE", {12, 1}, {160, 48}, 32, kWhite, false, 4);
    item->UseOptionGO = use;

    // The new-skin marker on the card's corner.
    engine::GameObject* notice = Node(root, "Notice", {262, 78});
    // The tilt is on the parent object, so the badge and its caption turn together.
    notice->GetTransform().SetLocalEulerAngles({0, 0, -10});
    auto* badge = notice->AddComponent<UISprite>();
    badge->SetSpriteName("badge_new");
    badge->SetType(UISprite::Type::Sliced);
    badge->SetSize({120, 50});
    badge->SetColor(kPink);
    badge->SetDepth(5);
    Label(*notice, "NEW", {0, 2}, {100, 40}, 28, kWhite, false, 6);
    item->NoticeGO = notice;
}

// ---- the pop-ups -------------------------------------------------------------------------------------

void BuySkinConfirmPop::Build(engine::GameObject& root) {
    // Parts are placed from the centre of a 560 x 720 card. Going down, the picture covers y 210
    // to -90, the price pill -92 to -176 and the buttons -215 to -325, which leaves 35 units to
    // the card's edge. A taller picture would run into the price.
    auto* view = root.AddComponent<BuySkinConfirmPop>();
    engine::GameObject* c = PopCard(root, {0, 40}, {560, 720});
    Label(*c, "BUY THIS SKIN?", {0, 300}, {480, 56}, 42, kInk, false, 3);
    // Empty until the view fills in the skin's name; the price below likewise starts as a
    // placeholder.
    view->TitleLabel = Label(*c, "", {0, 246}, {480, 44}, 32, kInkSoft, false, 3);
    view->SkinTexture = Picture(*c, {0, 60}, 300, 3);
    engine::GameObject* cost = Node(*c, "Cost", {0, -134});
    Sprite(*cost, "pill", {0, 0}, {320, 84}, glm::vec4(kInk.x, kInk.y, kInk.z, 0.08f), UISprite::Type::Sliced,
           2);
    view->PointSpr = Sprite(*cost, "icon_coin", {-50, 0}, {60, 60}, kYellow, UISprite::Type::Simple, 3);
    view->CostLabel = Label(*cost, "0", {40, 0}, {200, 64}, 52, kInk, false, 3);
    // At x -132 and 132 with a width of 236, the two buttons leave a 28-unit gap and stay 30 units
    // inside the card.
    OnClick(Button(*c, "Cancel", {-132, -270}, {236, 110}, kOrange, "icon_close", "NO", 40), view,
            &BuySkinConfirmPop::Cancel);
    OnClick(Button(*c, "Confirm", {132, -270}, {236, 110}, kGreen, "icon_coin", "BUY", 40), view,
            &BuySkinConfirmPop::Confirm);
}

// This pop-up has no card: its parts lie directly on a shade heavier than PopCard's (0.72 against
// 0.55 alpha), which is why its captions are white and outlined.
void GainSkinConfirmPop::Build(engine::GameObject& root) {
    auto* view = root.AddComponent<GainSkinConfirmPop>();
    Screen(root, true);
    Sprite(root, "white", {0, 0}, {720, 1280}, glm::vec4(0.10f, 0.08f, 0.24f, 0.72f), UISprite::Type::Sliced,
           0)
        ->StretchTo();
    auto* rays = Sprite(root, "rays", {0, 80}, {900, 900}, glm::vec4(1.0f, 0.90f, 0.40f, 0.55f),
                        UISprite::Type::Simple, 1);
    auto* spin = rays->GetGameObject().AddComponent<engine::TweenRotation>();
    // A full turn ends at the angle it began with, so the loop shows no jump. Over 12 seconds that
    // is 30 degrees a second.
    spin->SetRange(0.0f, -360.0f);
    spin->SetDuration(12.0f);
    spin->SetStyle(engine::UITweener::Style::Loop);
    // Keeps the rays turning even when the game's time scale is zero.
    spin->SetIgnoreTimeScale(true);
    Sprite(root, "ribbon", {0, 400}, {560, 126}, kPink, UISprite::Type::Sliced, 3);
    Label(root, "NEW SKIN!", {0, 408}, {440, 84}, 60, kWhite, true, 4);
    // Shares its centre with the rays, so they turn around the skin, and its depths 2 and 3 keep
    // it in front of them.
    view->SkinTexture = Picture(root, {0, 80}, 420, 2);
    view->GainSkinLabel = Label(root, "", {0, -190}, {600, 70}, 52, kWhite, true, 4);
    OnClick(Button(root, "Confirm", {0, -330}, {360, 120}, kGreen, "icon_check", "GREAT!", 46), view,
            &GainSkinConfirmPop::Confirm);
}

// Laid out like the purchase pop-up, on a card 40 units taller to make room for the requirement
// text and the bar.
void AchievementProgressPop::Build(engine::GameObject& root) {
    auto* view = root.AddComponent<AchievementProgressPop>();
    engine::GameObject* c = PopCard(root, {0, 40}, {560, 760});
    Label(*c, "LOCKED SKIN", {0, 326}, {480, 56}, 42, kInk, false, 3);
    view->TitleLabel = Label(*c, "", {0, 272}, {480, 44}, 32, kInkSoft, false, 3);
    view->SkinTexture = Picture(*c, {0, 96}, 280, 3);
    // The picture is 280 high and about 197 wide, so its lower right corner is near (98, -44) and
    // the lock covers it. Depth 5 clears the picture's 3 and 4.
    Sprite(*c, "icon_lock", {92, -12}, {52, 52}, kInk, UISprite::Type::Simple, 5);
    view->ContentLabel = Label(*c, "", {0, -96}, {500, 48}, 36, kInk, false, 3);
    view->ProgressBar = Bar(*c, "Progress", {0, -170}, {440, 46}, kPurple);
    // Drawn over the bar, so it needs a depth above the fill's 2, and an outline to stay readable
    // on both the fill and the empty track.
    view->ProgressLabel = Label(*c, "0 / 0", {0, -168}, {300, 40}, 32, kWhite, true, 5);
    OnClick(Button(*c, "Confirm", {0, -290}, {300, 110}, kGreen, "icon_check", "OK", 44), view,
            &AchievementProgressPop::Confirm);
    // Placed from the root, not the card: the card ends at y -340 and this button begins at -400,
    // so they do not overlap.
    auto* test = Button(root, "TestUnlock", {0, -440}, {260, 80}, kOrange, "icon_lock", "UNLOCK", 30);
    OnClick(test, view, &AchievementProgressPop::TestUnlock);
    test->GetGameObject().SetActive(false);
    view->TestButtonGO = &test->GetGameObject();
}

// Ties each template path to the function that fills a fresh root object. It has to run before any
// of these paths is asked for, and a new skin view needs its own entry here.
void RegisterSkinViewTemplates() {
    engine::Resources::Register(std::string(SkinMenuUIRoot::kTemplatePath), &SkinMenuUIRoot::Build);
    engine::Resources::Register(std::string(SkinMenuItem::kTemplatePath), &SkinMenuItem::Build);
    engine::Resources::Register(std::string(SkinMenuItem::kPlaceholderPath), &SkinMenuItem::BuildPlaceholder);
    engine::Resources::Register(std::string(BuySkinConfirmPop::kTemplatePath), &BuySkinConfirmPop::Build);
    engine::Resources::Register(std::string(GainSkinConfirmPop::kTemplatePath), &GainSkinConfirmPop::Build);
    engine::Resources::Register(std::string(AchievementProgressPop::kTemplatePath),
                                &AchievementProgressPop::Build);
}

}  // namespace game

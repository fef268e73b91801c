// The challenge menu, its rows and the challenge's dialogs, on the 720 x 1280 reference. The menu's
// title is pinned under the top edge and its list fills the screen below it, so tall phones see
// more rows and tablets fewer; the dialogs keep to the centre.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_scroll_view.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/views/challenge_confirm_pop.h"
#include "game/ui/views/challenge_menu_ui_root.h"
#include "game/ui/views/view_kit.h"
#include "game/ui/views/view_templates.h"

namespace game {

using namespace ViewKit;
using engine::UISprite;

namespace {

constexpr glm::vec4 kMenuBackground{0.22f, 0.16f, 0.42f, 0.94f};
constexpr glm::vec4 kRowFace{0.98f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 kSoftInk{0.16f, 0.13f, 0.28f, 0.55f};
// The list's window between the title and the bottom edge, in reference units.
constexpr float kListTop = 210.0f;
constexpr float kListBottom = 120.0f;  // clear of the banner advertisement
constexpr float kRowWidth = 640.0f;
constexpr float kRowHeight = 128.0f;

// The colours of a group's eight positions, as their tiles.
constexpr std::array<glm::vec4, 8> kPositionColours{
    glm::vec4(0.92f, 0.30f, 0.30f, 1), glm::vec4(0.96f, 0.52f, 0.10f, 1), glm::vec4(0.86f, 0.64f, 0.04f, 1),
    glm::vec4(0.28f, 0.68f, 0.26f, 1), glm::vec4(0.12f, 0.60f, 0.74f, 1), glm::vec4(0.24f, 0.42f, 0.90f, 1),
    glm::vec4(0.52f, 0.32f, 0.86f, 1), glm::vec4(0.88f, 0.32f, 0.64f, 1)};

// Characters a mission or notice text may take (the table's longest is about 70).
constexpr std::size_t kMissionRoom = 128;

engine::UILabel* LeftLabel(engine::GameObject& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                           float fontSize, glm::vec4 colour) {
    engine::UILabel* l = Label(parent, text, pos, size, fontSize, colour, false, 3);
    l->SetPivot({0.0f, 0.5f});
    l->SetAlignment(engine::UILabel::HAlign::Left);
    return l;
}

// A dimmed card in the centre with a title ribbon: the confirmation's and the notice's frame.
engine::GameObject* DialogCard(engine::GameObject& root, glm::vec2 size, glm::vec4 ribbon) {
    Card(root, "Card", {0, 0}, size);
    engine::GameObject* card = Node(root, "CardContent", {0, 0});
    Sprite(*card, "ribbon", {0, size.y * 0.5f}, {size.x - 60.0f, 110}, ribbon, UISprite::Type::Sliced, 2);
    return card;
}

}  // namespace

void ChallengeMenuUIRoot::Build(engine::GameObject& root) {
    Screen(root, true);
    auto* view = root.AddComponent<ChallengeMenuUIRoot>();
    view->challengeModeColor = kPositionColours;
    Sprite(root, "white", {0, 0}, {720, 1280}, kMenuBackground, UISprite::Type::Sliced, 0)->StretchTo();

    // Title: the ribbon with the trophy, the way home on its left.
    auto* top = Node(root, "Top")->AddComponent<engine::UIWidget>();
    top->SetSize({720, 180});
    PinTop(*top, 20);
    engine::GameObject& t = top->GetGameObject();
    Sprite(t, "ribbon", {30, 0}, {500, 120}, kPurple, UISprite::Type::Sliced, 1);
    Sprite(t, "icon_challenges", {-150, 6}, {64, 64}, kYellow, UISprite::Type::Simple, 2);
    Label(t, "CHALLENGES", {50, 6}, {330, 70}, 52, kWhite, true, 2);
    OnClick(RoundButton(t, "Back", {-290, 0}, 100, kOrange, "icon_back"), view,
            &ChallengeMenuUIRoot::BackToMainMenu);

    // The list: a clipped window whose content stacks the rows by their heights.
    engine::GameObject* listObject = Node(root, "List", {0, -(kListTop - kListBottom) * 0.5f});
    auto* panel = listObject->AddComponent<engine::UIPanel>();
    panel->SetDepth(1);
    panel->SetClipping(true);
    auto* list = listObject->AddComponent<engine::UIScrollView>();
    list->SetSize({700, 1280 - kListTop - kListBottom});
    list->StretchTo(nullptr, {0, kListBottom}, {0, kListTop});
    engine::GameObject* content = Node(*listObject, "Content");
    auto* contentWidget = content->AddComponent<engine::UIWidget>();
    contentWidget->SetSize({kRowWidth, kRowHeight});
    list->SetContent(contentWidget);
    content->AddComponent<engine::UIGrid>()->SetTable(14.0f);
    list->AddIndicator(6.0f, 4.0f);
    view->scrollViewTS = content;
    view->challengeScrollView = list;
}

void ChallengeMenuUIRoot::BuildPlaceholder(engine::GameObject& root) {
    root.AddComponent<engine::UIWidget>()->SetSize({kRowWidth, 6.0f});
}

void ChallengeMenuUIRoot::BuildItem(engine::GameObject& root) {
    root.AddComponent<engine::UIWidget>()->SetSize({kRowWidth, kRowHeight});
    auto* item = root.AddComponent<ChallengeItem>();
    engine::UIButton* start = Button(root, "Start", {0, 0}, {kRowWidth, kRowHeight - 8.0f}, kRowFace, "", "");
    item->ChallengeStart = start;
    engine::GameObject& face = start->GetGameObject();

    // The tile with the goal's mark, its number in a badge on the corner.
    item->FinishSprite =
        Sprite(face, "ZEM_UI_Challenge_01", {-250, 0}, {100, 100}, kWhite, UISprite::Type::Simple, 2);
    item->ModeSprite =
        Sprite(face, "ZEM_UI_Challenge_icon_01", {-250, 4}, {58, 58}, kWhite, UISprite::Type::Simple, 3);
    Sprite(face, "circle", {-300, 42}, {46, 46}, kInk, UISprite::Type::Simple, 4);
    item->ChallengeIndex = Label(face, "1", {-300, 42}, {40, 32}, 26, kWhite, false, 5);

    item->ChallengeName = LeftLabel(face, "", {-184, 18}, {340, 48}, 36, kInk);
    item->ModeDivideLabel = LeftLabel(face, "|", {-184, -26}, {24, 30}, 26, kPurple);
    item->ModeLabel = LeftLabel(face, "Easy Mode", {-160, -26}, {220, 34}, 26, kPurple);

    // The right end: a play mark while open, a green tick once won.
    engine::GameObject* open = Node(face, "UnFinish", {248, 0});
    Sprite(*open, "circle", {0, 0}, {78, 78}, kPurple, UISprite::Type::Simple, 2);
    Sprite(*open, "icon_play", {4, 0}, {40, 40}, kWhite, UISprite::Type::Simple, 3);
    engine::GameObject* done = Node(face, "Finish", {248, 0});
    Sprite(*done, "circle", {0, 0}, {78, 78}, kGreen, UISprite::Type::Simple, 2);
    Sprite(*done, "icon_check", {0, 0}, {46, 46}, kWhite, UISprite::Type::Simple, 3);
    Label(*done, "DONE", {-92, 0}, {90, 30}, 24, kGreen, false, 3);
    done->SetActive(false);
    item->UnFinishGO = open;
    item->FinishGO = done;
}

void ChallengeConfirmPop::Build(engine::GameObject& root) {
    Screen(root, true);
    auto* view = root.AddComponent<ChallengeConfirmPop>();
    Sprite(root, "white", {0, 0}, {720, 1280}, kShade, UISprite::Type::Sliced, 0)->StretchTo();
    engine::GameObject* card = DialogCard(root, {620, 560}, kPurple);
    view->challengeName = Label(*card, "", {0, 290}, {480, 70}, 46, kWhite, true, 3);
    Sprite(*card, "icon_challenges", {0, 150}, {110, 110}, kYellow, UISprite::Type::Simple, 3);
    engine::UILabel* info = Label(*card, "", {0, 0}, {540, 160}, 34, kInk, false, 3);
    info->SetOverflow(engine::UILabel::Overflow::Shrink);
    // Room for the longest mission, so showing one costs nothing later.
    info->Reserve(kMissionRoom, 4);
    view->challengeInfo = info;
    OnClick(Button(*card, "Start", {0, -180}, {380, 120}, kGreen, "icon_play", "START", 48), view,
            &ChallengeConfirmPop::Confirm);
    OnClick(RoundButton(*card, "Cancel", {270, 250}, 84, kOrange, "icon_close"), view,
            &ChallengeConfirmPop::Cancel);

    // Developer group, test builds only.
    engine::GameObject* cheats = Node(root, "Cheats", {0, -400});
    OnClick(Button(*cheats, "Complete", {0, 0}, {320, 80}, kBlue, "icon_check", "MARK WON", 28), view,
            &ChallengeConfirmPop::Test_CompletedChallenge);
    cheats->SetActive(false);
    view->CheatsGO = cheats;
}

void ChallengeConfirmDialog::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<ChallengeConfirmDialog>();
    // The whole screen is the start area; the mission sits above the waiting chain.
    engine::GameObject* area = Node(root, "StartButton");
    auto* press = area->AddComponent<engine::UIButton>();
    press->SetSpriteName("white");
    press->SetColor({0.10f, 0.08f, 0.20f, 0.30f});
    press->StretchTo();
    press->SetPressScale(1.0f);
    // On the touch-down: the tap that confirmed the challenge ends over this dialog and must not
    // start the run with its release.
    press->OnPress().Add([view](engine::UIButton&, bool down) {
        if (down) view->StartChallenge();
    });
    view->StartButton = area;

    auto* mid = Node(root, "Mission", {0, 200})->AddComponent<engine::UIWidget>();
    mid->SetSize({720, 400});
    engine::GameObject& m = mid->GetGameObject();
    Sprite(m, "pill", {0, 0}, {640, 200}, glm::vec4(0.10f, 0.08f, 0.20f, 0.65f), UISprite::Type::Sliced, 1);
    Sprite(m, "icon_challenges", {0, 130}, {90, 90}, kYellow, UISprite::Type::Simple, 2);
    view->ChallengeInfo = Label(m, "", {0, 0}, {580, 120}, 50, kWhite, true, 2);
    view->ChallengeInfo->Reserve(kMissionRoom, 4);
    Label(root, "TAP TO START", {0, -260}, {520, 80}, 54, kYellow, true, 2);
}

void ChallengeInfoDialog::Build(engine::GameObject& root) {
    Screen(root, false);
    auto* view = root.AddComponent<ChallengeInfoDialog>();
    engine::GameObject* box = Node(root, "Box", {0, 160});
    Sprite(*box, "pill", {0, 0}, {600, 300}, glm::vec4(0.10f, 0.08f, 0.20f, 0.72f), UISprite::Type::Sliced,
           1);
    view->InfoLabel = Label(*box, "", {0, 46}, {540, 160}, 64, kYellow, true, 2);
    view->InfoLabel->Reserve(kMissionRoom, 4);
    engine::UILabel* progress = Label(*box, "", {0, -96}, {520, 80}, 36, kWhite, true, 2);
    progress->Reserve(kMissionRoom, 2);
    progress->GetGameObject().SetActive(false);
    view->CompletedInfoLabel = progress;
}

void RegisterChallengeViewTemplates() {
    engine::Resources::Register(std::string(ChallengeMenuUIRoot::kTemplatePath), &ChallengeMenuUIRoot::Build);
    engine::Resources::Register(std::string(ChallengeMenuUIRoot::kItemTemplatePath),
                                &ChallengeMenuUIRoot::BuildItem);
    engine::Resources::Register(std::string(ChallengeMenuUIRoot::kPlaceholderTemplatePath),
                                &ChallengeMenuUIRoot::BuildPlaceholder);
    engine::Resources::Register(std::string(ChallengeConfirmPop::kTemplatePath), &ChallengeConfirmPop::Build);
    engine::Resources::Register(std::string(ChallengeConfirmDialog::kTemplatePath),
                                &ChallengeConfirmDialog::Build);
    engine::Resources::Register(std::string(ChallengeInfoDialog::kTemplatePath), &ChallengeInfoDialog::Build);
}

}  // namespace game

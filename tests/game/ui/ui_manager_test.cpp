/*
 * Tests how UIManager opens, caches, reopens and closes views, stacks them on layer roots and
 * hands them the back key. The fixture registers templates under "UI/" plus the view's path; their
 * probe components write each step they go through to a journal, which tests compare with the
 * exact sequence they expect. Opening takes a view from the cache or builds it from its template
 * and puts it under the root of its layer; closing puts it back in the cache or destroys it. The
 * template registry outlives a test, so whatever a test registers has to be taken out again.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/ui_info.h"
#include "tests/support/scene_fixture.h"

namespace {

// Records its steps into a shared journal so tests can check their order.
struct Journal {
    std::vector<std::string> lines;
};
// Set only while a UIManagerTest lives. When it is null, Note drops its line.
Journal* gJournal = nullptr;

void Note(std::string line) {
    if (gJournal) gJournal->lines.push_back(std::move(line));
}

// The view's root widget: notes the touches that reach it.
class ProbeTarget : public engine::UIWidget {
  public:
    // Touches pass by a widget that is not a raycast target, and the layer test would then see
    // none.
    ProbeTarget() { SetRaycastTarget(true); }
    void OnTouchDown(const engine::UITouch&) override { Note(GetGameObject().Name() + ".Touched"); }
};

// A view that journals each step before handing it to BaseView, so a step's line stands ahead of
// anything its finish callback writes.
class ProbeView : public game::BaseView {
  public:
    void Awake() override { Note(Name() + ".Awake"); }
    void OnEnable() override { Note(Name() + ".OnEnable"); }
    void OnDisable() override { Note(Name() + ".OnDisable"); }
    void OnEnter(const std::any& parm, const game::UIAction& enterFinish) override {
        Note(Name() + ".OnEnter");
        BaseView::OnEnter(parm, enterFinish);
    }
    void OnExit(const std::any& parm, const game::UIAction& exitFinish) override {
        Note(Name() + ".OnExit");
        BaseView::OnExit(parm, exitFinish);
    }
    void Back(const std::any& parm, const game::UIAction& closeFinish) override {
        Note(Name() + ".Back");
        // With closesOnBack off the view receives the key but stays open.
        if (closesOnBack) BaseView::Back(parm, closeFinish);
    }
    [[nodiscard]] std::string Name() const { return GetGameObject().Name(); }
    bool closesOnBack = true;
};

// These live at namespace scope because an open view keeps a pointer to its data: CurUIData is
// compared with the address of kBase.
const game::UIData kBase{"TestBase", game::UIType::TYPE_BASE};
// A path with a folder: the template is found by the full path, the open view by TestBase2 alone.
const game::UIData kBase2{"Screens/TestBase2", game::UIType::TYPE_BASE};
const game::UIData kPop{"TestPop", game::UIType::TYPE_POP};
const game::UIData kTop{"TestTop", game::UIType::TYPE_TOP_BAR};
const game::UIData kDialog{"TestDialog", game::UIType::TYPE_DIALOG};
const game::UIData kTip{"TestTip", game::UIType::TYPE_TIPS};
// Its template has a widget but no view script.
const game::UIData kBare{"TestBare", game::UIType::TYPE_POP};
// No template is registered for this one.
const game::UIData kMissing{"TestMissing", game::UIType::TYPE_POP};
// The false turns caching off, so closing destroys the view.
const game::UIData kNoCache{"TestNoCache", game::UIType::TYPE_POP, false};
// The path is a good one, so only the layer number, outside the five, can make opening fail.
const game::UIData kBadLayer{"TestBase", static_cast<game::UIType>(7)};

class UIManagerTest : public test::SceneTest {
  protected:
    UIManagerTest() {
        gJournal = &journal;
        // The manager prebuilds every registered view as it is made: the game's own views, left
        // registered by tests that booted the game, would stand in for this file's probes.
        for (const game::UIData* data : game::UIInfo::All) engine::Resources::Unregister("UI/" + data->path);
        for (const char* p : {"UI/TestBase", "UI/Screens/TestBase2", "UI/TestPop", "UI/TestTop",
                              "UI/TestDialog", "UI/TestTip", "UI/TestNoCache"}) {
            engine::Resources::Register(p, [](engine::GameObject& root) {
                root.AddComponent<ProbeTarget>();
                root.AddComponent<ProbeView>();
            });
        }
        engine::Resources::Register("UI/TestBare",
                                    [](engine::GameObject& root) { root.AddComponent<engine::UIWidget>(); });
        uiRoot = engine::UIRoot::Create(*scene);
        engine::GameObject* o = scene->CreateObject("UIManager", &uiRoot->GetTransform());
        // The manager comes last, once the game's views are unregistered and the probe templates
        // are in place, because it prebuilds views as it is made.
        manager = o->AddComponent<game::UIManager>();
    }
    ~UIManagerTest() override {
        for (const char* p : {"UI/TestBase", "UI/Screens/TestBase2", "UI/TestPop", "UI/TestTop",
                              "UI/TestDialog", "UI/TestTip", "UI/TestNoCache", "UI/TestBare"}) {
            engine::Resources::Unregister(p);
        }
        // The journal is a member of this fixture and goes before the base class does; with the
        // pointer cleared, a probe that still runs a step during teardown writes nothing.
        gJournal = nullptr;
    }

    // Opens a view and returns it, or null when the callback did not run or got something other
    // than a ProbeView. Passing false for enter takes ShowUI, which leaves out OnEnter.
    ProbeView* Open(const game::UIData& data, bool enter = true) {
        game::BaseView* got = nullptr;
        // Capturing a local by reference works because the manager runs the callback before the
        // show call returns.
        auto cb = [&got](game::BaseView* v, const std::any&) { got = v; };
        if (enter) {
            manager->ShowUIWithEnter(data, cb);
        } else {
            manager->ShowUI(data, cb);
        }
        return dynamic_cast<ProbeView*>(got);
    }

    Journal journal;
    engine::UIRoot* uiRoot = nullptr;
    game::UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, LayerRootsAreMadeUnderTheManagerWithRisingDepths) {
    const struct {
        game::UIType type;
        const char* name;
        int depth;
    } cases[] = {{game::UIType::TYPE_BASE, "BaseUIRoot", 10},
                 {game::UIType::TYPE_POP, "PopUIRoot", 20},
                 {game::UIType::TYPE_TOP_BAR, "TopBarUIRoot", 30},
                 {game::UIType::TYPE_DIALOG, "DialogUIRoot", 40},
                 {game::UIType::TYPE_TIPS, "TipUIRoot", 50}};
    for (const auto& c : cases) {
        engine::UIPanel* root = manager->LayerRoot(c.type);
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_EQ(root->GetGameObject().Name(), c.name);
        EXPECT_EQ(root->Depth(), c.depth);
        // Each layer root hangs directly from the manager, which is what the depths are compared
        // within.
        EXPECT_EQ(root->GetTransform().Parent(), &manager->GetTransform());
    }
    EXPECT_EQ(manager->UIScreenWidth, 720.0f);
    EXPECT_EQ(manager->UIScreenHeight, 1280.0f);
}

TEST_F(UIManagerTest, ViewsOfHigherLayersDrawAndTakeTouchesOnTop) {
    // Opened from the top layer down, so the order can only come from the layer depths.
    ProbeView* tip = Open(kTip);
    ProbeView* dialog = Open(kDialog);
    ProbeView* top = Open(kTop);
    ProbeView* pop = Open(kPop);
    ProbeView* base = Open(kBase);
    ASSERT_TRUE(base && pop && top && dialog && tip);
    EXPECT_EQ(base->GetTransform().Parent(), &manager->BaseUIRoot->GetTransform());
    EXPECT_EQ(pop->GetTransform().Parent(), &manager->PopUIRoot->GetTransform());
    EXPECT_EQ(top->GetTransform().Parent(), &manager->TopBarUIRoot->GetTransform());
    EXPECT_EQ(dialog->GetTransform().Parent(), &manager->DialogUIRoot->GetTransform());
    EXPECT_EQ(tip->GetTransform().Parent(), &manager->TipUIRoot->GetTransform());

    // The topmost view under the finger takes the touch; hiding it passes the next one down.
    const glm::vec2 centre{360.0f, 640.0f};
    const std::vector<ProbeView*> fromTop = {tip, dialog, top, pop, base};
    for (ProbeView* v : fromTop) {
        journal.lines.clear();
        uiRoot->HandleTouch({engine::UIInputEvent::Type::Down, 0, centre});
        uiRoot->HandleTouch({engine::UIInputEvent::Type::Up, 0, centre});
        ASSERT_FALSE(journal.lines.empty());
        EXPECT_EQ(journal.lines.front(), v->Name() + ".Touched");
        // Hidden directly rather than closed, so the manager's lists stay as they are and only the
        // drawing order is under test.
        v->GetGameObject().SetActive(false);
    }
}

TEST_F(UIManagerTest, OpenCloseReopenReusesTheCachedObjectAndRunsEachStep) {
    int opened = 0;
    std::any seen;
    manager->ShowUIWithEnter(
        kBase,
        [&](game::BaseView* v, const std::any& parm) {
            ++opened;
            seen = parm;
            Note(std::string("delOpen:") + (v ? "view" : "null"));
        },
        std::any(42));
    // Open views are looked up by name, here the same as the path.
    ProbeView* first = dynamic_cast<ProbeView*>(manager->GetOpenView("TestBase"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurUIData(), &kBase);
    EXPECT_EQ(std::any_cast<int>(seen), 42);
    // The open callback comes last, after the view's enter step.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"TestBase.Awake", "TestBase.OnEnable",
                                                       "TestBase.OnEnter", "delOpen:view"}));
    EXPECT_EQ(manager->ShowViewList().size(), 1u);

    journal.lines.clear();
    bool closed = false;
    manager->CloseUI(kBase, [&] {
        closed = true;
        Note("closeFinish");
    });
    EXPECT_TRUE(closed);
    // The finish callback runs after the view has been disabled, so the caller can count on it
    // being gone from the screen.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"TestBase.OnExit", "TestBase.OnDisable", "closeFinish"}));
    EXPECT_FALSE(manager->IsOpen("TestBase"));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    // A view is either open or in the cache: closing moves it into this map and reopening takes it
    // out.
    EXPECT_TRUE(manager->CacheMap().contains("TestBase"));
    EXPECT_TRUE(manager->ShowViewList().empty());

    // Second opening: the same object, moved back under its layer root, with its enter step again.
    first->GetTransform().SetLocalPosition({5.0f, 6.0f, 0.0f});
    first->GetTransform().SetLocalScale(glm::vec3(2.0f));
    journal.lines.clear();
    ProbeView* second = Open(kBase);
    EXPECT_EQ(second, first);
    // No Awake this time: it ran at the first opening, and the cached object is only enabled
    // again.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"TestBase.OnEnable", "TestBase.OnEnter"}));
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(first->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(manager->CacheMap().contains("TestBase"));
    // The first opening's callback is not kept: the second opening called only its own.
    EXPECT_EQ(opened, 1);

    // ShowUI skips the enter step but still hands the view to its callback.
    journal.lines.clear();
    manager->CloseUI(kBase);
    EXPECT_EQ(Open(kBase, false), first);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"TestBase.OnExit", "TestBase.OnDisable", "TestBase.OnEnable"}));
}

TEST_F(UIManagerTest, OpeningAnOpenViewAppendsItAgainAndOneCloseRemovesOne) {
    ProbeView* v = Open(kPop);
    EXPECT_EQ(Open(kPop), v);
    // The list holds one entry for each opening, so the same view stands in it twice.
    EXPECT_EQ(manager->ShowViewList().size(), 2u);
    manager->RecyleUI(kPop);
    // The map entry is gone, so the view is cached, but one stale occurrence stays listed.
    EXPECT_EQ(manager->ShowViewList().size(), 1u);
    EXPECT_FALSE(manager->IsOpen("TestPop"));
}

TEST_F(UIManagerTest, ViewWithoutCacheFlagIsDestroyedOnClose) {
    ProbeView* v = Open(kNoCache);
    ASSERT_NE(v, nullptr);
    // The Ref turns false once the object is destroyed, whereas the raw pointer would give no
    // sign.
    engine::Ref<ProbeView> ref(v);
    manager->CloseUI(kNoCache);
    // Closing only asks for the destruction; a frame has to pass before it has taken place.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(manager->CacheMap().empty());
    // With nothing cached, the next opening builds a new view from the template.
    EXPECT_NE(Open(kNoCache), nullptr);
}

TEST_F(UIManagerTest, BackKeyGoesToTheTopDialogThenTheLastViewOnly) {
    ProbeView* base = Open(kBase);
    ProbeView* pop = Open(kPop);
    ProbeView* top = Open(kTop);
    ProbeView* dialog = Open(kDialog);
    ProbeView* tip = Open(kTip);
    ASSERT_TRUE(base && pop && top && dialog && tip);

    // The dialog goes first although the tip opened after it; then the remaining views in reverse
    // order of opening, passing over the top bar.
    const std::vector<std::string> expected = {"TestDialog", "TestPop", "TestBase"};
    for (const std::string& name : expected) {
        journal.lines.clear();
        engine::Input::PushKey(engine::Key::Back, true);
        Step();
        // The release gets its own frame, so the next round's push counts as a new press.
        engine::Input::PushKey(engine::Key::Back, false);
        Step();
        ASSERT_FALSE(journal.lines.empty()) << name;
        EXPECT_EQ(journal.lines.front(), name + ".Back");
        EXPECT_FALSE(manager->IsOpen(name));
    }
    // Top-bar and tips views never hear it, and with no view left nothing happens.
    journal.lines.clear();
    // Called directly, without the key, while only the top-bar and tips views are open.
    manager->Back();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(manager->IsOpen("TestTop"));
    EXPECT_TRUE(manager->IsOpen("TestTip"));
}

TEST_F(UIManagerTest, BackKeyRespectsTheViewsOwnBackAndIsEnable) {
    ProbeView* base = Open(kBase);
    ProbeView* pop = Open(kPop);
    pop->closesOnBack = false;
    manager->Back();
    EXPECT_TRUE(manager->IsOpen("TestPop"));
    // A disabled last view swallows the back step: it gets no call itself, and the base view
    // beneath it is not tried instead.
    pop->SetIsEnable(false);
    journal.lines.clear();
    manager->Back();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(manager->IsOpen("TestBase"));
    (void)base;
}

TEST_F(UIManagerTest, FailuresChangeNothing) {
    engine::LogCapture log;
    int calls = 0;
    auto cb = [&](game::BaseView*, const std::any&) { ++calls; };

    // A missing template: no callback, and an error naming the view for each try.
    manager->ShowUIWithEnter(kMissing, cb);
    manager->ShowUI(kMissing, cb);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.Entries().size(), 2u);
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.level, engine::LogLevel::Error);
        EXPECT_NE(e.text.find(kMissing.name), std::string::npos) << e.text;
    }
    // Cleared so that the later search looks only at messages from the steps that follow.
    log.Clear();

    // A layer outside the five: nothing either.
    manager->ShowUI(kBadLayer, cb);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager->IsOpen("TestBase"));

    // Closing a view that is not open calls no callback.
    bool closed = false;
    manager->CloseUI(kPop, [&] { closed = true; });
    EXPECT_FALSE(closed);

    // A template without a view script is shown, logged, and passes a null view on; the enter
    // variant then skips its callback.
    game::BaseView* got = reinterpret_cast<game::BaseView*>(1);
    manager->ShowUI(kBare, [&](game::BaseView* v, const std::any&) { got = v; });
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "base view need script:TestBare"));
    // The object itself is on the pop-up layer even though no view could be handed over.
    EXPECT_NE(manager->PopUIRoot->GetGameObject().GetTransform().Children().size(), 0u);
    manager->ShowUIWithEnter(kBare, cb);
    EXPECT_EQ(calls, 0);
    // Without a view script there is nothing to list, so the back key has no target here either.
    EXPECT_TRUE(manager->ShowViewList().empty());

    // The game keeps running.
    Step(3);
}

TEST_F(UIManagerTest, EntriesAreKeyedByTheLastPartOfTheirPath) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"Screens/TestBase2", "TestBase2"}, {"TestBase", "TestBase"}, {"/Lead", "/Lead"}, {"a/b/c", "c"}};
    // The name is what follows the last slash, so a/b/c gives c, but a slash in first place does
    // not split: /Lead stays whole.
    for (const auto& c : cases) EXPECT_EQ(game::UIData::NameOf(c.path), c.name) << c.path;
    ProbeView* v = Open(kBase2);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(manager->IsOpen("TestBase2"));
}

TEST_F(UIManagerTest, CanInteractionIsBlockedByTransitionsAndTheRatingPage) {
    EXPECT_TRUE(manager->CanInteraction());
    manager->IsCutTo = true;
    EXPECT_FALSE(manager->CanInteraction());
    // Cleared first, so the next check depends on the rating page alone.
    manager->IsCutTo = false;
    manager->IsRateUsPageOn = true;
    EXPECT_FALSE(manager->CanInteraction());
}

TEST_F(UIManagerTest, ProgressSpritesAreThemedByScene) {
    // Maps a scene to a place in the name list. Scene 0 leads to name 1, bar_b; scene 2 leads to
    // 5, past the two names; scene 9 is past this list itself. The last two both give an empty
    // string.
    manager->sceneProgressSprIndex = {1, 0, 5};
    manager->sceneProgressSprName = {"bar_a", "bar_b"};
    EXPECT_EQ(manager->ProgressSpriteName(0), "bar_b");
    EXPECT_EQ(manager->ProgressSpriteName(1), "bar_a");
    EXPECT_EQ(manager->ProgressSpriteName(2), "");
    EXPECT_EQ(manager->ProgressSpriteName(9), "");
}

TEST(UIInfoTest, RegistryHoldsTheTwentyFiveViewsInOrder) {
    using game::UIType;
    // The order counts as well as the content, since entries are compared place by place; a new
    // view needs a row at the same position as in UIInfo::All.
    const std::pair<const char*, UIType> expected[] = {
        {"MainMenuUIRoot", UIType::TYPE_BASE},
        {"SkinMenuUIRoot", UIType::TYPE_BASE},
        {"GameMenuUIRoot", UIType::TYPE_BASE},
        {"GameOverMenuUIRoot", UIType::TYPE_BASE},
        {"GuideMainMenuUIRoot", UIType::TYPE_BASE},
        {"ChallengeGameMenuUIRoot", UIType::TYPE_BASE},
        {"ChallengeGameOverMenuUIRoot", UIType::TYPE_BASE},
        {"ChallengeMenuUIRoot", UIType::TYPE_BASE},
        {"SettingMenuUIRoot", UIType::TYPE_POP},
        {"ChallengeConfirmPop", UIType::TYPE_POP},
        {"RateUsPop", UIType::TYPE_POP},
        {"BuySkinConfirmPop", UIType::TYPE_POP},
        {"AchievementProgressPop", UIType::TYPE_POP},
        {"DailyLoginPop", UIType::TYPE_POP},
        {"QuitConfirmPop", UIType::TYPE_POP},
        {"FinishMenuUIRoot", UIType::TYPE_POP},
        {"GuideTipPop", UIType::TYPE_POP},
        {"PassLevelInfo", UIType::TYPE_DIALOG},
        {"ChallengeConfirmDialog", UIType::TYPE_DIALOG},
        {"GainSkinConfirmPop", UIType::TYPE_DIALOG},
        {"ChallengeInfoDialog", UIType::TYPE_DIALOG},
        {"GuideMove", UIType::TYPE_POP},
        {"GuideEatFood", UIType::TYPE_POP},
        {"BeginnerGuide", UIType::TYPE_POP},
        {"AdjustSettingMenuUIRoot", UIType::TYPE_POP},
    };
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same count.
    ASSERT_EQ(game::UIInfo::All.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const game::UIData& d = *game::UIInfo::All[i];
        EXPECT_EQ(d.path, expected[i].first);
        // These paths have no folder, so name and path are equal.
        EXPECT_EQ(d.name, expected[i].first);
        EXPECT_EQ(d.uiType, expected[i].second) << d.name;
        EXPECT_TRUE(d.isCache);
    }
    EXPECT_EQ(game::InterfaceNameText(game::InterfaceName::OverMenu), "OverMenu");
    EXPECT_EQ(game::InterfaceNameText(game::InterfaceName::InterstitialAds), "InterstitialAds");
}

}  // namespace

namespace {

TEST_F(UIManagerTest, RegistryViewsArePrebuiltAsleepAndWakeInOrderAtTheirFirstOpening) {
    engine::Resources::Register("UI/PassLevelInfo",
                                [](engine::GameObject& root) { root.AddComponent<ProbeView>(); });
    // The constructor took the game's templates out before the manager was made, so this one has
    // to be prebuilt by an explicit call.
    manager->PrebuildViews();
    EXPECT_TRUE(journal.lines.empty()) << "made while loading, but nothing runs until it opens";
    EXPECT_FALSE(manager->IsOpen(game::UIInfo::PassLevelInfo.name));
    // Counted after the prebuild: an opening that built a second object would raise it.
    const std::size_t objects = scene->ObjectCount();

    ProbeView* view = Open(game::UIInfo::PassLevelInfo);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(scene->ObjectCount(), objects) << "the prebuilt view is moved onto its layer, not made again";
    // Awake was held back at the prebuild and runs here, ahead of OnEnable, as it would for a view
    // built on the spot.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"PassLevelInfo.Awake", "PassLevelInfo.OnEnable",
                                                       "PassLevelInfo.OnEnter"}));
    EXPECT_EQ(view->GetTransform().Parent(), &manager->LayerRoot(game::UIType::TYPE_DIALOG)->GetTransform());
    EXPECT_EQ(view->CurUIData(), &game::UIInfo::PassLevelInfo);
    // The fixture's destructor does not know this template, and left registered it would be
    // prebuilt by managers in later tests.
    engine::Resources::Unregister("UI/PassLevelInfo");
}

TEST_F(UIManagerTest, ReopeningAndClosingACachedViewAllocatesNothing) {
    // A view that logs nothing (the journal's strings would count) under a long key.
    const game::UIData quiet{"Screens/QuietScreenWithALongName", game::UIType::TYPE_POP};
    engine::Resources::Register("UI/Screens/QuietScreenWithALongName",
                                [](engine::GameObject& root) { root.AddComponent<game::BaseView>(); });
    // Once round, so every map entry and list slot exists.
    game::BaseView* got = nullptr;
    auto keep = [&got](game::BaseView* v, const std::any&) { got = v; };
    manager->ShowUIWithEnter(quiet, keep);
    manager->CloseUI(quiet);
    ASSERT_NE(got, nullptr);

    bool closed = false;
    // Reset so that the check below proves the second opening called back, not the first.
    got = nullptr;
    const std::uint64_t before = engine::AllocCounter::Total();
    manager->ShowUIWithEnter(quiet, keep);
    manager->CloseUI(quiet, [&closed] { closed = true; });
    // The difference is taken before the expectations, so nothing they allocate can enter the
    // count.
    const std::uint64_t allocations = engine::AllocCounter::Total() - before;
    EXPECT_NE(got, nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(allocations, 0u);
    engine::Resources::Unregister("UI/Screens/QuietScreenWithALongName");
}

}  // namespace

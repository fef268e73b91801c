/*
 * Checks that views shown and closed by the UI manager reach the view registry only between
 * Connect and Disconnect. The fixture registers a small view for the manager to open and puts an
 * observer on the registry that notes each change as text. The test then compares those notes with
 * the registry's own answers.
 */
#include "app/view_wiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view_registry.h"
#include "engine/scene/resources.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/ui/ui_manager.h"
#include "tests/support/scene_fixture.h"

namespace {

struct Seen {
    std::vector<std::string> events;
};

// The user pointer is the fixture's Seen, as given to SetObserver.
void Observe(void* user, std::string_view name, bool open) {
    static_cast<Seen*>(user)->events.push_back(std::string(open ? "open " : "close ") + std::string(name));
}

class ViewWiringTest : public test::SceneTest {
  protected:
    ViewWiringTest() {
        engine::Resources::Register("UI/WiredView", [](engine::GameObject& root) {
            root.AddComponent<engine::UIWidget>();
            root.AddComponent<game::BaseView>();
        });
        root = engine::UIRoot::Create(*scene);
        manager = scene->CreateObject("UIManager", &root->GetTransform())->AddComponent<game::UIManager>();
        app::ViewRegistry::SetObserver(&Observe, &seen);
    }
    // The observer holds a pointer to the member seen, so it must be taken off before that member
    // is destroyed.
    ~ViewWiringTest() override {
        app::ViewWiring::Disconnect();
        app::ViewRegistry::SetObserver(nullptr);
        engine::Resources::Unregister("UI/WiredView");
    }
    Seen seen;
    engine::UIRoot* root = nullptr;
    game::UIManager* manager = nullptr;
};

TEST_F(ViewWiringTest, ToolsSeeTheManagersViewsOnlyOnceConnected) {
    const game::UIData wired{"WiredView", game::UIType::TYPE_POP};
    EXPECT_FALSE(app::ViewRegistry::IsOpen("WiredView").has_value());

    app::ViewWiring::Connect();
    // IsOpen has three answers: empty while nothing is connected, false for a closed view and true
    // for an open one.
    EXPECT_EQ(app::ViewRegistry::IsOpen("WiredView"), false);
    manager->ShowUIWithEnter(wired);
    EXPECT_EQ(app::ViewRegistry::IsOpen("WiredView"), true);
    manager->CloseUI(wired);
    EXPECT_EQ(app::ViewRegistry::IsOpen("WiredView"), false);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"open WiredView", "close WiredView"}));

    app::ViewWiring::Disconnect();
    // Shown after the disconnect, the view adds no event, so the count stays at two.
    manager->ShowUI(wired);
    EXPECT_FALSE(app::ViewRegistry::IsOpen("WiredView").has_value());
    EXPECT_EQ(seen.events.size(), 2u);
}

}  // namespace

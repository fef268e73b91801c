/*
 * Fills template groups with named members and checks the copies made of them. Add files a builder
 * under a group and a name, RegisterGroups makes the groups loadable, and instantiating one runs
 * its builders, each on a child of its own, in the order the names were first added.
 */
#include "game/core/template_groups.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "tests/support/scene_fixture.h"

namespace {

using game::TemplateGroups;

class TemplateGroupsTest : public test::SceneTest {
  protected:
    // The member lists are static, so they are cleared on both sides: nothing registered elsewhere
    // gets in and nothing made here leaks out.
    TemplateGroupsTest() { TemplateGroups::Clear(); }
    ~TemplateGroupsTest() override { TemplateGroups::Clear(); }

    static std::vector<std::string> ChildNames(engine::GameObject& o) {
        std::vector<std::string> names;
        for (engine::Transform* t : o.GetTransform().Children()) names.push_back(t->GetGameObject().Name());
        return names;
    }
};

// Notes the order in which the children wake. The list is static and shared by all probes, so a
// test empties it before use.
struct Probe : engine::Component {
    void Awake() override { order.push_back(GetGameObject().Name()); }
    static inline std::vector<std::string> order;
};

TEST_F(TemplateGroupsTest, ACopyHasOneChildPerMemberInOrderAndLaterMembersStillAppear) {
    Probe::order.clear();
    auto probe = [](engine::GameObject& o) { o.AddComponent<Probe>(); };
    TemplateGroups::Add(TemplateGroups::kManager, "First", probe);
    TemplateGroups::Add(TemplateGroups::kManager, "Second", probe);
    TemplateGroups::RegisterGroups();
    // Every one of the six groups loads, members or not.
    EXPECT_NE(engine::Resources::Load(TemplateGroups::kIndependent), nullptr);

    // A subsystem registering after the groups were made still gets into the next copy.
    TemplateGroups::Add(TemplateGroups::kManager, "Third", probe);
    // Members are read when the copy is made, not when the group was registered, so Third is
    // included.
    engine::GameObject* copy = engine::Resources::Load(TemplateGroups::kManager)->Instantiate();
    EXPECT_EQ(copy->Name(), "Manager");
    EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(Probe::order, (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(TemplateGroupsTest, AddingANameAgainReplacesItsBuilderInPlaceAndRemoveTakesItOut) {
    TemplateGroups::Add(TemplateGroups::kCreator, "A", [](engine::GameObject&) {});
    TemplateGroups::Add(TemplateGroups::kCreator, "B", [](engine::GameObject&) {});
    TemplateGroups::Add(TemplateGroups::kCreator, "A", [](engine::GameObject& o) { o.SetTag("again"); });
    EXPECT_EQ(TemplateGroups::Members(TemplateGroups::kCreator), (std::vector<std::string>{"A", "B"}));
    TemplateGroups::RegisterGroups();
    engine::GameObject* copy = engine::Resources::Load(TemplateGroups::kCreator)->Instantiate();
    // Child 0 is still A, so the new builder took over A's place; adding it at the end would have
    // put B first.
    EXPECT_EQ(copy->GetTransform().Child(0)->GetGameObject().Tag(), "again");
    TemplateGroups::Remove(TemplateGroups::kCreator, "A");
    EXPECT_EQ(TemplateGroups::Members(TemplateGroups::kCreator), std::vector<std::string>{"B"});
}

}  // namespace

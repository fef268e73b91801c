/*
 * Drives a small counting component through the life of a scene singleton. The first component
 * added takes the slot and runs its set-up; a later one logs a warning, skips its set-up and is
 * removed by the next step, while its game object stays. Destroying the owner, or the whole scene,
 * empties the slot again. Checks are made on both sides of Step, because removal waits for the
 * frame.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "support/scene_fixture.h"

namespace {

using engine::LogLevel;

struct Manager : game::SingletonScene<Manager> {
    void OnAwake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    int awakes = 0;
    int enables = 0;
};

using SingletonTest = test::SceneTest;

TEST_F(SingletonTest, SceneSingletonKeepsTheFirstAndDropsOnlyTheSecondComponent) {
    engine::LogCapture log;
    engine::GameObject* first = scene->CreateObject("First");
    Manager* kept = first->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), kept);
    EXPECT_TRUE(Manager::Exists());

    engine::GameObject* second = scene->CreateObject("Second");
    Manager* extra = second->AddComponent<Manager>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Two Instance Manager"));
    EXPECT_EQ(Manager::Instance(), kept);
    // Read before Step, because the step removes the duplicate and this pointer must not be used
    // after that.
    EXPECT_EQ(extra->awakes + extra->enables, 0) << "a duplicate never runs its own set-up";
    Step();
    EXPECT_EQ(second->GetComponent<Manager>(), nullptr);
    EXPECT_TRUE(second->ActiveSelf()) << "the duplicate's object stays";
    EXPECT_EQ(Manager::Instance(), kept) << "a destroyed duplicate leaves the slot alone";

    scene->Destroy(first);
    Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exists());
    // The object that lost its duplicate can still take the slot, now that it is free.
    Manager* next = second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), next);
    EXPECT_EQ(next->awakes, 1);
}

TEST_F(SingletonTest, DuplicateInsideATemplateCopyNeverEnables) {
    engine::LogCapture log;
    engine::Resources::Register("Test/Singleton/Managers",
                                [](engine::GameObject& root) { root.AddComponent<Manager>(); });
    engine::GameObject* a = engine::Resources::Load("Test/Singleton/Managers")->Instantiate();
    engine::GameObject* b = engine::Resources::Load("Test/Singleton/Managers")->Instantiate();
    Manager* extra = b->GetComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a->GetComponent<Manager>());
    EXPECT_EQ(Manager::Instance()->enables, 1);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->awakes + extra->enables, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    Step();
    EXPECT_EQ(b->GetComponent<Manager>(), nullptr);
    // The template registry outlives the scene, so the entry is taken out by hand.
    engine::Resources::Unregister("Test/Singleton/Managers");
}

TEST_F(SingletonTest, SlotEmptiesWhenTheSceneGoesAway) {
    scene->CreateObject("M")->AddComponent<Manager>();
    ASSERT_NE(Manager::Instance(), nullptr);
    // Ends the scene in the middle of the test; Instance and Exists are static and must still
    // answer with no scene left.
    runtime.reset();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exists());
}

}  // namespace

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

struct Music : game::SingletonDontDestroy<Music> {
    void Init() override { ++inits; }
    int inits = 0;
};

struct Sound : game::DDSingleton<Sound> {
    void InitOnAwake() override { ++inits; }
    int inits = 0;
};

struct Quiet : game::SingletonDontDestroyScene<Quiet> {};

struct Platform : game::SingletonAutoCreate<Platform> {
    void Init() override { ++inits; }
    int inits = 0;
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
    EXPECT_EQ(extra->awakes + extra->enables, 0) << "a duplicate never runs its own set-up";
    Step();
    EXPECT_EQ(second->GetComponent<Manager>(), nullptr);
    EXPECT_TRUE(second->ActiveSelf()) << "the duplicate's object stays";
    EXPECT_EQ(Manager::Instance(), kept) << "a destroyed duplicate leaves the slot alone";

    scene->Destroy(first);
    Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exists());
    Manager* next = second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), next);
    EXPECT_EQ(next->awakes, 1);
}

TEST_F(SingletonTest, DuplicateInsideATemplateCopyNeverEnables) {
    engine::LogCapture log;
    engine::Resources::Register("Test/Singleton/Managers", [](engine::GameObject& root) { root.AddComponent<Manager>(); });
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
    engine::Resources::Unregister("Test/Singleton/Managers");
}

TEST_F(SingletonTest, SlotEmptiesWhenTheSceneGoesAway) {
    scene->CreateObject("M")->AddComponent<Manager>();
    ASSERT_NE(Manager::Instance(), nullptr);
    runtime.reset();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::Exists());
}

TEST_F(SingletonTest, DontDestroyBasesDropTheNewObjectAndLeaveAtQuit) {
    engine::LogCapture log;
    engine::GameObject* a = scene->CreateObject("MusicA");
    Music* music = a->AddComponent<Music>();
    Sound* sound = a->AddComponent<Sound>();
    EXPECT_EQ(music->inits, 1);
    EXPECT_EQ(sound->inits, 1);

    engine::GameObject* b = scene->CreateObject("MusicB");
    b->AddComponent<Music>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MusicA already created, destroy this new one!"));
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(b->IsDestroying());
    engine::GameObject* c = scene->CreateObject("SoundB");
    c->AddComponent<Sound>();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(c->IsDestroying());
    Step();
    EXPECT_EQ(Music::Instance(), music);
    EXPECT_EQ(Sound::Instance(), sound);

    runtime->NotifyQuit();
    EXPECT_EQ(Music::Instance(), nullptr);
    EXPECT_EQ(Sound::Instance(), nullptr);
    EXPECT_TRUE(a->IsDestroying());
}

TEST_F(SingletonTest, DontDestroySceneDropsTheCopySilently) {
    engine::LogCapture log;
    Quiet* kept = scene->CreateObject("Q1")->AddComponent<Quiet>();
    EXPECT_TRUE(kept->IsInit());
    engine::GameObject* copy = scene->CreateObject("Q2");
    Quiet* dropped = copy->AddComponent<Quiet>();
    EXPECT_FALSE(dropped->IsInit());
    EXPECT_TRUE(copy->IsDestroying());
    EXPECT_TRUE(log.Entries().empty());
    Step();
    EXPECT_EQ(Quiet::Instance(), kept);
    EXPECT_TRUE(Quiet::Exists());
}

TEST_F(SingletonTest, AutoCreateFindsOrMakesItsObject) {
    Platform* made = Platform::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "_AutoCreate");
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(Platform::Instance(), made);
    scene->Destroy(&made->GetGameObject());
    Step();
    EXPECT_EQ(scene->Find("_AutoCreate"), nullptr);

    // Made inside a template copy, it answers at once and keeps itself when its Awake comes.
    Platform* inTemplate = nullptr;
    engine::Resources::Register("Test/Singleton/Host", [&](engine::GameObject&) { inTemplate = Platform::Instance(); });
    engine::Resources::Load("Test/Singleton/Host")->Instantiate();
    ASSERT_NE(inTemplate, nullptr);
    EXPECT_EQ(Platform::Instance(), inTemplate);
    EXPECT_EQ(inTemplate->inits, 1);
    EXPECT_FALSE(inTemplate->GetGameObject().IsDestroying());
    engine::Resources::Unregister("Test/Singleton/Host");
}

TEST_F(SingletonTest, AutoCreateUsesOneAlreadyInTheScene) {
    engine::GameObject* host = scene->CreateObject("Host");
    Platform* existing = host->AddComponent<Platform>();
    EXPECT_EQ(Platform::Instance(), existing);
    EXPECT_EQ(scene->Find("_AutoCreate"), nullptr);
}

}  // namespace

// Live track objects: retiring behind the camera, the registry's sweep and the food face pass.
#include "game/core/spawnable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/alloc_counter.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "game/core/game.h"
#include "game/core/pool.h"
#include "game/core/spawnable_manager.h"
#include "game/data/data_manager.h"
#include "game/data/spawn_setting.h"
#include "support/scene_fixture.h"

namespace {

using game::Spawnable;
using game::SpawnableManager;

// Records what the registry does to it. DestroyWithFX ends in Destroy, so a break also returns the
// object to its pool, and limitDuringBreak starts true so that only a break made with the limits
// lifted turns it false.
struct Piece : Spawnable {
    void DestroyWithFX() override {
        ++fxBreaks;
        limitDuringBreak = SpawnableManager::Instance()->fxModelWithLimit;
        Destroy();
    }
    int fxBreaks = 0;
    bool limitDuringBreak = true;
};

// A food stand-in with the flags the face pass reads.
struct FaceFood : Spawnable, game::FoodFace {
    bool isInScreen() override { return inScreen; }
    bool IsShowFace() const override { return showing; }
    bool IsFirstEnterSnakeScope() const override { return firstEnter; }
    void ShowFace() override {
        showing = true;
        ++faces;
    }
    bool inScreen = true;
    bool showing = false;
    bool firstEnter = true;
    int faces = 0;
};

// The pool loads its templates as a name series: the prefix here plus an index, so the fixture's
// Piece0 becomes type 0 in CreatePoolInstanceType.
struct PiecePool : game::Pools<Piece, PiecePool> {
    void OnAwake() override { LoadPrefabSeries("Test/Spawnable/Piece"); }
};
struct FoodPool : game::Pools<FaceFood, FoodPool> {
    void OnAwake() override { LoadPrefabSeries("Test/Spawnable/Food"); }
};

glm::vec3 gHead(0.0f);
bool gHasHead = false;
bool HeadSource(glm::vec3& head) {
    head = gHead;
    return gHasHead;
}

class SpawnableTest : public test::SceneTest {
  protected:
    // The templates must be registered before the pools are made, since a pool looks its series up
    // on waking. The face pass starts out with no head, and FacePassTest turns it on.
    SpawnableTest() {
        engine::Resources::Register("Test/Spawnable/Piece0",
                                    [](engine::GameObject& o) { o.AddComponent<Piece>(); });
        engine::Resources::Register("Test/Spawnable/Food0",
                                    [](engine::GameObject& o) { o.AddComponent<FaceFood>(); });
        game::DataManager::Unload();
        setting = scene->CreateObject("Setting")->AddComponent<game::SpawnSetting>();
        manager = scene->CreateObject("SpawnableManager")->AddComponent<SpawnableManager>();
        engine::GameObject* cam = scene->CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        pieces = MakePool<PiecePool>(4);
        foods = MakePool<FoodPool>(6);
        SpawnableManager::SetMainSnakeHeadSource(&HeadSource);
        gHasHead = false;
    }
    // The head source, game state and templates are process-wide and would carry over into later
    // tests.
    ~SpawnableTest() override {
        SpawnableManager::SetMainSnakeHeadSource(nullptr);
        game::Game::Instance().SetGameState(game::GameState::Ready);
        engine::Resources::Unregister("Test/Spawnable/Piece0");
        engine::Resources::Unregister("Test/Spawnable/Food0");
    }

    // The size has to be set while construction is open, before the pool wakes and fills itself.
    template <class P>
    P* MakePool(int size) {
        scene->BeginConstruction();
        P* pool = scene->CreateObject("Pool")->AddComponent<P>();
        pool->mDefaultSize = size;
        scene->EndConstruction();
        return pool;
    }

    Piece* Take(float z) {
        Piece* p = pieces->CreatePoolInstanceType(0);
        p->GetTransform().SetPosition({0, 0, z});
        return p;
    }
    FaceFood* TakeFood(glm::vec3 at) {
        FaceFood* f = foods->CreatePoolInstanceType(0);
        f->GetTransform().SetPosition(at);
        return f;
    }

    game::SpawnSetting* setting = nullptr;
    SpawnableManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    PiecePool* pieces = nullptr;
    FoodPool* foods = nullptr;
};

TEST_F(SpawnableTest, RetiresOnlyWhenFurtherBehindTheCameraThanTheBackScope) {
    setting->Panel.BackScope = 10.0f;
    setting->Table.BackScope = 4.0f;
    // The camera at z 20 puts the limit at 20 - 10 = 10 for the panel and 20 - 4 = 16 for the
    // table. An object at 15.9 is 4.1 behind, past 4, and retires.
    camera->GetTransform().SetPosition({0, 5, 20});
    struct Case {
        bool usePanel;
        float z;
        bool retired;
    };
    const Case cases[] = {
        {true, 10.0f, false},   // exactly at the back scope stays
        {true, 9.99f, true},    // a little further back goes
        {true, 25.0f, false},   // ahead of the camera
        {false, 16.0f, false},  // the table copy when the panel is off
        {false, 15.9f, true},
    };
    for (const Case& c : cases) {
        setting->UsePanelValue = c.usePanel;
        Piece* p = Take(c.z);
        Step(2);
        EXPECT_EQ(p->IsDestroyInPool(), c.retired) << "z " << c.z << " panel " << c.usePanel;
        EXPECT_EQ(manager->SpawnList().size(), c.retired ? 0u : 1u) << "z " << c.z;
        // Sends back what did not retire, so the next case counts from an empty list.
        if (!p->IsDestroyInPool()) p->Destroy();
    }
    EXPECT_EQ(pieces->GetPoolSize(0), 4);
}

TEST_F(SpawnableTest, AnObjectThatCameUpBeforeTheCameraStillRetires) {
    // The fixture's camera pointer must not be used from here on. At z -50 the piece is far behind
    // where a camera would stand, yet it has to stay until there is a camera to measure from.
    scene->Destroy(&camera->GetGameObject());
    Step();
    Piece* p = Take(-50.0f);
    Step();
    EXPECT_FALSE(p->IsDestroyInPool());
    engine::GameObject* cam = scene->CreateObject("Camera2");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    Step();
    EXPECT_TRUE(p->IsDestroyInPool());
}

TEST_F(SpawnableTest, ClearSweepsEveryObjectWhileEachUnregistersOnItsWayBack) {
    std::vector<Piece*> live;
    for (int i = 0; i < 4; ++i) live.push_back(Take(static_cast<float>(i)));
    ASSERT_EQ(manager->SpawnList().size(), 4u);

    // Each Destroy takes its object off the list being swept, so a sweep that simply counted an
    // index upwards would skip entries; with four in a row a skip would leave one live.
    manager->Clear(false);
    for (Piece* p : live) {
        EXPECT_TRUE(p->IsDestroyInPool());
        EXPECT_EQ(p->fxBreaks, 0);
    }
    EXPECT_TRUE(manager->SpawnList().empty());
    EXPECT_EQ(pieces->GetPoolSize(0), 4);
    EXPECT_FALSE(manager->IsClear());
    EXPECT_TRUE(manager->fxModelWithLimit);

    // Registering and unregistering work as before once the sweep is over.
    Piece* again = Take(1.0f);
    EXPECT_EQ(manager->SpawnList().size(), 1u);
    again->Destroy();
    EXPECT_TRUE(manager->SpawnList().empty());
}

TEST_F(SpawnableTest, ClearWithEffectsBreaksEachOnceWithTheLimitsLifted) {
    std::vector<Piece*> live;
    for (int i = 0; i < 3; ++i) live.push_back(Take(static_cast<float>(i)));
    // Each piece must break once, not twice, although DestroyWithFX itself calls Destroy. The
    // limit is off only for the length of the sweep.
    manager->Clear(true);
    for (Piece* p : live) {
        EXPECT_EQ(p->fxBreaks, 1);
        EXPECT_FALSE(p->limitDuringBreak);
        EXPECT_TRUE(p->IsDestroyInPool());
    }
    EXPECT_TRUE(manager->fxModelWithLimit);
}

// A break that brings up another object while the sweep runs (a drop, a replacement).
struct Spawner : Spawnable {
    // Goes back to its pool first and then brings up one piece; the spawned check keeps a later
    // Destroy from adding more. The pool pointer must be set before the first Destroy.
    void Destroy() override {
        Spawnable::Destroy();
        if (!spawned) spawned = pool->CreatePoolInstanceType(0);
    }
    PiecePool* pool = nullptr;
    Piece* spawned = nullptr;
};
struct SpawnerPool : game::Pools<Spawner, SpawnerPool> {
    void OnAwake() override { LoadPrefabSeries("Test/Spawnable/Spawner"); }
};

TEST_F(SpawnableTest, ClearAlsoSweepsWhatComesUpDuringTheSweep) {
    engine::Resources::Register("Test/Spawnable/Spawner0",
                                [](engine::GameObject& o) { o.AddComponent<Spawner>(); });
    SpawnerPool* spawners = MakePool<SpawnerPool>(1);
    // The spawner stands between two pieces in the list, so the new piece joins while the sweep is
    // halfway.
    Take(0.0f);
    Spawner* s = spawners->CreatePoolInstanceType(0);
    s->pool = pieces;
    Take(1.0f);

    manager->Clear(false);
    ASSERT_NE(s->spawned, nullptr);
    EXPECT_TRUE(s->spawned->IsDestroyInPool());
    EXPECT_TRUE(manager->SpawnList().empty());
    EXPECT_EQ(pieces->GetPoolSize(0), 4);
    engine::Resources::Unregister("Test/Spawnable/Spawner0");
}

TEST_F(SpawnableTest, GetFirstFindsTheFirstListedOfAType) {
    EXPECT_EQ(manager->GetFirst<FaceFood>(), nullptr);
    Piece* p = Take(0.0f);
    FaceFood* a = TakeFood({0, 0, 1});
    TakeFood({0, 0, 2});
    EXPECT_EQ(manager->GetFirst<FaceFood>(), a);
    EXPECT_EQ(manager->GetFirst<Piece>(), p);
    EXPECT_EQ(manager->GetFirst<Spawnable>(), p);
    int visited = 0;
    manager->AddDialogToAllFood<FaceFood>([&](FaceFood&) { ++visited; });
    EXPECT_EQ(visited, 2);
}

// --- face pass ------------------------------------------------------------------------------------

class FacePassTest : public SpawnableTest {
  protected:
    // Sets up what the pass needs: a run in progress and a head at z 10. Food at z 12 is then 2
    // ahead.
    FacePassTest() {
        game::Game::Instance().SetGameState(game::GameState::Running);
        gHasHead = true;
        gHead = glm::vec3(0, 0, 10);
    }
    // Enough frames for many checks (every 0.4 to 0.8 s).
    void Checks() { Step(600, 1.0f / 60.0f); }
};

TEST_F(FacePassTest, OnlyFoodAheadAndCloseToTheHeadMakesAFace) {
    FaceFood* good = TakeFood({1, 0, 12});      // 2 ahead, 2.2 away
    FaceFood* close = TakeFood({0, 0, 10.5f});  // only 0.5 ahead
    FaceFood* far = TakeFood({0, 0, 14.5f});    // 4.5 away
    FaceFood* behind = TakeFood({0, 0, 8});
    FaceFood* waiting = TakeFood({0.5f, 0, 12});
    // At about 2.1 from the head this one is in range, so only the flag keeps it out.
    waiting->firstEnter = false;
    // Ten seconds hold at least 12 checks even at the longest wait of 0.8 s, enough for a second
    // choice of the same food to show.
    Checks();
    EXPECT_GE(good->faces, 1);
    EXPECT_EQ(close->faces, 0);
    EXPECT_EQ(far->faces, 0);
    EXPECT_EQ(behind->faces, 0);
    EXPECT_EQ(waiting->faces, 0);
    EXPECT_EQ(good->faces, 1) << "a food showing its face is not chosen again";
}

TEST_F(FacePassTest, TwoFacesOnScreenStopNewOnesButOneDoesNot) {
    // Both are 10 ahead and too far to be chosen, but they count as faces on screen. The candidate
    // waits while there are two and is chosen once there is one.
    FaceFood* a = TakeFood({-3, 0, 20});
    FaceFood* b = TakeFood({3, 0, 20});
    FaceFood* candidate = TakeFood({0, 0, 12});
    a->showing = b->showing = true;
    Checks();
    EXPECT_EQ(candidate->faces, 0);

    b->showing = false;
    Checks();
    EXPECT_EQ(candidate->faces, 1);
}

TEST_F(FacePassTest, NothingWithoutAHeadOrOutsideARun) {
    FaceFood* candidate = TakeFood({0, 0, 12});
    gHasHead = false;
    Checks();
    EXPECT_EQ(candidate->faces, 0);
    gHasHead = true;
    game::Game::Instance().SetGameState(game::GameState::GameOver);
    Checks();
    EXPECT_EQ(candidate->faces, 0);
}

TEST_F(FacePassTest, ChecksComeEveryFourToEightTenthsOfASecond) {
    manager->checkFoodFaceTimer = 0.0f;
    Step(47, 1.0f / 60.0f);  // 0.783 s: no check yet
    EXPECT_GT(manager->checkFoodFaceTimer, 0.78f);
    Step(3, 1.0f / 60.0f);  // past 0.8 s: the check has run and drawn the next wait
    // Without a check the timer would stand at 50 / 60 = 0.833. A check sets it back to 0.4 at
    // most, and up to three frames have been added since, which gives 0.45.
    EXPECT_LE(manager->checkFoodFaceTimer, 0.4f + 3.0f / 60.0f);
}

TEST_F(FacePassTest, ARunOfRetiringObjectsAndFacesAllocatesNothingOnceWarm) {
    for (int i = 0; i < 4; ++i) TakeFood({0.5f * static_cast<float>(i), 0, 12});
    float z = 0.0f;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // At 0.2 a frame, 12 units take 60 frames, so the 120 warm-up frames run pieces
            // through the pool more than once before counting starts.
            z += 0.2f;
            camera->GetTransform().SetPosition({0, 5, z});
            gHead = glm::vec3(0, 0, z + 10.0f);
            for (auto& f : manager->SpawnList()) {
                if (auto* food = dynamic_cast<FaceFood*>(f.Get())) {
                    food->GetTransform().SetPosition({0, 0, z + 12.0f});
                    // Clearing the face and keeping the food 2 ahead of the head lets the pass go
                    // on choosing throughout the run.
                    food->showing = false;
                }
            }
            // Waits until the loop above is done, because taking a piece adds to the list it
            // walks.
            if (pieces->GetPoolSize(0) > 0) Take(z + 2.0f);  // retires 12 units later
            Step();
        }
    };
    frames(120);
    const std::uint64_t before = engine::AllocCounter::Total();
    frames(600);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

}  // namespace

/*
 * Covers object pools that copy a template, keep idle copies as their children and hand them out
 * again, in one version for a single template and one for a numbered series of types. The fixtures
 * register small templates by path and build each pool inside a construction block, so its size
 * and paths are set before it wakes and makes its stock. Objects mostly go back through their own
 * Destroy. The last tests cover restocking, where a pool grows towards its peak use, but only
 * during the loader's work.
 */
#include "game/core/pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/loader_work.h"
#include "engine/scene/resources.h"
#include "support/scene_fixture.h"

namespace {

using engine::LogLevel;

// --- one-template pool -------------------------------------------------------------------------

struct Item : game::PoolInstance {
    // The count shows whether a copy made on request is enabled just once, rather than switched
    // on, off and on again on its way out.
    void OnEnable() override { ++enables; }
    int enables = 0;
};

struct ItemPool : game::Pool<Item, ItemPool> {
    // The path is read when the pool wakes, so it has to be set before then, and the template must
    // be loaded here because the stock is copied from it.
    void OnAwake() override { InstancePrefab = engine::Resources::Load(prefabPath); }
    std::string prefabPath = "Test/Pool/Item";
};

// Watches an item go back (what the snake does with the block it presses against).
struct Watcher {
    void OnGone() { ++gone; }
    int gone = 0;
};

class PoolTest : public test::SceneTest {
  protected:
    PoolTest() {
        engine::Resources::Register("Test/Pool/Item",
                                    [](engine::GameObject& root) { root.AddComponent<Item>(); });
        // A template without an Item: copying it works, but the result is of no use to the pool.
        engine::Resources::Register("Test/Pool/Bare", [](engine::GameObject&) {});
    }
    // Templates are found by path outside any one test, so they are removed again to keep them
    // from turning up in later ones.
    ~PoolTest() override {
        engine::Resources::Unregister("Test/Pool/Item");
        engine::Resources::Unregister("Test/Pool/Bare");
    }

    ItemPool* MakePool(int size, std::string path = "Test/Pool/Item") {
        scene->BeginConstruction();  // as a template builder does: tune before Awake
        engine::GameObject* o = scene->CreateObject("ItemPool");
        ItemPool* pool = o->AddComponent<ItemPool>();
        pool->mDefaultSize = size;
        pool->prefabPath = std::move(path);
        // Ending the construction wakes the pool, which loads its template and makes its stock, so
        // the caller gets a pool that is already filled.
        scene->EndConstruction();
        return pool;
    }
};

TEST_F(PoolTest, FillsAtCreationHandsOutAndTakesBack) {
    ItemPool* pool = MakePool(3);
    EXPECT_EQ(ItemPool::Instance(), pool);
    EXPECT_EQ(pool->IdleCount(), 3);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 3u);
    for (engine::Transform* child : pool->GetTransform().Children()) {
        Item* idle = child->GetGameObject().GetComponent<Item>();
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());
        // This flag is true while an object lies idle in its pool and false while it is handed
        // out.
        EXPECT_TRUE(idle->IsDestroyInPool());
        EXPECT_EQ(idle->GetPool(), pool);
    }

    Item* item = pool->CreatePoolInstance();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_FALSE(item->IsDestroyInPool());
    EXPECT_EQ(item->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(pool->IdleCount(), 2);

    // Moved and turned so that the checks after Destroy can show both being reset; otherwise the
    // next user would get the object with these values.
    item->GetTransform().SetLocalPosition({1, 2, 3});
    item->GetTransform().SetLocalEulerAngles({0, 90, 0});
    Watcher watcher;
    item->OnDestroyPoolInstance.Add(&watcher, &Watcher::OnGone);
    item->Destroy();
    EXPECT_EQ(watcher.gone, 1);
    EXPECT_TRUE(item->IsDestroyInPool());
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(item->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(item->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(pool->IdleCount(), 3);

    // Stacked twice, one object could be handed to two users at the same time.
    pool->DestroyPoolInstance(item);  // already idle: ignored, never stacked twice
    EXPECT_EQ(pool->IdleCount(), 3);
    EXPECT_EQ(pool->CreatePoolInstance(), item) << "the last one back is the next one out";
}

TEST_F(PoolTest, SizeZeroMakesTheFirstObjectOnRequest) {
    ItemPool* pool = MakePool(0);
    EXPECT_EQ(pool->IdleCount(), 0);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 0u);
    // With nothing idle, the pool makes a copy on the spot and still keeps it under itself.
    Item* item = pool->CreatePoolInstance();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->enables, 1);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 1u);
}

TEST_F(PoolTest, DefaultSizesAreFiveAndTen) {
    // Built directly, outside the scene, because only the values a new pool starts with are of
    // interest here.
    EXPECT_EQ(ItemPool().mDefaultSize, 5);
    struct Typed : game::PoolInstanceWithType {};
    struct TypedPool : game::Pools<Typed, TypedPool> {};
    TypedPool typed;
    EXPECT_EQ(typed.mDefaultSize, 10);
    EXPECT_EQ(typed.mRemainSize, 0);
    EXPECT_FALSE(typed.MoveOnDestroy);
    EXPECT_EQ(typed.MoveToPosition, glm::vec3(0, 0, 10000));
}

TEST_F(PoolTest, WarmPoolHandsOutAndTakesBackWithoutAllocating) {
    ItemPool* pool = MakePool(3);
    auto cycle = [&] {
        // A plain array, because the test's own storage must not allocate while the count runs.
        Item* taken[3];
        for (Item*& item : taken) item = pool->CreatePoolInstance();
        Step();
        for (Item* item : taken) item->Destroy();
        Step();
    };
    // A first round lets internal storage reach its working size; only the repeats must do without
    // allocating.
    cycle();
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(pool->IdleCount(), 3);
}

TEST_F(PoolTest, FailedCopiesAreLoggedAndYieldNothing) {
    engine::LogCapture log;
    // Nothing is registered under this path. Two copies are wanted and each attempt warns, hence
    // two warnings.
    ItemPool* missing = MakePool(2, "Test/Pool/Missing");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "create instance failure"));
    EXPECT_EQ(missing->CreatePoolInstance(), nullptr);
    // The pool must give up its slot before the next one is made, or that one would drop itself as
    // a duplicate.
    scene->Destroy(&missing->GetGameObject());
    Step();

    log.Clear();
    ItemPool* bare = MakePool(1, "Test/Pool/Bare");  // copies, but carries no Item
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "create instance failure"));
    EXPECT_EQ(bare->IdleCount(), 0);
    // A destroyed object leaves the scene during a step, so the children are counted only after
    // one.
    Step();
    EXPECT_EQ(bare->GetTransform().ChildCount(), 0u) << "the useless copy is destroyed";
}

TEST_F(PoolTest, SecondPoolDropsItselfAndTheSlotFollowsTheStoredPool) {
    ItemPool* first = MakePool(1);
    ItemPool* second = MakePool(4);
    EXPECT_EQ(ItemPool::Instance(), first);
    EXPECT_EQ(second->IdleCount(), 0) << "a duplicate makes no stock";
    Step();
    scene->Destroy(&first->GetGameObject());
    Step();
    // With the stored pool gone the slot reads null, and the next pool made can take it.
    EXPECT_EQ(ItemPool::Instance(), nullptr);
    EXPECT_NE(MakePool(1), nullptr);
    EXPECT_NE(ItemPool::Instance(), nullptr);
}

TEST_F(PoolTest, ObjectWithoutPoolIsDestroyedOutright) {
    ItemPool* pool = MakePool(1);
    Item* item = pool->CreatePoolInstance();
    scene->Destroy(&pool->GetGameObject());
    // Taken out from under the pool before the step carries out the destruction, so that the item
    // outlives its pool.
    item->GetTransform().SetParent(nullptr);
    Step();
    // The link reads null once the pool is gone. Destroy then ends the object itself, and the
    // event for going back to a pool stays silent, because that does not happen.
    EXPECT_EQ(item->GetPool(), nullptr);
    Watcher watcher;
    item->OnDestroyPoolInstance.Add(&watcher, &Watcher::OnGone);
    item->Destroy();
    EXPECT_EQ(watcher.gone, 0);
    EXPECT_TRUE(item->GetGameObject().IsDestroying());
}

// --- typed pools -------------------------------------------------------------------------------

struct Piece : game::PoolInstanceWithType {
    // A parking pool calls this when it hands a piece out and RecycleInstance when it puts one
    // away, which includes the first time, when the stock is made.
    void InitInstance() override { ++inits; }
    void RecycleInstance() override { ++recycles; }
    int inits = 0;
    int recycles = 0;
};

struct PiecePool : game::Pools<Piece, PiecePool> {
    // Tries Piece0, Piece1 and so on until a number is missing; the number becomes the piece's
    // type.
    void OnAwake() override { LoadPrefabSeries("Test/Pools/Piece"); }
};

class PoolsTest : public test::SceneTest {
  protected:
    PoolsTest() {
        for (int k = 0; k < 3; ++k) {
            engine::Resources::Register("Test/Pools/Piece" + std::to_string(k),
                                        [](engine::GameObject& root) { root.AddComponent<Piece>(); });
        }
        // Number 3 is not registered, so this one lies beyond a gap and must not be found.
        engine::Resources::Register("Test/Pools/Piece4",
                                    [](engine::GameObject& root) { root.AddComponent<Piece>(); });
    }
    ~PoolsTest() override {
        for (int k : {0, 1, 2, 4}) engine::Resources::Unregister("Test/Pools/Piece" + std::to_string(k));
    }

    // Entries in sizes override the default for single types: with a default of 2, {{1, 0}} leaves
    // type 1 empty and gives the other types two each.
    PiecePool* MakePools(bool moveOnDestroy, int defaultSize, std::map<int, int> sizes = {}) {
        scene->BeginConstruction();
        engine::GameObject* o = scene->CreateObject("PiecePool");
        // Standing away from the origin, the pool shows whether a position is meant in the world
        // or relative to the pool: a piece at the world origin has local x -5.
        o->GetTransform().SetLocalPosition({5, 0, 0});
        PiecePool* pool = o->AddComponent<PiecePool>();
        pool->MoveOnDestroy = moveOnDestroy;
        pool->mDefaultSize = defaultSize;
        pool->prefabDefaultSizes = std::move(sizes);
        scene->EndConstruction();
        return pool;
    }
};

TEST_F(PoolsTest, LoadsTheNumberedSeriesUpToTheFirstGapAndSizesEachType) {
    PiecePool* pool = MakePools(false, 2, {{1, 0}});
    EXPECT_EQ(pool->TypeCount(), 3) << "Piece4 lies past the missing Piece3";
    EXPECT_EQ(pool->GetPoolSize(0), 2);
    EXPECT_EQ(pool->GetPoolSize(1), 0);
    EXPECT_EQ(pool->GetPoolSize(2), 2);
    // An unknown type gives -1, which tells it apart from a known type whose stock is empty.
    EXPECT_EQ(pool->GetPoolSize(3), -1);
    EXPECT_EQ(pool->GetPoolSize(-1), -1);

    Piece* p = pool->CreatePoolInstanceType(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Type(), 2);
    EXPECT_TRUE(p->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->GetPoolSize(2), 1);
    Piece* fresh = pool->CreatePoolInstanceType(1);  // empty stack: made on request
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Type(), 1);
    // For a type without a template both calls return null, so callers have to check the result.
    EXPECT_EQ(pool->CreatePoolInstanceType(3), nullptr);
    EXPECT_EQ(pool->GenerateInstanceType(3), nullptr);

    fresh->Destroy();
    p->Destroy();
    EXPECT_EQ(pool->GetPoolSize(1), 1);
    EXPECT_EQ(pool->GetPoolSize(2), 2);
    EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    EXPECT_EQ(p->inits + p->recycles, 0) << "only parking pools call the set-up hooks";
}

TEST_F(PoolsTest, MoveOnDestroyParksIdleObjectsActiveFarAwayAndOutOfPhysics) {
    PiecePool* pool = MakePools(true, 1);
    Piece* p = pool->CreatePoolInstanceType(0);
    ASSERT_NE(p, nullptr);
    engine::GameObject& o = p->GetGameObject();
    EXPECT_EQ(p->recycles, 1) << "parked once when the stock was made";
    EXPECT_EQ(p->inits, 1);
    EXPECT_FALSE(o.ParkedSelf());
    EXPECT_EQ(p->GetTransform().Position(), glm::vec3(0.0f)) << "handed out at the world origin";
    EXPECT_EQ(p->GetTransform().Parent(), &pool->GetTransform());

    p->GetTransform().SetLocalEulerAngles({0, 45, 0});
    p->Destroy();
    EXPECT_TRUE(p->IsDestroyInPool());
    EXPECT_TRUE(o.ActiveSelf()) << "parked, not switched off";
    EXPECT_TRUE(o.ParkedSelf());
    // The parking place is relative to the pool, so with the pool at x 5 the piece really lies at
    // (5, 0, 10000) in the world.
    EXPECT_EQ(p->GetTransform().LocalPosition(), glm::vec3(0, 0, 10000));
    EXPECT_EQ(p->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(p->recycles, 2);
    EXPECT_EQ(pool->GetPoolSize(0), 1);
}

// Parked objects all sit at the same spot; left in physics, they would trigger on each other.
struct TriggerCount : engine::Component {
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    int enters = 0;
};

TEST_F(PoolsTest, ParkedObjectsTakeNoPartInTriggers) {
    // Takes the place of the fixture's plain template. This has to come before the pool is made,
    // because the pool loads its templates when it wakes.
    engine::Resources::Register("Test/Pools/Piece0", [](engine::GameObject& root) {
        root.AddComponent<Piece>();
        root.AddComponent<engine::BoxCollider>()->SetTrigger(true);
        // A kinematic body still takes part in triggers but is not moved by gravity or contacts,
        // so the copies stay together on one spot.
        root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        root.AddComponent<TriggerCount>();
    });
    // Types 1 and 2 are left empty, so each child comes from the template above and the loop can
    // count on finding its TriggerCount.
    PiecePool* pool = MakePools(true, 3, {{1, 0}, {2, 0}});
    ASSERT_EQ(pool->GetPoolSize(0), 3);
    Step(5, 0.01f);
    for (engine::Transform* child : pool->GetTransform().Children()) {
        EXPECT_EQ(child->GetGameObject().GetComponent<TriggerCount>()->enters, 0);
    }

    engine::GameObject* probe = scene->CreateObject("Probe");  // a solid box at the world origin
    probe->AddComponent<engine::BoxCollider>();
    Piece* out = pool->CreatePoolInstanceType(0);
    Step(2, 0.01f);
    EXPECT_GE(out->GetComponent<TriggerCount>()->enters, 1)
        << "handed out at the origin, it is back in physics";
}

TEST_F(PoolsTest, SupplementReleaseAndClearCountIdleObjects) {
    PiecePool* pool = MakePools(false, 1);
    // Adds to what is there rather than filling up to a size: one in stock and four more make
    // five.
    pool->SupplementPool(0, 4);
    EXPECT_EQ(pool->GetPoolSize(0), 5);
    pool->SupplementPool(0, 0);
    pool->SupplementPool(7, 3);  // unknown type: nothing
    EXPECT_EQ(pool->GetPoolSize(0), 5);

    // Releasing trims the idle stock down to this number, so three of the five go.
    pool->mRemainSize = 2;
    pool->ReleasePool(0);
    EXPECT_EQ(pool->GetPoolSize(0), 2);
    pool->ReleasePool(9);
    Step();
    // Two are left of type 0, plus the one piece each that types 1 and 2 were given at the start.
    EXPECT_EQ(pool->GetTransform().ChildCount(), 2u + 1u + 1u) << "released objects are destroyed";

    // Clears the idle stock of all types but keeps the templates, which is why a request
    // afterwards still gets a new piece.
    pool->StoreClear();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pool->GetPoolSize(k), 0);
    Step();
    EXPECT_EQ(pool->GetTransform().ChildCount(), 0u);
    EXPECT_NE(pool->CreatePoolInstanceType(0), nullptr) << "an emptied pool still hands out";
}

TEST_F(PoolsTest, WarmPoolsHandOutAndTakeBackWithoutAllocating) {
    // The parking version does more on each trip, as it moves the piece and calls its hooks. Four
    // in stock for four taken means it never runs dry, which would make a copy and so allocate.
    PiecePool* parking = MakePools(true, 4);
    auto cycle = [&] {
        Piece* taken[4];
        for (Piece*& p : taken) p = parking->CreatePoolInstanceType(2);
        for (Piece* p : taken) p->Destroy();
        Step();
    };
    cycle();
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(parking->GetPoolSize(2), 4);
}

TEST_F(PoolsTest, UntypedObjectsAndFailedCopiesAreNotPooled) {
    engine::LogCapture log;
    // Only type 1 gets a useless template; type 0 must still be stocked, so one bad template does
    // not hold up the rest.
    engine::Resources::Register("Test/Pools/Piece1", [](engine::GameObject&) {});  // copies, but no Piece
    PiecePool* pool = MakePools(false, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Create instance failure"));
    EXPECT_EQ(pool->GetPoolSize(0), 1);
    EXPECT_EQ(pool->GetPoolSize(1), 0);
    EXPECT_EQ(pool->CreatePoolInstanceType(1), nullptr);

    // The pool has no stack for either of the next two objects, so it destroys them instead of
    // keeping them.
    engine::GameObject* stranger = scene->CreateObject("Stranger");
    pool->DestroyPoolInstance(stranger->AddComponent<Item>());  // a pooled object with no type index
    EXPECT_TRUE(stranger->IsDestroying());
    Piece* lost = scene->CreateObject("Lost")->AddComponent<Piece>();
    lost->SetType(8);  // a type this pool has no template for
    pool->DestroyPoolInstance(lost);
    EXPECT_TRUE(lost->GetGameObject().IsDestroying());
    EXPECT_EQ(pool->GetPoolSize(0), 1);
}

// --- stocking between runs ----------------------------------------------------------------------

TEST(WantedStockTest, TheStartStockHoldsUntilTheSeenPeakAndItsMarginPassIt) {
    // The rows follow one rule: the larger of the start stock and the peak plus a margin, where
    // the margin is minMargin or a quarter of the peak, whichever is more. A peak of 20 gives 20 +
    // 5 = 25, and a peak of 5 with a least margin of 10 gives 15.
    struct Case {
        int start, peak, minMargin, wanted;
    };
    const Case cases[] = {
        {5, 0, 2, 5},     // never used: the start stock
        {5, 3, 2, 5},     // 3 + 2 fits in 5
        {5, 4, 2, 6},     // 4 + 2 does not
        {10, 20, 2, 25},  // a quarter over a large peak
        {0, 1, 2, 3},     // a pool made empty learns too
        {8, 5, 10, 15},   // a wide margin where the need jumps between runs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::detail::WantedStock(c.start, c.peak, c.minMargin), c.wanted)
            << "start " << c.start << ", peak " << c.peak << ", margin " << c.minMargin;
    }
}

TEST_F(PoolsTest, ADryPoolHandsOutAndWarnsAndGrowsOnlyInTheLoadersWork) {
    engine::LogCapture log;
    PiecePool* pool = MakePools(false, 0, {{0, 2}});
    std::vector<Piece*> out;
    // Type 0 starts with two, so the third and fourth requests find it dry and warn once each.
    for (int i = 0; i < 4; ++i) out.push_back(pool->CreatePoolInstanceType(0));
    for (Piece* p : out) ASSERT_NE(p, nullptr);  // dry, yet every call gets a piece
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "PiecePool: no idle object of type 0 left, one more made in play"));
    for (Piece* p : out) p->Destroy();
    // The peak is the largest number out at one time, and it stays on record after the pieces have
    // come back.
    EXPECT_EQ(pool->PeakInUse(0), 4);
    EXPECT_EQ(pool->PeakInUse(), 4);

    // In play the pool does not grow, it says why.
    log.Clear();
    pool->Restock();
    // Two from the start stock and two made in play; the refused restock added none.
    EXPECT_EQ(pool->MadeCount(0), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PiecePool: restock outside the loader's work refused"));

    // In the loader's work it grows to the peak and its margin; a kind never used stays empty, and
    // what the copies cost counts as the loader's allocations, not the frame's.
    const std::uint64_t frame = engine::AllocCounter::Total();
    const std::uint64_t loader = engine::AllocCounter::LoaderTotal();
    {
        // The loader's work lasts as long as this object lives, so the inner braces decide what
        // counts as loading.
        engine::LoaderWork::Scope loading;
        EXPECT_TRUE(engine::LoaderWork::Active());
        pool->Restock();
    }
    EXPECT_EQ(engine::AllocCounter::Total(), frame);
    EXPECT_GT(engine::AllocCounter::LoaderTotal(), loader);
    EXPECT_FALSE(engine::LoaderWork::Active());
    // A peak of 4 and a margin of 2 ask for 6, so two copies join the four that exist.
    EXPECT_EQ(pool->MadeCount(0), 6);
    EXPECT_EQ(pool->MadeCount(1), 0);

    // The next run takes its six from the stock: no copy, no warning, no allocation.
    log.Clear();
    std::vector<Piece*> next;
    // Reserved before the count starts, so that the test's own vector does not allocate within it.
    next.reserve(6);
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 6; ++i) next.push_back(pool->CreatePoolInstanceType(0));
    for (Piece* p : next) p->Destroy();
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(pool->GetPoolSize(0), 6);
}

TEST_F(PoolTest, ASinglePoolRestocksToItsPeakInTheLoadersWork) {
    engine::LogCapture log;
    ItemPool* pool = MakePool(1);
    Item* a = pool->CreatePoolInstance();
    Item* b = pool->CreatePoolInstance();  // dry
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "ItemPool: no idle object of type 0 left, one more made in play"));
    a->Destroy();
    b->Destroy();
    {
        engine::LoaderWork::Scope loading;
        pool->Restock();
    }
    // One comes from the start stock, one was made in play and the restock added two.
    EXPECT_EQ(pool->MadeCount(), 4);  // peak 2 and the least margin
    // Both used items went back before the restock, so everything the pool has made is idle.
    EXPECT_EQ(pool->IdleCount(), 4);
}

}  // namespace

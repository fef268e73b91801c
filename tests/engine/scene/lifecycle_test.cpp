/*
 * Pins down when the engine calls component hooks, when created and destroyed objects join or
 * leave the frame, and how transforms behave when reparented. Recorder components append their
 * name and hook to one shared list as the engine calls them, and the tests compare that list with
 * the exact expected sequence. A test therefore clears the list after its setup, so that only the
 * calls of the step under test remain.
 */
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "support/scene_fixture.h"

namespace {

// Shared by every Recorder and alive across tests, so the fixture empties it before each one.
std::vector<std::string> gCalls;

struct Recorder : engine::Component {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void Awake() override { gCalls.push_back(name + ".Awake"); }
    void OnEnable() override { gCalls.push_back(name + ".OnEnable"); }
    void Start() override { gCalls.push_back(name + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(name + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(name + ".Update"); }
    void LateUpdate() override { gCalls.push_back(name + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(name + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(name + ".OnDestroy"); }
    std::string name;
};

class LifecycleTest : public test::SceneTest {
  protected:
    LifecycleTest() { gCalls.clear(); }
};

TEST_F(LifecycleTest, OneFrameRunsHooksInEngineOrder) {
    engine::GameObject* o = scene->CreateObject("A");
    o->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    Step(1, 0.01f);  // exactly one physics step
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesEverythingBelowAndBack) {
    engine::GameObject* parent = scene->CreateObject("P");
    engine::GameObject* child = scene->CreateObject("C", &parent->GetTransform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    auto* disabledOne = child->AddComponent<Recorder>("off");
    // Disabled by its own flag, so toggling the parent must bring no call for it in either
    // direction. Its own OnDisable falls before the clear below.
    disabledOne->SetEnabled(false);
    gCalls.clear();

    parent->SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    // The child's own flag stays set while the parent is off, which is what lets it come back with
    // the parent.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    gCalls.clear();
    Step(2, 0.01f);
    EXPECT_TRUE(gCalls.empty()) << "inactive objects get no per-frame calls";

    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
    gCalls.clear();
    parent->SetActive(true);  // same value again: nothing
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
    engine::GameObject* o = scene->CreateObject("Idle");
    // Must come before AddComponent, which would otherwise call Awake at once on an active object.
    o->SetActive(false);
    o->AddComponent<Recorder>("i");
    EXPECT_TRUE(gCalls.empty());
    o->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"i.Awake", "i.OnEnable"}));
}

TEST_F(LifecycleTest, TemplateBuilderRunsBeforeAnyAwake) {
    int tunedAtAwake = -1;
    struct Tuned : engine::Component {
        int value = 0;
        int* seen = nullptr;
        // Writes through seen, so Awake must not run until the builder has set both fields; -1
        // would remain if it never ran.
        void Awake() override { *seen = value; }
    };
    engine::Resources::Register("Test/Tuned", [&](engine::GameObject& root) {
        auto* t = root.AddComponent<Tuned>();
        t->seen = &tunedAtAwake;
        t->value = 42;  // set after AddComponent, as every template does
        engine::GameObject* child = root.GetScene().CreateObject("Child", &root.GetTransform());
        child->AddComponent<Recorder>("child");
    });
    engine::GameObject* made = engine::Resources::Load("Test/Tuned")->Instantiate();
    // The instance carries the last part of the registered path: Test/Tuned gives Tuned.
    EXPECT_EQ(made->Name(), "Tuned");
    EXPECT_EQ(tunedAtAwake, 42);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    EXPECT_EQ(engine::Resources::Load("Test/Missing"), nullptr);
    // The builder holds a reference to a local of this test, so it must not stay registered after
    // the return.
    engine::Resources::Unregister("Test/Tuned");
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateJoinsNextFrame) {
    struct Spawner : engine::Component {
        void Update() override {
            // The null check limits this to one spawn; without it every later Update would add
            // another object.
            if (!made) made = GetGameObject().GetScene().CreateObject("New")->AddComponent<Recorder>("new");
        }
        Recorder* made = nullptr;
    };
    scene->CreateObject("S")->AddComponent<Spawner>();
    Step(1, 0.005f);  // no physics step this frame
    EXPECT_EQ(gCalls, (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    gCalls.clear();
    // The two frames add up to 0.01 s, one physics step, which is why FixedUpdate appears now.
    Step(1, 0.005f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
    struct Killer : engine::Component {
        engine::Ref<Recorder> target;
        void Update() override {
            if (Recorder* r = target.Get()) {
                GetScene().Destroy(&r->GetGameObject());
                // Read right after Destroy, in the same Update, to show that the reference still
                // resolves until the frame ends.
                stillThere = target.Get() != nullptr;
            }
        }
        bool stillThere = false;
    };
    engine::GameObject* victim = scene->CreateObject("Victim");
    engine::GameObject* child = scene->CreateObject("VictimChild", &victim->GetTransform());
    engine::Ref<Recorder> ref = victim->AddComponent<Recorder>("v");
    engine::Ref<Recorder> childRef = child->AddComponent<Recorder>("vc");
    engine::Ref<engine::GameObject> objRef = victim;
    auto* killer = scene->CreateObject("Killer")->AddComponent<Killer>();
    killer->target = ref;
    // Counts Victim, VictimChild and Killer; destroying Victim takes its child along, hence two
    // fewer afterwards.
    const std::size_t before = scene->ObjectCount();
    gCalls.clear();
    Step(1, 0.005f);
    EXPECT_TRUE(killer->stillThere) << "destroy waits for the end of the frame";
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(scene->ObjectCount(), before - 2);
    // The frame ran its hooks, then the subtree was disabled and destroyed bottom up.
    std::vector<std::string> tail(gCalls.end() - 4, gCalls.end());
    // Only the destroy calls go child first; the disable calls go parent first, v before vc.
    EXPECT_EQ(tail, (std::vector<std::string>{"v.OnDisable", "vc.OnDisable", "vc.OnDestroy", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderSortsPhasesThenCreationOrder) {
    struct Late : Recorder {
        using Recorder::Recorder;
        int ExecutionOrder() const override { return 10; }
    };
    struct Early : Recorder {
        using Recorder::Recorder;
        int ExecutionOrder() const override { return -10; }
    };
    // Created as late, mid1, early, mid2, so plain creation order would fail. The two mids share
    // one order value and keep their creation order between -10 and 10.
    scene->CreateObject("1")->AddComponent<Late>("late");
    scene->CreateObject("2")->AddComponent<Recorder>("mid1");
    scene->CreateObject("3")->AddComponent<Early>("early");
    scene->CreateObject("4")->AddComponent<Recorder>("mid2");
    // Uses up the Start calls, so the frame compared below holds only Update and LateUpdate. Each
    // phase runs through all components before the next begins.
    Step(1, 0.004f);
    gCalls.clear();
    Step(1, 0.004f);  // 0.008 s in all: still no physics step
    EXPECT_EQ(gCalls, (std::vector<std::string>{"early.Update", "mid1.Update", "mid2.Update", "late.Update",
                                                "early.LateUpdate", "mid1.LateUpdate", "mid2.LateUpdate",
                                                "late.LateUpdate"}));
}

TEST_F(LifecycleTest, TransformKeepsWorldOrLocalWhenReparented) {
    engine::GameObject* a = scene->CreateObject("A");
    engine::GameObject* b = scene->CreateObject("B");
    a->GetTransform().SetPosition({10, 0, 0});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    b->GetTransform().SetPosition({10, 0, 5});
    // True keeps the world position and recomputes the local one. The offset from A is (0,0,5);
    // undoing A's 90° turn about y makes it (-5,0,0).
    b->GetTransform().SetParent(&a->GetTransform(), true);
    EXPECT_NEAR(b->GetTransform().Position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, -5.0f, 1e-5f);
    engine::GameObject* c = scene->CreateObject("C");
    c->GetTransform().SetLocalPosition({0, 0, 1});
    // False keeps the local position, so the world one changes: A's (10,0,0) plus the turned
    // (1,0,0) gives x = 11.
    c->GetTransform().SetParent(&a->GetTransform(), false);
    // Local (0,0,1) under a parent turned 90° about y lies one unit along world +x.
    EXPECT_NEAR(c->GetTransform().Position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(a->GetTransform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(a->GetTransform().Find("C"), &c->GetTransform());
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    c->AddComponent<Recorder>("c");
    EXPECT_NE(a->GetComponentInChildren<Recorder>(), nullptr);
    // The only Recorder sits on C itself, so the search upwards has to include the object it
    // starts from.
    EXPECT_NE(c->GetComponentInParent<Recorder>(), nullptr);
}

}  // namespace

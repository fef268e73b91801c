// Cost of one physics step: a dynamic sphere running over a floor of 200 static boxes, and the
// same with a chain of 30 kinematic bodies laid by their transforms, as the snake's are.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace {

// Keeps the sphere running along +z and brings it back to the start at the far end.
struct Runner : engine::Component {
    // The velocity is set anew at each step, so friction and contacts can't slow the ball for
    // long. At 0.01 s a step it gains 0.06 in z, and takes about 317 steps from z 0 to past 19,
    // the centre of the last row of boxes.
    void FixedUpdate() override {
        auto* rb = GetComponent<engine::Rigidbody>();
        if (GetTransform().Position().z > 19.0f) GetTransform().SetPosition({0.3f, 0.5f, 0.0f});
        // The y velocity is passed through unchanged, so gravity and the floor contact still act
        // on the ball.
        rb->SetVelocity({1.0f, rb->Velocity().y, 6.0f});
        if (GetTransform().Position().x > 4.0f)
            GetTransform().SetPosition({-4.0f, 0.5f, GetTransform().Position().z});
    }
};

// Lays 10 by 20 boxes with centres at x -4.5 to 4.5 and z 0 to 19, all at y -0.5. They get no
// Rigidbody, so they stay static. The ball has radius 0.5 and starts at y 0.5, which puts its
// underside at y 0.
void BuildFloor(engine::Scene& scene) {
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 20; ++z) {
            engine::GameObject* o = scene.CreateObject("Floor");
            o->GetTransform().SetPosition({static_cast<float>(x) - 4.5f, -0.5f, static_cast<float>(z)});
            o->AddComponent<engine::BoxCollider>();
        }
    }
    engine::GameObject* ball = scene.CreateObject("Ball");
    ball->GetTransform().SetPosition({0.3f, 0.5f, 0.0f});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    // A sleeping body would drop out of the simulation and make a step look cheaper than it is.
    rb->SetSleepingAllowed(false);
    ball->AddComponent<Runner>();
}

// Steps one frame of exactly one physics step each iteration.
void Run(benchmark::State& state, engine::Runtime& runtime) {
    // Three simulated seconds pass before the allocation count is read, so setup and early buffer
    // growth stay out of allocs_per_step.
    for (int i = 0; i < 300; ++i) runtime.Frame(0.01f);
    const std::uint64_t a0 = engine::AllocCounter::Total();
    std::uint64_t steps = 0;
    for (auto _ : state) {
        runtime.Frame(0.01f);
        ++steps;
    }
    bench::AllocsPer(state, "allocs_per_step", a0, steps);
}

void BM_PhysicsStep_Sphere200Boxes(benchmark::State& state) {
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    engine::Scene::SetActive(&scene);
    BuildFloor(scene);
    Run(state, runtime);
}
BENCHMARK(BM_PhysicsStep_Sphere200Boxes)->Unit(benchmark::kMicrosecond);

// Lays the links along a sine wave that moves on by 0.01 a frame, the same as the frame time. Link
// i sits at z 10 - 0.6 * i, so link 0 is at 10 and link 29 at -7.4. The links are 0.5 wide, which
// leaves a gap of 0.1 in z between neighbours.
struct Chain : engine::Component {
    void LateUpdate() override {
        t += 0.01f;
        for (std::size_t i = 0; i < links.size(); ++i) {
            links[i]->SetPosition(
                {std::sin(t + 0.2f * static_cast<float>(i)), 0.5f, 10.0f - 0.6f * static_cast<float>(i)});
        }
    }
    std::vector<engine::Transform*> links;
    float t = 0.0f;
};

void BM_PhysicsStep_Sphere200Boxes30Kinematic(benchmark::State& state) {
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    engine::Scene::SetActive(&scene);
    BuildFloor(scene);
    auto* chain = scene.CreateObject("Chain")->AddComponent<Chain>();
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* o = scene.CreateObject("Link");
        o->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        // Kinematic bodies take their place from the transforms that Chain writes, not from forces
        // or contacts.
        o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // The chain keeps plain pointers and owns nothing; they hold because no Link object is
        // destroyed during the benchmark.
        chain->links.push_back(&o->GetTransform());
    }
    Run(state, runtime);
}
BENCHMARK(BM_PhysicsStep_Sphere200Boxes30Kinematic)->Unit(benchmark::kMicrosecond);

}  // namespace

// The sample scene: a first look at the game's art, built from the engine's shapes.
//
// A stretch of track running along +z under a bright sky: the ground with its lanes, rows of
// rounded machines with 3D numbers, a chain of sausages with the head's length over it, food and
// bursts of particles. The window and headless screenshots show it until the game lays out its own
// world; the render benchmark uses it with larger counts.
#pragma once

namespace engine {
class Scene;
}

namespace app {

struct SampleSceneOptions {
    int machines = 15;  // in rows of five across the track
    int sausages = 12;
    int particleSystems = 3;
    bool text = true;  // the "LEVEL" marker over the track
};

void BuildSampleScene(engine::Scene& scene, const SampleSceneOptions& options);

}  // namespace app

// ParticleSystem: CPU-simulated particles drawn as camera-facing billboards, one instanced draw a
// system.
//
// Emission comes from a rate over time and from bursts at set times within each cycle of
// `duration` seconds (a looping system starts a new cycle when one ends). Each particle draws its
// lifetime, speed, size and colour from the start ranges, falls by gravityModifier × 9.81, and is
// tinted and sized over its life. In world space particles stay where they were emitted when the
// object moves; in local space they move with it. The system advances after LateUpdate on scaled
// time, or on unscaled time when useUnscaledTime is set; Simulate advances it by a given time.
// Particles live in a pool of maxParticles reserved at creation, so emission never allocates.
// Turning the object off stops and clears it; playOnEnable starts it when it comes on. Parking it
// drops its particles and pauses it: a parked system neither advances nor draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/graphics.h"
#include "engine/scene/component.h"
#include "engine/scene/indexed_list.h"

namespace engine {

class Material;

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

// Colour over a 0..1 span: keys sorted by time, linear between them.
struct Gradient {
    struct Key {
        float time;
        glm::vec4 color;
    };
    std::vector<Key> keys;  // empty = white
    [[nodiscard]] glm::vec4 Evaluate(float t) const;
};

// A value over a 0..1 span: keys sorted by time, linear between them.
struct LinearCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // empty = 1
    [[nodiscard]] float Evaluate(float t) const;
};

enum class ParticleSpace : std::int32_t { Local, World };
enum class EmitShape : std::int32_t { Sphere, Hemisphere, Cone, Box };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem final : public Component {
  public:
    // Main settings.
    float duration = 1.0f;
    bool looping = true;
    bool playOnEnable = true;
    bool useUnscaledTime = false;
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{2.0f, 2.0f};
    FloatRange startSize{0.3f, 0.3f};
    FloatRange startRotation{0.0f, 0.0f};  // degrees
    glm::vec4 startColorA{1.0f};
    glm::vec4 startColorB{1.0f};  // each particle takes a random mix of A and B
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // fraction of speed lost per second
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 200;

    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape: directions leave the centre (sphere, hemisphere toward +y, cone around +y with
    // coneAngle degrees), from a radius; the box emits straight up from anywhere inside it.
    EmitShape shape = EmitShape::Cone;
    float radius = 0.1f;
    float coneAngle = 25.0f;
    glm::vec3 boxSize{1.0f};

    // Over the particle's life.
    Gradient colorOverLifetime;
    LinearCurve sizeOverLifetime;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParkedChanged(bool parked) override;

    void Play();
    // Stops emitting; with clear, removes the living particles too.
    void Stop(bool clear = false);
    void Clear();
    // Playing from Play until Stop, or until a one-shot cycle has ended and its particles died.
    [[nodiscard]] bool IsPlaying() const { return mPlaying; }
    [[nodiscard]] bool IsEmitting() const { return mPlaying && mEmitting; }
    [[nodiscard]] bool IsAlive() const { return mPlaying || !mParticles.empty(); }
    // Advances by t seconds now and keeps playing (restart: from the start of a new cycle).
    void Simulate(float t, bool restart = false);
    // Emits count particles at once.
    void Emit(int count);
    [[nodiscard]] std::size_t ParticleCount() const { return mParticles.size(); }

    // Scales the emission rate and burst counts (quality levels thin effects out).
    void SetEmissionRateMultiplier(float m) { mRateMultiplier = m; }
    [[nodiscard]] float EmissionRateMultiplier() const { return mRateMultiplier; }

    // The billboards' material (default: additive soft dots).
    void SetMaterial(std::shared_ptr<Material> m) { mMaterial = std::move(m); }
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }

    // The render world's per-frame step and draw.
    void Tick();
    void AppendInstances(std::vector<ParticleInstance>& out) const;

  private:
    friend class RenderWorld;
    std::size_t mListIndex = indexed_list::kUnlisted;  // place in the render world's list
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float rotation;
        float age;
        float lifetime;
    };
    void Advance(float dt);
    float RandomRange(float min, float max);
    void Spawn(int count);

    std::vector<Particle> mParticles;
    std::shared_ptr<Material> mMaterial;
    float mCycleTime = 0.0f;
    float mEmitDebt = 0.0f;
    float mRateMultiplier = 1.0f;
    std::size_t mNextBurst = 0;
    std::uint32_t mRng = 1;
    bool mPlaying = false;
    bool mEmitting = false;
};

}  // namespace engine

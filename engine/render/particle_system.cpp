/*
 * Simulates particles on the CPU and turns them into billboard instances. Tick and Simulate both
 * feed Advance, which ages and moves the living particles, then walks the emission cycle and calls
 * Spawn for bursts that fall due and for whole particles owed by the rate. A one-shot system stops
 * emitting when its cycle ends but counts as playing until its last particle dies. Size and colour
 * over life are applied in AppendInstances, not stored in the particles.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

namespace {

// Effects draw from their own generator: how many particles a frame shows must not shift the
// game's seeded random sequence.
std::uint32_t gParticleSeed = 0x9E3779B9u;

// Xorshift: a zero state would stay zero, so the seed must not be zero. The upper 24 bits over
// 2^24 give a float from 0 up to but not including 1.
float Next01(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s >> 8) * (1.0f / 16777216.0f);
}

std::shared_ptr<Material> DefaultParticleMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Get(ShaderKind::Particle), "Default-Particle");
        mat->SetMainTexture(Texture::SoftDot());
        return mat;
    }();
    return m;
}

glm::vec3 RandomUnit(std::uint32_t& s) {
    // Uniform on the sphere from a height and an angle.
    const float z = Next01(s) * 2.0f - 1.0f;
    const float a = Next01(s) * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

}  // namespace

// Times before the first key or after the last hold that key's colour. Two keys with the same time
// make a step: at that time the earlier colour is returned, just after it the mix starts from the
// later one.
glm::vec4 Gradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return glm::mix(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

float LinearCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
        }
    }
    return keys.back().value;
}

float ParticleSystem::RandomRange(float min, float max) {
    return min == max ? min : min + (max - min) * Next01(mRng);
}

void ParticleSystem::Awake() {
    gParticleSeed = gParticleSeed * 1664525u + 1013904223u;
    // Each system steps the shared seed for its own start; the low bit keeps the state from being
    // zero, where Next01 would stick.
    mRng = gParticleSeed | 1u;
    mParticles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (!mMaterial) mMaterial = DefaultParticleMaterial();
}

void ParticleSystem::OnEnable() {
    if (!GetGameObject().ParkedInHierarchy()) GetScene().GetOrAddSystem<RenderWorld>().AddParticles(this);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    if (auto* w = GetScene().GetSystem<RenderWorld>()) w->RemoveParticles(this);
}

void ParticleSystem::OnParkedChanged(bool parked) {
    if (parked) {
        // Just the particles go: mPlaying and the cycle time stay, so unparking resumes the cycle
        // where it paused.
        Clear();
        if (auto* w = GetScene().GetSystem<RenderWorld>()) w->RemoveParticles(this);
    } else if (IsActiveAndEnabled()) {
        GetScene().GetOrAddSystem<RenderWorld>().AddParticles(this);
    }
}

void ParticleSystem::Play() {
    // A one-shot that has finished emitting but still has living particles gets past this check
    // and starts a new cycle.
    if (mPlaying && mEmitting) return;
    mParticles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    // Advance walks the bursts with one rising index, so they must be in time order.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    mPlaying = true;
    mEmitting = true;
    mCycleTime = 0.0f;
    mEmitDebt = 0.0f;
    mNextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    mPlaying = false;
    mEmitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    mParticles.clear();
}

void ParticleSystem::Simulate(float t, bool restart) {
    if (restart) {
        Clear();
        mPlaying = false;
        Play();
    } else if (!mPlaying) {
        Play();
    }
    // Long advances go in small steps so gravity and bursts stay right.
    constexpr float kStep = 1.0f / 30.0f;
    while (t > 0.0f) {
        const float dt = std::min(t, kStep);
        Advance(dt);
        t -= dt;
    }
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Tick() {
    Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Spawn(int count) {
    const std::size_t cap = static_cast<std::size_t>(std::max(0, maxParticles));
    const bool world = simulationSpace == ParticleSpace::World;
    const Transform& t = GetTransform();
    // Local particles are stored untransformed, as AppendInstances applies the matrix when
    // drawing; world particles take the object's position and rotation here, once.
    const glm::quat rotation = world ? t.Rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 origin = world ? t.Position() : glm::vec3(0.0f);
    for (int i = 0; i < count && mParticles.size() < cap; ++i) {
        glm::vec3 dir(0.0f, 1.0f, 0.0f);
        glm::vec3 pos(0.0f);
        switch (shape) {
            case EmitShape::Sphere:
                dir = RandomUnit(mRng);
                pos = dir * radius;
                break;
            case EmitShape::Hemisphere:
                dir = RandomUnit(mRng);
                dir.y = std::abs(dir.y);
                pos = dir * radius;
                break;
            case EmitShape::Cone: {
                // The square root spreads directions over the cone's cross-section instead of
                // crowding the axis: a draw of 0.25 at 25 degrees leans 12.5 degrees.
                const float spread = glm::radians(coneAngle) * std::sqrt(RandomRange(0.0f, 1.0f));
                const float a = RandomRange(0.0f, 6.2831853f);
                dir = {std::sin(spread) * std::cos(a), std::cos(spread), std::sin(spread) * std::sin(a)};
                pos = glm::vec3(dir.x, 0.0f, dir.z) * radius;
                break;
            }
            case EmitShape::Box:
                dir = {0.0f, 1.0f, 0.0f};
                pos = {RandomRange(-0.5f, 0.5f) * boxSize.x, RandomRange(-0.5f, 0.5f) * boxSize.y,
                       RandomRange(-0.5f, 0.5f) * boxSize.z};
                break;
        }
        Particle p;
        p.position = origin + rotation * pos;
        p.velocity = rotation * dir * RandomRange(startSpeed.min, startSpeed.max);
        p.color = glm::mix(startColorA, startColorB, RandomRange(0.0f, 1.0f));
        p.size = RandomRange(startSize.min, startSize.max);
        p.rotation = glm::radians(RandomRange(startRotation.min, startRotation.max));
        p.age = 0.0f;
        // The floor keeps age / lifetime in AppendInstances from dividing by zero.
        p.lifetime = std::max(0.01f, RandomRange(startLifetime.min, startLifetime.max));
        mParticles.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0.0f) return;
    // Age and move the living first, so particles born this step start at age zero.
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Clamped at zero so a strong drag on a long step stops a particle and does not reverse it:
    // drag 2 over 0.1 s keeps 0.8, drag 20 keeps 0.
    const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (std::size_t i = 0; i < mParticles.size();) {
        Particle& p = mParticles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still aged this
            // step. Order in the pool is not kept.
            p = mParticles.back();
            mParticles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
    if (!mPlaying || !mEmitting) return;

    const float cycle = std::max(duration, 0.001f);
    float remaining = dt;
    while (remaining > 0.0f && mEmitting) {
        // Steps end at the cycle's edge: with a 1 s cycle at 0.9, a dt of 0.3 runs 0.1 here and
        // 0.2 in the next cycle.
        const float step = std::min(remaining, cycle - mCycleTime);
        const float end = mCycleTime + step;
        while (mNextBurst < bursts.size() && bursts[mNextBurst].time <= end) {
            Spawn(static_cast<int>(std::lround(bursts[mNextBurst].count * mRateMultiplier)));
            ++mNextBurst;
        }
        // Fractions carry over: 10 a second at 1/60 s adds about 0.17 a step, so a particle comes
        // roughly every sixth step. The debt is paid even when the pool is full, so no backlog
        // builds up.
        mEmitDebt += rateOverTime * mRateMultiplier * step;
        const int n = static_cast<int>(mEmitDebt);
        if (n > 0) {
            Spawn(n);
            mEmitDebt -= static_cast<float>(n);
        }
        mCycleTime = end;
        remaining -= step;
        if (mCycleTime >= cycle) {
            if (looping) {
                mCycleTime = 0.0f;
                mNextBurst = 0;
            } else {
                mEmitting = false;
            }
        }
    }
    if (!mEmitting && mParticles.empty()) mPlaying = false;
}

void ParticleSystem::AppendInstances(std::vector<ParticleInstance>& out) const {
    const bool world = simulationSpace == ParticleSpace::World;
    const glm::mat4& m = GetTransform().LocalToWorld();
    // The first axis stands for the whole scale, so billboard sizes under an uneven scale follow
    // x.
    const float scale = world ? 1.0f : glm::length(glm::vec3(m[0]));
    for (const Particle& p : mParticles) {
        const float t = p.age / p.lifetime;
        ParticleInstance inst;
        const glm::vec3 pos = world ? p.position : glm::vec3(m * glm::vec4(p.position, 1.0f));
        inst.positionSize = glm::vec4(pos, p.size * sizeOverLifetime.Evaluate(t) * scale);
        inst.color = p.color * colorOverLifetime.Evaluate(t);
        inst.rotation = glm::vec4(p.rotation, 0, 0, 0);
        out.push_back(inst);
    }
}

}  // namespace engine

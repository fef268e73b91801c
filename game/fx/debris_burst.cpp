/*
 * Throws the pieces out from the effect's centre on enable, then moves them by hand each frame. A
 * piece flies under gravity until it reaches restY, and from then on only shrinks. mPieces runs
 * parallel to pieces, so index i in both means the same cube.
 */
#include "game/fx/debris_burst.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

void DebrisBurst::Awake() {
    mPieces.resize(pieces.size());
}

void DebrisBurst::OnEnable() {
    mPieces.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::GameObject* o = pieces[i].Get();
        if (!o) continue;
        Piece& p = mPieces[i];
        const float a = engine::Random::Range(0.0f, 6.2831853f);
        const float out = engine::Random::Range(outSpeedMin, outSpeedMax);
        // Mostly sideways and back toward the camera, away from the machine's body.
        p.velocity = {std::cos(a) * out, engine::Random::Range(upSpeedMin, upSpeedMax),
                      -std::abs(std::sin(a)) * out};
        // The fixed y of 1 keeps the vector from having zero length, which normalize cannot
        // handle.
        p.axis = glm::normalize(
            glm::vec3(engine::Random::Range(-1.0f, 1.0f), 1.0f, engine::Random::Range(-1.0f, 1.0f)));
        p.angle = 0.0f;
        p.landed = -1.0f;
        o->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        o->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void DebrisBurst::Update() {
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < pieces.size() && i < mPieces.size(); ++i) {
        engine::GameObject* o = pieces[i].Get();
        if (!o) continue;
        Piece& p = mPieces[i];
        engine::Transform& t = o->GetTransform();
        if (p.landed >= 0.0f) {
            p.landed += dt;
            // With shrinkTime 0.4, a piece landed for 0.1 s has scale 0.75. The floor of 1e-3
            // avoids dividing by zero.
            t.SetLocalScale(glm::vec3(std::max(0.0f, 1.0f - p.landed / std::max(shrinkTime, 1e-3f))));
            continue;
        }
        p.velocity.y -= gravity * dt;
        glm::vec3 pos = t.Position() + p.velocity * dt;
        // Only a falling piece lands, so one that starts at or below restY can still rise first.
        if (pos.y <= restY && p.velocity.y < 0.0f) {
            pos.y = restY;
            p.landed = 0.0f;
        }
        t.SetPosition(pos);
        p.angle += spinSpeed * dt;
        t.SetLocalRotation(glm::angleAxis(glm::radians(p.angle), p.axis));
    }
}

}  // namespace game

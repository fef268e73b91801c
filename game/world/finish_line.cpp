/*
 * Reacts to the snake crossing the gate. The head hides the listed parts and plays the win sound
 * in every mode, but finishes the level only in Level mode; body colliders may make their
 * SnakeBody show a face.
 */
#include "game/world/finish_line.h"

#include "engine/physics/collider.h"
#include "game/audio/audio_manager.h"
#include "game/core/game.h"
#include "game/snake/snake_body.h"
#include "game/world/track_rules.h"

namespace game {

void FinishLine::OnEnable() {
    // Brings back what the last crossing hid, so a gate reused from the pool starts whole.
    for (auto& ref : needDisableGO) {
        if (engine::GameObject* o = ref.Get()) o->SetActive(true);
    }
}

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.GetGameObject();
    if (o.CompareTag("SnakeHead")) {
        for (auto& ref : needDisableGO) {
            if (engine::GameObject* part = ref.Get()) part->SetActive(false);
        }
        if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
            audio->PlaySoundEffect(Audio::SoundType::LevelWin);
        if (Game::Instance().GetGameMode() == GameMode::Level) {
            TrackRules::Current().FinishLevel();
        }
    } else if (o.CompareTag("SnakeBody")) {
        SnakeBody* body = o.GetComponentInParent<SnakeBody>();
        if (body && body->shouldShowFinishFace) body->ShowRandomFace(1.0f, 3.0f);
    }
}

void FinishLineCreator::OnAwake() {
    Setup("Prefab/Sausage/Spawnable/FinishLine", 1);
}

}  // namespace game

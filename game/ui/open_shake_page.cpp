/*
 * Builds a paused chain of three scale steps, 0.34 s in all, and replays it with the pop-up sound
 * at each enabling.
 */
#include "game/ui/open_shake_page.h"

#include "game/audio/audio_manager.h"

namespace game {

void OpenShakePage::Awake() {
    engine::Transform& t = GetTransform();
    // Auto-kill is off so the chain outlives its first run and OnEnable can restart it.
    shakeSeq = engine::Tweens::NewChain()
                   .Append(engine::Tweens::Scale(t, maxScale, 0.1f))
                   .Append(engine::Tweens::Scale(t, minScale, 0.14f))
                   .Append(engine::Tweens::Scale(t, normalScale, 0.1f))
                   .SetAutoKill(false)
                   .Pause();
}

void OpenShakePage::OnEnable() {
    // A page hidden partway through a shake was left at an in-between scale.
    GetTransform().SetLocalScale(normalScale);
    shakeSeq.Restart();
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance())
        audio->PlaySoundEffect(Audio::SoundType::UIPopUp);
}

void OpenShakePage::OnDisable() {
    shakeSeq.Pause();
}

void OpenShakePage::OnDestroy() {
    shakeSeq.Kill();
}

}  // namespace game

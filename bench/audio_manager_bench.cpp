// Cost of an effect played by code on a warm source set, and of a manager frame with a fade.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/audio/audio_manager.h"

namespace {

using game::Audio::AudioManager;
using game::Audio::SoundType;

struct Stage {
    Stage() {
        scene = &runtime.CreateScene("Bench");
        engine::Scene::SetActive(scene);
        engine::AudioSystem::Install(runtime, engine::AudioSystem::Output::Silent);
        // Bumps are long, so that the ones played while warming up stay busy; the rest are short.
        for (int i = 0; i < game::Audio::kSoundTypeCount; ++i) {
            const auto type = static_cast<SoundType>(i);
            const std::string name(game::Audio::SoundClipName(type));
            if (name.empty()) continue;
            const std::size_t samples = name.starts_with("bump") ? 80000 : 400;
            engine::AudioLibrary::Register(
                "Audio/" + name,
                engine::AudioClip::FromFloat(name, std::vector<float>(samples, 0.1f), 1, 8000));
        }
        for (const char* name : {"menu_bgm", "play_bgm"})
            engine::AudioLibrary::Register(
                std::string("Audio/") + name,
                engine::AudioClip::FromFloat(name, std::vector<float>(80000, 0.1f), 1, 8000));
        engine::SettingsStore::Main().SetInt("SoundOn", 1);
        engine::SettingsStore::Main().SetInt("MusicOn", 1);
        manager = scene->CreateObject("AudioManager")->AddComponent<AudioManager>();
        runtime.Frame(1.0f / 60.0f);
    }
    ~Stage() { engine::AudioLibrary::Clear(); }

    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    AudioManager* manager = nullptr;
};

// The worst warm case: 15 effects still sounding are walked past before the 16th source is reused.
void BM_PlaySoundEffectOnWarmSources(benchmark::State& state) {
    Stage stage;
    AudioManager& m = *stage.manager;
    for (int i = 0; i < 16; ++i) m.PlaySoundEffect(SoundType::Bump_V1);
    const auto before = engine::AllocCounter::Total();
    for (auto _ : state) {
        m.EffectSource(15)->Stop();
        m.PlaySoundEffect(SoundType::EatFood);
    }
    const auto allocs = engine::AllocCounter::Total() - before;
    state.counters["sources"] = static_cast<double>(m.EffectSourceCount());
    state.counters["allocs"] = static_cast<double>(allocs);
}
BENCHMARK(BM_PlaySoundEffectOnWarmSources);

// One frame of the scene with the manager cross-fading the music and a click every frame.
void BM_AudioManagerFrame(benchmark::State& state) {
    Stage stage;
    AudioManager& m = *stage.manager;
    m.PlayMenuBG();
    std::size_t frame = 0;
    for (auto _ : state) {
        if (frame % 120 == 0) m.Menu2Game(1.0f, 1.0f);
        if (frame % 120 == 60) m.Game2Menu(1.0f, 1.0f);
        m.PlaySoundEffect(SoundType::ButtonClick);
        stage.runtime.Frame(1.0f / 60.0f);
        ++frame;
    }
    state.counters["sources"] = static_cast<double>(m.EffectSourceCount());
}
BENCHMARK(BM_AudioManagerFrame);

}  // namespace

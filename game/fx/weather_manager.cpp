/*
 * Creates a weather effect the first time its type is asked for, then hands out the same one, and
 * ties it to the main camera when it is shown.
 */
#include "game/fx/weather_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"

namespace game {

Weather* WeatherManager::LoadWeather(WeatherType type) {
    // An entry whose reference is empty does not count as loaded; the effect is created again and
    // the entry overwritten.
    if (auto it = weathers.find(type); it != weathers.end() && it->second) return it->second.Get();
    auto path = mWeatherPath.find(type);
    if (path == mWeatherPath.end()) {
        engine::Log::Warning("no weather path for type {}", static_cast<int>(type));
        return nullptr;
    }
    const std::string full = mPathPrefix + path->second;
    const engine::Template* prefab = engine::Resources::Load(full);
    engine::GameObject* o = prefab ? prefab->Instantiate(GetScene()) : nullptr;
    Weather* weather = o ? o->GetComponent<Weather>() : nullptr;
    if (!weather) {
        engine::Log::Warning("can not load weather {}", full);
        // A copy without a Weather component is of no use here and would otherwise stay in the
        // scene.
        if (o) GetScene().Destroy(o);
        return nullptr;
    }
    weathers[type] = weather;
    weatherList.emplace_back(weather);
    return weather;
}

void WeatherManager::ShowWeather(WeatherType type) {
    Weather* weather = LoadWeather(type);
    if (!weather) return;
    weather->GetGameObject().SetActive(true);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("set weather follower; can not find main camera");
        return;
    }
    engine::GameObject& cameraObject = camera->GetGameObject();
    // Placed at once, so the effect does not start elsewhere before the follower's first step.
    weather->GetTransform().SetPosition(cameraObject.GetTransform().Position());
    if (KeepOnPosition* follower = weather->Follow.Get()) follower->target = &cameraObject;
}

}  // namespace game

// WeatherManager: loads weather effects on first use and shows them around the camera. Each kind
// is copied once from "Prefab/Weather/" + its path and kept for the life of the scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/core/singleton.h"
#include "game/fx/weather.h"

namespace game {

class WeatherManager : public SingletonScene<WeatherManager> {
  public:
    // Loads the kind if needed, shows it on the main camera's position and lets it follow the camera.
    void ShowWeather(WeatherType type);
    // Copies the kind's template (not pooled) and remembers it; nothing when it is loaded already.
    // Null when the kind has no path or its template is missing (logged).
    Weather* LoadWeather(WeatherType type);

    // Weather takes no part in a run, so a reset leaves it as it is.
    void OnResetGame() {}
    void ResetWeather() {}
    void CloseAllWeather() {}

    std::map<WeatherType, engine::Ref<Weather>> weathers;
    std::vector<engine::Ref<Weather>> weatherList;
    std::string mPathPrefix = "Prefab/Weather/";
    std::map<WeatherType, std::string> mWeatherPath{{WeatherType::Penguin, "Snowing"}};
};

}  // namespace game

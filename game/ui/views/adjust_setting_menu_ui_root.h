// AdjustSettingMenuUIRoot: the developer tuning panel. It pauses the game while it is open and
// offers ten sliders over the snake's steering and speeds, the camera smoothing and the spawner's
// cell length and food share, each with a label showing the value, and a switch that stops and
// starts the spawner. Values change live and stay in force for the rest of the launch; nothing is
// stored. Closing it (its button or the back key) puts the game state back as it was.
//
// It is opened without an enter step (ShowUI), so it does its work as it is enabled: each slider is
// set to where the current value lies in its range. Setting a slider to show a value writes
// nothing back (a value outside the range stays as it is until the player moves that slider).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/game.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UILabel;
class UISlider;
class UIToggle;
}  // namespace engine

namespace game {

class AdjustSettingMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/AdjustSettingMenuUIRoot";
    static void Build(engine::GameObject& root);

    // The tuned values, in the panel's order.
    enum class Tuned : std::size_t {
        CmToM,
        HorizontalSpeed,
        Treshold,
        HorizontalSmoothTime,
        VerticalSmoothTime,
        CameraSmoothTime,
        MaxSpeed,
        MinSpeed,
        CellLength,
        FoodProbability,
    };
    static constexpr std::size_t kTunedCount = 10;
    // The rows' captions, in the panel's order.
    static constexpr std::array<std::string_view, kTunedCount> kCaptions = {
        "DRAG CM TO M",  "SIDE SPEED", "SIDE TO FORWARD", "SIDE SMOOTH", "FORWARD SMOOTH",
        "CAMERA SMOOTH", "MAX SPEED",  "MIN SPEED",       "CELL LENGTH", "FOOD SHARE"};

    struct Row {
        engine::Ref<engine::UISlider> slider;
        engine::Ref<engine::UILabel> label;
        float min = 0.0f;
        float max = 1.0f;
    };

    // The slider of `which` moved: its value, mapped into the range, is written and shown.
    void ValueChange(Tuned which);
    void SpawnerToggleChange();
    // Close button: the game state as before, then the panel closes.
    void Quit();

    // The back key closes the panel the way its button does.
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    void OnEnable() override;

    // The setting a row tunes, as it is now; nullopt when its holder is not in the scene.
    [[nodiscard]] static std::optional<float> Current(Tuned which);
    // A row's label text for the value x.
    [[nodiscard]] static std::string LabelText(Tuned which, float x);

    engine::Ref<engine::UIToggle> SpawnerToggle;
    // The ranges are the built-in ones; a template may set others.
    std::array<Row, kTunedCount> Rows = {{{{}, {}, 0.6f, 2.0f},
                                          {{}, {}, 10.0f, 50.0f},
                                          {{}, {}, 10.0f, 100.0f},
                                          {{}, {}, 0.0f, 0.5f},
                                          {{}, {}, 0.0f, 0.5f},
                                          {{}, {}, 0.0f, 0.5f},
                                          {{}, {}, 3.0f, 10.0f},
                                          {{}, {}, 1.0f, 5.0f},
                                          {{}, {}, 1.0f, 1.5f},
                                          {{}, {}, 0.05f, 0.2f}}};
    GameState mOldGameState = GameState::Ready;

  private:
    [[nodiscard]] Row& RowOf(Tuned which) { return Rows[static_cast<std::size_t>(which)]; }
    // The slider positions the panel set itself: a notification carrying one of them is the panel's
    // own and writes nothing.
    std::array<float, kTunedCount> mShown{};
    std::array<bool, kTunedCount> mHasShown{};
};

}  // namespace game

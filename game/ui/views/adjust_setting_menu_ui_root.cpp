/*
 * Runs a panel of sliders that tune the snake and spawn settings while the game is paused.
 * OnEnable saves the game state, pauses, and places each slider by the current setting;
 * ValueChange turns a slider's position back into a setting and writes it at once; Quit restores
 * the saved state and closes. Rows, mShown and mHasShown are all indexed by the numeric value of
 * Tuned, so the three must stay in the enum's order. Leaving the panel does not undo changes.
 */
#include "game/ui/views/adjust_setting_menu_ui_root.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "game/data/spawn_setting.h"
#include "game/snake/snake_setting.h"
#include "game/world/spawner.h"

namespace game {

namespace {

using Tuned = AdjustSettingMenuUIRoot::Tuned;

std::string TwoDecimals(float x) {
    char buf[32];
    // snprintf stops at the buffer's size, so a text of more than 31 characters is cut short.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(x));
    return buf;
}

// The shortest text that reads back as the same float.
std::string Shortest(float x) {
    return std::isfinite(x) ? fmt::format("{}", x) : TwoDecimals(x);
}

// Writes x into the setting the row tunes; the forward speeds stay ordered. Returns what was
// written, or nullopt when the holder is missing.
std::optional<float> Write(Tuned which, float x) {
    if (which == Tuned::CellLength || which == Tuned::FoodProbability) {
        SpawnSetting* spawn = SpawnSetting::Instance();
        if (!spawn) return std::nullopt;
        if (which == Tuned::CellLength) {
            // SetCell takes both sizes, so the current width is passed back unchanged.
            spawn->SetCell(spawn->Cell().width, x);
        } else {
            spawn->SetFoodProbability(x);
        }
        return x;
    }
    SnakeSetting* snake = SnakeSetting::Instance();
    if (!snake) return std::nullopt;
    switch (which) {
        case Tuned::CmToM:
            snake->CentimeterToMeter = x;
            break;
        case Tuned::HorizontalSpeed:
            snake->SetSnakeHorizontalSpeedMax(x);
            break;
        case Tuned::Treshold:
            snake->VerticalToHorizontalTreshold = x;
            break;
        case Tuned::HorizontalSmoothTime:
            snake->SmoothHorizontalTime = x;
            break;
        case Tuned::VerticalSmoothTime:
            snake->SmoothVerticalTime = x;
            break;
        case Tuned::CameraSmoothTime:
            snake->CameraSmoothTime = x;
            break;
        case Tuned::MaxSpeed:
            // Keeps the maximum above the minimum: with a minimum of 5, a request for 4 writes
            // 5.01. The adjusted x is returned, so the label shows what was stored although the
            // slider stays where it was dragged.
            if (x < snake->SnakeVerticalSpeedMin()) x = snake->SnakeVerticalSpeedMin() + 0.01f;
            snake->SetSnakeVerticalSpeedMax(x);
            break;
        case Tuned::MinSpeed:
            // The mirror case: with a maximum of 8, a request for 9 writes 7.99.
            if (x > snake->SnakeVerticalSpeedMax()) x = snake->SnakeVerticalSpeedMax() - 0.01f;
            snake->SetSnakeVerticalSpeedMin(x);
            break;
        // Dealt with before the switch; listed so that it names each enumerator.
        case Tuned::CellLength:
        case Tuned::FoodProbability:
            break;
    }
    return x;
}

}  // namespace

// Reads the same settings that Write changes, so a new row needs a case in both. With nullopt,
// OnEnable leaves the row as it is.
std::optional<float> AdjustSettingMenuUIRoot::Current(Tuned which) {
    if (which == Tuned::CellLength || which == Tuned::FoodProbability) {
        const SpawnSetting* spawn = SpawnSetting::Instance();
        if (!spawn) return std::nullopt;
        return which == Tuned::CellLength ? spawn->Cell().length : spawn->FoodProbability();
    }
    const SnakeSetting* snake = SnakeSetting::Instance();
    if (!snake) return std::nullopt;
    switch (which) {
        case Tuned::CmToM:
            return snake->CentimeterToMeter;
        case Tuned::HorizontalSpeed:
            return snake->SnakeHorizontalSpeedMax();
        case Tuned::Treshold:
            return snake->VerticalToHorizontalTreshold;
        case Tuned::HorizontalSmoothTime:
            return snake->SmoothHorizontalTime;
        case Tuned::VerticalSmoothTime:
            return snake->SmoothVerticalTime;
        case Tuned::CameraSmoothTime:
            return snake->CameraSmoothTime;
        case Tuned::MaxSpeed:
            return snake->SnakeVerticalSpeedMax();
        case Tuned::MinSpeed:
            return snake->SnakeVerticalSpeedMin();
        case Tuned::CellLength:
        case Tuned::FoodProbability:
            break;
    }
    return std::nullopt;
}

std::string AdjustSettingMenuUIRoot::LabelText(Tuned which, float x) {
    if (which == Tuned::CellLength) return Shortest(x);
    // The probability is stored as a fraction: 0.25 reads "25.00%".
    if (which == Tuned::FoodProbability) return TwoDecimals(x * 100.0f) + "%";
    return TwoDecimals(x);
}

void AdjustSettingMenuUIRoot::OnEnable() {
    BaseView::OnEnable();
    // Must be read before pausing; the other way round Quit would restore Pause and the game would
    // stay stopped.
    mOldGameState = Game::Instance().GetGameState();
    Game::Instance().SetGameState(GameState::Pause);
    for (std::size_t i = 0; i < kTunedCount; ++i) {
        Row& row = Rows[i];
        const auto which = static_cast<Tuned>(i);
        const std::optional<float> current = Current(which);
        if (!row.slider || !current) continue;
        const float span = row.max - row.min;
        // Position within the row's range: 4 in a range of 2 to 10 gives (4 - 2) / 8 = 0.25. A
        // setting outside the range pins the slider to an end while the label still shows the real
        // value, and an empty range gives 0 instead of dividing by zero.
        const float v = span != 0.0f ? std::clamp((*current - row.min) / span, 0.0f, 1.0f) : 0.0f;
        // Marked first: the slider's own notification of this value is the panel's.
        mShown[i] = v;
        mHasShown[i] = true;
        row.slider->SetValue(v);
        if (row.label) row.label->SetText(LabelText(which, *current));
    }
    if (SpawnerToggle) {
        const Spawner* spawner = Spawner::Instance();
        // A missing spawner shows as off.
        SpawnerToggle->SetValue(spawner && spawner->Enabled());
    }
}

void AdjustSettingMenuUIRoot::ValueChange(Tuned which) {
    const auto i = static_cast<std::size_t>(which);
    Row& row = Rows[i];
    if (!row.slider) return;
    const float v = row.slider->Value();
    // This is the position OnEnable set, not a drag. Writing it back could replace the setting
    // with a clamped or rounded one.
    if (mHasShown[i] && v == mShown[i]) return;
    // After the first real move the mark is dropped, so dragging back to the starting position
    // counts as a change and is written.
    mHasShown[i] = false;
    // The inverse of the mapping in OnEnable: 0.25 in a range of 2 to 10 gives 4 again.
    const float x = row.min + (row.max - row.min) * v;
    const std::optional<float> written = Write(which, x);
    if (written && row.label) row.label->SetText(LabelText(which, *written));
}

void AdjustSettingMenuUIRoot::SpawnerToggleChange() {
    if (!SpawnerToggle) return;
    if (Spawner* spawner = Spawner::Instance()) spawner->SetEnabled(SpawnerToggle->Value());
}

void AdjustSettingMenuUIRoot::Quit() {
    Game::Instance().SetGameState(mOldGameState);
    CloseUI({});
}

void AdjustSettingMenuUIRoot::Back(const std::any&, const UIAction&) {
    // Goes through Quit so that the back key restores the game state too.
    Quit();
}

}  // namespace game

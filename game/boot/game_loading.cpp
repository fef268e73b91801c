/*
 * Runs the two loading screens that share one progress bar's journey. The first waits 0.4 s, loads
 * the game scene asynchronously with its activation held back, and eases the bar to a random end
 * value below 100, where it lets the scene activate. The second picks that value up from the
 * stored records and carries the bar on to 100, so it seems to continue across the scene change.
 * It then asks the game controller to drop the host's cover and switches itself off.
 */
#include "game/boot/game_loading.h"

#include <algorithm>
#include <string>

#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loading.h"
#include "engine/scene/smooth_damp.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_root.h"
#include "game/boot/game_controller.h"
#include "game/data/stored_records.h"
#include "game/host/platform.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

void ScaleForScreen(engine::Transform* logo, engine::UIProgressBar* bar) {
    const float s = LoadingScale(engine::Graphics::ScreenWidth(), engine::Graphics::ScreenHeight());
    if (logo) logo->SetLocalScale(glm::vec3(s));
    if (bar) bar->GetTransform().SetLocalScale(glm::vec3(s));
}

// The label's x for a bar value: LabelRightPosX on an empty bar, LabelLeftPosX on a full one.
void SlideLabel(engine::Transform* label, glm::vec3 position, float right, float left, float value) {
    if (!label) return;
    position.x = right + (left - right) * value;
    label->SetLocalPosition(position);
}

// "{0}%", formatted only when the number changes.
void ShowPercent(engine::UILabel* label, int percent, int& shown) {
    if (!label || percent == shown) return;
    shown = percent;
    label->SetText(std::to_string(percent) + "%");
}

}  // namespace

// Shrinks the layout on screens narrower than 9:16 and leaves wider ones at full size. Example:
// 1080 by 2400 gives 0.45 * 1.7777778 = 0.8, while 1536 by 2048 gives about 1.33 and is cut to 1.
// A height of zero or less returns 1 and avoids the division.
float LoadingScale(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 1.0f;
    return std::clamp(static_cast<float>(screenWidth) / static_cast<float>(screenHeight) * 1.7777778f, 0.0f,
                      1.0f);
}

// ---- GameLoading ---------------------------------------------------------------------------------

void GameLoading::Awake() {
    beginLoad = false;
}

void GameLoading::OnEnable() {
    StartRoutine(BeginLoadAfter(0.4f));
}

engine::Routine GameLoading::BeginLoadAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    BeginLoadScene();
}

void GameLoading::Start() {
    // No percentage equals -1, so the first ShowPercent is sure to write its text.
    mShownLabel = -1;
    ShowPercent(progressValueLabel.Get(), 0, mShownLabel);
    if (engine::UIProgressBar* bar = loadProgress.Get()) bar->SetValue(0.0f);
    if (LabelTS) labelPosition = LabelTS->LocalPosition();
    fakeTarget = 0;
    currentFakeTargetMax = engine::Random::Range(75, 88);
    // Stored for the second screen, which starts its bar from this number.
    StoredRecords::SetInt(kFakeLoadingTargetKey, currentFakeTargetMax);
    ScaleForScreen(LogoTS, loadProgress.Get());
    loadSmoothVelocity = 0.0f;
    Platform::ClearNotificationAlarm();
}

void GameLoading::BeginLoadScene() {
    // Each enabling starts another delayed call; this lets only the first one load the scene.
    if (beginLoad) return;
    beginLoad = true;
    Platform::HideFakeLoading();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) {
        engine::Log::Error("no runtime to load the game scene in");
        return;
    }
    async = engine::SceneLoading::LoadSceneAsync(*runtime, kGameSceneIndex);
    // Held back so that a quick load can't replace this screen before the bar has reached its end
    // value.
    if (async) async->SetAllowSceneActivation(false);
}

void GameLoading::Update() {
    if (!beginLoad || !async) return;
    // The target may run 20 ahead of the real progress: at 0.5 the limit is 70. A finished load
    // raises it to 120, above any end value, so the cap below decides. The target climbs by at
    // most one a frame, however far the limit jumps.
    const int limit = async->IsDone() ? 120 : static_cast<int>(async->Progress() * 100.0f) + 20;
    if (fakeTarget < limit) ++fakeTarget;
    fakeTarget = std::min(fakeTarget, currentFakeTargetMax);

    mShown = engine::SmoothDamp(mShown, static_cast<float>(fakeTarget), loadSmoothVelocity, loadSmoothTime,
                                engine::Time::DeltaTime());
    const float value = mShown / 100.0f;
    if (engine::UIProgressBar* bar = loadProgress.Get()) bar->SetValue(value);
    ShowPercent(progressValueLabel.Get(), static_cast<int>(mShown), mShownLabel);
    SlideLabel(LabelTS, labelPosition, LabelRightPosX, LabelLeftPosX, value);

    // The smoothing closes in on the end value and may not land on it exactly, hence the
    // tolerance.
    if (std::abs(mShown - static_cast<float>(currentFakeTargetMax)) <= 0.001f)
        async->SetAllowSceneActivation(true);
}

// ---- FakeGameLoading -----------------------------------------------------------------------------

void FakeGameLoading::Start() {
    // The default is used when the first screen has stored no end value.
    progress = StoredRecords::GetInt(kFakeLoadingTargetKey, kFakeLoadingTargetDefault);
    if (LabelTS) labelPosition = LabelTS->LocalPosition();
    ScaleForScreen(LogoTS, loadProgress.Get());
    // The cover fills the screen, so its size is the UI's screen size.
    const engine::UIRoot* root = GetComponent<engine::UIRoot>();
    if (UIManager* ui = UIManager::Instance(); ui && root) {
        ui->UIScreenWidth = root->Width();
        ui->UIScreenHeight = root->Height();
    }
}

void FakeGameLoading::Update() {
    // Counts frames, not time. From a stored 80 the first frame shows 81; the bar is full when
    // progress reaches 100 and stays so until 110, when the screen closes.
    const int shown = std::min(progress + 1, 100);
    ++progress;
    const float value = static_cast<float>(shown) / 100.0f;
    if (engine::UIProgressBar* bar = loadProgress.Get()) bar->SetValue(value);
    if (engine::UILabel* label = progressValueLabel.Get(); label && (shown != mShownLabel)) {
        mShownLabel = shown;
        label->SetText(std::to_string(shown) + "%");
    }
    SlideLabel(LabelTS, labelPosition, LabelRightPosX, LabelLeftPosX, value);
    if (progress >= 110) {
        if (GameController* controller = GameController::Instance()) controller->HideFakeLoading();
        GetGameObject().SetActive(false);
    }
}

}  // namespace game

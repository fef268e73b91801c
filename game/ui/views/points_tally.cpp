/*
 * Turns the point totals into two labels that count up. Once the row is built, Show is the one
 * place that writes the labels, and it keeps the numbers it wrote. OnEnable and Refresh set the
 * start and target numbers and put mTime back to 0; Update then moves between them until the time
 * is used up. Refresh starts from the shown numbers, so a payment that arrives mid-count carries
 * on from there without a jump.
 */
#include "game/ui/views/points_tally.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/tween/ease.h"
#include "engine/widgets/ui_label.h"
#include "game/core/messenger.h"
#include "game/data/point_manager.h"
#include "game/ui/views/view_kit.h"

namespace game {

using namespace ViewKit;

PointsTally* PointsTally::Build(engine::GameObject& parent, glm::vec2 pos, int depth, bool backed) {
    engine::GameObject* row = Node(parent, "Points", pos);
    auto* tally = row->AddComponent<PointsTally>();
    // Over a dimmed screen the row brings a white pill of its own to read on.
    if (backed)
        Sprite(*row, "pill", {0, 0}, {440, 50}, glm::vec4(1.0f, 1.0f, 1.0f, 0.95f),
               engine::UISprite::Type::Sliced, depth);
    Sprite(*row, "icon_coin", {-178, 0}, {40, 40}, kYellow, engine::UISprite::Type::Simple, depth + 1);
    tally->gainLabel =
        Label(*row, "+0", {-84, 0}, {140, 42}, 34, glm::vec4(0.18f, 0.62f, 0.22f, 1.0f), false, depth + 1);
    Label(*row, "TOTAL", {36, 0}, {100, 36}, 26, glm::vec4(kInk.r, kInk.g, kInk.b, 0.55f), false, depth + 1);
    tally->balanceLabel = Label(*row, "0", {140, 0}, {140, 42}, 34, kInk, false, depth + 1);
    return tally;
}

void PointsTally::OnEnable() {
    Messenger::AddListener<MsgType::OnGainPoint>(this, &PointsTally::OnGainPoint);
    // A screen opening shows the run's points arriving from nothing.
    mShownGain = -1;
    // With -1 as the shown number, Show writes the +0 again. A balance of 137 that includes 37
    // from this run opens at 100.
    mShownBalance = -1;
    mFromGain = 0;
    mFromBalance = PointManager::GamePoint() - PointManager::RunPoints();
    mToGain = PointManager::RunPoints();
    mToBalance = PointManager::GamePoint();
    mTime = 0.0f;
    Show(mFromGain, mFromBalance);
}

void PointsTally::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGainPoint>(this, &PointsTally::OnGainPoint);
}

// The amount is ignored: Refresh reads the totals again, so several payments in a row cannot be
// counted twice.
void PointsTally::OnGainPoint(int) {
    Refresh();
}

void PointsTally::Refresh() {
    mFromGain = mShownGain < 0 ? 0 : mShownGain;
    mFromBalance = mShownBalance < 0 ? PointManager::GamePoint() : mShownBalance;
    mToGain = PointManager::RunPoints();
    mToBalance = PointManager::GamePoint();
    mTime = 0.0f;
}

void PointsTally::Update() {
    if (mTime >= kCountUpSeconds) return;
    mTime += engine::Time::UnscaledDeltaTime();
    // The cap makes the last step land exactly on the targets. Halfway, at 0.4 s, the ease gives
    // 0.75, so a gain of 37 shows 28.
    const float t = engine::EvaluateEase(engine::Ease::OutQuad, std::min(mTime / kCountUpSeconds, 1.0f));
    const auto lerp = [t](int a, int b) {
        return a + static_cast<int>(std::lround(static_cast<double>(b - a) * t));
    };
    Show(lerp(mFromGain, mToGain), lerp(mFromBalance, mToBalance));
}

void PointsTally::Show(int gain, int balance) {
    std::array<char, 24> buffer{};
    if (gain != mShownGain && gainLabel) {
        // A sign and any int need at most 12 characters, so the text is never cut and end.size is
        // its true length.
        const auto end = fmt::format_to_n(buffer.data(), buffer.size(), "+{0}", gain);
        gainLabel->SetText(std::string_view(buffer.data(), end.size));
    }
    if (balance != mShownBalance && balanceLabel) {
        const auto end = fmt::format_to_n(buffer.data(), buffer.size(), "{0}", balance);
        balanceLabel->SetText(std::string_view(buffer.data(), end.size));
    }
    mShownGain = gain;
    mShownBalance = balance;
}

}  // namespace game
